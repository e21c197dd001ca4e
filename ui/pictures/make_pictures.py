#!/usr/bin/env python3
"""Writes the three 16 x 16 pictures of the tape strip as RGBA PNG files.

Run from any folder: python3 make_pictures.py
Only the standard library is used, so the pictures can be redrawn anywhere.
"""
import pathlib
import struct
import zlib

SIZE = 16
CLEAR = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)
SILVER = (192, 192, 192, 255)
GREY = (128, 128, 128, 255)
TILE_YELLOW = (248, 248, 128, 255)
BLUE = (0, 0, 248, 255)
DARK_BLUE = (0, 0, 128, 255)


def blank_mark():
    """Picture 0: a black caret, an upside-down V with short feet."""
    pixels = [[CLEAR] * SIZE for _ in range(SIZE)]
    columns_by_row = {2: [8], 3: [8]}
    for row in (4, 5, 6):
        columns_by_row[row] = [7, 9]
    for row in (7, 8, 9):
        columns_by_row[row] = [6, 10]
    for row in (10, 11):
        columns_by_row[row] = [5, 11]
    columns_by_row[12] = [4, 5, 6, 10, 11, 12]
    for row, columns in columns_by_row.items():
        for column in columns:
            pixels[row][column] = BLACK
    return pixels


def bevelled(light, dark, inside):
    """A one-pixel frame lit from the top left: light top row and left column,
    dark bottom row and right column (the dark right column starts at row 1)."""
    pixels = [[inside] * SIZE for _ in range(SIZE)]
    for i in range(SIZE):
        pixels[0][i] = light
        pixels[15][i] = dark
    for row in range(0, 15):
        pixels[row][0] = light
    for row in range(1, 16):
        pixels[row][15] = dark
    return pixels


def png_bytes(pixels):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in pixels)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    folder = pathlib.Path(__file__).resolve().parent
    pictures = {
        "blank-mark.png": blank_mark(),
        "cell-tile.png": bevelled(SILVER, GREY, TILE_YELLOW),
        "cell-frame.png": bevelled(BLUE, DARK_BLUE, CLEAR),
    }
    for name, pixels in pictures.items():
        (folder / name).write_bytes(png_bytes(pixels))


if __name__ == "__main__":
    main()

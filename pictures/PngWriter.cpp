// PNG output through libpng, so the runner needs no image toolkit.
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "files/AtomicFile.h"
#include "pictures/PngWriter.h"

namespace turing::pictures {

namespace {

// libpng's own handlers print to stderr; the caller says what went wrong.
void Failed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// A warning is dropped and the encoding goes on; only errors jump out.
void Warned(png_structp, png_const_charp) {}

// Encodes into an open file; false when libpng reports an error.
bool Encode(const Picture& picture, std::FILE* file) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Failed, Warned);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // Built before setjmp, so a jump back does not skip its destructor: both returns below free
    // it.
    std::vector<png_byte> line(static_cast<std::size_t>(picture.width) * 3);
    // setjmp gives 0 at first and 1 when Failed jumps back, so a libpng error in any later call
    // ends up in this branch.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t pixel = picture.at(x, y);
            png_byte* out = &line[static_cast<std::size_t>(x) * 3];
            // Shifts put red first whatever the machine's byte order: 0x336699 is written as 33 66
            // 99.
            out[0] = static_cast<png_byte>(pixel >> 16);
            out[1] = static_cast<png_byte>(pixel >> 8);
            out[2] = static_cast<png_byte>(pixel);
        }
        png_write_row(png, line.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string WritePng(const Picture& picture, const std::string& path) {
    // PNG allows no zero width or height, so the empty picture is turned away before the file is
    // opened.
    if (picture.width == 0 || picture.height == 0) return "the run took no steps: there is no picture to write";
    try {
        files::AtomicFile file(path, "the picture");
        // Cleared so that an error left by an earlier call is not reported; if it is still 0 after
        // a failure, the general message is used.
        errno = 0;
        if (!Encode(picture, file.stream()))
            return "cannot write the picture '" + path +
                   "': " + (errno ? std::strerror(errno) : "the picture could not be encoded");
        // Reached only when the whole picture was encoded; a failed encoding returns without a
        // commit.
        file.commit();
    } catch (const files::FileWriteError& error) {
        return error.what();
    }
    return {};
}

}  // namespace turing::pictures

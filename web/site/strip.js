// Paints the strip's plan, as the machine computed it, from the window's own
// pictures: the cell tile, the blank mark and the character boxes (drawn by
// the window's code into glyph-atlas.png, one 16 x 16 grid of boxes).

const TILE = 0;
const BLANK_MARK = 1;

function loadPicture(src) {
  const picture = new Image();
  picture.src = src;
  return picture.decode().then(() => picture);
}

export async function loadStripPictures() {
  const [tile, blankMark, atlas, widths] = await Promise.all([
    loadPicture('pictures/cell-tile.png'),
    loadPicture('pictures/blank-mark.png'),
    loadPicture('glyph-atlas.png'),
    fetch('glyph-widths.json').then((response) => response.json()),
  ]);
  return { tile, blankMark, atlas, widths, cellWidth: atlas.width / 16, cellHeight: atlas.height / 16 };
}

export function paintStrip(canvas, plan, pictures) {
  const g = canvas.getContext('2d');
  g.imageSmoothingEnabled = false;
  g.fillStyle = '#ffffff';
  g.fillRect(0, 0, canvas.width, canvas.height);
  for (let i = 0; i < plan.length; i += 4) {
    const [kind, x, y, byte] = [plan[i], plan[i + 1], plan[i + 2], plan[i + 3]];
    if (kind === TILE) {
      g.drawImage(pictures.tile, x, y);
    } else if (kind === BLANK_MARK) {
      g.drawImage(pictures.blankMark, x, y);
    } else {
      const { cellWidth, cellHeight } = pictures;
      g.drawImage(pictures.atlas, (byte % 16) * cellWidth, Math.floor(byte / 16) * cellHeight,
        pictures.widths[byte], cellHeight, x, y, pictures.widths[byte], cellHeight);
    }
  }
}

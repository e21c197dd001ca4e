// The window's part as painted: of the head mark's rectangle only two short
// ticks show, flanking the head cell, because the strip and the arrow are
// painted over it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { usePage } from './page.mjs';

const session = usePage();

test('the head marks show as two black ticks, two pixels tall, beside the head cell', async () => {
  const page = await session.open();
  const picture = (await (await page.$('#Form1')).screenshot()).toString('base64');
  const black = await page.evaluate(async (png) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const found = [];
    // Under the strip's tiles and above the arrow: panel client rows 38..44
    // (the client at (10, 34) in the form), around columns 19..43.
    for (let y = 34 + 38; y <= 34 + 44; ++y) {
      for (let x = 10 + 12; x <= 10 + 50; ++x) {
        const [r, gr, b] = g.getImageData(x, y, 1, 1).data;
        if (r + gr + b < 60) found.push([x, y]);
      }
    }
    return found;
  }, picture);
  assert.deepEqual(black, [[29, 75], [53, 75], [29, 76], [53, 76]]);
});

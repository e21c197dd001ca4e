// The page's strip, at rest and in every move phase, has the desktop's
// recorded strip pixels for the same tape, index and shift.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { fixture, loadThroughPicker, readBytes, recordedStrip, untilIdle, usePage } from './page.mjs';

const session = usePage();
const WIDTH = 529;
const HEIGHT = 25;

// Pixels of the drawing at (index, shift) that differ from the recorded
// drawing at (0, 0), where both show the same cell: a drawing places offset
// index + k at x = 16k - shift, and cell 0 carries no character.
function differences(pixels, recorded, index, shift) {
  let count = 0;
  let first = null;
  for (let y = 0; y < HEIGHT; ++y) {
    for (let x = 0; x < WIDTH; ++x) {
      const source = x + shift + 16 * index;
      if (x + shift < 16 || source >= WIDTH) continue;
      const a = (y * WIDTH + x) * 4;
      const b = (y * WIDTH + source) * 4;
      if ([0, 1, 2].some((c) => pixels[a + c] !== recorded[b + c])) {
        count += 1;
        first ??= { x, y };
      }
    }
  }
  return { count, first };
}

test('the strip at rest and in each move phase has the recorded desktop pixels', async () => {
  const page = await session.open();
  await untilIdle(page);
  await page.click('#Button8');  // Halt: the head back at 0, so the load shows offsets 1..45
  await page.evaluate(() => window.turingPage.recordStrips());
  await loadThroughPicker(page, fixture('strip.mt'));
  await page.waitForFunction(() => window.turingPage.fields().RuleCount === 0);
  await page.click('#Button3');  // MOVE Left: the tape slides left, the head goes to 1
  await untilIdle(page);
  await page.click('#Button4');  // MOVE Rigth: back to 0
  await untilIdle(page);

  const recorded = readBytes(recordedStrip).toString('base64');
  const result = await page.evaluate(async (png) => {
    const picture = new Image();
    picture.src = `data:image/png;base64,${png}`;
    await picture.decode();
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const g = canvas.getContext('2d');
    g.drawImage(picture, 0, 0);
    return {
      recorded: [...g.getImageData(0, 0, picture.width, picture.height).data],
      strips: window.turingPage.recordedStrips().map((pixels) => [...pixels]),
    };
  }, recorded);

  // The load (whose two drawings end in one handler, so one painting), then
  // the three phases of each move.
  const expected = [[0, 0], [0, 8], [0, 16], [1, 0], [1, -8], [1, -16], [0, 0]];
  assert.equal(result.strips.length, expected.length);
  expected.forEach(([index, shift], i) => {
    assert.deepEqual(differences(result.strips[i], result.recorded, index, shift), { count: 0, first: null },
      `drawing ${i}: index ${index}, shift ${shift}`);
  });
  // At rest the whole strip is the recorded one, the empty first cell included.
  assert.deepEqual(result.strips[0], result.recorded);
  assert.deepEqual(result.strips[6], result.recorded);
});

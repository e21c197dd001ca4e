// The page's space-time picture is the runner's --png, pixel for pixel, for
// the same run: at the end, after steps back, and as the run goes on.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { inflateSync } from 'node:zlib';
import { addressWith, example, fixture, readBytes, runToEnd, usePage } from './page.mjs';

const session = usePage();
const turingRun = process.env.TURING_RUN ?? new URL('../../build/tools/turing-run', import.meta.url).pathname;
const folder = mkdtempSync(join(tmpdir(), 'spacetime-'));

// An 8-bit RGB PNG as the runner writes it, decoded to RGBA rows.
function decodePng(bytes) {
  let at = 8;
  let width = 0;
  let height = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.deepEqual([body[8], body[9], body[12]], [8, 2, 0], '8-bit RGB, not interlaced');
    }
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * 3;
  const rgb = new Uint8Array(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= 3 ? rgb[y * stride + x - 3] : 0;
      const up = y > 0 ? rgb[(y - 1) * stride + x] : 0;
      const corner = x >= 3 && y > 0 ? rgb[(y - 1) * stride + x - 3] : 0;
      const p = left + up - corner;
      const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - corner)];
      const paeth = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      const predicted = [0, left, up, (left + up) >> 1, paeth][filter];
      rgb[y * stride + x] = (line[x] + predicted) & 0xff;
    }
  }
  const rgba = [];
  for (let i = 0; i < rgb.length; i += 3) rgba.push(rgb[i], rgb[i + 1], rgb[i + 2], 255);
  return { width, height, pixels: rgba };
}

function runnerPicture(file, events) {
  const png = join(folder, 'run.png');
  execFileSync(turingRun, ['--png', png, file, ...events]);
  return decodePng(readFileSync(png));
}

async function pagePicture(page) {
  return page.evaluate(() => {
    const image = window.turingPage.spaceTime.pixels();
    return image && { width: image.width, height: image.height, pixels: Array.from(image.data) };
  });
}

// The first pixel that differs, or none.
function difference(a, b) {
  if (a.width !== b.width || a.height !== b.height) return `${a.width}x${a.height} against ${b.width}x${b.height}`;
  const at = a.pixels.findIndex((value, i) => value !== b.pixels[i]);
  return at < 0 ? null : `pixel ${Math.floor(at / 4) % a.width}, ${Math.floor(at / 4 / a.width)}`;
}

async function openHeld(file) {
  const page = await session.open(addressWith(session.url, file.split('/').pop(), readBytes(file)));
  await page.evaluate(() => window.turingPage.bench.hold(true));
  return page;
}
const events = (page) => page.evaluate(() => window.turingPage.bench.events());

test('the picture at the end of a run, and after steps back, is the runner\'s', async () => {
  for (const file of [example('prg1.mt'), fixture('both-ends.mt'), example('bb.mt')]) {
    const page = await openHeld(file);
    await runToEnd(page);
    assert.equal(difference(await pagePicture(page), runnerPicture(file, [])), null, `${file} at the end`);
    for (let i = 0; i < 3; ++i) await page.click('[data-action=back]');
    assert.equal(difference(await pagePicture(page), runnerPicture(file, await events(page))), null, `${file} three steps back`);
    await page.close();
  }
});

test('the picture follows the run as it goes, the window\'s buttons included', async () => {
  const file = example('binary-increment.mt');
  const page = await openHeld(file);
  for (let i = 0; i < 4; ++i) await page.click('[data-action=step]');
  await page.click('#Button7');  // Pause
  await page.click('#Button9');  // Next
  await page.evaluate(() => window.turingPage.bench.hold(true));
  for (let i = 0; i < 3; ++i) await page.click('[data-action=step]');
  const history = await events(page);
  assert.ok(history.includes('pause') && history.includes('next'), history.join(' '));
  assert.equal(difference(await pagePicture(page), runnerPicture(file, history)), null, history.join(' '));
});

test('the picture downloads as the PNG the canvas holds', async () => {
  const page = await openHeld(example('prg1.mt'));
  await runToEnd(page);
  const downloaded = await page.evaluate(() => new Promise((resolve) => {
    const canvas = document.querySelector('#spacetime canvas');
    const original = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function click() {
      HTMLAnchorElement.prototype.click = original;
      fetch(this.href).then((response) => response.arrayBuffer())
        .then((buffer) => resolve({ name: this.download, size: buffer.byteLength, head: Array.from(new Uint8Array(buffer, 0, 8)),
          width: canvas.width, height: canvas.height }));
    };
    document.querySelector('[data-action=spacetime-download]').click();
  }));
  assert.equal(downloaded.name, 'space-time.png');
  assert.deepEqual(downloaded.head, [137, 80, 78, 71, 13, 10, 26, 10]);
  assert.ok(downloaded.width > 0 && downloaded.size > 100);
});

test('after a long run, an example clicked begins a picture and a time line of its own', async () => {
  const page = await openHeld(fixture('bounce.mt'));
  await page.select('[data-action=speed]', await page.$eval('[data-action=speed]', (speed) => String(speed.options.length - 1)));
  await page.evaluate(() => window.turingPage.bench.hold(false));
  await page.waitForFunction(() => window.turingPage.bench.info().ticks >= 1e9, { timeout: 60000, polling: 100 });
  await page.evaluate(() => window.turingPage.bench.hold(true));
  await page.evaluate(() => [...document.querySelectorAll('.example')].find((button) => button.textContent === 'palindrome.mt').click());
  // It runs at once, at the speed chosen, to its halt.
  await page.waitForFunction(() => window.turingPage.bench.events().includes('load:/files/palindrome.mt') && window.turingPage.idle(),
    { timeout: 30000 });
  assert.match(await page.$eval('.bench-note', (note) => note.value), /fresh run|Новый прогон/);
  const file = example('palindrome.mt');
  const ticks = Number(/^ticks: +(\d+)$/m.exec(execFileSync(turingRun, [file], { encoding: 'utf8' }))[1]);
  assert.equal(await page.$eval('[data-action=timeline]', (line) => Number(line.max)), ticks);
  assert.equal(difference(await pagePicture(page), runnerPicture(file, [])), null, 'the whole picture is the new run');
});

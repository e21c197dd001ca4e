// The page converts code page 1251 by the machine's own table, byte for byte.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { runnerShownTape, usePage } from './page.mjs';

const session = usePage();
const range = (from, to) => Array.from({ length: to - from }, (_, i) => from + i);

test('the page decodes all 256 bytes as the machine does, and encodes each back', async () => {
  // The upper half, where code pages differ, as a tape the runner shows.
  const folder = mkdtempSync(join(tmpdir(), 'turing-codepage-'));
  let shownTape;
  try {
    const file = join(folder, 'upper.mt');
    writeFileSync(file, Buffer.concat([Buffer.from('upper half\r\n'), Buffer.from(range(0x80, 0x100)),
      Buffer.from('\r\nstates\r\n1\r\n0\r\n')]));
    shownTape = runnerShownTape(file);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
  const page = await session.open();
  const [decoded, encoded] = await page.evaluate(async () => {
    const { decode, encode } = await import(new URL('codepage.js', window.location.href).href);
    const all = decode(Uint8Array.from({ length: 256 }, (_, byte) => byte));
    return [all, [...encode(all)]];
  });
  assert.equal(decoded.slice(0, 0x80), String.fromCharCode(...range(0, 0x80)));
  // The unassigned code 0x98 shows as the window shows it.
  assert.equal(decoded.slice(0x80), shownTape.replace('\\x98', '\uFFFD'));
  assert.deepEqual(encoded, range(0, 0x100));
  await page.close();
});

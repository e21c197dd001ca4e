// Save: the file name the student sees and can change, a name asked for a
// program typed from scratch, and the line ends the file had on lines the
// edit left alone, so its findings stay those of the file.
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { addressWith, downloaded, example, fixture, readBytes, runnerCheck, untilChecked, untilIdle, usePage } from './page.mjs';

const session = usePage();
const folder = mkdtempSync(join(tmpdir(), 'turing-save-'));
after(() => rmSync(folder, { recursive: true, force: true }));

const save = (page) => downloaded(session, () => page.click('#editorSave'));
const findings = (page) => page.$$eval('#findings li', (items) => items.map((item) => item.textContent));
// The check's lines for a file, without the file name.
const checkLines = (file) => runnerCheck(file).split('\n').filter(Boolean).map((line) => line.slice(file.length + 1));

async function typeName(page, name) {
  await page.click('#editorName', { count: 3 });
  await page.keyboard.press('Backspace');
  await page.type('#editorName', name);
}

test('Save saves under the name in the field, cleaned as every file name is', async () => {
  const page = await session.open();
  await untilIdle(page);
  assert.equal(await page.$eval('#editorName', (field) => field.value), 'prg1.mt');
  for (const [typed, saved] of [['swap', 'swap.mt'], ['../up.mt', 'up.mt'], ['лента.mt', 'лента.mt'], ['a.txt', 'a.txt.mt'],
    ['b.MT', 'b.MT'], ['c.mt.txt', 'c.mt.txt'], ['run.desktop', 'run.desktop.mt'], ['lab1\u202Etm.html', 'lab1tm.html.mt'],
    ['\u2066x\u200F.svg\u2069', 'x.svg.mt']]) {
    await typeName(page, typed);
    const file = await save(page);
    assert.equal(file.name, saved, typed);
    assert.deepEqual(file.bytes, readBytes(example('prg1.mt')), typed);
    assert.equal(await page.$eval('#editorName', (field) => field.value), saved, typed);
  }
});

test('a link\'s name with a direction override is shown and saved without it, as a program file', async () => {
  const page = await session.open(addressWith(session.url, 'lab1\u202Etm.html', readBytes(example('prg1.mt'))));
  await untilIdle(page);
  assert.equal(await page.$eval('#editorName', (field) => field.value), 'lab1tm.html');
  const file = await save(page);
  assert.equal(file.name, 'lab1tm.html.mt');
  assert.deepEqual(file.bytes, readBytes(example('prg1.mt')));
});

test('a program typed from scratch is not saved until it has a name', async () => {
  const page = await session.open();
  await untilIdle(page);
  await page.focus('#source');
  await page.evaluate(() => document.getElementById('source').select());
  await page.keyboard.press('Backspace');
  await page.keyboard.type('fresh\nab\n');
  assert.equal(await page.$eval('#editorName', (field) => field.value), '');
  await page.click('#editorSave');
  const asked = await page.evaluate(() => ({
    focused: document.activeElement.id, invalid: document.getElementById('editorName').matches(':invalid'),
  }));
  assert.deepEqual(asked, { focused: 'editorName', invalid: true });
  await sleep(500);
  assert.deepEqual(readdirSync(session.downloads), []);
  await page.keyboard.type('fresh');
  const file = await save(page);
  assert.equal(file.name, 'fresh.mt');
  assert.deepEqual(file.bytes, Buffer.from('fresh\r\nab\r\n'));
});

test('a dropped file with a 303-character name is saved under a short one, bytes unchanged', async () => {
  const page = await session.open();
  await untilIdle(page);
  const long = `${'x'.repeat(300)}.mt`;
  const bytes = readBytes(example('palindrome.mt'));
  await page.evaluate((name, content) => {
    const files = new DataTransfer();
    files.items.add(new File([Uint8Array.from(content)], name));
    const target = document.getElementById('source');
    target.dispatchEvent(new DragEvent('dragover', { dataTransfer: files, bubbles: true, cancelable: true }));
    target.dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));
  }, long, [...bytes]);
  const short = `${'x'.repeat(117)}.mt`;
  await page.waitForFunction((name) => document.getElementById('editorName').value === name, {}, short);
  const file = await save(page);
  assert.equal(file.name, short);
  assert.deepEqual(file.bytes, bytes);
});

test('a tape line ending in a lone LF keeps it through an edit elsewhere: same findings, same line end saved', async () => {
  const original = fixture('lone-lf.mt');
  const page = await session.browser.newPage();
  await page.goto(addressWith(session.url, 'lone-lf.mt', readBytes(original)));
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  const before = checkLines(original);
  assert.ok(before.some((line) => line.startsWith('2:3: warning: line 2 ends in LF alone')), before.join('\n'));
  assert.deepEqual(await findings(page), before);

  // A letter typed at the end of the first line.
  await page.evaluate(() => {
    const source = document.getElementById('source');
    const end = source.value.indexOf('\n');
    source.focus();
    source.setSelectionRange(end, end);
  });
  await page.keyboard.type('x');
  await untilChecked(page);
  const edited = join(folder, 'lone-lf.mt');
  writeFileSync(edited, Buffer.concat([Buffer.from('lone LFx'), readBytes(original).subarray('lone LF'.length)]));
  assert.deepEqual(await findings(page), checkLines(edited));
  assert.deepEqual(checkLines(edited), before);
  assert.deepEqual((await save(page)).bytes, readBytes(edited));
});

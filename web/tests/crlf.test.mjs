// Line ends mended in the page: an LF file is graded as the runner grades
// it until "Use CR LF" makes it the CR LF file that Save then gives, which
// the runner grades as the page does; Ctrl+Z takes the mend back; a paste
// keeps the clipboard's line ends; an emptied text typed again gets CR LF.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { addressWith, downloaded, openBrokenLink, turingRun, untilChecked, usePage } from './page.mjs';

const session = usePage();
const grading = new URL('../../docs/grading/', import.meta.url).pathname;
const folder = mkdtempSync(join(tmpdir(), 'turing-crlf-'));
after(() => rmSync(folder, { recursive: true, force: true }));
copyFileSync(join(grading, 'add1.suite'), join(folder, 'add1.suite'));
// Anna's program passes every case; saved with LF ends it does not load.
const crlf = readFileSync(join(grading, 'submissions', 'anna.mt'));
const lf = Buffer.from(crlf.toString('latin1').replace(/\r\n/g, '\n'), 'latin1');
writeFileSync(join(folder, 'anna.mt'), lf);

function gradedByRunner(bytes) {
  writeFileSync(join(folder, 'anna.mt'), bytes);
  try {
    return execFileSync(turingRun, ['--suite', 'add1.suite', 'anna.mt'], { cwd: folder, encoding: 'utf8', stdio: 'pipe' });
  } catch (failed) {
    return failed.stdout;
  }
}

async function runTests(page) {
  await page.click('[data-action="run-tests"]');
  await page.waitForFunction(() => !document.getElementById('suiteRun').disabled, { timeout: 60000 });
  return page.$eval('#suiteReport', (report) => report.textContent);
}

const notes = (page) => page.$$eval('.line-ends-note', (all) => all.map((note) => (note.hidden ? '' : note.textContent)));
const save = (page) => downloaded(session, () => page.click('#editorSave'));

// The start-up load fails on LF ends, as the window's does.
async function openLf() {
  const { page, box, errors } = await openBrokenLink(session, addressWith('', 'anna.mt', lf));
  assert.match(box, /^Lines end in LF/);
  page.errors = errors;
  await untilChecked(page);
  return page;
}

test('an LF file made CR LF in the page is graded as the runner grades the file Save gives, and Ctrl+Z undoes it', async () => {
  const page = await openLf();
  for (const note of await notes(page)) assert.match(note, /^Lines end in LF alone.*CR LF\.\s*Use CR LF$/);
  await page.click('[data-action="tests"]');
  await (await page.$('#suitePicker')).uploadFile(join(folder, 'add1.suite'));
  await page.waitForFunction(() => document.getElementById('suiteText').value !== '');
  const asFile = gradedByRunner(lf);
  assert.match(asFile, /0\/6/);
  assert.equal(await runTests(page), asFile);

  await page.click('#tests [data-action="use-crlf"]');
  await untilChecked(page);
  assert.deepEqual(await notes(page), ['', '']);
  assert.equal(await page.$$eval('#findings li', (items) => items.length), 0);
  const mended = await runTests(page);
  const saved = await save(page);
  assert.deepEqual(saved.bytes, crlf);
  assert.equal(mended, gradedByRunner(saved.bytes));
  assert.match(mended, /6\/6/);

  await page.focus('#source');
  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
  await untilChecked(page);
  assert.match((await notes(page))[0], /^Lines end in LF alone/);
  assert.deepEqual((await save(page)).bytes, lf);
  assert.equal(await runTests(page), asFile);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a pasted program keeps its LF ends, so the page grades and saves what the student\'s file holds', async () => {
  const page = await session.open();
  await untilChecked(page);
  await page.evaluate((text) => {
    const source = document.getElementById('source');
    source.focus();
    source.select();
    document.getElementById('editorName').value = 'anna.mt';
    const clipboardData = new DataTransfer();
    clipboardData.setData('text/plain', text);
    // Firefox fills a made event's clipboard from dataType and data only.
    const init = { clipboardData, dataType: 'text/plain', data: text, bubbles: true, cancelable: true };
    source.dispatchEvent(new ClipboardEvent('paste', init));
    // What the text area does with a paste: its own LF lines.
    source.value = text;
    source.dispatchEvent(new InputEvent('input', { inputType: 'insertFromPaste', bubbles: true }));
  }, lf.toString('latin1'));
  await untilChecked(page);
  assert.match((await notes(page))[0], /^Lines end in LF alone/);
  assert.deepEqual((await save(page)).bytes, lf);
  await page.click('[data-action="tests"]');
  await (await page.$('#suitePicker')).uploadFile(join(folder, 'add1.suite'));
  await page.waitForFunction(() => document.getElementById('suiteText').value !== '');
  assert.equal(await runTests(page), gradedByRunner(lf));
  await page.close();
});

test('an LF file emptied and typed again is saved with CR LF', async () => {
  const page = await openLf();
  await page.focus('#source');
  await page.evaluate(() => document.getElementById('source').select());
  await page.keyboard.press('Backspace');
  await page.keyboard.type('fresh\nab\n');
  await page.click('#editorName', { count: 3 });
  await page.keyboard.type('fresh');
  const file = await save(page);
  assert.deepEqual(file.bytes, Buffer.from('fresh\r\nab\r\n'));
  assert.deepEqual(await notes(page), ['', '']);
  await page.close();
});

// The editor beside the window: the check's findings on their lines as the
// text changes, saving the same bytes back, and the share link.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { bigProgram } from '../tools/big-program.mjs';
import { addressWith, downloaded, example, fixture, numberMatchesLine, readBytes, runnerCheck, untilChecked, untilIdle, usePage } from './page.mjs';

const session = usePage();
const folder = mkdtempSync(join(tmpdir(), 'turing-editor-'));
after(() => rmSync(folder, { recursive: true, force: true }));

// The check's lines for a file, without the file name: "LINE:COL: level: text".
const checkLines = (file) => runnerCheck(file).split('\n').filter(Boolean).map((line) => line.slice(file.length + 1));

const editorFindings = (page) => page.$$eval('#findings li', (items) => items.map((item) => item.textContent));
const markedLines = (page) => page.$$eval('#gutter div', (lines) => lines
  .map((line) => [Number(line.textContent), ['error', 'warning'].find((level) => line.classList.contains(level))])
  .filter(([, level]) => level));

// The page started with the file; a start-up box of a broken one stays up.
async function openWith(bytes) {
  const page = await session.browser.newPage();
  await page.goto(addressWith(session.url, 'program.mt', bytes));
  await page.waitForFunction(() => document.getElementById('source').value.length > 0);
  return page;
}

test('the editor shows the findings of the check, each on its line', async () => {
  for (const [name, level] of [['findings.mt', 'warning'], ['broken.mt', 'error']]) {
    const page = await openWith(readBytes(fixture(name)));
    const expected = checkLines(fixture(name));
    assert.ok(expected.length > 0, name);
    assert.deepEqual(await editorFindings(page), expected, name);
    const lines = [...new Set(expected.map((line) => Number(line.split(':')[0])))];
    assert.deepEqual(await markedLines(page), lines.map((line) => [line, level]), name);
    await page.close();
  }
});

test('typing a mistake shows its finding, and mending it clears it', async () => {
  const page = await openWith(readBytes(example('prg1.mt')));
  assert.deepEqual(await editorFindings(page), []);
  // Line 5, the rule count, becomes "5x".
  await page.evaluate(() => {
    const source = document.getElementById('source');
    const lines = source.value.split('\n');
    source.focus();
    source.setSelectionRange(lines.slice(0, 4).join('\n').length + 2, lines.slice(0, 4).join('\n').length + 2);
  });
  await page.keyboard.type('x');
  await page.waitForFunction(() => document.querySelectorAll('#findings li.error').length === 1);
  assert.match((await editorFindings(page))[0], /^5:1: error: /);
  await page.keyboard.press('Backspace');
  await page.waitForFunction(() => document.querySelectorAll('#findings li').length === 0);
});

test('a space typed after the tape is the runner\'s warning at its place', async () => {
  const page = await openWith(readBytes(example('prg1.mt')));
  const spaced = join(folder, 'spaced.mt');
  writeFileSync(spaced, readBytes(example('prg1.mt')).toString('latin1').replace('abbaab\r\n', 'abbaab \r\n'), 'latin1');
  const expected = checkLines(spaced);
  assert.match(expected.join('\n'), /^2:7: warning: the tape on line 2 ends in a space/);
  await page.evaluate(() => {
    const source = document.getElementById('source');
    const end = source.value.indexOf('\n', source.value.indexOf('\n') + 1);
    source.focus();
    source.setSelectionRange(end, end);
  });
  await page.keyboard.type(' ');
  await page.waitForFunction(() => document.querySelectorAll('#findings li.warning').length > 0);
  assert.deepEqual(await editorFindings(page), expected);
  await page.close();
});

// The check of a key starts before the text area takes it in; a key that
// never comes in (its input event cancelled or replaced) shows nothing of it.
test('a key foreseen but not taken in shows no findings of its own', async () => {
  const page = await openWith(readBytes(example('prg1.mt')));
  await page.evaluate(() => {
    const source = document.getElementById('source');
    const at = source.value.split('\n').slice(0, 4).join('\n').length + 2;
    source.focus();
    source.setSelectionRange(at, at);
    source.addEventListener('beforeinput', (event) => event.preventDefault(), { once: true });
  });
  await page.keyboard.type('x');
  // Its check has had time to come back, and is not shown.
  await new Promise((resolve) => { setTimeout(resolve, 500); });
  assert.deepEqual(await editorFindings(page), []);
  // A second key, taken in, on the rule count's other side: its own text's findings.
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.type('y');
  await page.waitForFunction(() => document.querySelectorAll('#findings li.error').length === 1);
  assert.equal(await page.$eval('#source', (source) => source.value.split('\n')[4]), 'y5');
  assert.match((await editorFindings(page))[0], /^5:1: error: .*"y5"/);
});

test('Save gives back the bytes of an unchanged file, and the usual CR LF for text typed anew', async () => {
  const page = await openWith(readBytes(fixture('strip.mt')));
  const saved = async () => (await downloaded(session, () => page.click('#editorSave'))).bytes;
  assert.deepEqual(await saved(), readBytes(fixture('strip.mt')));

  await page.evaluate(() => {
    const source = document.getElementById('source');
    source.value = 'Ж\nline\rend';
    source.dispatchEvent(new Event('input'));
  });
  assert.deepEqual([...await saved()], [0xc6, 13, 10, ...Buffer.from('line\r\nend')]);
});

test('the share link carries the program: opened, it starts with that program', async () => {
  const page = await session.open();
  await untilIdle(page);
  const edited = 'shared\nabab\nstates and rules\n1\n2\n1 a b 1\n1 b a 1\n';
  await page.evaluate((text) => {
    const source = document.getElementById('source');
    source.value = text;
    source.dispatchEvent(new Event('input'));
  }, edited);
  await page.click('#editorShare');
  const link = await page.waitForFunction(() => document.getElementById('shareOut').value).then((h) => h.jsonValue());
  assert.match(link, /#program=prg1\.mt:/);

  const shared = await session.open(link);
  assert.equal(await shared.$eval('#source', (source) => source.value), edited);
  await shared.waitForFunction(() => window.turingPage.fields().RuleCount === 2);
  assert.deepEqual(await shared.$$eval('#ListBox1 .line', (lines) => lines.map((line) => line.textContent)),
    [' q1 a  ->  b q1 ', ' q1 b  ->  a q1 ']);
});

test('a character the code page lacks is a warning at its line and column', async () => {
  const page = await session.open();
  await untilIdle(page);
  const said = (character) => `warning: '${character}' has no code page 1251 letter; the machine would read '?'`;
  // The emoji is two UTF-16 units but one column; a letter the code page holds says nothing.
  for (const [tape, expected] of [
    ['a→b', [`2:2: ${said('→')}`]],
    ['a😀b→', [`2:2: ${said('😀')}`, `2:4: ${said('→')}`]],
    ['aЖbё', []],
  ]) {
    await page.evaluate((text) => {
      // Emptied, the summary is said again once the check has run.
      document.getElementById('findingsSummary').textContent = '';
      const source = document.getElementById('source');
      source.value = text;
      source.dispatchEvent(new Event('input'));
    }, `held\n${tape}\nstates and rules\n1\n1\n1 a b 1\n`);
    await page.waitForFunction(() => document.getElementById('findingsSummary').textContent !== '');
    const findings = (await editorFindings(page)).filter((line) => line.includes('code page 1251'));
    assert.deepEqual(findings, expected, tape);
    const lines = await markedLines(page);
    if (expected.length > 0) assert.deepEqual(lines.find(([line]) => line === 2), [2, 'warning'], tape);
  }
  await page.close();
});

test('in a long program the line numbers follow the text as it scrolls, marks included', async () => {
  const lines = bigProgram(300, false).split('\r\n');
  lines[249] = '82 b L x';
  const page = await openWith(Buffer.from(lines.join('\r\n')));
  assert.ok((await editorFindings(page)).some((line) => line.startsWith('250:8: error:')));
  await page.click('#boxOk');  // the start-up load's error
  for (const line of [250, 1, lines.length]) {
    await page.evaluate((at) => {
      const source = document.getElementById('source');
      source.scrollTop = (at - 1) * 17 - source.clientHeight / 2;
    }, line);
    // The gutter follows on a later frame; a loaded machine may take more than one.
    const followed = await page.waitForFunction(numberMatchesLine, { timeout: 5000 }).then(() => true, () => false);
    assert.ok(followed, `scrolled to ${line}`);
  }
  await page.evaluate(() => { document.getElementById('source').scrollTop = 249 * 17 - 100; });
  await page.waitForFunction(() => [...document.querySelectorAll('#gutter div')].some((n) => n.textContent === '250'));
  assert.deepEqual((await markedLines(page)).filter(([line]) => line === 250), [[250, 'error']]);
  await page.close();
});

test('lines replaced through the editor keep the other lines\' ends, are checked, and Ctrl+Z takes them back', async () => {
  // prg1.mt with line 7 ended by a lone LF, which none of the edits touches.
  const lines = readBytes(example('prg1.mt')).toString('latin1').split('\r\n');
  const fileOf = (shown) => `${shown.slice(0, 7).join('\r\n')}\n${shown.slice(7).join('\r\n')}`;
  const mixed = Buffer.from(fileOf(lines), 'latin1');
  const page = await openWith(mixed);
  const replace = (first, last, by) => page.evaluate((...args) => window.turingPage.editor.replaceLines(...args), first, last, by);
  const fileText = () => page.evaluate(() => window.turingPage.editor.typed().fileText);
  const atStart = await editorFindings(page);

  await replace(5, 5, ['5x']);
  assert.equal(await fileText(), fileOf(lines.toSpliced(4, 1, '5x')));
  await page.waitForFunction(() => document.querySelectorAll('#findings li.error').length === 1);
  assert.match((await editorFindings(page))[0], /^5:1: error: /);
  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
  await untilChecked(page);
  assert.deepEqual(await editorFindings(page), atStart);
  assert.deepEqual((await downloaded(session, () => page.click('#editorSave'))).bytes, mixed);

  for (const [first, last, by] of [[10, 10, ['1 ^ L 1', '1 ^ H 0']], [8, 9, []], [1, 1, ['renamed']]]) {
    const before = (await fileText()).split(/\r\n|\n/);
    await replace(first, last, by);
    assert.equal(await fileText(), fileOf(before.toSpliced(first - 1, last - first + 1, ...by)), `${first}-${last}`);
  }
  await assert.rejects(replace(0, 1, []), /no lines 0 to 1/);
  await assert.rejects(replace(3, 40, ['x']), /no lines 3 to 40/);
  await page.close();
});

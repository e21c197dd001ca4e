// A student's first task done with the keyboard alone, every key counted: to
// the editor, a binary increment typed over the start-up program, loaded
// into the machine, run to the end and its verdict read.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { runnerJson, turingRun, untilChecked, usePage } from './page.mjs';

const session = usePage();

const PROGRAM = ['', '1011', '', '3', '7', '1 0 L 1', '1 1 L 1', '1 ^ R 2', '2 1 0 3', '2 0 1 0', '2 ^ 1 0', '3 0 R 2'];
// The keys a character takes on a US keyboard: Shift and the key for capitals and marks.
const SHIFTED = /[A-Z^]/;

// The keyboard, counting each key pressed: a modifier held counts once.
function countingKeyboard(keyboard) {
  const counter = { keys: 0 };
  counter.press = async (key, modifier) => {
    if (modifier) await keyboard.down(modifier);
    await keyboard.press(key);
    if (modifier) await keyboard.up(modifier);
    counter.keys += modifier ? 2 : 1;
  };
  counter.presses = async (key, times, modifier) => {
    if (modifier) await keyboard.down(modifier);
    for (let i = 0; i < times; ++i) await keyboard.press(key);
    if (modifier) await keyboard.up(modifier);
    counter.keys += times + (modifier ? 1 : 0);
  };
  counter.type = async (line) => {
    await keyboard.type(line);
    counter.keys += [...line].reduce((keys, character) => keys + (SHIFTED.test(character) ? 2 : 1), 0);
  };
  return counter;
}

test('binary increment solved with the keyboard alone: the runner\'s tape, in well under a third of the audit\'s keys', async (t) => {
  const page = await session.open();
  const keys = countingKeyboard(page.keyboard);
  const focused = () => page.evaluate(() => document.activeElement.dataset.action ?? document.activeElement.id);
  // The start-up focus is the window's «Загрузить»; the jump to the editor is one step back.
  await keys.press('Tab', 'Shift');
  assert.equal(await focused(), 'skip-to-editor');
  await keys.press('Enter');
  assert.equal(await focused(), 'source');
  await keys.press('KeyA', 'Control');
  for (const [index, line] of PROGRAM.entries()) {
    await keys.type(line);
    if (index < PROGRAM.length - 1) await keys.press('Enter');
  }
  await untilChecked(page);
  assert.equal(await page.$eval('#source', (source) => source.value), PROGRAM.join('\n'));
  assert.equal(await page.$$eval('#findings li', (items) => items.length), 0);
  // Back over the name and the other buttons of the editor's bar to its load.
  await keys.presses('Tab', 4, 'Shift');
  assert.equal(await focused(), 'editorLoad');
  await keys.press('Enter');
  await keys.press('F4');
  await page.waitForFunction(() => window.turingPage.bench.verdict() !== '');
  const verdict = await page.evaluate(() => window.turingPage.bench.verdict());

  const file = join(mkdtempSync(join(tmpdir(), 'solve-')), 'program.mt');
  writeFileSync(file, PROGRAM.join('\r\n'));
  const ran = runnerJson(file);
  const outcome = /^outcome: +(.*)$/m.exec(execFileSync(turingRun, [file], { encoding: 'utf8' }))[1];
  const machine = await page.evaluate(() => window.turingPage.fields());
  const fields = ({ Tape, HeadPos, CurState, CallCount }) => ({ Tape, HeadPos, CurState, CallCount });
  assert.deepEqual(fields(machine), fields(ran));
  assert.equal(ran.Tape.replaceAll('^', ''), '1100');
  assert.equal(verdict, outcome);
  t.diagnostic(`${keys.keys} keys`);
  assert.ok(keys.keys < 1173 / 3, `${keys.keys} keys`);
  await page.close();
});

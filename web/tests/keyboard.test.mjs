// The window's keyboard in the page: the focus order, Tab leading on into the
// page, Enter and Space on the buttons, Enter elsewhere pressing the default
// button.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { untilIdle, usePage } from './page.mjs';

const session = usePage();
const focused = (page) => page.evaluate(() => document.activeElement.id);

const TAB_STOPS = ['Button2', 'Button3', 'Button4', 'Button6', 'ListBox1', 'Button1', 'Button7', 'Button8',
  'Button9', 'Button10'];

const shiftTab = async (page) => {
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
};

test('Tab goes through the window in its order and on into the page; the arrows stay in the window', async () => {
  const page = await session.open();
  assert.equal(await focused(page), 'Button2');
  const forward = [];
  for (let i = 0; i < TAB_STOPS.length; ++i) {
    await page.keyboard.press('Tab');
    forward.push(await focused(page));
  }
  // The workbench's bar under the window comes next.
  assert.deepEqual(forward.slice(0, -1), TAB_STOPS.slice(1));
  assert.equal(await page.evaluate(() => document.activeElement.dataset.action), 'start-over');
  // On through the page: the editor's text and its buttons are reached too
  // (and no further: past the page Firefox tabs into its own bar).
  const wanted = ['source', 'editorLoad', 'editorSave', 'editorShare'];
  const reached = new Set();
  for (let i = 0; i < 20 && !wanted.every((id) => reached.has(id)); ++i) {
    await page.keyboard.press('Tab');
    reached.add(await focused(page));
  }
  for (const id of wanted) assert.ok(reached.has(id), id);
  assert.equal(await page.$$eval('[tabindex]', (all) => all.filter((e) => e.tabIndex > 0).length), 0);

  await page.focus('[data-action=start-over]');
  await shiftTab(page);
  assert.equal(await focused(page), 'Button10');
  await page.keyboard.press('ArrowRight');
  assert.equal(await focused(page), 'Panel1');
  await page.keyboard.press('ArrowDown');
  assert.equal(await focused(page), 'Button2');
  // The default frame follows a focused button.
  assert.deepEqual(await page.$$eval('.button.default', (buttons) => buttons.map((b) => b.id)), ['Button2']);
  await page.keyboard.press('ArrowRight');
  assert.deepEqual(await page.$$eval('.button.default', (buttons) => buttons.map((b) => b.id)), ['Button3']);
});

test('Enter and Space press the focused button; Enter in the rule list opens the file picker', async () => {
  const page = await session.open();
  await untilIdle(page);
  const headPos = () => page.evaluate(() => window.turingPage.fields().HeadPos);
  const before = await headPos();
  await page.keyboard.press('Tab');  // MOVE Left
  await page.keyboard.press('Enter');
  await untilIdle(page);
  assert.equal(await headPos(), before + 1);
  await page.keyboard.press('Tab');  // MOVE Rigth
  await page.keyboard.press(' ');
  await untilIdle(page);
  assert.equal(await headPos(), before);

  await page.focus('#ListBox1');
  const chooser = page.waitForFileChooser();
  // A round trip, so the browser intercepts the chooser before the key opens it.
  await page.evaluate(() => 0);
  await page.keyboard.press('Enter');
  await (await chooser).cancel();
});

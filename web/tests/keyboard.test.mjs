// The window's keyboard in the page: the focus order, Enter and Space on the
// buttons, Enter elsewhere pressing the default button.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { untilIdle, usePage } from './page.mjs';

const session = usePage();
const focused = (page) => page.evaluate(() => document.activeElement.id);

const TAB_STOPS = ['Button2', 'Button3', 'Button4', 'Button6', 'ListBox1', 'Button1', 'Button7', 'Button8',
  'Button9', 'Button10'];

test('Tab and Shift+Tab cycle through the tab stops in the window order; the arrows include the panel', async () => {
  const page = await session.open();
  assert.equal(await focused(page), 'Button2');
  const forward = [];
  for (let i = 0; i < TAB_STOPS.length; ++i) {
    await page.keyboard.press('Tab');
    forward.push(await focused(page));
  }
  assert.deepEqual(forward, [...TAB_STOPS.slice(1), 'Button2']);
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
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
  await page.keyboard.press('Space');
  await untilIdle(page);
  assert.equal(await headPos(), before);

  await page.focus('#ListBox1');
  const chooser = page.waitForFileChooser();
  // A round trip, so the browser intercepts the chooser before the key opens it.
  await page.evaluate(() => 0);
  await page.keyboard.press('Enter');
  await (await chooser).cancel();
});

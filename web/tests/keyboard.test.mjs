// The window's keyboard in the page: the focus order, Tab leading on into the
// page, Enter and Space on the buttons, Enter elsewhere pressing the default
// button; and the page's own: the jump to the editor, the workbench's keys,
// the findings, the time line, and the focus kept through every action.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { breakRuleCount, untilChecked, untilIdle, usePage } from './page.mjs';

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
  // The line under the window's link to the guide comes next, then the workbench's bar.
  assert.deepEqual(forward.slice(0, -1), TAB_STOPS.slice(1));
  assert.equal(await page.evaluate(() => document.activeElement.closest('.window-note') !== null), true);
  await page.keyboard.press('Tab');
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

  await page.focus('.window-note a');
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

const shifted = async (page, key) => {
  await page.keyboard.down('Shift');
  await page.keyboard.press(key);
  await page.keyboard.up('Shift');
};
const ticks = (page) => page.evaluate(() => window.turingPage.bench.info().ticks);
const action = (page) => page.evaluate(() => document.activeElement.dataset.action ?? document.activeElement.id);

test('the first tab stop jumps to the editor, one Shift+Tab from the window\'s load button', async () => {
  const page = await session.open();
  const first = await page.evaluate(() => [...document.querySelectorAll('a[href], button, input, select, textarea, [tabindex]')]
    .find((element) => element.tabIndex >= 0 && !element.disabled && element.getClientRects().length > 0).dataset.action);
  assert.equal(first, 'skip-to-editor');
  await shiftTab(page);
  assert.equal(await action(page), 'skip-to-editor');
  const shownWidth = await page.$eval('.skip', (link) => link.getBoundingClientRect().width);
  assert.ok(shownWidth > 40, `the focused link is ${shownWidth} px wide`);
  await page.keyboard.press('Enter');
  assert.equal(await focused(page), 'source');
  assert.equal(await page.evaluate(() => window.location.hash), '');
  await page.close();
});

test('F8, Shift+F8, F4 and F2 step, step back, run to the end and start over from anywhere but under a box', async () => {
  const page = await session.open();
  await untilIdle(page);
  const end = await ticks(page);
  assert.equal(await focused(page), 'Button2');
  await shifted(page, 'F8');
  await shifted(page, 'F8');
  const back = await ticks(page);
  assert.ok(back < end, `${back} after two steps back from ${end}`);
  await page.keyboard.press('F8');
  const stepped = await ticks(page);
  assert.ok(stepped > back && stepped < end, `${stepped}`);
  assert.equal(await focused(page), 'Button2');

  await page.focus('#source');
  const text = await page.$eval('#source', (source) => source.value);
  await page.keyboard.press('F4');
  assert.equal(await ticks(page), end);
  assert.match(await page.evaluate(() => window.turingPage.bench.verdict()), /halted/);
  assert.equal(await page.$eval('#source', (source) => source.value), text);
  // Start over: the halted program runs again from its beginning.
  assert.equal(await page.evaluate(() => window.turingPage.fields().Running), false);
  await page.keyboard.press('F2');
  await page.waitForFunction(() => window.turingPage.fields().Running);
  assert.equal(await focused(page), 'source');

  // A load that fails: its box takes the keys, as the window's does.
  await breakRuleCount(page);
  await page.click('#editorLoad');
  await page.waitForSelector('#box[open]');
  await page.keyboard.press('F4');
  assert.equal(await page.evaluate(() => window.turingPage.bench.verdict()), '');
  await page.click('#boxOk');

  const listed = await page.$eval('.bench-keys', (keys) => keys.textContent);
  for (const [key, name] of [['F2', 'start-over'], ['F8', 'step'], ['Shift+F8', 'back'], ['F4', 'to-end']]) {
    const label = await page.$eval(`[data-action=${name}]`, (control) => [control.getAttribute('aria-keyshortcuts'), control.textContent]);
    assert.equal(label[0], key);
    assert.ok(listed.includes(`${key} ${label[1]}`), listed);
  }
  await page.close();
});

test('the findings are one tab stop after the text, the arrows go through them and Enter puts the caret at one', async () => {
  const page = await session.open();
  await untilIdle(page);
  // A mark the code page lacks on line 1 (a warning), a rule count that is no number on line 5 (an error).
  await page.evaluate(() => {
    const source = document.getElementById('source');
    const lines = source.value.split('\n');
    lines[0] = `${lines[0]} ✓`;
    lines[4] = '5x';
    source.value = lines.join('\n');
    source.dispatchEvent(new Event('input'));
  });
  await page.waitForFunction(() => document.querySelectorAll('#findings li').length === 2);
  await page.focus('#source');
  await page.keyboard.press('Tab');
  const item = () => page.evaluate(() => document.activeElement.closest('#findings li')?.dataset.line ?? null);
  assert.equal(await item(), '1');
  await page.keyboard.press('ArrowDown');
  assert.equal(await item(), '5');
  await page.keyboard.press('Enter');
  assert.equal(await focused(page), 'source');
  const caret = await page.$eval('#source', (source) => {
    const before = source.value.slice(0, source.selectionStart).split('\n');
    return [before.length, before.at(-1).length + 1];
  });
  const column = await page.$eval('#findings li[data-line="5"]', (finding) => Number(finding.dataset.column));
  assert.deepEqual(caret, [5, Math.max(1, column)]);
  // Tab again lands on the finding last visited, not on the first.
  await page.keyboard.press('Tab');
  assert.equal(await item(), '5');
  await page.close();
});

test('removing a breakpoint, running the tests, Start over offered and a new drawing keep the focus on a control', async () => {
  const page = await session.open();
  await untilIdle(page);
  await untilChecked(page);
  for (const rule of [1, 2]) await page.evaluate((at) => window.turingPage.bench.toggleBreakpoint({ rule: at }), rule);
  await page.focus('.bench-mark');
  await page.keyboard.press('Enter');
  assert.deepEqual(await page.evaluate(() => [document.activeElement.dataset.rule, window.turingPage.bench.breakpoints().rules]),
    ['2', [2]]);
  await page.keyboard.press(' ');
  assert.equal(await action(page), 'state-breakpoints');

  await page.click('[data-action=tests]');
  await page.$eval('#suiteText', (suite) => {
    suite.value = 'abbaab\tbaabba\nab\tba\n';
    suite.dispatchEvent(new Event('input'));
  });
  await page.focus('#suiteRun');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('suiteReport').textContent !== '', { timeout: 30000 });
  assert.equal(await focused(page), 'suiteRun');

  // Start over as offered by a step of the halted machine: the offer goes, the focus goes back to Step.
  await page.click('[data-action=step]');
  await page.focus('[data-action=offered-start-over]');
  await page.keyboard.press('Enter');
  assert.equal(await action(page), 'step');

  // A state of the diagram keeps the focus through the drawing made anew after a load.
  await untilIdle(page);
  await page.click('[data-action=diagram]');
  await page.waitForFunction(() => window.turingPage.diagram.drawn(), { timeout: 20000 });
  await page.$eval('#diagramView g[data-state="2"]', (state) => state.focus());
  const before = await page.$('#diagramView svg');
  // A click from a script, which leaves the focus where it is.
  await page.evaluate(() => [...document.querySelectorAll('.example')].find((button) => button.textContent === 'palindrome.mt').click());
  await page.waitForFunction((old) => window.turingPage.diagram.drawn() && document.querySelector('#diagramView svg') !== old,
    { timeout: 20000 }, before);
  assert.equal(await page.evaluate(() => document.activeElement.closest('#diagramView') && document.activeElement.dataset.state), '2');
  await page.close();
});

test('Page Up and Down move the time line a tenth of its length; its value is said as the clock', async () => {
  const page = await session.open();
  await untilIdle(page);
  const end = await ticks(page);
  const stride = Math.round(end / 10);
  await page.focus('[data-action=timeline]');
  await page.keyboard.press('PageDown');
  await page.keyboard.press('PageDown');
  assert.equal(await ticks(page), end - 2 * stride);
  await page.keyboard.press('PageUp');
  assert.equal(await ticks(page), end - stride);
  await page.keyboard.press('Home');
  await page.keyboard.press('PageDown');
  assert.equal(await ticks(page), 0);
  const said = await page.$eval('[data-action=timeline]', (line) => line.getAttribute('aria-valuetext'));
  assert.equal(said, `tick 0 of ${end}`);
  await page.close();
});

// Breakpoints from the editor's line numbers: a rule line's number sets and
// clears the breakpoint on its rule, which the bar, the diagram and the
// machine then share; other lines do nothing; the marks follow the text as
// it is edited and as programs load; F9 does the same on the caret's line.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  example, fixture, loadThroughPicker, shown, ticksBeforeRule, traceOf, untilChecked, untilIdle, usePage,
} from './page.mjs';

const session = usePage();

// The gutter's number of `line`, scrolled into view.
async function number(page, line) {
  await page.evaluate((at) => {
    const source = document.getElementById('source');
    source.scrollTop = (at - 3) * parseFloat(getComputedStyle(source).lineHeight);
    source.dispatchEvent(new Event('scroll'));
  }, line);
  const handle = await page.evaluateHandle((at) => [...document.getElementById('gutter').children]
    .find((element) => element.textContent === String(at)), line);
  assert.ok(handle.asElement(), `line ${line}'s number is shown`);
  return handle.asElement();
}

// What the page shows of the breakpoints: the bench's, the lines marked in
// the gutter, the rules the bar lists and the diagram's marked edges.
const marks = (page) => page.evaluate(() => ({
  set: window.turingPage.bench.breakpoints().rules,
  lines: [...document.querySelectorAll('#gutter .break')].map((element) => Number(element.textContent)),
  bar: [...document.querySelectorAll('.bench-mark')].map((button) => Number(button.dataset.rule)),
  diagram: [...document.querySelectorAll('#diagramView .breakpoint')].map((g) => g.dataset.edge ?? g.dataset.state),
}));
const said = (page) => page.$eval('#findingsSummary + p', (p) => p.textContent);

test('a rule line\'s number sets and clears its breakpoint, shared with the bar, the diagram and the machine', async () => {
  const file = example('prg1.mt');
  const page = await session.open();
  await page.evaluate(() => window.turingPage.bench.hold(true));
  await page.click('[data-action="diagram"]');
  await page.waitForFunction(() => window.turingPage.diagram.drawn(), { timeout: 20000 });

  // Lines 1 to 5 are the header; a line after the rules holds text never read.
  for (const line of [2, 5, 11]) {
    await (await number(page, line)).click();
    assert.deepEqual(await marks(page), { set: [], lines: [], bar: [], diagram: [] }, `line ${line}`);
  }

  // prg1.mt's rule 2, "1 b a 3", is on line 7: the only rule of edge 1->3.
  await (await number(page, 7)).click();
  assert.deepEqual(await marks(page), { set: [2], lines: [7], bar: [2], diagram: ['1->3'] });
  assert.equal(await said(page), 'Breakpoint on rule 2 (line 7)');
  const [tick] = ticksBeforeRule(file, 2);
  await page.click('[data-action=to-end]');
  await page.waitForFunction(() => window.turingPage.bench.held() && /rule 2/.test(document.querySelector('.bench-verdict').value),
    { timeout: 10000 });
  assert.equal((await page.evaluate(() => window.turingPage.bench.info())).ticks, tick);
  await page.click('[data-action=step]');
  assert.equal(await page.evaluate(() => window.turingPage.bench.info().appliedRule), 2);

  await (await number(page, 7)).click();
  assert.deepEqual(await marks(page), { set: [], lines: [], bar: [], diagram: [] });
  assert.equal(await said(page), 'Breakpoint on rule 2 (line 7) cleared');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the marks follow breakpoints set elsewhere, edits of the text and a load of another program', async () => {
  const page = await session.open();
  await untilIdle(page);
  // Alt+click in the window's list.
  await page.keyboard.down('Alt');
  await page.click('#ListBox1 .line:nth-child(3)');
  await page.keyboard.up('Alt');
  await number(page, 8);
  assert.deepEqual((await marks(page)).lines, [8]);

  // A blank line typed before the rules moves them, and the mark with them.
  await page.evaluate(() => {
    const source = document.getElementById('source');
    const at = source.value.indexOf('\n1 a b 2') + 1;
    source.focus();
    source.setSelectionRange(at, at);
  });
  await page.keyboard.press('Enter');
  await untilChecked(page);
  await number(page, 9);
  assert.deepEqual((await marks(page)).lines, [9]);

  // gutter-gaps.mt holds prg1.mt's rules with blank lines between them: rule 3 on line 10.
  await loadThroughPicker(page, fixture('gutter-gaps.mt'));
  await page.waitForFunction(() => document.getElementById('editorName').value === 'gutter-gaps.mt');
  await number(page, 10);
  assert.deepEqual((await marks(page)).lines, [10]);
  assert.equal((await shown(page)).ListBox1[2].trim(), 'q2 b  ->  L q1');
  await (await number(page, 13)).click();
  assert.deepEqual((await marks(page)).set, [3, 4]);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('F9 sets a breakpoint on the caret\'s line and says so, also when the text is not the one loaded', async () => {
  const page = await session.open();
  await untilIdle(page);
  const caretOn = (line) => page.evaluate((at) => {
    const source = document.getElementById('source');
    const offset = source.value.split('\n').slice(0, at - 1).join('\n').length + 1;
    source.focus();
    source.setSelectionRange(offset, offset);
  }, line);
  await caretOn(6);
  await page.keyboard.press('F9');
  assert.deepEqual((await marks(page)).set, [1]);
  assert.equal(await said(page), 'Breakpoint on rule 1 (line 6)');
  await caretOn(4);
  await page.keyboard.press('F9');
  assert.equal(await said(page), 'Line 4 holds no rule');

  // Edited, the text is not what the machine holds: the rule is taken by its number.
  await caretOn(9);
  await page.keyboard.press('End');
  await page.keyboard.type(' ');
  await untilChecked(page);
  await page.keyboard.press('F9');
  assert.deepEqual((await marks(page)).set, [1, 4]);
  assert.match(await said(page), /^Breakpoint on rule 4 \(line 9\); the machine holds the text last loaded/);
  await page.click('#editorLoad');
  await caretOn(9);
  await page.keyboard.press('F9');
  assert.equal(await said(page), 'Breakpoint on rule 4 (line 9) cleared');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the line of the rule the last step applied is marked, number and band, while the text is the one loaded', async () => {
  const file = example('prg1.mt');
  const page = await session.open();
  await page.evaluate(() => window.turingPage.bench.hold(true));
  await untilChecked(page);
  // prg1.mt holds one rule a line from line 6; the start-up's Run took the first step.
  const steps = traceOf(file).slice(1);
  const applied = () => page.evaluate(() => {
    const marked = document.querySelector('#gutter .applied');
    const band = document.querySelector('.applied-band');
    return {
      line: marked ? Number(marked.textContent) : 0,
      inStep: !band.hidden && Math.abs(band.getBoundingClientRect().top - marked.getBoundingClientRect().top) < 1,
    };
  });
  for (let step = 0; step < 5; ++step) {
    await page.click('[data-action=step]');
    assert.deepEqual(await applied(page), { line: 5 + steps[step].rule, inStep: true }, `step ${step + 1}`);
  }
  await page.focus('#source');
  await page.keyboard.press('End');
  await page.keyboard.type('x');
  assert.equal((await applied(page)).line, 0, 'an edited text is not the machine\'s');
  await page.keyboard.press('Backspace');
  assert.equal((await applied(page)).line, 5 + steps[4].rule, 'the text the machine holds again');
  await page.close();
});

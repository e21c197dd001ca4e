// The page for screen readers and keyboards: axe-core finds no serious or
// critical violation in either colour scheme, the rule list names itself and its selection, the
// findings are said in a polite live region, the clock only when asked or
// at rest, the window's values after their captions, the diagram's current
// state as such, and every focus ring stands out 3:1 from what is around it.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { test } from 'node:test';
import { deflateRawSync } from 'node:zlib';
import { browserName } from './browser.mjs';
import { breakRuleCount, example, readBytes, runnerJson, untilIdle, usePage } from './page.mjs';

const session = usePage();
const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

async function seriousViolations(page) {
  await page.addScriptTag({ path: axePath });
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
  return violations;
}

// The drawing open, with a rule's form on its first state.
async function openDrawingWithForm(page) {
  await page.click('[data-action="draw"]');
  await page.waitForSelector('#drawing [data-state="1"]');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#drawing form');
}

test('axe finds no serious or critical violation in both colour schemes, at rest with a breakpoint marked, with findings shown and with the diagram and the drawing open', async () => {
  for (const scheme of ['light', 'dark']) {
    const page = await session.newPageInScheme(scheme);
    await page.goto(session.url);
    await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
    await untilIdle(page);
    // A breakpoint from the editor: its rule line marked, the bar listing it.
    await page.click('#gutter .rule');
    await page.waitForSelector('#gutter .break');
    assert.deepEqual(await seriousViolations(page), [], scheme);
    await breakRuleCount(page);
    await page.waitForSelector('#findings li.error');
    assert.deepEqual(await seriousViolations(page), [], scheme);
    await page.click('[data-action="diagram"]');
    await page.waitForFunction(() => window.turingPage.diagram.drawn(), { timeout: 20000 });
    assert.deepEqual(await seriousViolations(page), [], `${scheme}, the diagram open`);
    await openDrawingWithForm(page);
    assert.deepEqual(await seriousViolations(page), [], `${scheme}, the drawing open`);
    // The editor follows the scheme; the window keeps its white.
    const colours = await page.evaluate(() => [getComputedStyle(document.getElementById('source')).backgroundColor,
      getComputedStyle(document.getElementById('Form1')).backgroundColor]);
    assert.deepEqual(colours, [scheme === 'dark' ? 'rgb(23, 25, 29)' : 'rgb(255, 255, 255)', 'rgb(255, 255, 255)'], scheme);
    await page.close();
  }
});

test('axe finds no serious or critical violation on a 390 px phone, the window\'s buttons in the bar, in both schemes', async () => {
  for (const scheme of ['light', 'dark']) {
    const page = await session.newPageInScheme(scheme);
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await page.goto(session.url);
    await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
    await untilIdle(page);
    assert.ok(await page.$eval('[data-presses=Button6]', (button) => button.offsetParent !== null), scheme);
    assert.deepEqual(await seriousViolations(page), [], scheme);
    await openDrawingWithForm(page);
    assert.deepEqual(await seriousViolations(page), [], `${scheme}, the drawing open`);
    await page.close();
  }
});

test('the rule list exposes its name and selected line; the findings are said politely', async () => {
  const page = await session.open();
  await untilIdle(page);
  const list = () => page.$eval('#ListBox1', (box) => ({
    name: document.getElementById(box.getAttribute('aria-labelledby'))?.textContent,
    active: document.getElementById(box.getAttribute('aria-activedescendant'))?.textContent ?? null,
    selected: [...box.children].map((line) => line.getAttribute('aria-selected')),
  }));
  const before = await list();
  // Named by its heading in the window, in the window's language.
  assert.equal(before.name, 'Множество состояний:');
  assert.equal(before.active, null);
  assert.ok(before.selected.length > 1 && before.selected.every((s) => s === 'false'));
  await page.focus('#ListBox1');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  const after = await list();
  const lines = await page.$$eval('#ListBox1 .line', (all) => all.map((line) => line.textContent));
  assert.equal(after.active, lines[1]);
  assert.deepEqual(after.selected, lines.map((_, i) => String(i === 1)));

  const summary = () => page.$eval('#findingsSummary', (p) => ({ live: p.getAttribute('aria-live'), text: p.textContent }));
  assert.deepEqual(await summary(), { live: 'polite', text: 'No findings.' });
  await breakRuleCount(page);
  await page.waitForSelector('#findings li.error');
  assert.match((await summary()).text, /^1 error, 0 warnings\. First: line 5: /);
});

test('the tape is said as text: its cells, the head and the state, after the start and after a move', async () => {
  const page = await session.open();
  await untilIdle(page);
  const said = () => page.$eval('#tapeText', (p) => ({ live: p.getAttribute('aria-live'), text: p.textContent }));
  const parts = (text) => /^Tape: ([^,.]*)(, then blanks)?\. Head at position (-?\d+), on the second cell, reading '(.)'\. State (\d+)\.(?: Written from position (-?\d+) to (-?\d+)\.)?$/
    .exec(text)?.slice(1);
  // A cell's position is the head position that reads it, two before its offset.
  const writtenEnds = (tape) => [String(tape.search(/[^^]/) - 2), String(tape.search(/[^^]\^*$/) - 2)];
  // After the start-up run, as the runner ends prg1.mt; the strip shows the cells after the head's position.
  const ran = runnerJson(example('prg1.mt'));
  const cells = ran.Tape.slice(ran.HeadPos + 1).padEnd(45, '^').slice(0, 45);
  await page.waitForFunction(() => document.getElementById('tapeText').textContent !== '');
  const start = await said();
  assert.equal(start.live, 'polite');
  const [tape, blanks, head, reading, state, ...ends] = parts(start.text) ?? [];
  assert.ok(cells.startsWith(tape) && cells.slice(tape.length).replaceAll('^', '') === '', start.text);
  assert.equal(Boolean(blanks), tape.length < 45);
  assert.deepEqual([Number(head), reading, Number(state)], [ran.HeadPos, cells[1], ran.CurState]);
  // prg1.mt's head ends right of its written cells, which the text names.
  assert.deepEqual(ends, writtenEnds(ran.Tape));

  // Halt puts the head at 0 unseen; a move left shows it at 1, the cells from offset 2 on.
  await page.click('#Button8');
  await page.click('#Button3');
  await untilIdle(page);
  await page.waitForFunction(() => / position 1,/.test(document.getElementById('tapeText').textContent));
  const moved = parts((await said()).text);
  assert.deepEqual(moved, [ran.Tape.slice(2).replace(/\^+$/, ''), ', then blanks', '1', ran.Tape[3], String(ran.CurState),
    undefined, undefined]);
  assert.equal(moved[2], await page.$eval('#Label4', (label) => label.textContent));
  await page.close();
});

test('while the machine runs, the tape\'s text changes at most about once a second, not every tick', async () => {
  const page = await session.open();
  const run = await page.evaluate(async () => {
    const said = [];
    new MutationObserver(() => said.push(performance.now()))
      .observe(document.getElementById('tapeText'), { childList: true, characterData: true, subtree: true });
    const ticks = window.turingPage.tickTimes().length;
    while (!(window.turingPage.fields().Running && !window.turingPage.idle()) && performance.now() < 10000) {
      await new Promise((resolve) => { setTimeout(resolve, 10); });
    }
    while (!window.turingPage.idle()) await new Promise((resolve) => { setTimeout(resolve, 10); });
    return { said, ticks: window.turingPage.tickTimes().length - ticks };
  });
  assert.ok(run.ticks > 20, `${run.ticks} ticks`);
  // The last change may come at once when the machine stops.
  const gaps = run.said.slice(1, -1).map((time, i) => time - run.said[i]);
  assert.ok(run.said.length >= 2 && gaps.every((gap) => gap > 900), JSON.stringify(run));
  await page.close();
});

test('the tests panel with its rows and a task\'s statement: no serious or critical violation in either scheme', async () => {
  const packed = (bytes) => deflateRawSync(bytes).toString('base64url');
  const grading = new URL('../../docs/grading/', import.meta.url).pathname;
  const task = `#task=gleb.mt:${packed(readBytes(`${grading}submissions/gleb.mt`))}:add1.suite:`
    + `${packed(readBytes(`${grading}add1.suite`))}:${packed(Buffer.from('Add 1 to a binary number.'))}`;
  for (const scheme of ['light', 'dark']) {
    const page = await session.newPageInScheme(scheme);
    await page.goto(`${session.url}${task}`);
    await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
    await page.click('[data-action="run-tests"]');
    await page.waitForFunction(() => document.getElementById('suiteReport').textContent !== '', { timeout: 30000 });
    await page.click('.suite-report summary');
    await page.click('.task-maker summary');
    assert.deepEqual(await seriousViolations(page), [], scheme);
    await page.close();
  }
});

test('the clock is no live region: it is said when a run comes to rest and after a bar action', async () => {
  const page = await session.open();
  const run = await page.evaluate(async () => {
    const changes = { clock: 0, said: 0 };
    for (const [name, selector] of [['clock', '.bench-clock'], ['said', '.bench-said']]) {
      new MutationObserver(() => { changes[name] += 1; })
        .observe(document.querySelector(selector), { childList: true, characterData: true, subtree: true });
    }
    while (!window.turingPage.fields().Running) await new Promise((resolve) => { setTimeout(resolve, 10); });
    while (!window.turingPage.idle()) await new Promise((resolve) => { setTimeout(resolve, 10); });
    await new Promise((resolve) => { setTimeout(resolve, 200); });
    const clock = document.querySelector('.bench-clock');
    return { ...changes, live: clock.closest('[aria-live], output, [role=status]') !== null,
      clock: changes.clock, shown: clock.textContent, saidText: document.querySelector('.bench-said').textContent };
  });
  assert.equal(run.live, false);
  assert.ok(run.clock > 10, `the clock changed ${run.clock} times`);
  assert.equal(run.said, 1);
  assert.equal(run.saidText, run.shown);
  assert.equal(await page.$eval('.bench-said', (said) => said.getAttribute('aria-live')), 'polite');
  await page.click('[data-action=back]');
  const [shown, said] = await page.$$eval('.bench-clock, .bench-said', (both) => both.map((element) => element.textContent));
  assert.notEqual(shown, run.shown);
  assert.equal(said, shown);
  await page.close();
});

test('the diagram marks the current state with aria-current as the machine steps back', async () => {
  const page = await session.open();
  await untilIdle(page);
  await page.click('[data-action="diagram"]');
  await page.waitForFunction(() => window.turingPage.diagram.drawn(), { timeout: 20000 });
  const seen = new Set();
  for (let i = 0; i < 6; ++i) {
    const [current, state] = await page.evaluate(() => [
      [...document.querySelectorAll('#diagramView [aria-current]')].map((node) => `${node.dataset.state}:${node.getAttribute('aria-current')}`),
      window.turingPage.fields().CurState]);
    assert.deepEqual(current, [`${state}:true`], `after ${i} steps back`);
    seen.add(state);
    await page.click('[data-action=back]');
  }
  assert.ok(seen.size > 1, [...seen].join(' '));
  await page.close();
});

// WCAG's contrast of two colours given as CSS rgb() texts.
function contrast(first, second) {
  const luminance = (colour) => {
    const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((c) => {
      const v = Number(c) / 255;
      return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(first), luminance(second)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

test('every focus ring is 3:1 or more against the colour around it, in both schemes', async () => {
  const rings = ['#Button3', '#ListBox1', '[data-action=step]', '[data-action=timeline]', '.example', '#editorLoad', '#source',
    '#findings button', '[data-action=tests]', '#diagramView g.node[role=button]', '#diagramView g.edge[role=button]', '#boxOk'];
  for (const scheme of ['light', 'dark']) {
    const page = await session.newPageInScheme(scheme);
    await page.goto(session.url);
    await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
    await untilIdle(page);
    await page.click('[data-action="diagram"]');
    await page.waitForFunction(() => window.turingPage.diagram.drawn(), { timeout: 20000 });
    await breakRuleCount(page);
    await page.waitForSelector('#findings button');
    const measure = (selector) => page.$eval(selector, (element) => {
      element.blur();
      element.focus({ focusVisible: true });
      const background = (from) => {
        for (let at = from; at; at = at.parentElement) {
          const colour = getComputedStyle(at).backgroundColor;
          if (!/^rgba\(.*, 0\)$|^transparent$/.test(colour)) return colour;
        }
        return 'rgb(255, 255, 255)';
      };
      // An SVG item's ring is its outline's stroke, drawn over the drawing's ground.
      const mark = element.querySelector('ellipse, path');
      return { visible: element.matches(':focus-visible'),
        ring: mark ? getComputedStyle(mark).stroke : getComputedStyle(element).outlineColor,
        ground: background(element.parentElement) };
    });
    for (const selector of rings) {
      if (selector === '#boxOk') {
        await page.click('#editorLoad');
        await page.waitForSelector('#box[open]');
      }
      await page.keyboard.press('Shift');
      const { visible, ring, ground } = await measure(selector);
      assert.ok(visible, `${scheme}, ${selector}: no focus ring`);
      const ratio = contrast(ring, ground);
      assert.ok(ratio >= 3, `${scheme}, ${selector}: ${ring} on ${ground} is ${ratio.toFixed(2)}:1`);
    }
    await page.close();
  }
});

test('the window is read in the eye\'s order, each value right after its caption', {
  skip: browserName !== 'chromium' && 'the accessibility tree is read over the DevTools protocol',
}, async () => {
  const page = await session.open();
  await untilIdle(page);
  const tree = await page.accessibility.snapshot({ root: await page.$('#Form1'), interestingOnly: false });
  const said = [];
  const walk = (node) => {
    if (node.role === 'StaticText' && node.name.trim()) said.push(node.name.trim());
    for (const child of node.children ?? []) walk(child);
  };
  walk(tree);
  const values = await page.evaluate(() => Object.fromEntries(['Label3', 'Label4', 'Label6', 'Label10', 'Label12', 'Label14']
    .map((name) => [name, document.getElementById(name).textContent])));
  const runs = [['Инициализированная длина ленты:', values.Label6], ['Состояние:', values.Label3],
    ['В позиции:', 'системная:', values.Label4], ['програмная:', values.Label10],
    ['Итоговое количество состояний:', values.Label12], ['Вызов:', values.Label14]];
  const starts = runs.map((run) => said.findIndex((_, at) => run.every((word, i) => said[at + i] === word)));
  assert.ok(starts.every((at) => at >= 0), `${JSON.stringify(said)}`);
  assert.deepEqual(starts, [...starts].sort((a, b) => a - b), JSON.stringify(said));
  await page.close();
});

// The state diagram panel: the runner's own DOT text, every state of it
// drawn, Graphviz fetched only when the panel opens, and the current state
// marked as the machine runs.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { addressWith, example, fixture, loadThroughPicker, readBytes, untilIdle, usePage } from './page.mjs';

const session = usePage();
const turingRun = process.env.TURING_RUN ?? new URL('../../build/tools/turing-run', import.meta.url).pathname;
const scratch = mkdtempSync(join(tmpdir(), 'turing-diagram-'));
after(() => rmSync(scratch, { recursive: true, force: true }));

function runnerDot(file) {
  const out = join(scratch, 'out.dot');
  execFileSync(turingRun, ['--max-ticks', '0', '--diagram', out, file], { stdio: 'ignore' });
  return readFileSync(out, 'utf8');
}
// The states of a DOT text: its node statements, not its edges.
const dotStates = (dot) => [...dot.matchAll(/^ {2}"(-?\d+)"(?: \[|;)/gm)].map((match) => match[1]).sort();

// States with two rules each into scattered states: from 60 states on more
// than 100 edges, so the runner lays it out with sfdp instead of dot.
function tangledProgram(states = 60) {
  const rules = [];
  for (let state = 1; state <= states; ++state) {
    rules.push(`${state} a R ${((state * 7 + 1) % states) + 1}`, `${state} b L ${((state * 13 + 5) % states) + 1}`);
  }
  const file = join(scratch, `tangled${states}.mt`);
  writeFileSync(file, `tangled.mt\r\nab\r\nrules\r\n${states}\r\n${rules.length}\r\n${rules.join('\r\n')}\r\n`);
  return file;
}

const openDiagram = async (page) => {
  await page.click('[data-action="diagram"]');
  await page.waitForFunction(() => window.turingPage.diagram.drawn(), { timeout: 20000 });
};

// What the panel shows: the DOT it drew, the states drawn and the marked one.
const drawn = (page) => page.evaluate(() => {
  const nodes = [...document.querySelectorAll('#diagramView g.node[role="button"]')];
  const state = (g) => g.dataset.state;
  return {
    dot: window.turingPage.diagram.dot(),
    states: nodes.map(state).sort(),
    current: nodes.filter((g) => g.classList.contains('current')).map(state),
    edges: document.querySelectorAll('#diagramView g.edge[role="button"]').length,
  };
});

test('the diagram is the runner\'s DOT with every state drawn, and follows each program loaded', async () => {
  const page = await session.open();
  await untilIdle(page);
  const loaded = () => page.evaluate(() => window.turingPage.fields().Rules.length);
  // Graphviz is fetched by the layout's worker, which the first layout starts.
  const fetched = () => page.evaluate(() => performance.getEntriesByType('resource').some((entry) => entry.name.endsWith('/diagram-worker.js')));
  assert.equal(await fetched(), false, 'Graphviz is fetched before the diagram opens');
  await openDiagram(page);
  assert.equal(await fetched(), true);

  const tangled = tangledProgram();
  const programs = [
    [example('prg1.mt'), () => {}],
    [example('palindrome.mt'), () => page.evaluate(() => {
      [...document.querySelectorAll('.example')].find((button) => button.textContent === 'palindrome.mt').click();
    })],
    [fixture('diagram.mt'), () => loadThroughPicker(page, fixture('diagram.mt'))],
    [tangled, () => loadThroughPicker(page, tangled)],
  ];
  for (const [file, load] of programs) {
    const before = await loaded();
    await load();
    if (file !== programs[0][0]) await page.waitForFunction((n) => window.turingPage.fields().Rules.length !== n, {}, before);
    await page.waitForFunction(() => window.turingPage.diagram.drawn(), { timeout: 20000 });
    const shown = await drawn(page);
    const dot = runnerDot(file);
    assert.ok(Buffer.from(shown.dot, 'utf8').equals(readFileSync(join(scratch, 'out.dot'))), file);
    assert.deepEqual(shown.states, dotStates(dot), file);
    // Every edge but the start's arrow.
    assert.equal(shown.edges, dot.match(/ -> /g).length - 1, file);
  }
  assert.equal(await page.evaluate(() => window.turingPage.diagram.engine()), 'sfdp');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the current state is marked as the machine runs, moving along the edges, and where it pauses and stops', async () => {
  const page = await session.open();
  await openDiagram(page);
  // Every state marked, in order, from before the start-up run's first tick.
  await page.evaluate(() => {
    window.markedStates = [];
    new MutationObserver(() => {
      const current = document.querySelector('#diagramView g.node.current');
      const state = current?.dataset.state;
      if (state && state !== window.markedStates.at(-1)) window.markedStates.push(state);
    }).observe(document.getElementById('diagramView'), { attributes: true, subtree: true, attributeFilter: ['class'] });
  });
  const markedNow = async () => {
    const { current } = await drawn(page);
    return { current, state: [String(await page.evaluate(() => window.turingPage.fields().CurState))] };
  };
  // Paused in the middle of the run, the mark is on the machine's state.
  await page.waitForFunction(() => window.turingPage.fields().Running, { timeout: 10000 });
  for (let pause = 0; pause < 3; ++pause) {
    await new Promise((resolve) => { setTimeout(resolve, 150 + 100 * pause); });
    await page.click('#Button7');
    await untilIdle(page);
    await page.evaluate(() => new Promise((resolve) => { requestAnimationFrame(resolve); }));
    const { current, state } = await markedNow();
    assert.deepEqual(current, state);
    await page.click('#Button9');
  }
  await untilIdle(page);
  await page.evaluate(() => new Promise((resolve) => { requestAnimationFrame(resolve); }));
  const end = await markedNow();
  assert.deepEqual(end, { current: ['0'], state: ['0'] });
  // The marks went from state to state along the program's edges, through all of them.
  const dot = runnerDot(example('prg1.mt'));
  const walk = await page.evaluate(() => window.markedStates);
  assert.deepEqual([...new Set(walk)].sort(), dotStates(dot), walk.join());
  for (let i = 1; i < walk.length; ++i) assert.ok(dot.includes(`"${walk[i - 1]}" -> "${walk[i]}"`), walk.join());
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('each step marks the edge of the rule it applied, from the state before it to the state after', async () => {
  // Held before the start-up run's first tick, prg1 goes from state to state step by step.
  const page = await session.open();
  await page.click('[data-action="pause"]');
  await openDiagram(page);
  const steps = [];
  for (let i = 0; i < 12; ++i) {
    const before = await page.evaluate(() => window.turingPage.fields().CurState);
    await page.click('[data-action="step"]');
    steps.push(await page.evaluate((from) => {
      const { CurState, Rules } = window.turingPage.fields();
      const edges = [...document.querySelectorAll('#diagramView g.edge.applied')].map((g) => g.dataset.edge);
      const marked = [...document.querySelectorAll('#diagramView g.node.current')].map((g) => g.dataset.state);
      return { from, to: CurState, edges, marked, rules: Rules.length };
    }, before));
  }
  const applied = steps.filter((step) => step.edges.length > 0);
  assert.ok(applied.length >= 6, JSON.stringify(steps));
  for (const step of steps) {
    assert.deepEqual(step.marked, [String(step.to)], JSON.stringify(step));
    assert.ok(step.edges.length <= 1, JSON.stringify(step));
  }
  assert.ok(new Set(applied.map((step) => step.edges[0])).size >= 3, JSON.stringify(steps));
  for (const step of applied) assert.deepEqual(step.edges, [`${step.from}->${step.to}`], JSON.stringify(step));
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The marks and pressed states of the diagram's buttons, and the bench's breakpoints.
const breakpointView = (page) => page.evaluate(() => ({
  marked: [...document.querySelectorAll('#diagramView .breakpoint')].map((g) => g.dataset.state ?? g.dataset.edge).sort(),
  pressed: Object.fromEntries([...document.querySelectorAll('#diagramView [aria-pressed]')]
    .map((g) => [g.dataset.state ?? g.dataset.edge, g.getAttribute('aria-pressed')])),
  set: window.turingPage.bench.breakpoints(),
}));

test('a click on a state or an edge sets and clears breakpoints, shown in the drawing', async () => {
  const file = fixture('diagram.mt');
  const page = await session.open(addressWith(session.url, 'diagram.mt', readBytes(file)));
  await page.click('[data-action="pause"]');
  await openDiagram(page);
  await page.click('#diagramView g[data-state="2"] ellipse');
  let view = await breakpointView(page);
  assert.deepEqual(view.set, { rules: [], states: [2] });
  assert.deepEqual(view.marked, ['2']);
  assert.equal(view.pressed['2'], 'true');

  // Rules 1, 2 and 4 share the edge 1->1: one of them set makes it half
  // pressed, a click sets all, the next clears all.
  await page.evaluate(() => window.turingPage.bench.toggleBreakpoint({ rule: 1 }));
  view = await breakpointView(page);
  assert.equal(view.pressed['1->1'], 'mixed');
  await page.click('#diagramView g[data-edge="1->1"] text');
  view = await breakpointView(page);
  assert.deepEqual(view.set, { rules: [1, 2, 4], states: [2] });
  assert.equal(view.pressed['1->1'], 'true');
  await page.click('#diagramView g[data-edge="1->1"] text');
  await page.click('#diagramView g[data-edge="2->0"] text');
  await page.click('#diagramView g[data-state="2"] ellipse');
  view = await breakpointView(page);
  assert.deepEqual(view.set, { rules: [6, 7], states: [] });
  assert.deepEqual(view.marked, ['2->0']);
  assert.equal(view.pressed['1->1'], 'false');
  assert.equal(view.pressed['2'], 'false');
  await page.close();
});

test('a breakpoint set in the diagram stops the run there; the keyboard reaches and presses the drawing', async () => {
  const page = await session.open();
  await untilIdle(page);
  await page.focus('[data-action="diagram"]');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.turingPage.diagram.drawn(), { timeout: 20000 });
  // One tab stop into the drawing, then the arrows from item to item.
  await page.keyboard.press('Tab');
  const focusedItem = () => page.evaluate(() => document.activeElement.dataset.state ?? document.activeElement.dataset.edge);
  const items = await page.$$eval('#diagramView [role="button"]', (all) => all.map((g) => g.dataset.state ?? g.dataset.edge));
  assert.equal(await focusedItem(), items[0]);
  const state3 = items.indexOf('3');
  for (let i = 0; i < state3; ++i) await page.keyboard.press('ArrowRight');
  assert.equal(await focusedItem(), '3');
  await page.keyboard.press('Enter');
  assert.deepEqual(await page.evaluate(() => window.turingPage.bench.breakpoints()), { rules: [], states: [3] });
  await page.keyboard.press('End');
  assert.equal(await focusedItem(), items.at(-1));
  await page.keyboard.press('Home');
  assert.equal(await focusedItem(), items[0]);
  assert.equal(await page.$$eval('#diagramView [tabindex="0"]', (all) => all.length), 1);

  // prg1 run again from the head's start (Halt, then Run): it stops in state 3, and the drawing marks it.
  await page.click('#Button8');
  await page.click('#Button6');
  await page.waitForFunction(() => window.turingPage.bench.held(), { timeout: 20000 });
  const stopped = await page.evaluate(() => ({
    state: window.turingPage.fields().CurState,
    marked: document.querySelector('#diagramView g.node.current')?.dataset.state,
  }));
  assert.deepEqual(stopped, { state: 3, marked: '3' });
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('when Graphviz cannot be fetched the panel says so and closes; opened again, it draws', async () => {
  // The first layout's worker starts from an address the site does not have,
  // as when its files cannot be fetched (Chromium's request interception
  // misses a worker's requests at times, and the offline copy would mend them).
  const page = await session.browser.newPage();
  await page.evaluateOnNewDocument(() => {
    const RealWorker = window.Worker;
    let refused = false;
    window.Worker = class extends RealWorker {
      constructor(url, options) {
        const refuse = !refused && String(url).endsWith('/diagram-worker.js');
        refused ||= refuse;
        super(refuse ? 'no-such-worker.js' : url, options);
      }
    };
  });
  await page.goto(session.url);
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  await page.click('[data-action="diagram"]');
  await page.waitForFunction(() => document.getElementById('diagramStatus').textContent.startsWith('The diagram could not be drawn: '));
  assert.deepEqual(await page.$eval('[data-action="diagram"]', (button) => [button.getAttribute('aria-expanded'),
    document.getElementById('diagramView').hidden]), ['false', true]);
  await openDiagram(page);
  assert.equal(await page.$eval('#diagramStatus', (status) => status.textContent), '');
  assert.equal((await drawn(page)).dot, runnerDot(example('prg1.mt')));
  await page.close();
});

test('a diagram of over 1000 edges says it is being laid out before the page waits for it', async () => {
  const page = await session.open();
  await untilIdle(page);
  await openDiagram(page);
  await page.evaluate(() => {
    window.statusSaid = [];
    new MutationObserver(() => window.statusSaid.push(document.getElementById('diagramStatus').textContent))
      .observe(document.getElementById('diagramStatus'), { childList: true, characterData: true, subtree: true });
  });
  const file = tangledProgram(520);
  const edges = runnerDot(file).match(/ -> /g).length;
  assert.ok(edges >= 1000, String(edges));
  await loadThroughPicker(page, file);
  await page.waitForFunction(() => window.turingPage.fields().RuleCount === 1040);
  await page.waitForFunction(() => window.turingPage.diagram.drawn(), { timeout: 60000 });
  const shown = await drawn(page);
  assert.equal(shown.states.length, 520);
  assert.equal(shown.edges, edges - 1);
  assert.deepEqual(await page.evaluate(() => window.statusSaid),
    [`Laying out ${edges} edges; this takes a few seconds…`, '']);
  await page.close();
});

test('a program that did not load has no diagram; a big one is offered as a list; a long layout can be cancelled', async () => {
  const page = await session.open();
  await untilIdle(page);
  await openDiagram(page);
  const status = () => page.$eval('#diagramStatus', (p) => p.textContent);
  const shownRules = () => page.evaluate(() => window.turingPage.fields().RuleCount);

  // Its second rule is no rule: the load fails, leaving a rule it never read (as the runner writes no diagram).
  const broken = join(scratch, 'broken.mt');
  writeFileSync(broken, 'broken.mt\r\nab\r\n;\r\n1\r\n2\r\n1 a b 0\r\nx\r\n');
  await loadThroughPicker(page, broken);
  await page.waitForSelector('#box[open]');
  await page.click('#boxOk');
  await page.waitForFunction(() => document.getElementById('diagramStatus').textContent !== '');
  assert.equal(await status(), 'The program did not load, so it has no diagram.');
  assert.equal(await page.$$eval('#diagramView svg', (all) => all.length), 0);

  // 1001 states: more than the page lays out; the list gives every edge of the runner's DOT.
  const big = tangledProgram(1001);
  await loadThroughPicker(page, big);
  await page.waitForFunction(() => window.turingPage.fields().RuleCount === 2002);
  await page.waitForFunction(() => document.querySelector('[data-action="diagram-list"]'));
  const dot = runnerDot(big);
  // The edges laid out, the arrow into state 1 among them.
  const edges = dot.match(/ -> /g).length;
  assert.equal(await status(), `1001 states and ${edges} edges: more than the page lays out (1000 states or 2000 edges). `
    + 'The edges can be shown as a list.');
  await page.click('[data-action="diagram-list"]');
  const listed = await page.$$eval('.diagram-list li', (items) => items.map((item) => item.textContent));
  assert.equal(listed.length, edges - 1);
  const [, from, to] = /^ {2}"(-?\d+)" -> "(-?\d+)"/m.exec(dot);
  assert.match(listed[0], new RegExp(`^From state ${from} to state ${to}: [ab] → [RL]$`));

  // 520 states, 1040 edges: laid out in the worker with Cancel beside the notice.
  await loadThroughPicker(page, tangledProgram(520));
  await page.waitForSelector('[data-action="diagram-cancel"]');
  assert.match(await status(), /^Laying out \d+ edges/);
  // The page's thread is free while the layout goes on: a frame comes at once.
  assert.ok(await page.evaluate(() => new Promise((resolve) => {
    const asked = performance.now();
    requestAnimationFrame(() => resolve(performance.now() - asked < 500));
  })));
  await page.click('[data-action="diagram-cancel"]');
  assert.equal(await status(), 'The layout was cancelled. The edges can be shown as a list.');
  assert.equal(await page.$$eval('[data-action="diagram-list"]', (all) => all.length), 1);
  assert.equal(await shownRules(), 1040);
  // The next program draws again.
  await page.evaluate(() => {
    [...document.querySelectorAll('.example')].find((button) => button.textContent === 'palindrome.mt').click();
  });
  await page.waitForFunction(() => window.turingPage.diagram.drawn() && document.querySelector('#diagramView svg'), { timeout: 20000 });
  assert.equal((await drawn(page)).dot, runnerDot(example('palindrome.mt')));
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The state diagram panel: the runner's own DOT text, every state of it
// drawn, Graphviz fetched only when the panel opens, and the current state
// marked as the machine runs.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { example, fixture, loadThroughPicker, untilIdle, usePage } from './page.mjs';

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

// 60 states, two rules each into scattered states: more than 100 edges, so
// the runner lays it out with sfdp instead of dot.
function tangledProgram() {
  const rules = [];
  for (let state = 1; state <= 60; ++state) {
    rules.push(`${state} a R ${((state * 7 + 1) % 60) + 1}`, `${state} b L ${((state * 13 + 5) % 60) + 1}`);
  }
  const file = join(scratch, 'tangled.mt');
  writeFileSync(file, `tangled.mt\r\nab\r\nrules\r\n60\r\n${rules.length}\r\n${rules.join('\r\n')}\r\n`);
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
  const fetched = () => page.evaluate(() => performance.getEntriesByType('resource').some((entry) => entry.name.endsWith('/graphviz.js')));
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
    assert.equal(shown.dot, dot, file);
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

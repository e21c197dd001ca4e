// The workbench's bar against the runner: step and back show what
// `turing-run --json` shows after as many ticks, the run to the end gives
// the runner's machine and outcome, and a breakpoint on a rule stops the
// machine before the rule applies, at any speed.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { test } from 'node:test';
import {
  addressWith, bytesAsText, example, fixture, readBytes, runToEnd, RUNNER_ONLY, shown, ticksBeforeRule, traceOf, usePage,
} from './page.mjs';

const turingRun = process.env.TURING_RUN ?? new URL('../../build/tools/turing-run', import.meta.url).pathname;

const session = usePage();

// The runner's view after the start-up and `events` (at least one).
function runnerWith(file, events) {
  return viewOf(JSON.parse(execFileSync(turingRun, ['--json', file, ...events], { encoding: 'utf8' })));
}
const runnerAfter = (file, ticks) => runnerWith(file, [`tick:${ticks}`]);
const ticksOf = (events) => events.reduce((sum, word) => sum + Number(/^tick:(\d+)$/.exec(word)?.[1] ?? 0), 0);

function viewOf(run) {
  const view = { ...run };
  for (const key of RUNNER_ONLY) delete view[key];
  return {
    ...view,
    Tape: bytesAsText(run.Tape),
    Rules: run.Rules.map(([from, action, symbol, to]) => [from, bytesAsText(action), bytesAsText(symbol), to]),
    ListBox1: run.ListBox1.map(bytesAsText),
  };
}

function summaryOf(file) {
  return execFileSync(turingRun, [file], { encoding: 'utf8' });
}

// The page with `file` in place of prg1.mt, its clock held before any tick.
async function openHeld(file) {
  const page = await session.open(addressWith(session.url, file.split('/').pop(), readBytes(file)));
  await page.evaluate(() => window.turingPage.bench.hold(true));
  return page;
}

const info = (page) => page.evaluate(() => window.turingPage.bench.info());
const stripPixels = (page) => page.evaluate(() => Array.from(document.getElementById('Image1').getContext('2d')
  .getImageData(0, 0, 529, 25).data).join(','));

// A small repeatable sequence of numbers in [0, 1).
function randomFrom(seed) {
  let state = seed;
  return () => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state / 2147483648;
  };
}

for (const [name, file] of [['prg1.mt', example('prg1.mt')], ['binary-increment.mt', example('binary-increment.mt')],
  ['both-ends.mt', fixture('both-ends.mt')]]) {
  test(`step, back and the time line on ${name} show what the runner shows after as many ticks`, async () => {
    const page = await openHeld(file);
    const random = randomFrom(name.length * 7919);
    const strips = new Map();
    for (let round = 0; round < 14; ++round) {
      const action = random() < 0.6 ? 'step' : 'back';
      const times = 1 + Math.floor(random() * 5);
      for (let i = 0; i < times; ++i) await page.click(`[data-action=${action}]`);
      const { ticks } = await info(page);
      const why = `${name}, round ${round}: ${times} x ${action}, at tick ${ticks}`;
      // Steps of a halted machine press Next, as the window's would.
      const events = await page.evaluate(() => window.turingPage.bench.events());
      assert.equal(ticksOf(events), ticks, why);
      assert.deepEqual(await shown(page), runnerWith(file, events.length ? events : ['tick:0']), why);
      const strip = await stripPixels(page);
      if (strips.has(ticks)) assert.equal(strip, strips.get(ticks), `${why}: the strip`);
      else strips.set(ticks, strip);
    }
    // The time line, dragged to points of the run so far.
    const end = await page.$eval('[data-action=timeline]', (line) => Number(line.max));
    for (const fraction of [0.9, 0.2, 0.55, 0]) {
      const tick = Math.round(end * fraction);
      await page.$eval('[data-action=timeline]', (line, value) => {
        line.value = String(value);
        line.dispatchEvent(new Event('input'));
      }, tick);
      assert.equal((await info(page)).ticks, tick);
      const events = await page.evaluate(() => window.turingPage.bench.events());
      assert.deepEqual(await shown(page), runnerWith(file, events.length ? events : ['tick:0']), `${name}: the time line at ${tick}`);
    }
    assert.deepEqual(page.errors, []);
  });
}

test('back undoes steps one at a time to the start-up, the window\'s buttons included', async () => {
  const file = example('prg1.mt');
  const page = await openHeld(file);
  for (let i = 0; i < 3; ++i) await page.click('[data-action=step]');
  await page.click('#Button7');  // Pause, in the window
  await page.click('[data-action=step]');  // a step of a paused machine: next, the step, pause
  // prg1.mt's fifth step writes without a move: one tick.
  const events = ['tick:9', 'pause', 'next', 'tick:1', 'pause'];
  assert.deepEqual(await page.evaluate(() => window.turingPage.bench.events()), events);
  // A name no button runs, the step button's own too, is refused and recorded nowhere.
  for (const operation of ['Step', 'Tick', 'Jump']) {
    const refused = await page.evaluate((name) => {
      try {
        window.turingPage.press(name);
        return null;
      } catch (error) {
        return error.message;
      }
    }, operation);
    assert.equal(refused, `the page's buttons run no operation '${operation}'`);
  }
  assert.deepEqual(await page.evaluate(() => window.turingPage.bench.events()), events);
  assert.deepEqual(await shown(page), runnerWith(file, events));
  let backs = 0;
  while ((await info(page)).ticks > 0) {
    await page.click('[data-action=back]');
    backs += 1;
  }
  assert.equal(backs, 4, 'one back for each step');
  assert.deepEqual(await shown(page), runnerAfter(file, 0));
});

test('to the end gives the runner\'s machine, outcome and check lines: BB(5), stuck machines, a looping one', async () => {
  for (const file of [example('bb.mt'), fixture('stuck.mt'), fixture('lookalike.mt'), fixture('bounce.mt')]) {
    const page = await openHeld(file);
    await runToEnd(page);
    const summary = summaryOf(file);
    const ticks = Number(/^ticks: +(\d+)$/m.exec(summary)[1]);
    assert.equal((await info(page)).ticks, ticks, file);
    assert.deepEqual(await shown(page), runnerAfter(file, ticks), file);
    const lines = [/^outcome: +(.*)$/m.exec(summary)[1]];
    const loop = /^loops: +(.*)$/m.exec(summary);
    if (loop) lines.push(loop[1]);
    // The page's start-up loads the linked program as prg1.mt.
    lines.push(...[...summary.matchAll(/^check: +.*?(:\d+:\d+: .*)$/gm)].map((match) => `prg1.mt${match[1]}`));
    if (file.endsWith('lookalike.mt')) assert.match(lines[1], /stuck in state 1 reading Cyrillic 'а'.*reads Latin 'a'/);
    assert.equal(await page.$eval('.bench-verdict', (verdict) => verdict.value), lines.join('\n'), file);
    if (!file.endsWith('bb.mt')) assert.equal((await info(page)).appliedRule, lastTracedRule(file), `${file}: the rule the last step applied`);
    await page.close();
  }
});

test('BB(5) ends with the runner\'s step count', async () => {
  const file = example('bb.mt');
  const page = await openHeld(file);
  await runToEnd(page);
  const json = JSON.parse(execFileSync(turingRun, ['--json', file], { encoding: 'utf8' }));
  assert.equal(json.Steps, 94353741);
  assert.equal((await page.evaluate(() => window.turingPage.fields())).CallCount, json.Steps);
  assert.equal(await page.$eval('.bench-verdict', (verdict) => verdict.value), 'halted');
});

const lastTracedRule = (file) => traceOf(file).at(-1).rule ?? 0;

for (const [mode, start] of [
  ['the window\'s timer', async () => {}],
  ['1,000 ticks a frame', async (page) => {
    await page.select('[data-action=speed]', '4');
    await page.click('[data-action=pause]');
  }],
  ['instant', async (page) => {
    await page.select('[data-action=speed]', '8');
    await page.click('[data-action=pause]');
  }],
  ['to the end', (page) => page.click('[data-action=to-end]')],
]) {
  test(`a breakpoint on a rule stops before the rule applies: ${mode}`, async () => {
    const file = example('prg1.mt');
    const rule = 2;
    const expected = ticksBeforeRule(file, rule);
    const page = await session.open();
    if (mode !== 'the window\'s timer') await page.evaluate(() => window.turingPage.bench.hold(true));
    // Alt+click on the rule's line sets it; the line is not selected.
    await page.keyboard.down('Alt');
    await page.click(`#ListBox1 .line:nth-child(${rule})`);
    await page.keyboard.up('Alt');
    assert.deepEqual(await page.evaluate(() => window.turingPage.bench.breakpoints()), { rules: [rule], states: [] });
    assert.equal(await page.$$eval('#ListBox1 .line.selected', (lines) => lines.length), 0);
    for (const tick of expected.slice(0, 2)) {
      await start(page);
      await page.waitForFunction(() => window.turingPage.bench.held() && /rule/i.test(document.querySelector('.bench-verdict').value),
        { timeout: 10000 });
      assert.equal((await info(page)).ticks, tick, `${mode}: stopped before the step at tick ${tick}`);
      assert.deepEqual(await shown(page), runnerAfter(file, tick));
      await page.click('[data-action=step]');
      assert.equal((await info(page)).appliedRule, rule, 'the next step applies it');
      if (mode === 'the window\'s timer') await page.evaluate(() => window.turingPage.bench.hold(false));
    }
    assert.deepEqual(page.errors, []);
  });
}

test('a breakpoint on a state stops before a step in that state; a plain click still selects a rule', async () => {
  const file = example('prg1.mt');
  const page = await session.open();
  await page.evaluate(() => window.turingPage.bench.hold(true));
  await page.click('#ListBox1 .line:nth-child(3)');
  assert.equal(await page.$$eval('#ListBox1 .line.selected', (lines) => lines.length), 1);
  assert.deepEqual(await page.evaluate(() => window.turingPage.bench.breakpoints()), { rules: [], states: [] });
  await page.type('[data-action=state-breakpoints]', '3');
  await page.$eval('[data-action=state-breakpoints]', (input) => input.dispatchEvent(new Event('change')));
  assert.deepEqual(await page.evaluate(() => window.turingPage.bench.breakpoints()), { rules: [], states: [3] });
  await page.click('[data-action=to-end]');
  await page.waitForFunction(() => window.turingPage.bench.held() && document.querySelector('.bench-verdict').value !== '');
  const { ticks, state } = await info(page);
  assert.equal(state, 3);
  assert.deepEqual(await shown(page), runnerAfter(file, ticks));
  assert.equal(ticks, 5, 'the first step in state 3 runs in the sixth tick');
});

test('after the end of BB(5), back and the time line stay exact, with a bounded count of checkpoints', async () => {
  const file = example('bb.mt');
  const page = await openHeld(file);
  await runToEnd(page);
  const end = (await info(page)).ticks;
  for (let i = 0; i < 2; ++i) await page.click('[data-action=back]');
  const { ticks } = await info(page);
  assert.ok(ticks < end && ticks >= end - 8, `two steps back from ${end}: ${ticks}`);
  assert.deepEqual(await shown(page), runnerAfter(file, ticks));
  const random = randomFrom(47176870);
  // Latest first: a step drops the history after it, as any new action does.
  const points = Array.from({ length: 4 }, () => Math.floor(random() * end)).sort((a, b) => b - a);
  for (const tick of points) {
    await page.$eval('[data-action=timeline]', (line, value) => {
      line.value = String(value);
      line.dispatchEvent(new Event('input'));
    }, tick);
    assert.deepEqual(await shown(page), runnerAfter(file, tick), `the time line at ${tick}`);
    await page.click('[data-action=step]');
    const stepped = (await info(page)).ticks;
    assert.deepEqual(await shown(page), runnerAfter(file, stepped), `a step from ${tick}`);
  }
  const memory = await page.evaluate(() => window.turingPage.bench.memory());
  assert.ok(memory.checkpoints >= 2 && memory.checkpoints <= 1024, JSON.stringify(memory));
});

test('the bar speaks Russian to a browser set to Russian, English to others', async () => {
  const page = await session.browser.newPage();
  await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'languages', { get: () => ['ru-RU', 'en'] }));
  await page.goto(session.url);
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  const texts = (shownPage) => shownPage.$$eval('[data-action=step], [data-action=back], [data-action=to-end]', (all) => all.map((b) => b.textContent));
  assert.deepEqual(await texts(page), ['Шаг', 'Шаг назад', 'До конца']);
  assert.deepEqual(await texts(await session.open()), ['Step', 'Step back', 'To the end']);
});

// With breakpoints set the core's fast loop runs on a copy fenced before the
// named rules, unless an H rule chains into one (chain.mt: then each step is
// looked at); either way the stop and the end are the runner's.
for (const [file, rule, before] of [[example('bb.mt'), 18, 5], [fixture('chain.mt'), 3, 2]]) {
  test(`to the end stops before rule ${rule} of ${file.split('/').pop()}, then goes on to the runner's halt`, async () => {
    const page = await openHeld(file);
    await page.evaluate((position) => window.turingPage.bench.toggleBreakpoint({ rule: position }), rule);
    await page.click('[data-action=to-end]');
    await page.waitForFunction(() => window.turingPage.bench.held() && document.querySelector('.bench-verdict').value !== '',
      { timeout: 60000 });
    const summary = summaryOf(file);
    const ticks = Number(/^ticks: +(\d+)$/m.exec(summary)[1]);
    const stop = (await info(page)).ticks;
    assert.equal(stop, ticks - before, 'its step, its move, the step that stops');
    assert.equal(await page.$eval('.bench-verdict', (verdict) => verdict.value), `Stopped before rule ${rule}`);
    assert.deepEqual(await shown(page), runnerAfter(file, stop));
    await page.click('[data-action=to-end]');
    await page.waitForFunction(() => document.querySelector('.bench-verdict').value === 'halted', { timeout: 60000 });
    assert.equal((await info(page)).ticks, ticks);
    assert.deepEqual(await shown(page), runnerAfter(file, ticks));
  });
}

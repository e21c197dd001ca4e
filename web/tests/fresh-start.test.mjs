// What the page's own controls load starts from its beginning, as the
// runner starts it, whatever the machine did before; Start over does the
// same for the program in the machine; every speed drives the window's Run;
// a step of a machine that stands still says so.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import {
  example, loadThroughPicker, runnerView, shown, startedView, traceOf, turingRun, untilIdle, usePage,
} from './page.mjs';

const session = usePage();
const examples = JSON.parse(readFileSync(new URL('../../build-web/site/examples/index.json', import.meta.url), 'utf8'));

const verdict = (page) => page.$eval('.bench-verdict', (output) => output.value);
const fields = (page) => page.evaluate(() => window.turingPage.fields());
const outcomeOf = (file) => /^outcome: +(.*)$/m.exec(execFileSync(turingRun, [file], { encoding: 'utf8' }))[1];

const loads = (page) => page.evaluate(() => window.turingPage.bench.events().filter((word) => word.startsWith('load:')).length);

// Once the machine holds `name`, loaded after `before` loads and run from its beginning.
const untilStarted = (page, name, before = 0) => page.waitForFunction((loaded, earlier) => {
  const events = window.turingPage.bench.events();
  const at = events.findLastIndex((word) => word.startsWith('load:'));
  return events.filter((word) => word.startsWith('load:')).length > earlier
    && [`load:${loaded}`, `/${loaded}`].some((end) => events[at].endsWith(end))
    && events[at - 1] === 'halt' && events[at + 1] === 'run';
}, {}, name, before);

async function toTheEnd(page) {
  await page.click('[data-action=to-end]');
  await page.waitForFunction(() => document.querySelector('.bench-verdict').value !== '', { timeout: 60000 });
}

// An example clicked when the start-up program has halted, and while it
// still runs with its head in the middle of a move, as a student clicks one
// within the first second.
const moments = {
  'after the start-up halted': (page) => toTheEnd(page),
  'during a head move of the start-up': (page) => page.waitForFunction(() => window.turingPage.fields().Moving,
    { polling: 'raf' }),
};
for (const [moment, before] of Object.entries(moments)) {
  test(`each example clicked ${moment} ends as turing-run runs it`, async () => {
    for (const name of examples) {
      const page = await session.open();
      await before(page);
      await page.evaluate((wanted) => {
        [...document.querySelectorAll('.example')].find((button) => button.textContent === wanted).click();
      }, name);
      await untilStarted(page, name);
      await toTheEnd(page);
      assert.equal(await verdict(page), outcomeOf(example(name)), name);
      assert.deepEqual(startedView(await shown(page)), startedView(runnerView(example(name))), name);
      assert.deepEqual(page.errors, [], name);
      await page.close();
    }
  });
}

test('the editor\'s load and a dropped file start from the beginning; the window\'s load keeps the head', async () => {
  const file = example('palindrome.mt');
  const bytes = [...readFileSync(file)];
  const expected = startedView(runnerView(file));
  const page = await session.open();
  await toTheEnd(page);

  const drop = () => page.evaluate((content) => {
    const files = new DataTransfer();
    files.items.add(new File([Uint8Array.from(content)], 'palindrome.mt'));
    document.getElementById('ListBox1').dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));
  }, bytes);
  for (const [how, load] of [['dropped', drop], ['the editor\'s load', () => page.click('#editorLoad')]]) {
    const before = await loads(page);
    await load();
    await untilStarted(page, 'palindrome.mt', before);
    await toTheEnd(page);
    assert.deepEqual(startedView(await shown(page)), expected, how);
  }
  // The window's load button loads as designed: the head one cell left of where it stood, the state kept.
  const stood = await fields(page);
  const before = await loads(page);
  await loadThroughPicker(page, file);
  await page.waitForFunction((earlier) => window.turingPage.bench.events().filter((word) => word.startsWith('load:')).length > earlier,
    {}, before);
  const loaded = await fields(page);
  assert.equal(loaded.HeadPos, stood.HeadPos - 1);
  assert.equal(loaded.CurState, stood.CurState);
  assert.deepEqual(page.errors, []);
});

test('Start over runs the program in the machine again from its beginning, after a run and after a step back', async () => {
  const file = example('binary-increment.mt');
  const page = await session.open();
  await page.evaluate(() => {
    [...document.querySelectorAll('.example')].find((button) => button.textContent === 'binary-increment.mt').click();
  });
  await untilStarted(page, 'binary-increment.mt');
  const expected = startedView(runnerView(file));
  await toTheEnd(page);
  assert.deepEqual(startedView(await shown(page)), expected);
  for (const [after, before] of [['a run', () => {}], ['a step back', () => page.click('[data-action=back]')]]) {
    await before();
    const earlier = await loads(page);
    await page.click('[data-action=start-over]');
    await untilStarted(page, 'binary-increment.mt', earlier);
    await toTheEnd(page);
    assert.deepEqual(startedView(await shown(page)), expected, after);
  }
  assert.deepEqual(page.errors, []);
});

test('Start over paused before the first step: Step walks step 1, Continue runs to the runner\'s end', async () => {
  const file = example('binary-increment.mt');
  const firstStep = traceOf(file)[0];
  const page = await session.open();
  await page.evaluate(() => {
    [...document.querySelectorAll('.example')].find((button) => button.textContent === 'binary-increment.mt').click();
  });
  await untilStarted(page, 'binary-increment.mt');
  await toTheEnd(page);
  await page.click('[data-action=start-paused]');
  for (const [then, go] of [['Step', () => page.click('[data-action=step]')], ['Continue', () => page.click('[data-action=pause]')]]) {
    await page.click('[data-action=start-over]');
    const paused = await fields(page);
    assert.equal(paused.HeadPos, 0, then);
    assert.equal(paused.Running, false, then);
    assert.equal(await page.evaluate(() => window.turingPage.bench.held()), true, then);
    assert.match(await verdict(page), /paused before the first step/);
    await go();
    if (then === 'Step') {
      const { ticks, appliedRule } = await page.evaluate(() => window.turingPage.bench.info());
      assert.equal(appliedRule, firstStep.rule, 'the step applied the first rule the runner applies');
      const events = await page.evaluate(() => window.turingPage.bench.events());
      const after = events.slice(events.lastIndexOf('run') + 1);
      assert.deepEqual(after, ['pause', ...(after.length > 1 ? [after[1]] : [])], 'Run, then a pause and the move\'s ticks');
      assert.deepEqual(startedView(await shown(page)), startedView(runnerView(file, after)), `${then}: at tick ${ticks}`);
      assert.equal((await fields(page)).CallCount, 1);
    } else {
      await untilIdle(page);
      assert.deepEqual(startedView(await shown(page)), startedView(runnerView(file)), then);
    }
  }
  assert.deepEqual(page.errors, []);
});

// Every speed with the window's Halt then Run: the machine runs.
const SPEEDS = 9;
test('at every speed the window\'s Halt, then Run, sets the machine going again', async () => {
  const page = await session.open();
  await untilIdle(page);
  for (let speed = 0; speed < SPEEDS; ++speed) {
    await page.select('[data-action=speed]', String(speed));
    await page.click('#Button8');
    await untilIdle(page);
    const { CallCount: halted } = await fields(page);
    await page.click('#Button6');
    // prg1.mt runs a few seconds at the window's pace: a count past the
    // Run's own step shows the machine moving.
    await page.waitForFunction(() => window.turingPage.fields().CallCount > 1, { timeout: 5000 })
      .catch(() => assert.fail(`speed ${speed}: the machine stands after Run (calls before: ${halted})`));
    await page.click('#Button7');
    await untilIdle(page);
    const { CallCount: paused } = await fields(page);
    await page.click('#Button9');
    await page.waitForFunction((count) => window.turingPage.fields().CallCount > count, { timeout: 5000 }, paused)
      .catch(() => assert.fail(`speed ${speed}: the machine stands after Next`));
    await page.click('#Button7');
    await untilIdle(page);
  }
  assert.deepEqual(page.errors, []);
});

test('a step of a halted machine says so and offers Start over, which starts the program again', async () => {
  const page = await session.open();
  await toTheEnd(page);
  const before = await fields(page);
  assert.equal(before.CurState, 0);
  await page.click('[data-action=step]');
  assert.deepEqual(await fields(page), before, 'the step took nothing');
  assert.match(await verdict(page), /halted/);
  const offer = '[data-action=offered-start-over]';
  assert.equal(await page.$eval(offer, (button) => button.hidden), false);
  const earlier = await loads(page);
  await page.click(offer);
  await untilStarted(page, 'prg1.mt', earlier);
  assert.equal(await page.$eval(offer, (button) => button.hidden), true);
  assert.equal(await verdict(page), '');
  assert.deepEqual(page.errors, []);
});

test('the line under the window says to press Halt first, in the page\'s language, and links to the guide\'s section', async () => {
  for (const [languages, words] of [[['ru-RU'], /оставляет головку.*Halt до загрузки/], [['en-GB'], /keeps the head.*Halt before loading/]]) {
    const page = await session.browser.newPage();
    await page.evaluateOnNewDocument((chosen) => Object.defineProperty(navigator, 'languages', { get: () => chosen }), languages);
    await page.goto(session.url);
    await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
    assert.match(await page.$eval('.window-note', (note) => note.textContent), words);
    const link = await page.$eval('.window-note a', (anchor) => anchor.href);
    const [address, fragment] = link.split('#');
    const guide = await (await fetch(address)).text();
    assert.ok(guide.includes(`id="${fragment}"`), `${link}: no such heading`);
    await page.close();
  }
});

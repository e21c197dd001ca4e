// The configurations panel is turing-run --configurations for the same run,
// line for line: at random points of the time line, after steps back and
// over a run of millions of steps, of which it builds only the rows in sight.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { addressWith, example, readBytes, runToEnd, traceOf, turingRun, usePage } from './page.mjs';

const session = usePage();
const folder = mkdtempSync(join(tmpdir(), 'configurations-'));
const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

// The runner's file for the program and the events, with its options.
function runnerFile(file, events, ending = '.txt', options = []) {
  const out = join(folder, `run${ending}`);
  execFileSync(turingRun, ['--configurations', out, ...options, file, ...events]);
  return readFileSync(out, 'utf8');
}
const runnerLines = (file, events, options) => runnerFile(file, events, '.txt', options).split('\n').slice(0, -1);

async function openPanel(file) {
  const page = await session.open(addressWith(session.url, file.split('/').pop(), readBytes(file)));
  await page.evaluate(() => window.turingPage.bench.hold(true));
  await page.click('#configurationsButton');
  await page.waitForSelector('.configurations-list');
  return page;
}
// The runner's events for the time line up to where it stands; at its
// start, an event that plays nothing, since none would run to the end.
const events = async (page) => {
  const played = await page.evaluate(() => window.turingPage.bench.events());
  return played.length > 0 ? played : ['tick:0'];
};

// The rows built, once the panel has followed the machine to `steps` steps.
async function rowsAt(page, steps) {
  await page.waitForFunction((n) => document.querySelector('.configuration-line[aria-selected="true"]')?.dataset.step === String(n)
    && document.querySelector('.configurations-count').textContent.startsWith(`${n} `), { timeout: 20000 }, steps);
  return page.$$eval('.configuration-line', (rows) => rows.map((row) => ({
    step: Number(row.dataset.step), text: row.textContent, selected: row.getAttribute('aria-selected') === 'true',
    size: Number(row.getAttribute('aria-setsize')),
  })));
}

function assertRunnersRows(rows, lines, why) {
  assert.ok(rows.length > 0, why);
  for (const row of rows) assert.equal(row.text, lines[row.step - 1], `${why}: step ${row.step}`);
  assert.deepEqual(rows.filter((row) => row.selected).map((row) => row.step), [lines.length], why);
  assert.ok(rows.every((row) => row.size === lines.length), why);
}

test('the panel is the runner\'s at the end, at random points and after steps back', async () => {
  let seed = 38;
  const random = () => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed / 2147483648; };
  for (const name of ['binary-increment.mt', 'palindrome.mt', 'unary-adder.mt']) {
    const file = example(name);
    const page = await openPanel(file);
    await runToEnd(page);
    const whole = runnerLines(file, []);
    assertRunnersRows(await rowsAt(page, whole.length), whole, `${name} at the end`);
    const end = await page.evaluate(() => window.turingPage.bench.info().ticks);
    for (let i = 0; i < 3; ++i) {
      const tick = Math.floor(random() * end);
      await page.evaluate((t) => window.turingPage.bench.seek(t), tick);
      const lines = runnerLines(file, await events(page));
      assertRunnersRows(await rowsAt(page, lines.length), lines, `${name} at tick ${tick}`);
    }
    for (let i = 0; i < 3; ++i) await page.click('[data-action=back]');
    const back = runnerLines(file, await events(page));
    assertRunnersRows(await rowsAt(page, back.length), back, `${name} three steps back`);
    await page.close();
  }
});

// A line clicked, or chosen by keys and Enter, goes to the tick its step ran
// in as the runner's trace gives it, and the panel follows there.
test('a click or Enter on a line goes to its step on the time line', async () => {
  const file = example('binary-increment.mt');
  const trace = traceOf(file);
  const page = await openPanel(file);
  await runToEnd(page);
  await rowsAt(page, trace.length);
  await page.click('#configuration-4');
  await rowsAt(page, 4);
  assert.equal(await page.evaluate(() => window.turingPage.bench.info().ticks), trace[3].tick);
  assert.equal(await page.evaluate(() => document.activeElement.className), 'configurations-list');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowUp');
  assert.equal(await page.$eval('.configurations-list', (list) => list.getAttribute('aria-activedescendant')), 'configuration-2');
  await page.keyboard.press('Enter');
  await rowsAt(page, 2);
  assert.equal(await page.evaluate(() => window.turingPage.bench.info().ticks), trace[1].tick);
  await page.keyboard.press('Home');
  await page.keyboard.press('Enter');
  await rowsAt(page, 1);
  assert.equal(await page.evaluate(() => window.turingPage.bench.info().ticks), trace[0].tick);
});

test('a run of millions of steps is a window of rows, anywhere the scroll goes', async () => {
  const file = example('bb.mt');
  const page = await openPanel(file);
  await runToEnd(page);
  const steps = Number(JSON.parse(execFileSync(turingRun, ['--json', file], { encoding: 'utf8' })).Steps);
  const atEnd = await rowsAt(page, steps);
  assert.ok(atEnd.length < 40, `${atEnd.length} rows built`);
  const tail = runnerLines(file, [], ['--from', String(atEnd[0].step), '--to', String(steps)]);
  for (const row of atEnd) assert.equal(row.text, tail[row.step - atEnd[0].step], `step ${row.step}`);
  await page.$eval('.configurations-list', (list) => { list.scrollTop = list.scrollHeight / 2; });
  await page.waitForFunction(() => Number(document.querySelector('.configuration-line')?.dataset.step) < 60000000);
  const middle = await page.$$eval('.configuration-line', (rows) => rows.map((row) => ({ step: Number(row.dataset.step), text: row.textContent })));
  assert.ok(middle.length < 40 && middle[0].step > 30000000, `${middle.length} rows from ${middle[0].step}`);
  const lines = runnerLines(file, [], ['--from', String(middle[0].step), '--to', String(middle.at(-1).step)]);
  assert.deepEqual(middle.map((row) => row.text), lines);
  assert.ok(middle.every((row, i) => row.step === middle[0].step + i));
});

// What the page copies and downloads, caught before it leaves.
async function exported(page, action) {
  return page.evaluate((chosen) => new Promise((resolve) => {
    navigator.clipboard.writeText = async (contents) => resolve({ contents });
    const original = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function click() {
      HTMLAnchorElement.prototype.click = original;
      fetch(this.href).then((response) => response.blob()).then(async (blob) => resolve({
        name: this.download, type: blob.type, contents: await blob.text(),
      }));
    };
    document.querySelector(`[data-action=configurations-${chosen}]`).click();
  }), action);
}

test('copy and the downloads are the runner\'s files for the run so far', async () => {
  const file = example('prg1.mt');
  const page = await openPanel(file);
  await runToEnd(page);
  for (let i = 0; i < 2; ++i) await page.click('[data-action=back]');
  const history = await events(page);
  await rowsAt(page, runnerLines(file, history).length);
  const copied = await exported(page, 'copy');
  assert.equal(copied.contents, runnerFile(file, history, '.txt'));
  await page.waitForFunction(() => document.querySelector('.configurations-note').textContent !== '');
  const csv = await exported(page, 'csv');
  assert.equal(csv.contents, runnerFile(file, history, '.csv'));
  assert.deepEqual([csv.name, csv.type], ['configurations.csv', 'text/csv']);
  const latex = await exported(page, 'latex');
  assert.equal(latex.contents, runnerFile(file, history, '.tex'));
  assert.equal(latex.name, 'configurations.tex');
  assert.match(latex.contents, /^\\begin\{tabular\}\{rll\}\n[^]*\\end\{tabular\}\n$/);
});

test('the panel\'s script is fetched only when it opens, and axe finds nothing serious in it', async () => {
  const page = await session.open(addressWith(session.url, 'prg1.mt', readBytes(example('prg1.mt'))));
  const fetched = () => page.evaluate(() => performance.getEntriesByType('resource').map((entry) => entry.name.split('/').pop()));
  assert.ok(!(await fetched()).some((name) => name.startsWith('configurations.')));
  await page.evaluate(() => window.turingPage.bench.hold(true));
  await page.click('#configurationsButton');
  await page.waitForSelector('.configuration-line');
  assert.ok((await fetched()).includes('configurations.js'));
  await page.focus('.configurations-list');
  await page.addScriptTag({ path: axePath });
  const violations = await page.evaluate(async () => (await window.axe.run(document.querySelector('.configurations')))
    .violations.filter((v) => v.impact === 'serious' || v.impact === 'critical').map((v) => v.id));
  assert.deepEqual(violations, []);
  await page.click('#configurationsButton');
  assert.equal(await page.$eval('#configurationsView', (view) => view.hidden), true);
});

// The page runs programs as the headless runner does: the same fields, tape,
// labels and rule list at the end, and the same error texts.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { addressWith, boxText, example, fixture, loadThroughPicker, readBytes, runnerFailure, runnerView, shown,
  RUNNER_ONLY, startedView, untilIdle, usePage } from './page.mjs';

const session = usePage();

// The runner's JSON without what only the runner counts: every field and label.
function expectedView(file) {
  const view = runnerView(file);
  for (const key of RUNNER_ONLY) delete view[key];
  return view;
}

test('at start the page runs prg1.mt to its halt, ending as the runner ends', async () => {
  const page = await session.open();
  await untilIdle(page);
  assert.deepEqual(await shown(page), expectedView(example('prg1.mt')));
  assert.deepEqual(page.errors, []);
});

test('a window button is pressed by its operation\'s name, and a name no button runs is an error', async () => {
  const page = await session.open();
  await untilIdle(page);
  const outcomes = await page.evaluate(() => ['Run', 'Pause', 'Press', 'Step'].map((operation) => {
    try {
      window.turingPage.press(operation);
      return window.turingPage.fields().Running;
    } catch (error) {
      return error.message;
    }
  }));
  // The invisible step button is the machine's own, pressed by no script.
  assert.deepEqual(outcomes, [true, false, 'the page\'s buttons run no operation \'Press\'',
    'the page\'s buttons run no operation \'Step\'']);
});

test('a program that grows the tape at both ends ends as the runner ends', async () => {
  const file = fixture('both-ends.mt');
  const page = await session.open(addressWith(session.url, 'both-ends.mt', readBytes(file)));
  await untilIdle(page);
  const view = await shown(page);
  assert.deepEqual(view, expectedView(file));
  assert.match(view.Tape, /^\^{4,}ac/, 'grown on the left');
  assert.ok(view.TapeCounter > 50, 'grown on the right');
});

test('a broken file through the picker shows the error box with the window text, and the page goes on', async () => {
  const page = await session.open();
  await untilIdle(page);
  await loadThroughPicker(page, fixture('broken.mt'));
  assert.equal(await boxText(page), runnerFailure(fixture('broken.mt')));
  assert.equal(await page.$eval('#boxTitle', (title) => title.textContent), 'Turing');
  await page.click('#boxOk');
  // What the load changed before it failed stays changed.
  assert.equal(await page.$eval('#Label12', (label) => label.textContent), '1');
});

test('a missing start-up file shows its box before the window, which then shows the banner state', async () => {
  const page = await session.newUncopiedPage();
  await page.setRequestInterception(true);
  page.on('request', (request) => (request.url().endsWith('/examples/prg1.mt')
    ? request.respond({ status: 404, body: '' }) : request.continue()));
  await page.goto(session.url);
  assert.equal(await boxText(page), 'File not found.');
  assert.equal(await page.$eval('.window', (w) => getComputedStyle(w).visibility), 'hidden');
  await page.click('#boxOk');
  await page.waitForFunction(() => window.turingPage?.ready);
  const view = await shown(page);
  assert.deepEqual([view.Label3, view.Label4, view.Label6, view.Label12, view.Label14, view.ListBox1],
    ['Undefined', '0', '45', 'Label12', 'Label14', []]);
});

test('Exit stops the machine in the middle of a run and says so', async () => {
  const page = await session.open();
  await page.waitForFunction(() => window.turingPage.tickTimes().length > 2);
  await page.click('#Button10');
  const stoppedAt = await shown(page);
  const ticks = (await page.evaluate(() => window.turingPage.tickTimes())).length;
  await sleep(300);
  assert.equal((await page.evaluate(() => window.turingPage.tickTimes())).length, ticks);
  assert.deepEqual(await shown(page), stoppedAt);
  assert.equal(await page.$eval('#stopped', (note) => note.hidden), false);
});

test('a bundled example loads with a click, into the machine and the editor', async () => {
  const page = await session.open();
  await untilIdle(page);
  const [button] = await page.$$('xpath/.//button[text()="palindrome.mt"]');
  await button.click();
  const expected = expectedView(example('palindrome.mt'));
  await page.waitForFunction((count) => document.getElementById('ListBox1').children.length === count, {},
    expected.ListBox1.length);
  assert.deepEqual((await shown(page)).ListBox1, expected.ListBox1);
  assert.equal(await page.$eval('#editorName', (name) => name.value), 'palindrome.mt');
});

// Dropped on a page that has run prg1.mt: the editor shows it as the picker
// has it shown, and the machine runs it from its beginning.
test('a file dropped on the page goes into the editor as through the picker, into the machine from its start', async () => {
  const file = fixture('both-ends.mt');
  const after = async (load) => {
    const page = await session.open();
    await untilIdle(page);
    await load(page);
    await page.waitForFunction(() => document.getElementById('editorName').value === 'both-ends.mt');
    await untilIdle(page);
    return page;
  };
  const picked = await after((page) => loadThroughPicker(page, file));
  const dropped = await after((page) => page.evaluate((bytes) => {
    const files = new DataTransfer();
    files.items.add(new File([Uint8Array.from(bytes)], 'both-ends.mt'));
    const target = document.getElementById('ListBox1');
    const over = new DragEvent('dragover', { dataTransfer: files, bubbles: true, cancelable: true });
    target.dispatchEvent(over);
    if (!over.defaultPrevented) throw new Error('the page refuses the drop');
    target.dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));
  }, [...readBytes(file)]));
  assert.deepEqual(startedView(await shown(dropped)), startedView(expectedView(file)));
  const source = (page) => page.$eval('#source', (text) => text.value);
  assert.equal(await source(dropped), await source(picked));
  assert.deepEqual(dropped.errors, []);
});

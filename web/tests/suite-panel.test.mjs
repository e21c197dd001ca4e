// The teacher's tests in the page against the runner: a small class run one
// program at a time gives the runner's rows and text report, a suite that
// does not read says so as the runner does, a row runs its case in the
// window, and a long case leaves the window running.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { bytesAsText, example, loadThroughPicker, shown, turingRun, untilIdle, usePage } from './page.mjs';

const session = usePage();
const grading = new URL('../../docs/grading/', import.meta.url).pathname;
// Anna passes, Boris leaves wrong tapes, Dima's file does not load, Gleb
// gets stuck, Vera loops.
const CLASS = ['anna.mt', 'boris.mt', 'dima.mt', 'gleb.mt', 'vera.mt'];
const folder = mkdtempSync(join(tmpdir(), 'turing-suite-'));
copyFileSync(join(grading, 'add1.suite'), join(folder, 'add1.suite'));
for (const name of CLASS) copyFileSync(join(grading, 'submissions', name), join(folder, name));
after(() => rmSync(folder, { recursive: true, force: true }));

// The runner in the class folder, so it names the files as the page does.
function runner(...args) {
  try {
    return { out: execFileSync(turingRun, args, { cwd: folder, encoding: 'utf8', stdio: 'pipe' }), err: '' };
  } catch (failed) {
    return { out: failed.stdout, err: failed.stderr };
  }
}

async function openPanel() {
  const page = await session.open();
  await untilIdle(page);
  await page.click('[data-action="tests"]');
  return page;
}

const giveSuiteFile = async (page, file) => {
  await (await page.$('#suitePicker')).uploadFile(file);
  await page.waitForFunction(() => document.getElementById('suiteText').value !== '');
};

const pasteSuite = (page, text) => page.$eval('#suiteText', (area, value) => {
  area.value = value;
  area.dispatchEvent(new Event('input'));
}, text);

// Runs the tests and waits until they end: every row, the problems, the report.
async function runTests(page) {
  await page.click('[data-action="run-tests"]');
  await page.waitForFunction(() => !document.getElementById('suiteRun').disabled, { timeout: 60000 });
  return page.evaluate(() => ({
    rows: [...document.querySelectorAll('#suiteRows tbody tr')].map((row) => {
      const [title, word, points, details] = [...row.cells].map((c) => c.textContent);
      return { title, word, points, details };
    }),
    problems: [...document.querySelectorAll('#suiteProblems li')].map((item) => item.textContent),
    report: document.getElementById('suiteReport').textContent,
    status: document.getElementById('suiteStatus').textContent,
  }));
}

test('a class, each program in the editor in turn, gets the runner\'s rows, report and warnings', async () => {
  // The suites' module is fetched when a suite first runs, not with the page.
  const page = await session.browser.newPage();
  const fetched = [];
  page.on('request', (request) => fetched.push(request.url()));
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(session.url);
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  await untilIdle(page);
  await page.click('[data-action="tests"]');
  const suiteModuleLoaded = () => fetched.some((url) => url.endsWith('/turing-suite.wasm'));
  assert.equal(suiteModuleLoaded(), false);
  await giveSuiteFile(page, join(folder, 'add1.suite'));
  // The class's table: a row per program, a word per case.
  const table = runner('--suite', 'add1.suite', ...CLASS).out.split('\n');
  for (const name of CLASS) {
    await loadThroughPicker(page, join(folder, name));
    if (name === 'dima.mt') {
      await page.waitForSelector('#box[open]');
      await page.click('#boxOk');
    }
    await page.waitForFunction((shownName) => document.getElementById('editorName').value === shownName, {}, name);
    const ran = await runTests(page);
    const alone = runner('--suite', 'add1.suite', name);
    assert.equal(ran.report, alone.out, name);
    assert.equal(suiteModuleLoaded(), true);
    assert.deepEqual(ran.problems, alone.err.split('\n').filter((line) => line.includes(': warning: ')), name);

    const words = table.find((line) => line.startsWith(`${name} `)).split(/ +/).slice(3);
    assert.deepEqual(ran.rows.map((row) => row.word), words, name);
    // Per case, the score and the words every other report of the runner gives.
    const gradescope = (program) => JSON.parse(runner('--suite', 'add1.suite', '--format', 'gradescope', program).out).tests;
    // A program that does not load is one failed test there; the page still has a row per case, each saying why.
    const [first, ...others] = gradescope(name);
    const graded = first.name === 'the program loads' && others.length === 0
      ? gradescope('anna.mt').map((t) => ({ ...t, score: 0, output: first.output })) : [first, ...others];
    // A failure's rerun command is the terminal's; the page names the row's button in its place.
    const inPage = (output) => output.replace(/(^|\n) *rerun: .*/, '$1“Show in the window” runs this case from its start.');
    assert.deepEqual(ran.rows.map(({ title, points, details }) => ({ title, points, details })),
      graded.map((t) => ({ title: t.name, points: `${t.score}/${t.max_score}`, details: inPage(t.output) })), name);
    const passed = words.filter((word) => word === 'pass').length;
    const points = /^\S+ +\S+ +(\d+)\/6/.exec(table.find((line) => line.startsWith(`${name} `)))[1];
    assert.equal(ran.status, `${passed} of 5 cases passed, ${points} of 6 points.`, name);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a suite that does not read, or reads with warnings, says so in the runner\'s words, and its rows are the runner\'s', async () => {
  const page = await openPanel();
  await loadThroughPicker(page, join(folder, 'anna.mt'));
  await page.waitForFunction(() => document.getElementById('editorName').value === 'anna.mt');
  const cases = [
    ['a check with two symbols', '1011\t1100\n0\t1\thead=ab\n'],
    ['an unknown encoding', '# encoding: koi8\n1\t10\n'],
    ['comments only', '# nothing to run\n'],
    ['halt=no with a tape', '1\t10\thalt=no\n'],
    ['spaces at the ends, and Cyrillic', '1011 \t1100\n# encoding:utf-8\n\tб\n'],
    // Anna's head ends on cell 1 of 1100: at=1 passes, at=first fails, at=2 is ruled out by head=1.
    ['where the head stands', '1011\t1100\tat=1\n1011\t1100\tat=first\n1011\t1100\thead=1\tat=2\n'],
  ];
  for (const [why, text] of cases) {
    writeFileSync(join(folder, 'tests.suite'), text);
    const expected = runner('--suite', 'tests.suite', 'anna.mt');
    await pasteSuite(page, text);
    const ran = await runTests(page);
    const lines = expected.err.split('\n').filter(Boolean).map((line) => line.replace(/^turing-run: /, ''));
    assert.deepEqual(ran.problems, lines, why);
    if (expected.out === '') {
      assert.deepEqual([ran.rows, ran.report, ran.status], [[], '', 'The suite cannot be used; nothing ran.'], why);
    } else {
      assert.equal(ran.report, expected.out, why);
      const words = expected.out.split('\n').find((line) => line.startsWith('anna.mt ')).split(/ +/).slice(3);
      assert.deepEqual(ran.rows.map((row) => row.word), words, why);
    }
  }
  await page.close();
});

test('a row runs its case in the window from the start, ending as the runner\'s run of that tape', async () => {
  const page = await openPanel();
  await loadThroughPicker(page, join(folder, 'boris.mt'));
  await page.waitForFunction(() => document.getElementById('editorName').value === 'boris.mt');
  await giveSuiteFile(page, join(folder, 'add1.suite'));
  await runTests(page);
  // Case 5, input 1001: Boris's program leaves a wrong tape.
  await untilIdle(page);
  const buttons = await page.$$('[data-action="show-case"]');
  await buttons[4].click();
  assert.equal(await page.$eval('#suiteStatus', (p) => p.textContent), 'Case 5 runs in the window from its start, on its own tape.');
  assert.equal(await page.evaluate(() => window.turingPage.fields().Running), true);
  await untilIdle(page);
  // Every field and label as the runner's JSON ends that run, but what only
  // the runner counts, and the tape's length count, which a load in the
  // window carries on from the program before (only the start-up sets it).
  const { Errors, Findings, Steps, Ticks, TapeCounter, Label6, Outcome, Loop, ...ran } = JSON.parse(runner('--json', '--tape', '1001', 'boris.mt').out);
  const { TapeCounter: counted, Label6: countShown, ...view } = await shown(page);
  assert.deepEqual([Errors, Findings, Steps, Ticks > 0, countShown, Outcome, Loop], [[], [], 9, true, String(counted), 'halted', null]);
  assert.ok(TapeCounter > 0 && Label6 === String(TapeCounter));
  assert.deepEqual(view, { ...ran, ListBox1: ran.ListBox1.map(bytesAsText) });
  // The editor keeps the student's own program.
  assert.equal(await page.$eval('#editorName', (n) => n.value), 'boris.mt');
  assert.match(await page.$eval('#source', (s) => s.value), /^[^\n]*\n1011\n/);
  await page.close();
});

test('a long case runs beside the window, which goes on ticking, and Stop ends it', async () => {
  const page = await openPanel();
  await loadThroughPicker(page, new URL('../../docs/pictures/binary-counter.mt', import.meta.url).pathname);
  await page.waitForFunction(() => document.getElementById('editorName').value === 'binary-counter.mt');
  // A binary counter never halts nor repeats: it runs to the case's limit.
  await pasteSuite(page, '\t*\thalt=no\tticks=4000000000\n');
  await page.click('[data-action="run-tests"]');
  await page.waitForFunction(() => document.getElementById('suiteStatus').textContent === 'Running case 1 of 1…');
  const ticks = await page.evaluate(() => window.turingPage.tickTimes().length);
  await page.click('#Button6');
  await page.waitForFunction((before) => window.turingPage.tickTimes().length > before + 10, {}, ticks);
  assert.equal(await page.$eval('#suiteRun', (b) => b.disabled), true);
  await page.click('[data-action="stop-tests"]');
  assert.equal(await page.$eval('#suiteStatus', (p) => p.textContent), 'Stopped after 0 of 1 cases.');
  assert.equal(await page.$eval('#suiteRun', (b) => b.disabled), false);
  await page.close();
});

test('by keyboard: the panel opens, Tab types a field\'s tab and Esc then Tab leaves, a row\'s button runs its case', async () => {
  const page = await session.open();
  await untilIdle(page);
  await page.focus('[data-action="tests"]');
  await page.keyboard.press('Enter');
  assert.equal(await page.$eval('[data-action="tests"]', (b) => b.getAttribute('aria-expanded')), 'true');
  await page.focus('#suiteText');
  await page.keyboard.type('abbaab');
  await page.keyboard.press('Tab');
  await page.keyboard.type('baabba');
  assert.equal(await page.$eval('#suiteText', (area) => area.value), 'abbaab\tbaabba');
  await page.keyboard.press('Escape');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'suiteRun');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('suiteReport').textContent !== '', { timeout: 30000 });
  // prg1.mt swaps a and b: the one case passes.
  assert.equal(await page.$eval('#suiteStatus', (p) => p.textContent), '1 of 1 cases passed, 1 of 1 points.');
  for (let presses = 0; presses < 20 && await page.evaluate(() => document.activeElement.dataset.action !== 'show-case'); ++presses) {
    await page.keyboard.press('Tab');
  }
  assert.deepEqual(await page.evaluate(() => [document.activeElement.textContent, document.activeElement.ariaLabel]),
    ['Show in the window', 'Show in the window: case 1: abbaab']);
  await page.keyboard.press(' ');
  assert.equal(await page.evaluate(() => window.turingPage.fields().Running), true);
  await page.close();
});

test('the panel\'s own texts are Russian for a browser whose first language is Russian', async () => {
  const page = await session.browser.newPage();
  await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'languages', { get: () => ['ru-RU', 'en-US'] }));
  await page.goto(session.url);
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  await untilIdle(page);
  await page.click('[data-action="tests"]');
  await pasteSuite(page, 'abbaab\tbaabba\nab\tab\n');
  const ran = await runTests(page);
  const texts = await page.evaluate(() => ['[data-action="tests"]', '#suiteRun', '#suiteRows th', '[data-action="show-case"]']
    .map((selector) => document.querySelector(selector).textContent));
  assert.deepEqual(texts, ['Тесты учителя', 'Запустить тесты', 'Тест', 'Показать в окне']);
  assert.equal(ran.status, 'Пройдено тестов: 1 из 2; баллов: 1 из 2.');
  // The runner's words stay the runner's.
  assert.deepEqual(ran.rows.map((row) => row.word), ['pass', 'tape']);
  await page.close();
});

test('a suite dropped on the panel is the suite, its code page 1251 bytes kept as they are, not a program', async () => {
  const page = await openPanel();
  const program = await page.$eval('#source', (s) => s.value);
  // Cyrillic а and б in code page 1251, which prg1.mt does not swap: it gets stuck.
  const bytes = Buffer.concat([Buffer.from('# encoding: cp1251\n'), Buffer.from([0xe0, 0xe1, 0x09, 0xe1, 0xe0, 0x0a]),
    Buffer.from('ab\tba\n')]);
  writeFileSync(join(folder, 'lab.suite'), bytes);
  copyFileSync(example('prg1.mt'), join(folder, 'prg1.mt'));
  await page.$eval('#tests', (panel, dropped) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(dropped)], 'lab.suite'));
    panel.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, [...bytes]);
  await page.waitForFunction(() => document.getElementById('suiteName').textContent === 'lab.suite');
  assert.equal(await page.$eval('#suiteText', (area) => area.value), '# encoding: cp1251\nаб\tба\nab\tba\n');
  const ran = await runTests(page);
  assert.deepEqual(ran.rows.map((row) => row.word), ['stuck', 'pass']);
  assert.equal(ran.report, runner('--suite', 'lab.suite', 'prg1.mt').out);
  assert.equal(await page.$eval('#source', (s) => s.value), program);
  assert.equal(await page.$eval('#editorName', (n) => n.value), 'prg1.mt');
  await page.close();
});

// The diagram as an editor: each example rebuilt by drawing alone gives the
// example's own text and run; every edit of the drawing is an edit of the
// text in place, every edit of the text is drawn, and one undo history
// holds both.
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { addressWith, example, openBrokenLink, runnerJson, untilChecked, usePage } from './page.mjs';
import { dragBy, drawByKeys, drawByMouse, drawByTouch, editorText, openDrawingOf, touchDrag, withoutRules } from './drawing.mjs';

const session = usePage();
const EXAMPLES = ['prg1.mt', 'binary-increment.mt', 'unary-adder.mt', 'palindrome.mt', 'bb.mt'];
const folder = mkdtempSync(join(tmpdir(), 'drawn-'));

async function openWide() {
  const page = await session.open();
  await page.setViewport({ width: 1400, height: 1000 });
  return page;
}

// The runner's outcome and tape of the text drawn, and of the example.
function sameRun(name, drawn) {
  const file = join(folder, name);
  writeFileSync(file, drawn, 'latin1');
  const run = ({ Outcome, Tape, HeadPos, CurState }) => ({ Outcome, Tape, HeadPos, CurState });
  assert.deepEqual(run(runnerJson(file)), run(runnerJson(example(name))), name);
}

// First, before any page of this browser has a service worker fetching every file.
test('nothing of the drawing is fetched until it opens', async () => {
  const page = await session.newUncopiedPage();
  session.server.sent(true);
  await page.goto(session.url);
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  const onDemand = (sent) => sent.map(({ path }) => path).filter((path) => /^\/drawing[-.](?!opener)/.test(path)).sort();
  assert.deepEqual(onDemand(session.server.sent(true)), []);
  await page.click('[data-action="draw"]');
  await page.waitForSelector('#drawing [data-state="1"]');
  assert.deepEqual(onDemand(session.server.sent(true)), ['/drawing-editor.js', '/drawing-form.js', '/drawing-layout.js',
    '/drawing-pointer.js', '/drawing-program.js', '/drawing-strings.js', '/drawing-svg.js', '/drawing.css']);
  await page.close();
});

const ways = {
  mouse: { open: openWide, draw: drawByMouse },
  keyboard: { open: openWide, byKeys: true, draw: drawByKeys },
  touch: {
    async open() {
      const page = await session.browser.newPage();
      await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
      page.errors = [];
      page.on('pageerror', (error) => page.errors.push(error.message));
      await page.goto(session.url);
      await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
      return page;
    },
    draw: drawByTouch,
  },
};

for (const [way, { open, byKeys, draw }] of Object.entries(ways)) {
  test(`each example drawn by ${way} alone is the example's text, and runs as it does`, async () => {
    const page = await open();
    for (const name of EXAMPLES) {
      const { fileText, rules, bare } = withoutRules(example(name));
      await openDrawingOf(page, name, bare, byKeys);
      for (const rule of rules) await draw(page, rule);
      const drawn = await editorText(page);
      assert.equal(drawn, fileText, name);
      sameRun(name, drawn);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

const RULES_AT_FIRST = 'prg1.mt: swaps\r\nab\r\ncomment\r\n2\r\n1\r\n1 a b 1\r\nnotes after the rules\n';

test('a drag by touch between two states adds the rule between them', async () => {
  const page = await ways.touch.open();
  await openDrawingOf(page, 'two.mt', RULES_AT_FIRST);
  await touchDrag(page, 1, 2);
  await page.waitForSelector('#drawing form [name=to]');
  assert.equal(await page.$eval('#drawing form [name=to]', (select) => select.value), '2');
  await page.type('#drawing form [name=read]', 'b');
  await page.click('#drawing form button[type=submit]');
  await page.waitForSelector('#drawing [data-edge="1->2"]');
  assert.equal(await editorText(page), 'prg1.mt: swaps\r\nab\r\ncomment\r\n2\r\n2\r\n1 a b 1\r\n1 b L 2\r\nnotes after the rules\n');
  await page.close();
});

test('an arrow changes and deletes its rule in place, a state is added on line 4, and a rule the text gets is drawn', async () => {
  const page = await openWide();
  await openDrawingOf(page, 'two.mt', RULES_AT_FIRST);
  await page.click('#drawing [data-edge="1->1"] text');
  await page.select('#drawing form [name=action]', 'R');
  await page.click('#drawing form button[type=submit]');
  assert.equal(await editorText(page), RULES_AT_FIRST.replace('1 a b 1', '1 a R 1'));
  await page.click('[data-action="draw-add-state"]');
  await page.waitForSelector('#drawing [data-state="3"]');
  assert.match(await editorText(page), /^prg1.mt: swaps\r\nab\r\ncomment\r\n3\r\n1\r\n/);
  await page.click('#drawing [data-edge="1->1"] text');
  await page.click('#drawing form button[type=button]');
  assert.equal(await editorText(page), 'prg1.mt: swaps\r\nab\r\ncomment\r\n3\r\n0\r\nnotes after the rules\n');
  assert.equal(await page.$('#drawing [data-edge]'), null);
  // Typed in the text: the rule count and a rule line.
  await page.evaluate(() => window.turingPage.editor.replaceLines(5, 5, ['1', '3 ^ H 0']));
  const edge = await page.waitForSelector('#drawing [data-edge="3->0"]');
  assert.match(await edge.evaluate((arrow) => arrow.getAttribute('aria-label')), /from state 3 to state 0: rule 1: reads \^, H, to state 0/);
  await untilChecked(page);
  assert.deepEqual(await page.$$eval('#findings li.error', (all) => all.length), 0);
  await page.close();
});

test('a rule that competes with an earlier one is added, and the drawing says the first one wins', async () => {
  const page = await openWide();
  await openDrawingOf(page, 'two.mt', RULES_AT_FIRST);
  await drawByMouse(page, { from: 1, symbol: 'a', action: 'L', to: 2 });
  assert.match(await page.$eval('#drawing .drawing-status', (status) => status.textContent),
    /^Added rule 2: reads a, L, to state 2, on line 7\. Rule 1 \(line 6\) reads the same symbol in the same state and comes first: the machine applies it, so rule 2 never applies\.$/);
  await page.close();
});

test('one undo history over the drawing and the text: Ctrl+Z and Ctrl+Shift+Z in either', async () => {
  const page = await openWide();
  await openDrawingOf(page, 'two.mt', RULES_AT_FIRST);
  const texts = [await editorText(page)];
  await drawByMouse(page, { from: 1, symbol: 'b', action: 'a', to: 2 });
  texts.push(await editorText(page));
  // Typed in the text area: a letter at the end of line 1.
  await page.focus('#source');
  await page.evaluate(() => document.getElementById('source').setSelectionRange(14, 14));
  await page.keyboard.type('!');
  texts.push(await editorText(page));
  await drawByMouse(page, { from: 2, symbol: '^', action: 'H', to: 0 });
  texts.push(await editorText(page));
  assert.equal(texts.at(-1), 'prg1.mt: swaps!\r\nab\r\ncomment\r\n2\r\n3\r\n1 a b 1\r\n1 b a 2\r\n2 ^ H 0\r\nnotes after the rules\n');

  await page.$eval('#drawing [data-state="2"]', (state) => state.focus());
  const undo = ['Control', 'z'];
  const redo = ['Control', 'Shift', 'z'];
  const chord = async (keys) => {
    for (const key of keys) await page.keyboard.down(key);
    for (const key of [...keys].reverse()) await page.keyboard.up(key);
  };
  for (let at = texts.length - 2; at >= 0; --at) {
    await chord(undo);
    assert.equal(await editorText(page), texts[at], `undone to ${at}`);
  }
  assert.equal(await page.$('#drawing [data-edge]').then((edge) => edge?.evaluate((e) => e.dataset.edge)), '1->1');
  await chord(redo);
  assert.equal(await editorText(page), texts[1]);
  assert.ok(await page.$('#drawing [data-edge="1->2"]'));
  // The same history from the text area.
  await page.focus('#source');
  await chord(redo);
  assert.equal(await editorText(page), texts[2]);
  await chord(undo);
  await chord(undo);
  assert.equal(await editorText(page), texts[0]);
  await page.close();
});

test('a state dragged keeps its place in the share and task links, never in the program file', async () => {
  const placeOf = (page, state) => page.$eval(`#drawing [data-state="${state}"]`, (circle) => circle.getAttribute('transform'));
  const page = await openWide();
  await openDrawingOf(page, 'two.mt', RULES_AT_FIRST);
  const laidOut = await placeOf(page, 2);
  await dragBy(page, 2, 60, 50);
  const dragged = await placeOf(page, 2);
  assert.notEqual(dragged, laidOut);
  const [, x, y] = /^translate\((\d+) (\d+)\)$/.exec(dragged);
  assert.equal(await editorText(page), RULES_AT_FIRST);
  await page.click('#editorShare');
  await page.waitForFunction(() => document.getElementById('shareOut').value !== '');
  const shared = await page.$eval('#shareOut', (out) => out.value);
  assert.ok(shared.endsWith(`&places=2.${x}.${y}`), shared);

  // The link opened: the program as it was, state 2 where it was put; a task link made there keeps it.
  const opened = await session.open(shared);
  await opened.click('#drawButton');
  await opened.waitForSelector('#drawing .drawing-svg');
  assert.equal(await placeOf(opened, 2), dragged);
  assert.equal(await editorText(opened), RULES_AT_FIRST);
  await opened.click('[data-action="tests"]');
  await (await opened.$('#suitePicker')).uploadFile(new URL('../../docs/grading/add1.suite', import.meta.url).pathname);
  await opened.waitForFunction(() => document.getElementById('suiteText').value !== '');
  await opened.click('.task-maker summary');
  await opened.click('[data-action="make-task-link"]');
  await opened.waitForFunction(() => document.getElementById('taskLinkOut').value.includes('#task='));
  const taskLink = await opened.$eval('#taskLinkOut', (out) => out.value);
  assert.ok(taskLink.endsWith(`&places=2.${x}.${y}`), taskLink);
  const student = await session.open(taskLink);
  await student.click('#drawButton');
  await student.waitForSelector('#drawing .drawing-svg');
  assert.equal(await placeOf(student, 2), dragged);
  for (const open of [page, opened, student]) await open.close();

  const hash = addressWith(session.url, 'two.mt', Buffer.from(RULES_AT_FIRST, 'latin1')).slice(session.url.length);
  const broken = await openBrokenLink(session, `${hash}&places=2.x.1`);
  assert.match(broken.box, /places of the drawing's states cannot be read/);
  await broken.page.close();
});

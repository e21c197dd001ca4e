// Task links: a teacher's link carries a program, a suite and a statement;
// the student's share link carries them back with the student's program;
// a broken task link ends in the error box and the usual start.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { deflateRawSync } from 'node:zlib';
import { bytesAsText, example, openBrokenLink, readBytes, untilIdle, usePage } from './page.mjs';

const session = usePage();
const grading = new URL('../../docs/grading/', import.meta.url).pathname;
// Markup in a statement is text: it must show as typed, never as elements.
const STATEMENT = 'Add 1 to a binary number.\n<b>Прибавьте</b> единицу & <img src=x onerror="window.hit=1">';

const typeInto = (page, selector, text) => page.$eval(selector, (area, value) => {
  area.value = value;
  area.dispatchEvent(new Event('input'));
}, text);

// What a student sees of the task on opening a page.
const taskShown = (page) => page.evaluate(() => ({
  statement: document.getElementById('task').hidden ? null : document.getElementById('taskStatement').textContent,
  elements: document.getElementById('taskStatement').children.length,
  program: document.getElementById('source').value,
  name: document.getElementById('editorName').value,
  suite: document.getElementById('suiteText').value,
  suiteName: document.getElementById('suiteName').textContent,
  panelOpen: !document.getElementById('tests').hidden,
  hit: window.hit ?? null,
}));

test('a task link round trip: the teacher\'s task reaches the student, whose share link carries it back', async () => {
  // The teacher: a starting program in the editor, the suite in the panel, a statement.
  const teacher = await session.open();
  await untilIdle(teacher);
  await teacher.click('[data-action="tests"]');
  await (await teacher.$('#suitePicker')).uploadFile(`${grading}add1.suite`);
  await teacher.waitForFunction(() => document.getElementById('suiteText').value !== '');
  const start = '; add 1\r\n\r\n1\r\n1\r\n0\r\n';
  await typeInto(teacher, '#source', start.replaceAll('\r\n', '\n'));
  await teacher.click('.task-maker summary');
  await typeInto(teacher, '#taskStatementField', STATEMENT);
  await teacher.click('[data-action="make-task-link"]');
  await teacher.waitForFunction(() => document.getElementById('taskLinkOut').value.includes('#task='));
  const link = await teacher.$eval('#taskLinkOut', (out) => out.value);
  assert.equal(await teacher.evaluate(() => window.location.href), link);
  await teacher.close();

  const suite = readBytes(`${grading}add1.suite`).toString('utf8');
  // A program without rules never halts: the page is not waited to idle.
  const student = await session.open(link);
  assert.deepEqual(await taskShown(student), {
    statement: STATEMENT, elements: 0, program: start.replaceAll('\r\n', '\n'), name: 'prg1.mt', suite,
    suiteName: 'add1.suite', panelOpen: true, hit: null,
  });
  // The student writes Anna's program and shares it.
  const anna = bytesAsText(readBytes(`${grading}submissions/anna.mt`).toString('latin1')).replace(/\r\n/g, '\n');
  await typeInto(student, '#source', anna);
  await student.click('#editorShare');
  await student.waitForFunction(() => document.getElementById('shareOut').value !== '');
  const back = await student.$eval('#shareOut', (out) => out.value);
  assert.match(back, /#task=/);
  assert.deepEqual(student.errors, []);
  await student.close();

  // The teacher opens it and reruns the suite on the student's program.
  const checking = await session.open(back);
  assert.deepEqual(await taskShown(checking), {
    statement: STATEMENT, elements: 0, program: anna, name: 'prg1.mt', suite, suiteName: 'add1.suite', panelOpen: true, hit: null,
  });
  await checking.click('[data-action="run-tests"]');
  await checking.waitForFunction(() => document.getElementById('suiteReport').textContent !== '', { timeout: 30000 });
  assert.equal(await checking.$eval('#suiteStatus', (p) => p.textContent), '5 of 5 cases passed, 6 of 6 points.');
  assert.deepEqual(checking.errors, []);
  await checking.close();
});

test('a program link still starts with its program and carries no task', async () => {
  const bytes = readBytes(example('palindrome.mt'));
  const page = await session.open(`${session.url}#program=palindrome.mt:${deflateRawSync(bytes).toString('base64url')}`);
  await untilIdle(page);
  const shownTask = await taskShown(page);
  assert.deepEqual([shownTask.statement, shownTask.name, shownTask.panelOpen], [null, 'palindrome.mt', false]);
  await page.click('#editorShare');
  await page.waitForFunction(() => document.getElementById('shareOut').value !== '');
  assert.match(await page.$eval('#shareOut', (out) => out.value), /#program=palindrome\.mt:/);
  await page.close();
});

test('a task link\'s names are shown without direction and format characters', async () => {
  const packed = (text) => deflateRawSync(Buffer.from(text)).toString('base64url');
  const hash = `#task=${encodeURIComponent('lab1\u202Etm.html')}:${packed('; p\r\n\r\n1\r\n1\r\n0\r\n')}`
    + `:${encodeURIComponent('\u2067add\u200B1.suite\u2069')}:${packed('1\t1\n')}:${packed('Do it.')}`;
  const page = await session.open(`${session.url}${hash}`);
  const shownTask = await taskShown(page);
  assert.deepEqual([shownTask.name, shownTask.suiteName], ['lab1tm.html', 'add1.suite']);
  await page.close();
});

test('a broken task link shows what is wrong in the box, then the usual start without a task', async () => {
  const packed = (text) => deflateRawSync(Buffer.from(text)).toString('base64url');
  const program = packed('; p\r\n\r\n1\r\n1\r\n0\r\n');
  const suite = packed('1\t1\n');
  const task = (...parts) => `#task=${parts.join(':')}`;
  const good = task('p.mt', program, 'a.suite', suite, packed('Do it.'));
  const cannot = (part, why) => `This task link's ${part} cannot be read: ${why}.`;
  const cases = [
    ['cut to three parts', good.split(':').slice(0, 3).join(':'), 'This task link cannot be read: it seems cut short (3 of its 5 parts).'],
    ['cut inside the statement', good.slice(0, -4), cannot('statement', 'it seems cut short')],
    ['a part too many', `${good}:x`, 'This task link cannot be read: it holds characters a task link never has.'],
    ['not base64', task('p.mt', program, 'a.suite', 'hello world', packed('x')), cannot('suite', 'it holds characters a task link never has')],
    ['damaged program', task('p.mt', Buffer.from('a8f3c19e22d04b7a91e6', 'hex').toString('base64url'), 'a.suite', suite, packed('x')),
      cannot('program', 'it is damaged')],
    ['no suite', task('p.mt', program, 'a.suite', '', packed('x')), cannot('suite', 'it holds no suite')],
    ['a folder in the suite\'s name', task('p.mt', program, '..%2Fa.suite', suite, packed('x')),
      "This task link's suite file name cannot be used: it holds a folder ('/', '\\' or '..') or a control character."],
    ['a bad % escape', task('p%E0.mt', program, 'a.suite', suite, packed('x')),
      "This task link's program file name cannot be read: it holds a bad % escape."],
    ['a statement over its cap', task('p.mt', program, 'a.suite', suite, packed('я'.repeat(9000))),
      cannot('statement', 'it expands to more than 16 KB, more than a statement can be')],
    ['a statement too long', task('p.mt', program, 'a.suite', suite, packed('a'.repeat(4001))),
      cannot('statement', 'it is longer than 4000 characters')],
    ['a suite over its cap', task('p.mt', program, 'a.suite', packed('1\t1\n'.repeat(1100000)), packed('x')),
      cannot('suite', 'it expands to more than 4 MB, more than a suite can be')],
    ['a statement that is no UTF-8', task('p.mt', program, 'a.suite', suite, deflateRawSync(Buffer.from([0xff, 0xfe])).toString('base64url')),
      cannot('statement', 'it is no UTF-8 text')],
  ];
  const usual = bytesAsText(readBytes(example('prg1.mt')).toString('latin1')).replace(/\r\n/g, '\n');
  for (const [why, hash, text] of cases) {
    const { page, box, errors } = await openBrokenLink(session, hash);
    assert.equal(box, text, why);
    const shownTask = await taskShown(page);
    assert.deepEqual([shownTask.statement, shownTask.name, shownTask.program, shownTask.suite], [null, 'prg1.mt', usual, ''], why);
    assert.deepEqual(errors, [], why);
    await page.close();
  }
});

// Big and hostile inputs: a tape of millions of cells said near the head
// and at its ends, without the page reading the whole tape; a suite of a
// hundred thousand cases shown a slice a frame, stopped mid-run; a tape
// grown until the module's memory runs out, said as the runner says it.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { deflateRawSync } from 'node:zlib';
import { addressWith, turingRun, usePage } from './page.mjs';

const session = usePage();
const folder = mkdtempSync(join(tmpdir(), 'turing-big-'));
after(() => rmSync(folder, { recursive: true, force: true }));

const programFile = (name, text) => {
  const file = join(folder, name);
  writeFileSync(file, Buffer.from(text.replaceAll('\n', '\r\n'), 'latin1'));
  return file;
};

const tapeSaid = (page) => page.$eval('#tapeText', (p) => p.textContent);
// The page's text for the runner's machine after `ticks`, built from its whole tape.
function saidFor(file, ticks) {
  const { Tape, HeadPos, CurState } = JSON.parse(execFileSync(turingRun, ['--json', file, `tick:${ticks}`],
    { encoding: 'utf8', maxBuffer: 1 << 28 }));
  const cells = Array.from({ length: 45 }, (_, k) => Tape[HeadPos + 1 + k] ?? '^').join('');
  const written = cells.replace(/\^+$/, '');
  const shown = written.length > 2 ? written : cells.slice(0, 2);
  const [first, last] = [Tape.search(/[^^]/) - 2, Tape.search(/[^^]\^*$/) - 2];
  const beyond = first < HeadPos - 1 || last > HeadPos + 43;
  return `Tape: ${shown}${shown.length < 45 && last <= HeadPos + 43 ? ', then blanks' : ''}. Head at position ${HeadPos}, `
    + `on the second cell, reading '${cells[1]}'. State ${CurState}.${beyond ? ` Written from position ${first} to ${last}.` : ''}`;
}

test('a tape of three million cells is said near the head and at its ends, as the runner\'s tape gives it', async () => {
  const cells = 3000000;
  const file = programFile('long.mt', `long\nx${'b'.repeat(cells)}y\n;\n1\n3\n1 x L 1\n1 b L 1\n1 y H 0\n`);
  const page = await session.open(addressWith(session.url, 'long.mt', Buffer.from(`long\r\nx${'b'.repeat(cells)}y\r\n;\r\n1\r\n3\r\n1 x L 1\r\n1 b L 1\r\n1 y H 0\r\n`)));
  await page.evaluate(() => window.turingPage.bench.hold(true));
  await page.click('[data-action="to-end"]');
  await page.waitForFunction(() => window.turingPage.idle(), { timeout: 30000 });
  const end = await page.evaluate(() => window.turingPage.bench.info().ticks);
  for (const ticks of [end, Math.floor(end / 2), 0]) {
    await page.evaluate((tick) => {
      const timeline = document.querySelector('[data-action="timeline"]');
      timeline.value = String(tick);
      timeline.dispatchEvent(new Event('input'));
    }, ticks);
    const wanted = saidFor(file, ticks);
    await page.waitForFunction((text) => document.getElementById('tapeText').textContent === text, { timeout: 5000 }, wanted)
      .catch(async () => assert.equal(await tapeSaid(page), wanted, `tick ${ticks}`));
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a suite of 100,000 cases shows a page of rows a slice at a time, and Stop ends it mid-run', async () => {
  const count = 100000;
  const packed = (bytes) => deflateRawSync(bytes).toString('base64url');
  // A program that writes on for ever: each case runs to its tick limit.
  const program = Buffer.from('grow.mt\r\n1\r\n;\r\n1\r\n2\r\n1 1 L 1\r\n1 ^ 1 1\r\n');
  const suite = Buffer.from('1\t1\tticks=100000\n'.repeat(count));
  const task = `#task=grow.mt:${packed(program)}:big.suite:${packed(suite)}:${packed(Buffer.from('Grow.'))}`;
  const page = await session.open(`${session.url}${task}`);
  await page.click('[data-action="run-tests"]');
  const progress = () => page.evaluate(() => ({
    rows: document.querySelectorAll('#suiteRows tbody tr').length,
    filled: [...document.querySelectorAll('#suiteRows tbody .case-word')].filter((word) => word.textContent !== '…').length,
    status: document.getElementById('suiteStatus').textContent,
    pager: document.querySelector('.suite-pager').textContent,
  }));
  // Some frame shows a part of the first page's rows, the first filled: they come in slices.
  await page.waitForFunction(() => {
    const rows = document.querySelectorAll('#suiteRows tbody tr');
    return rows.length > 0 && rows[0].cells[1].textContent !== '…';
  }, { polling: 'raf', timeout: 60000 });
  await page.click('#suiteStop');
  const stopped = await progress();
  const [, done] = /^Stopped after (\d+) of 100000 cases\.$/.exec(stopped.status) ?? [];
  assert.ok(Number(done) > 0 && Number(done) < count, stopped.status);
  // A page of rows, and no case runs after Stop.
  await page.waitForFunction(() => document.querySelectorAll('#suiteRows tbody tr').length === 1000, { timeout: 30000 });
  const settled = await progress();
  assert.deepEqual([settled.status, settled.pager], [stopped.status, 'Previous cases Cases 1–1000 of 100000 Next cases']);
  assert.ok(settled.filled <= Number(done), JSON.stringify(settled));
  await page.click('[data-action="tests-page-next"]');
  await page.waitForFunction(() => document.querySelectorAll('#suiteRows tbody tr').length === 1000
    && document.querySelector('#suiteRows tbody .case-title').textContent === 'case 1001: 1');
  assert.equal(await page.$eval('#suiteRun', (button) => button.disabled), false);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a tape grown at "instant" until memory runs out says so in the bar and the box, and Halt still answers', async () => {
  // The head walks right over blanks for ever, the tape growing behind it.
  const page = await session.open(addressWith(session.url, 'grow.mt', Buffer.from('grow.mt\r\n^\r\n;\r\n1\r\n1\r\n1 ^ L 1\r\n')));
  await page.evaluate(() => {
    const speed = document.querySelector('[data-action="speed"]');
    speed.value = String(speed.options.length - 1);
    speed.dispatchEvent(new Event('change'));
  });
  await page.waitForSelector('#box[open]', { timeout: 120000 });
  const said = await page.$eval('#boxText', (p) => p.textContent);
  const [, steps, cells] = /^out of memory after (\d+) steps, tape of (\d+) cells$/.exec(said) ?? [];
  assert.ok(Number(steps) > 1e6 && Number(cells) > Number(steps), said);
  assert.equal(await page.evaluate(() => window.turingPage.bench.verdict()), said);
  assert.equal(await page.evaluate(() => window.turingPage.bench.held()), true);
  assert.deepEqual(page.errors, []);
  // OK and Halt answer: the box closes, the machine stops, no second box.
  await page.click('#boxOk');
  await page.click('#Button8');
  await page.waitForFunction(() => window.turingPage.idle(), { timeout: 30000 });
  assert.equal(await page.$eval('#box', (box) => box.open), false);
  assert.deepEqual(page.errors, []);
  await page.close();
});

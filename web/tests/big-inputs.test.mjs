// Big and hostile inputs: a tape of millions of cells said near the head
// and at its ends, without the page reading the whole tape.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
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

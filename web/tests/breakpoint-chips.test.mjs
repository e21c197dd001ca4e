// The bar's rule breakpoint chips follow the program loaded: each names the
// rule the machine now holds at its position, or says there is none.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { untilIdle, usePage } from './page.mjs';

const session = usePage();

const chips = (page) => page.$$eval('.bench-mark', (all) => all.map((chip) => [chip.dataset.rule, chip.textContent]));
const clickExample = (page, name) => page.evaluate((wanted) => {
  [...document.querySelectorAll('.example')].find((button) => button.textContent === wanted).click();
}, name);
// The rule list's line for rule `position` of a program file, as the window shows it.
const ruleLine = async (page, position) => page.$eval('#ListBox1', (list, at) => list.children[at - 1].textContent.trim(), position);

test('a breakpoint chip names the rule of the program loaded, or that it has none, and keeps its breakpoint', async () => {
  const page = await session.open();
  await untilIdle(page);
  await page.evaluate(() => {
    window.turingPage.bench.toggleBreakpoint({ rule: 2 });
    window.turingPage.bench.toggleBreakpoint({ rule: 5 });
  });
  const prg1Lines = [await ruleLine(page, 2), await ruleLine(page, 5)];
  const prg1 = [['2', `rule 2: ${prg1Lines[0]} ✕`], ['5', `rule 5: ${prg1Lines[1]} ✕`]];
  assert.deepEqual(await chips(page), prg1);

  // A program of three rules: rule 5 is none of them.
  const three = Buffer.from('three.mt\r\nab\r\n;\r\n1\r\n3\r\n1 a b 1\r\n1 b a 1\r\n1 ^ H 0\r\n');
  await page.evaluate((content) => {
    const files = new DataTransfer();
    files.items.add(new File([Uint8Array.from(content)], 'three.mt'));
    document.dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));
  }, [...three]);
  await page.waitForFunction(() => document.getElementById('ListBox1').children.length === 3);
  const threeRule2 = await ruleLine(page, 2);
  assert.notEqual(threeRule2, prg1Lines[0]);
  assert.deepEqual(await chips(page), [['2', `rule 2: ${threeRule2} ✕`], ['5', 'rule 5: no such rule in this program ✕']]);
  assert.deepEqual(await page.evaluate(() => window.turingPage.bench.breakpoints().rules), [2, 5]);

  // Back to prg1.mt: the chips name its rules again.
  await clickExample(page, 'prg1.mt');
  await page.waitForFunction(() => document.getElementById('ListBox1').children.length === 5);
  assert.deepEqual(await chips(page), prg1);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The panel on how the machine works: open at the first visit and folded
// after, its example the bundled file line for line, its guides served with
// the site, in the page's language.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { example, usePage } from './page.mjs';

const session = usePage();

const panel = (page) => page.$eval('#help', (help) => ({
  open: help.open,
  summary: help.querySelector('summary').textContent,
  example: [...help.querySelectorAll('.help-example tbody tr')].map((row) => row.cells[0].textContent),
  guides: [...help.querySelectorAll('a')].map((link) => link.href),
}));

test('the panel is open at the first visit and folded after, and a click opens it', async () => {
  const page = await session.open();
  assert.equal((await panel(page)).open, true);
  await page.reload();
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  assert.equal((await panel(page)).open, false);
  await page.click('#help summary');
  assert.equal((await panel(page)).open, true);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the example is the bundled binary-increment.mt, and each guide it links to is served with its anchors', async () => {
  const page = await session.open();
  const shown = await panel(page);
  const file = readFileSync(example('binary-increment.mt'), 'latin1').split('\r\n');
  // The tape, the counts and the rules exactly; the title and comment lines begin the file's.
  assert.deepEqual(shown.example.slice(3), file.slice(3, 12));
  assert.equal(shown.example[1], file[1]);
  for (const line of [0, 2]) assert.ok(file[line].startsWith(shown.example[line]), `line ${line + 1}`);
  assert.equal(shown.guides.length, 3);
  for (const guide of shown.guides) {
    const response = await fetch(guide);
    assert.equal(response.status, 200, guide);
    const html = await response.text();
    assert.match(html, /<h1 id="[^"]+">/, guide);
    // Every link between the guides lands on a page and an anchor that exist.
    for (const [, target, anchor] of html.matchAll(/href="([\w-]+\.html)?(?:#([^"]+))?"/g)) {
      const into = target ? await (await fetch(new URL(target, guide))).text() : html;
      if (anchor) assert.match(into, new RegExp(`id="${anchor}"`), `${guide}: ${target ?? ''}#${anchor}`);
    }
  }
  await page.close();
});

test('under a Russian browser the panel speaks Russian', async () => {
  const page = await session.browser.newPage();
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'languages', { get: () => ['ru-RU'] });
  });
  await page.goto(session.url);
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  const shown = await page.$eval('#help', (help) => help.textContent);
  assert.match(shown, /^Как устроена машина/);
  assert.match(shown, /`?R`?: головка сдвигается на клетку влево/);
  await page.close();
});

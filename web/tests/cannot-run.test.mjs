// A browser that lacks what the page needs, or a page opened from a file,
// gets a notice in the page's language naming each missing thing instead of
// an empty window; a start that fails says why, and so do a worker that
// cannot start and an example that cannot be fetched.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { siteDir } from './browser.mjs';
import { breakRuleCount, untilIdle, usePage } from './page.mjs';

const session = usePage();

// The notice and whether the page around it started.
async function openLacking(address, takeAway, languages = ['en-US']) {
  const page = await session.browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.evaluateOnNewDocument((missing, chosen) => {
    Object.defineProperty(navigator, 'languages', { get: () => chosen });
    if (missing.includes('wasm')) delete window.WebAssembly;
    if (missing.includes('workers')) {
      // A browser of classic workers only never reads the options' type.
      window.Worker = class { constructor() { throw new TypeError('no such worker'); } };
    }
    if (missing.includes('compression')) delete window.CompressionStream;
  }, takeAway, languages);
  await page.goto(address);
  await page.waitForSelector('#cannotRun:not([hidden])');
  const seen = await page.evaluate(() => ({
    lines: [...document.querySelectorAll('#cannotRun li')].map((item) => item.textContent),
    heading: document.querySelector('#cannotRun p').textContent,
    deskHidden: document.querySelector('.desk').hidden,
    started: window.turingPage !== undefined,
  }));
  await page.close();
  return { ...seen, errors };
}

test('each thing the browser lacks is named, and the page does not start', async () => {
  const cases = [
    [['wasm'], [/no WebAssembly/]],
    [['workers'], [/cannot start module workers/]],
    [['compression'], [/no CompressionStream/]],
    [['wasm', 'compression'], [/no WebAssembly/, /no CompressionStream/]],
  ];
  for (const [missing, said] of cases) {
    const seen = await openLacking(session.url, missing);
    assert.equal(seen.heading, 'This page cannot run here:', missing.join());
    assert.equal(seen.lines.length, said.length, missing.join());
    said.forEach((pattern, i) => assert.match(seen.lines[i], pattern, missing.join()));
    assert.deepEqual([seen.deskHidden, seen.started, seen.errors], [true, false, []], missing.join());
  }
});

test('a page opened from a file says to serve it, in Russian for a Russian browser', async () => {
  const seen = await openLacking(`file://${siteDir}/index.html`, [], ['ru-RU', 'en']);
  assert.equal(seen.heading, 'Эта страница не может здесь работать:');
  assert.equal(seen.lines.length, 1);
  assert.match(seen.lines[0], /открыта из файла \(file:\/\/\).*python3 -m http\.server/);
  assert.deepEqual([seen.deskHidden, seen.started], [true, false]);
});

test('a start that fails says why in the page', async () => {
  const page = await session.newUncopiedPage();
  await page.setRequestInterception(true);
  page.on('request', (request) => (request.url().endsWith('/turing-page.wasm')
    ? request.respond({ status: 404, body: '' }) : request.continue()));
  page.on('pageerror', () => {});
  await page.goto(session.url);
  await page.waitForSelector('#cannotRun:not([hidden])');
  assert.equal(await page.$eval('#cannotRun p', (p) => p.textContent), 'The page could not start:');
  assert.match(await page.$eval('#cannotRun li', (item) => item.textContent), /\S/);
  await page.close();
});

// A page whose requests for files ending in one of `refused` fail: with a
// 404, or, for `aborted`, as a network that is gone.
async function openRefusing(refused, aborted = false) {
  const page = await session.newUncopiedPage();
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (!refused.some((end) => request.url().endsWith(end))) request.continue();
    else if (aborted) request.abort();
    else request.respond({ status: 404, body: '' });
  });
  await page.goto(session.url);
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  return page;
}

// A page whose worker of the script named `script` is started from an
// address the site does not have, as when the worker's file cannot be fetched.
async function openWithoutWorker(script) {
  const page = await session.browser.newPage();
  await page.evaluateOnNewDocument((missing) => {
    const RealWorker = window.Worker;
    window.Worker = class extends RealWorker {
      constructor(url, options) {
        super(String(url).endsWith(missing) ? 'no-such-worker.js' : url, options);
      }
    };
  }, script);
  await page.goto(session.url);
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  return page;
}

test('a check worker that cannot start says so in place of the findings', async () => {
  const page = await openWithoutWorker('/check-worker.js');
  await breakRuleCount(page);
  await page.waitForFunction(() => document.getElementById('findingsSummary').textContent.startsWith('The check cannot run'));
  assert.deepEqual(await page.$$eval('#findings li', (items) => items.map((item) => item.textContent)),
    ['The check cannot run: its worker did not start. Typed text is not checked.']);
  await page.close();
});

test('a tests worker that cannot start says so', async () => {
  const page = await openWithoutWorker('/suite-worker.js');
  await page.click('[data-action="tests"]');
  await page.$eval('#suiteText', (area) => {
    area.value = '0\t1\n';
    area.dispatchEvent(new Event('input'));
  });
  await page.click('[data-action="run-tests"]');
  await page.waitForFunction(() => !document.getElementById('suiteRun').disabled, { timeout: 30000 });
  assert.equal(await page.$eval('#suiteStatus', (status) => status.textContent), 'The tests cannot run: their worker did not start.');
  await page.close();
});

test('an example that cannot be fetched says so, and the machine keeps its program', async () => {
  const page = await openRefusing(['/examples/palindrome.mt'], true);
  await untilIdle(page);
  await page.evaluate(() => [...document.querySelectorAll('.example')].find((b) => b.textContent === 'palindrome.mt').click());
  await page.waitForFunction(() => document.getElementById('examplesStatus').textContent !== '');
  assert.match(await page.$eval('#examplesStatus', (status) => status.textContent), /^palindrome\.mt could not be fetched: .+\.$/);
  assert.equal(await page.$eval('#editorName', (name) => name.value), 'prg1.mt');
  await page.close();
});

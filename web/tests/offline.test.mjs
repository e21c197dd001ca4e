// The site once opened reloads without network: the service worker's copy
// gives the page, an example, the check, the tests' module and Graphviz.
// A new build replaces the copy at the next visit, so no file of an older
// build is ever served.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { siteDir, startBrowser, startServer } from './browser.mjs';
import { breakRuleCount, untilIdle } from './page.mjs';

// A copy of the built site, which a test builds anew.
const folder = mkdtempSync(join(tmpdir(), 'turing-offline-'));
cpSync(siteDir, folder, { recursive: true });
const writeWorker = () => execFileSync('cmake', [`-DSITE=${folder}`,
  `-DWORKER=${new URL('../offline/service-worker.js', import.meta.url).pathname}`,
  '-P', new URL('../offline/write-worker.cmake', import.meta.url).pathname]);
const session = {};
const servers = [];
before(async () => Object.assign(session, await startBrowser()));
after(async () => {
  await session.close();
  for (const server of servers) await server.stop();
  rmSync(folder, { recursive: true, force: true });
});
const serve = async () => {
  const server = await startServer({ folder });
  servers.push(server);
  return server;
};

// Opens the page and waits until the worker that holds its copy controls it.
async function openKept(url) {
  const page = await session.browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(url);
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
  return page;
}

const cacheNames = (page) => page.evaluate(() => caches.keys());

test('after one visit the page, an example, the check, the tests and the diagram work with the server gone', async () => {
  const server = await serve();
  const page = await openKept(server.url);
  await server.stop();
  await page.reload();
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  await untilIdle(page);
  assert.ok((await page.evaluate(() => window.turingPage.fields().CallCount)) > 0);

  await page.evaluate(() => [...document.querySelectorAll('.example')].find((b) => b.textContent === 'palindrome.mt').click());
  await page.waitForFunction(() => document.getElementById('editorName').value === 'palindrome.mt');
  assert.equal(await page.$eval('#source', (s) => s.value.replaceAll('\n', '\r\n')),
    readFileSync(join(folder, 'examples/palindrome.mt'), 'latin1'));
  await breakRuleCount(page);
  await page.waitForSelector('#findings li.error');

  await page.click('[data-action="tests"]');
  await page.$eval('#suiteText', (area) => {
    area.value = 'abba\tabba\n';
    area.dispatchEvent(new Event('input'));
  });
  await page.click('[data-action="run-tests"]');
  await page.waitForFunction(() => document.getElementById('suiteReport').textContent !== '', { timeout: 60000 });

  await page.click('[data-action="diagram"]');
  await page.waitForFunction(() => window.turingPage.diagram.drawn(), { timeout: 20000 });
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a new build replaces the copy: its files are served, online and then offline, and the old copy is dropped', async () => {
  writeWorker();
  const server = await serve();
  const page = await openKept(server.url);
  const [first] = await cacheNames(page);
  const serverAt = server.url;
  // A rebuilt example, and the worker written for the new build.
  appendFileSync(join(folder, 'examples/prg1.mt'), '\r\n; rebuilt\r\n');
  writeWorker();
  await page.reload();
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  assert.match(await page.$eval('#source', (s) => s.value), /; rebuilt/);
  await page.waitForFunction((old) => caches.keys().then((names) => names.length === 1 && names[0] !== old), { timeout: 30000 }, first);
  await server.stop();
  await page.reload();
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  assert.match(await page.$eval('#source', (s) => s.value), /; rebuilt/);
  assert.equal(page.url(), serverAt);
  await page.close();
});

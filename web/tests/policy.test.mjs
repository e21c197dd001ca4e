// The site under the strictest Content-Security-Policy it runs with (the one
// docs/web.md gives): no script of it makes code from text, and the page,
// its check worker, its tests' worker and the diagram all work without a
// violation of the policy.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { siteDir } from './browser.mjs';
import { breakRuleCount, untilIdle, usePage } from './page.mjs';

export const POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; "
  + "object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
const session = usePage({ headers: [`Content-Security-Policy: ${POLICY}`] });

test('no script of the site makes code from text', () => {
  for (const name of readdirSync(siteDir).filter((file) => file.endsWith('.js'))) {
    const code = readFileSync(join(siteDir, name), 'utf8');
    assert.doesNotMatch(code, /\beval\(|\bnew Function\b|\bFunction\(["'`]/, name);
  }
});

test('under the policy the page, the check, the tests and the diagram run with no violation', async () => {
  const page = await session.browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.evaluateOnNewDocument(() => {
    window.violations = [];
    document.addEventListener('securitypolicyviolation',
      (event) => window.violations.push(`${event.effectiveDirective} ${event.blockedURI}`));
  });
  await page.goto(session.url);
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  // The policy is in force: a script written into the page is refused.
  await page.evaluate(() => document.head.append(Object.assign(document.createElement('script'), { textContent: 'window.ran = 1' })));
  await page.waitForFunction(() => window.violations.length > 0);
  assert.deepEqual(await page.evaluate(() => [window.ran ?? 'refused', window.violations.splice(0)]), ['refused', ['script-src-elem inline']]);

  await untilIdle(page);
  assert.ok((await page.evaluate(() => window.turingPage.fields().CallCount)) > 0);
  await breakRuleCount(page);
  await page.waitForSelector('#findings li.error');

  await page.click('[data-action="tests"]');
  await page.$eval('#suiteText', (area) => {
    area.value = '0\t1\n';
    area.dispatchEvent(new Event('input'));
  });
  await page.click('[data-action="run-tests"]');
  await page.waitForFunction(() => document.getElementById('suiteStatus').textContent !== ''
    && !document.getElementById('suiteRun').disabled, { timeout: 60000 });
  assert.match(await page.$eval('#suiteStatus', (status) => status.textContent), /^\d+ of 1 cases passed/);

  await page.click('[data-action="diagram"]');
  await page.waitForFunction(() => window.turingPage.diagram.drawn(), { timeout: 20000 });
  assert.deepEqual(await page.evaluate(() => window.violations), []);
  // Firefox reports the refused script as a page error too.
  assert.deepEqual(errors.filter((error) => !/blocked an inline script/.test(error)), []);
  await page.close();
});

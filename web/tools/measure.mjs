// Measures the built page in the system's chromium: the size of the site,
// first paint and the window shown (median and range over runs), and the
// timer's intervals over a span (mean and worst).
//   node tools/measure.mjs [runs] [tick seconds]
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { siteDir, startBrowser, startServer } from '../tests/browser.mjs';

const runs = Number(process.argv[2] ?? 9);
const tickSeconds = Number(process.argv[3] ?? 60);

const sizeOf = (dir) => readdirSync(dir).reduce((sum, name) => {
  const path = join(dir, name);
  return sum + (statSync(path).isDirectory() ? sizeOf(path) : statSync(path).size);
}, 0);
const summary = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return `median ${sorted[Math.floor(sorted.length / 2)].toFixed(1)} ms, range ${sorted[0].toFixed(1)}-${sorted.at(-1).toFixed(1)} ms`;
};

console.log(`site: ${sizeOf(siteDir)} bytes in ${siteDir}`);
const server = await startServer();
const { browser, close } = await startBrowser();
try {
  const firstPaints = [];
  const shown = [];
  for (let i = 0; i < runs; ++i) {
    const page = await browser.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.turingPage?.ready);
    const [paint, shownAt] = await page.evaluate(() => [
      performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN, window.turingPage.shownAt]);
    firstPaints.push(paint);
    shown.push(shownAt);
    await page.close();
  }
  console.log(`first contentful paint over ${runs} loads: ${summary(firstPaints)}`);
  console.log(`window shown (machine started) over ${runs} loads: ${summary(shown)}`);

  // From a keystroke in a 1,000-rule program to its findings on the page:
  // a letter typed after the rule count, then taken back, in turns.
  const checkPage = await browser.newPage();
  await checkPage.goto(server.url);
  await checkPage.waitForFunction(() => window.turingPage?.ready);
  await checkPage.evaluate(() => {
    const source = document.getElementById('source');
    // 334 states, each reading a, b and the blank; the last halts.
    const rules = Array.from({ length: 1000 }, (_, i) => {
      const state = Math.floor(i / 3) + 1;
      return `${state} ${'ab^'[i % 3]} ${state < 334 ? 'L' : 'H'} ${state < 334 ? state + 1 : 0}`;
    });
    source.value = ['thousand rules', 'abab', 'states and rules', '334', '1000', ...rules].join('\n');
    source.dispatchEvent(new Event('input'));
    const caret = source.value.indexOf('\n1000\n') + 5;
    source.focus();
    source.setSelectionRange(caret, caret);
    window.checkTimes = [];
    source.addEventListener('keydown', (event) => {
      const pressed = event.timeStamp;
      new MutationObserver((_, observer) => {
        observer.disconnect();
        window.checkTimes.push(performance.now() - pressed);
      }).observe(document.getElementById('findings'), { childList: true });
    });
  });
  for (let i = 0; i < 21; ++i) {
    await checkPage.keyboard.press(i % 2 ? 'Backspace' : 'x');
    await checkPage.waitForFunction((n) => window.checkTimes.length === n, {}, i + 1);
    await sleep(150);
  }
  const checks = await checkPage.evaluate(() => window.checkTimes);
  console.log(`findings after a keystroke in a 1,000-rule file, ${checks.length} keystrokes: ${summary(checks)}`);

  const page = await browser.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.turingPage?.ready);
  await sleep(tickSeconds * 1000 + 1500);
  const times = await page.evaluate(() => window.turingPage.tickTimes());
  const intervals = times.slice(1).map((t, i) => t - times[i]);
  const mean = intervals.reduce((a, b) => a + b, 0) / intervals.length;
  console.log(`first tick ${times[0].toFixed(1)} ms after the page's start; ${intervals.length} intervals over ` +
    `${((times.at(-1) - times[0]) / 1000).toFixed(1)} s: mean ${mean.toFixed(2)} ms, ` +
    `shortest ${Math.min(...intervals).toFixed(2)} ms, worst ${Math.max(...intervals).toFixed(2)} ms`);
} finally {
  await close();
  server.stop();
}

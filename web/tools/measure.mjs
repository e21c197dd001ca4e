// Measures the built page in the browser TURING_BROWSER names (chromium by
// default): the size of the site (and of the module it fetches only for a
// suite); visits in fresh profiles (the first, a reload online and one with
// the server gone: the bytes sent, first paint and the window shown);
// first paint and the window shown in one profile (median and range over runs),
// findings after a keystroke and the time each tick takes in a big program,
// and the timer's intervals over a span (mean and worst; 0 seconds skips them).
//   node tools/measure.mjs [runs] [tick seconds] [rules]
import { existsSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { deflateRawSync } from 'node:zlib';
import { siteDir, startBrowser, startServer } from '../tests/browser.mjs';
import { bigProgram, summary } from './big-program.mjs';

const runs = Number(process.argv[2] ?? 9);
const tickSeconds = Number(process.argv[3] ?? 60);
const ruleCount = Number(process.argv[4] ?? 10000);
const TICK_COST_SECONDS = 10;

const sizeOf = (dir) => readdirSync(dir).reduce((sum, name) => {
  const path = join(dir, name);
  return sum + (statSync(path).isDirectory() ? sizeOf(path) : statSync(path).size);
}, 0);
console.log(`site: ${sizeOf(siteDir)} bytes in ${siteDir}`);
// The tests panel's module, which the page fetches only when a suite runs.
const suiteModule = readdirSync(siteDir).filter((name) => name.startsWith('turing-suite.'))
  .reduce((sum, name) => sum + statSync(join(siteDir, name)).size, 0);
console.log(`of which fetched only when a suite runs: ${suiteModule} bytes (turing-suite.js and .wasm)`);
const total = (files) => files.reduce((sum, { bytes }) => sum + bytes, 0);
const middle = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return `median ${sorted[Math.floor((sorted.length - 1) / 2)]}, range ${sorted[0]}-${sorted.at(-1)}`;
};

// Waits for the page, then gives its first paint and the time the window was shown.
async function timesOf(page) {
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 30000 });
  return page.evaluate(() => [performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN,
    window.turingPage.shownAt]);
}

// Each visit in a fresh profile with a server of its own: the first, until
// the offline copy is filled (when the site has one); a reload online; a
// reload with the server stopped, and the bytes it took from the copy.
const keeps = existsSync(join(siteDir, 'service-worker.js'));
const visits = { first: [], online: [], offline: [] };
const sent = { page: [], copy: [], online: [], fromCopy: [] };
for (let i = 0; i < runs; ++i) {
  const visitServer = await startServer();
  const visitor = await startBrowser();
  try {
    const page = await visitor.browser.newPage();
    await page.goto(visitServer.url);
    visits.first.push(await timesOf(page));
    sent.page.push(total(visitServer.sent(true)));
    if (keeps) {
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000 });
      sent.copy.push(total(visitServer.sent(true)));
    }
    await page.reload();
    visits.online.push(await timesOf(page));
    sent.online.push(total(visitServer.sent(true)));
    if (keeps) {
      await visitServer.stop();
      await page.reload();
      visits.offline.push(await timesOf(page));
      sent.fromCopy.push(await page.evaluate(() => performance.getEntriesByType('navigation')
        .concat(performance.getEntriesByType('resource')).reduce((sum, entry) => sum + entry.decodedBodySize, 0)));
    }
  } finally {
    await visitor.close();
    await visitServer.stop();
  }
}
console.log(`first visit, ${runs} fresh profiles: the page ${middle(sent.page)} bytes` +
  `${keeps ? `, then the offline copy ${middle(sent.copy)} bytes more` : ''}`);
for (const [name, times] of Object.entries(visits).filter(([, t]) => t.length > 0)) {
  console.log(`  ${name}: first contentful paint ${summary(times.map(([paint]) => paint))}; ` +
    `window shown ${summary(times.map(([, shownAt]) => shownAt))}`);
}
console.log(`reload online: ${middle(sent.online)} bytes sent`);
if (keeps) console.log(`reload offline: 0 bytes sent, ${middle(sent.fromCopy)} bytes from the copy`);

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

  // From a keystroke in a big program to its findings on the page: a letter
  // typed after the rule count, then taken back, in turns.
  const checkPage = await browser.newPage();
  await checkPage.goto(server.url);
  await checkPage.waitForFunction(() => window.turingPage?.ready);
  await checkPage.evaluate((program, count) => {
    const source = document.getElementById('source');
    source.value = program.replaceAll('\r\n', '\n');
    source.dispatchEvent(new Event('input'));
    const caret = source.value.indexOf(`\n${count}\n`) + 1 + String(count).length;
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
  }, bigProgram(ruleCount, false), ruleCount);
  for (let i = 0; i < 21; ++i) {
    await checkPage.keyboard.press(i % 2 ? 'Backspace' : 'x');
    await checkPage.waitForFunction((n) => window.checkTimes.length === n, {}, i + 1);
    await sleep(150);
  }
  const checks = await checkPage.evaluate(() => window.checkTimes);
  console.log(`findings after a keystroke in a ${ruleCount}-rule file, ${checks.length} keystrokes: ${summary(checks)}`);

  // The time each tick's callback takes while a big program runs: every
  // timeout's callback is timed, and those that ticked are kept.
  const runPage = await browser.newPage();
  await runPage.evaluateOnNewDocument(() => {
    const setTimeoutFirst = window.setTimeout;
    window.callbackTimes = [];
    window.setTimeout = (callback, delay, ...args) => setTimeoutFirst(() => {
      const start = performance.now();
      callback(...args);
      window.callbackTimes.push([start, performance.now()]);
    }, delay);
  });
  const packed = deflateRawSync(Buffer.from(bigProgram(ruleCount, true))).toString('base64url');
  await runPage.goto(`${server.url}#program=big.mt:${packed}`);
  await runPage.waitForFunction(() => window.turingPage?.ready);
  await sleep(TICK_COST_SECONDS * 1000 + 1500);
  const tickCosts = await runPage.evaluate(() => {
    const ticks = window.turingPage.tickTimes();
    return window.callbackTimes.filter(([start, end]) => ticks.some((t) => t >= start && t <= end))
      .map(([start, end]) => end - start);
  });
  const running = await runPage.evaluate(() => window.turingPage.fields().Running);
  console.log(`a tick with a ${ruleCount}-rule program running (${running ? 'still running' : 'STOPPED'}), ` +
    `${tickCosts.length} ticks: ${summary(tickCosts)}`);
  if (tickSeconds > 0) {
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
  }
} finally {
  await close();
  server.stop();
}

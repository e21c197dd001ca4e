// The longest task of the page's thread after a long run, with the CPU
// slowed 4x in Chromium (CDP Emulation.setCPUThrottlingRate): counter.mt
// runs at "instant" (not slowed) to a tick count, then Step back, a drag on
// the time line (five points, a frame apart, the last at the end) and To
// the end are each timed by the longest task (PerformanceObserver
// 'longtask': tasks of 50 ms or more) until the page is quiet again,
// pictures included. Medians, quartiles and ranges over the repetitions.
//   node tools/longest-task.mjs [ticks] [repetitions] [program]
import { readFileSync } from 'node:fs';
import { basename } from 'node:path';
import { deflateRawSync } from 'node:zlib';
import { startBrowser, startServer } from '../tests/browser.mjs';

const root = new URL('../../', import.meta.url).pathname;
const ticks = Number(process.argv[2] ?? 1e10);
const repetitions = Number(process.argv[3] ?? 7);
const program = process.argv[4] ?? `${root}bench/programs/counter.mt`;
const THROTTLE = 4;
// The page is quiet when no long task began for this long.
const QUIET_MS = 1500;

const quantile = (values, fraction) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) * fraction)];
};
const spread = (values) => `median ${quantile(values, 0.5).toFixed(0)} ms, quartiles `
  + `${quantile(values, 0.25).toFixed(0)}-${quantile(values, 0.75).toFixed(0)}, range `
  + `${quantile(values, 0).toFixed(0)}-${quantile(values, 1).toFixed(0)}`;

const ACTIONS = ['Step back', 'Time line drag', 'To the end'];

// Runs the control named `name` in the page, then waits for the page to be
// quiet; the longest task in between (0 when none reached 50 ms) and how
// long the control's own call took.
async function longestTask(page, name) {
  return page.evaluate(async (action, quietMs) => {
    const controls = {
      'Step back': () => document.querySelector('[data-action=back]').click(),
      'Time line drag': async () => {
        const line = document.querySelector('[data-action=timeline]');
        const end = Number(line.max);
        for (const fraction of [0.9, 0.7, 0.5, 0.3, 1]) {
          line.value = String(Math.floor(end * fraction));
          line.dispatchEvent(new Event('input'));
          await new Promise((resolve) => { requestAnimationFrame(resolve); });
        }
      },
      'To the end': () => document.querySelector('[data-action=to-end]').click(),
    };
    const durations = [];
    let lastEnd = performance.now();
    const observer = new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        durations.push(entry.duration);
        lastEnd = Math.max(lastEnd, entry.startTime + entry.duration);
      }
    });
    observer.observe({ type: 'longtask' });
    const started = performance.now();
    await controls[action]();
    const callMs = performance.now() - started;
    lastEnd = Math.max(lastEnd, performance.now());
    while (performance.now() - lastEnd < quietMs) await new Promise((resolve) => { setTimeout(resolve, 100); });
    observer.disconnect();
    return { longest: Math.max(0, ...durations), callMs };
  }, name, QUIET_MS);
}

const server = await startServer();
const { browser, close } = await startBrowser();
try {
  const page = await browser.newPage();
  const bytes = readFileSync(program);
  await page.goto(`${server.url}#program=${encodeURIComponent(basename(program))}:${deflateRawSync(bytes).toString('base64url')}`);
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  const started = Date.now();
  await page.evaluate(() => {
    const speed = document.querySelector('[data-action=speed]');
    speed.value = String(speed.options.length - 1);
    speed.dispatchEvent(new Event('change'));
    window.turingPage.bench.hold(false);
  });
  await page.waitForFunction((wanted) => window.turingPage.bench.info().ticks >= wanted,
    { timeout: 0, polling: 200 }, ticks);
  const reached = await page.evaluate(() => {
    window.turingPage.bench.hold(true);
    return window.turingPage.bench.info().ticks;
  });
  console.log(`${basename(program)}: ${reached} ticks at "instant" in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  const client = await page.createCDPSession();
  await client.send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
  const figures = Object.fromEntries(ACTIONS.map((name) => [name, { longest: [], call: [] }]));
  for (let repetition = 0; repetition < repetitions; ++repetition) {
    for (const name of ACTIONS) {
      const { longest, callMs } = await longestTask(page, name);
      figures[name].longest.push(longest);
      figures[name].call.push(callMs);
    }
  }
  await client.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  const end = await page.evaluate(() => window.turingPage.bench.info().ticks);
  console.log(`CPU slowed ${THROTTLE}x, ${repetitions} repetitions, the run at ${end} ticks after them`);
  for (const [name, { longest, call }] of Object.entries(figures)) {
    console.log(`  ${name.padEnd(15)} longest task: ${spread(longest)}; the control's own call: ${spread(call)}`);
  }
} finally {
  await close();
  server.stop();
}

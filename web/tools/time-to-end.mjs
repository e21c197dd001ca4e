// Times the page's run to the end in the system's chromium against the
// native runner, run for run in turns: the page's whole call, the runner's
// loop inside it, the first read of the applied rule after it, and
// turing-run's own time for the same run (from its summary's ticks and
// rate), with medians, quartiles and ranges, and each page/native ratio
// taken pair by pair.
//   node tools/time-to-end.mjs [runs] [program ...]
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { basename } from 'node:path';
import { deflateRawSync } from 'node:zlib';
import { startBrowser, startServer } from '../tests/browser.mjs';

const root = new URL('../../', import.meta.url).pathname;
const runs = Number(process.argv[2] ?? 15);
const programs = process.argv.length > 3 ? process.argv.slice(3) : [`${root}examples/bb.mt`, `${root}bench/programs/bb2x4.mt`];
const turingRun = process.env.TURING_RUN ?? `${root}build/tools/turing-run`;

const quantile = (values, fraction) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) * fraction)];
};
const spread = (values, digits, unit = '') => `median ${quantile(values, 0.5).toFixed(digits)}${unit}, quartiles `
  + `${quantile(values, 0.25).toFixed(digits)}-${quantile(values, 0.75).toFixed(digits)}, range `
  + `${quantile(values, 0).toFixed(digits)}-${quantile(values, 1).toFixed(digits)}`;

// The runner's time for the run alone, in ms: its ticks over its rate,
// finer than its seconds. A run of a few milliseconds in a fresh process may
// start before the processor's clock is up, so each pair takes the fastest
// of three runs in a row.
function nativeMs(file) {
  let best = null;
  for (let run = 0; run < 3; ++run) {
    const summary = execFileSync(turingRun, [file], { encoding: 'utf8' });
    const ticks = Number(/^ticks: +(\d+)$/m.exec(summary)[1]);
    const rate = Number(/([\d.]+) million ticks per second/.exec(summary)[1]);
    const ms = ticks / (rate * 1e6) * 1000;
    if (!best || ms < best.ms) best = { ms, ticks };
  }
  return best;
}

const server = await startServer();
const { browser, close } = await startBrowser();
try {
  for (const file of programs) {
    const page = await browser.newPage();
    const address = `${server.url}#program=${encodeURIComponent(basename(file))}:${deflateRawSync(readFileSync(file)).toString('base64url')}`;
    await page.goto(address);
    await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
    await page.evaluate(() => window.turingPage.bench.hold(true));
    const call = [];
    const rule = [];
    const loop = [];
    const native = [];
    const callRatio = [];
    const loopRatio = [];
    for (let run = 0; run < runs; ++run) {
      // Back to the start-up, then to the end again.
      await page.$eval('[data-action=timeline]', (line) => {
        line.value = '0';
        line.dispatchEvent(new Event('input'));
      });
      await page.click('[data-action=to-end]');
      await page.waitForFunction(() => window.turingPage.bench.held() && document.querySelector('.bench-verdict').value !== '',
        { timeout: 60000 });
      const timed = await page.evaluate(() => {
        const started = performance.now();
        const { appliedRule } = window.turingPage.bench.info();
        return { ...window.turingPage.bench.lastToEnd(), ruleMs: performance.now() - started, appliedRule };
      });
      const runner = nativeMs(file);
      if (timed.ticks !== runner.ticks) throw new Error(`${file}: the page made ${timed.ticks} ticks, the runner ${runner.ticks}`);
      call.push(timed.callMs);
      rule.push(timed.ruleMs);
      loop.push(timed.runMs);
      native.push(runner.ms);
      callRatio.push(timed.callMs / runner.ms);
      loopRatio.push(timed.runMs / runner.ms);
    }
    console.log(`${basename(file)}: ${native.length} pairs, ${loop.length && (await page.evaluate(() => window.turingPage.bench.lastToEnd().ticks))} ticks`);
    console.log(`  page, whole call:        ${spread(call, 2, ' ms')}`);
    console.log(`  page, the runner's loop: ${spread(loop, 2, ' ms')}`);
    console.log(`  then the applied rule:   ${spread(rule, 2, ' ms')} (its first read replays the run)`);
    console.log(`  turing-run:              ${spread(native, 2, ' ms')}`);
    console.log(`  loop / native:           ${spread(loopRatio, 2)}`);
    console.log(`  whole call / native:     ${spread(callRatio, 2)}`);
    // A point of the run brought back: a checkpoint and a fast replay.
    const seeks = await page.evaluate((count) => {
      const line = document.querySelector('[data-action=timeline]');
      const end = Number(line.max);
      const times = [];
      for (let i = 0; i < count; ++i) {
        line.value = String(Math.floor(((i * 7919) % 1000) / 1000 * end));
        const started = performance.now();
        line.dispatchEvent(new Event('input'));
        times.push(performance.now() - started);
      }
      return times;
    }, runs);
    console.log(`  a point on the time line: ${spread(seeks, 2, ' ms')}`);
    // With a breakpoint set each step is looked at: a state no rule
    // reaches keeps the run going to its end, in slices, a frame each.
    const sliced = [];
    for (let run = 0; run < Math.min(runs, 3); ++run) {
      sliced.push(await page.evaluate(async () => {
        const line = document.querySelector('[data-action=timeline]');
        line.value = '0';
        line.dispatchEvent(new Event('input'));
        window.turingPage.bench.toggleBreakpoint({ state: 32767 });
        const started = performance.now();
        document.querySelector('[data-action=to-end]').click();
        await new Promise((resolve) => {
          const wait = () => (document.querySelector('.bench-verdict').value ? resolve() : requestAnimationFrame(wait));
          wait();
        });
        window.turingPage.bench.toggleBreakpoint({ state: 32767 });
        return performance.now() - started;
      }));
    }
    console.log(`  with a breakpoint:       ${spread(sliced, 0, ' ms')} (${sliced.length} runs)`);
    await page.close();
  }
} finally {
  await close();
  server.stop();
}

// How long a press of Stop waits while a big suite runs in the tests panel:
//   node tools/suite-stop.mjs [runs] [cases]
// Each run opens a task link whose suite has `cases` cases of a program
// that writes on for ever (each case runs to its 100,000-tick limit), runs
// the tests, presses Stop two seconds in, and takes the time from the
// press's event to its handler, and to the next frame after it.
import { deflateRawSync } from 'node:zlib';
import { startBrowser, startServer } from '../tests/browser.mjs';

const runs = Number(process.argv[2] ?? 5);
const cases = Number(process.argv[3] ?? 100000);
const packed = (bytes) => deflateRawSync(bytes).toString('base64url');
const program = Buffer.from('grow.mt\r\n1\r\n;\r\n1\r\n2\r\n1 1 L 1\r\n1 ^ 1 1\r\n');
const suite = Buffer.from('1\t1\tticks=100000\n'.repeat(cases));
const task = `#task=grow.mt:${packed(program)}:big.suite:${packed(suite)}:${packed(Buffer.from('Grow.'))}`;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const server = await startServer();
const { browser, close } = await startBrowser();
const handled = [];
const painted = [];
try {
  for (let run = 0; run < runs; ++run) {
    const page = await browser.newPage();
    await page.goto(`${server.url}${task}`);
    await page.waitForFunction(() => window.turingPage?.ready, { timeout: 30000 });
    await page.evaluate(() => {
      const stop = document.getElementById('suiteStop');
      stop.addEventListener('click', (event) => {
        const at = performance.now();
        window.stopTimes = { handled: at - event.timeStamp };
        requestAnimationFrame(() => { window.stopTimes.painted = performance.now() - event.timeStamp; });
      }, { capture: true });
    });
    await page.click('[data-action="run-tests"]');
    await new Promise((resolve) => { setTimeout(resolve, 2000); });
    await page.click('#suiteStop');
    await page.waitForFunction(() => window.stopTimes?.painted !== undefined, { timeout: 600000 });
    const times = await page.evaluate(() => ({ ...window.stopTimes, status: document.getElementById('suiteStatus').textContent }));
    handled.push(times.handled);
    painted.push(times.painted);
    console.log(`run ${run + 1}: handled after ${times.handled.toFixed(1)} ms, next frame after ${times.painted.toFixed(1)} ms (${times.status})`);
    await page.close();
  }
} finally {
  await close?.();
  await browser.close?.();
  server.stop();
}
const range = (values) => `median ${median(values).toFixed(1)} ms, range ${Math.min(...values).toFixed(1)}–${Math.max(...values).toFixed(1)}`;
console.log(`${cases} cases: Stop handled ${range(handled)}; its next frame ${range(painted)}`);

// Ticks a second at a fast speed on a program whose tape line holds
// millions of cells, while the page's text for screen readers follows the
// machine once a second:
//   node tools/long-tape-speed.mjs [runs] [cells] [speed index] [seconds]
// Each run drops a fresh page's program (the head bouncing between the tape
// line's ends), picks the speed (7: 1,000,000 ticks a frame) and counts the
// ticks of each second; prints the median and range of the runs' rates and
// the longest frame gap seen.
import { startBrowser, startServer } from '../tests/browser.mjs';

const runs = Number(process.argv[2] ?? 5);
const cells = Number(process.argv[3] ?? 34000000);
const speedIndex = String(process.argv[4] ?? 7);
const seconds = Number(process.argv[5] ?? 10);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const server = await startServer();
const { browser, close } = await startBrowser();
const rates = [];
const gaps = [];
try {
  for (let run = 0; run < runs; ++run) {
    const page = await browser.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.turingPage?.ready);
    const measured = await page.evaluate(async (length, speed, span) => {
      const head = 'long.mt\r\n';
      const tail = '\r\n;\r\n2\r\n4\r\n1 b L 1\r\n1 ^ R 2\r\n2 b R 2\r\n2 ^ L 1\r\n';
      const bytes = new Uint8Array(head.length + length + tail.length);
      bytes.set(new TextEncoder().encode(head));
      bytes.fill(98, head.length, head.length + length);
      bytes.set(new TextEncoder().encode(tail), head.length + length);
      const files = new DataTransfer();
      files.items.add(new File([bytes], 'long.mt'));
      document.dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));
      const { bench } = window.turingPage;
      // The drop's load and the editor's check of the text come first.
      while (!window.turingPage.fields || document.getElementById('editorName').value !== 'long.mt') {
        await new Promise((resolve) => { setTimeout(resolve, 100); });
      }
      await new Promise((resolve) => { setTimeout(resolve, 1000); });
      const select = document.querySelector('[data-action="speed"]');
      select.value = speed;
      select.dispatchEvent(new Event('change'));
      let longest = 0;
      let last = performance.now();
      const started = last;
      const startTicks = bench.info().ticks;
      await new Promise((resolve) => {
        const frame = () => {
          const now = performance.now();
          longest = Math.max(longest, now - last);
          last = now;
          if (now - started < span * 1000) requestAnimationFrame(frame);
          else resolve();
        };
        requestAnimationFrame(frame);
      });
      const ticks = bench.info().ticks - startTicks;
      return { rate: ticks / ((performance.now() - started) / 1000), longest, said: document.getElementById('tapeText').textContent.slice(0, 60) };
    }, cells, speedIndex, seconds);
    rates.push(measured.rate);
    gaps.push(measured.longest);
    console.log(`run ${run + 1}: ${(measured.rate / 1e6).toFixed(2)} million ticks/s, longest frame gap ${measured.longest.toFixed(0)} ms (${measured.said}...)`);
    await page.close();
  }
} finally {
  await close?.();
  await browser.close?.();
  server.stop();
}
const range = (values, scale, digits) => `median ${(median(values) / scale).toFixed(digits)}, range ${(Math.min(...values) / scale).toFixed(digits)}–${(Math.max(...values) / scale).toFixed(digits)}`;
console.log(`${cells} cells, speed ${speedIndex}: million ticks/s ${range(rates, 1e6, 2)}; longest frame gap ms ${range(gaps, 1, 0)}`);

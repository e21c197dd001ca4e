// Times Graphviz's layouts in the page's WebAssembly, in the browser the
// tests drive, for programs of two rules a state into scattered states:
//   node tools/diagram-layout.mjs [runs]
// Prints the median and range of each size's layouts.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startBrowser, startServer } from '../tests/browser.mjs';

const runs = Number(process.argv[2] ?? 5);
const turingRun = process.env.TURING_RUN ?? new URL('../../build/tools/turing-run', import.meta.url).pathname;
const scratch = mkdtempSync(join(tmpdir(), 'turing-layout-'));

// The DOT the runner writes for such a program, and its engine.
function diagram(states) {
  const rules = [];
  for (let state = 1; state <= states; ++state) {
    rules.push(`${state} a R ${((state * 7 + 1) % states) + 1}`, `${state} b L ${((state * 13 + 5) % states) + 1}`);
  }
  const program = join(scratch, 'program.mt');
  const out = join(scratch, 'program.dot');
  writeFileSync(program, `program.mt\r\nab\r\nrules\r\n${states}\r\n${rules.length}\r\n${rules.join('\r\n')}\r\n`);
  execFileSync(turingRun, ['--max-ticks', '0', '--diagram', out, program], { stdio: 'ignore' });
  const dot = readFileSync(out, 'utf8');
  const edges = dot.match(/ -> /g).length;
  // The runner's choice of engine (pictures::DiagramLayoutEngine).
  return { dot, edges, engine: edges <= 100 ? 'dot' : 'sfdp' };
}

const server = await startServer();
const { browser, close } = await startBrowser();
try {
  const page = await browser.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.turingPage?.ready);
  for (const states of [50, 100, 250, 520, 1000]) {
    const { dot, edges, engine } = diagram(states);
    const times = await page.evaluate(async (text, using, count) => {
      const { Graphviz } = await import('./graphviz.js');
      const graphviz = await Graphviz.load();
      const taken = [];
      for (let i = 0; i < count; ++i) {
        const start = performance.now();
        graphviz.layout(text, 'svg', using);
        taken.push(performance.now() - start);
      }
      return taken.sort((a, b) => a - b);
    }, dot, engine, runs);
    const median = times[Math.floor(times.length / 2)];
    console.log(`${states} states, ${edges} edges, ${engine}: median ${median.toFixed(0)} ms, range ${times[0].toFixed(0)}-${times.at(-1).toFixed(0)}`);
  }
} finally {
  await close();
  server.stop();
  rmSync(scratch, { recursive: true, force: true });
}

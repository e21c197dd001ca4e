// Draws the rules of an example by keyboard alone on its other lines, as
// the page's tests do, and prints the keys pressed (Shift counted) and the
// time the browser took; the drawn text must be the example's own.
//   TURING_BROWSER=chromium node tools/draw-by-keys.mjs [example]
import { startBrowser, startServer } from '../tests/browser.mjs';
import { drawByKeys, editorText, openDrawingOf, withoutRules } from '../tests/drawing.mjs';

const name = process.argv[2] ?? 'binary-increment.mt';
const server = await startServer();
const { browser, close } = await startBrowser();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 1000 });
  await page.goto(server.url);
  await page.waitForFunction(() => window.turingPage?.ready);
  const { fileText, rules, bare } = withoutRules(new URL(`../../examples/${name}`, import.meta.url).pathname);
  const started = performance.now();
  // Enter on the Draw button puts the focus on state 1.
  await openDrawingOf(page, name, bare, true);
  let keys = 1;
  for (const rule of rules) keys += await drawByKeys(page, rule);
  const seconds = (performance.now() - started) / 1000;
  if (await editorText(page) !== fileText) throw new Error(`the drawn text is not ${name}`);
  console.log(`${name}: ${rules.length} rules drawn by keyboard in ${keys} keys, ${seconds.toFixed(2)} s in the browser`);
} finally {
  await close();
  server.stop();
}

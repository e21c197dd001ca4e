// Takes the pictures of docs/web.md from the built page:
//   node tools/screenshots.mjs <docs folder>
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateRawSync } from 'node:zlib';
import { startBrowser, startServer } from '../tests/browser.mjs';
import { dragToForm, drawByMouse, openDrawingOf, withoutRules } from '../tests/drawing.mjs';

const docs = process.argv[2] ?? new URL('../../docs', import.meta.url).pathname;
const server = await startServer();
const { browser, close } = await startBrowser();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1180, height: 480 });
  await page.goto(server.url);
  await page.waitForFunction(() => window.turingPage?.ready);
  await page.waitForFunction(() => window.turingPage.idle());
  await (await page.$('#Form1')).screenshot({ path: join(docs, 'web-window.png') });

  // A rule count that is no number: the editor marks line 5 as the student types.
  await page.evaluate(() => {
    const source = document.getElementById('source');
    const lines = source.value.split('\n');
    lines[4] = '5x';
    source.value = lines.join('\n');
    source.dispatchEvent(new Event('input'));
  });
  await page.waitForSelector('#findings li.error');
  await page.screenshot({ path: join(docs, 'web-page.png') });

  // The page under a dark system colour scheme, findings shown.
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
  await page.screenshot({ path: join(docs, 'web-dark.png') });
  // The text typed above is kept for the address and would be offered to
  // the pages below: dropped, so they open as before.
  await page.close();
  const forget = await browser.newPage();
  await forget.goto(`${server.url}examples/index.json`);
  await forget.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith('turing draft '))
    .forEach((key) => localStorage.removeItem(key)));
  await forget.close();

  // A task link as a student opens it (Boris's program), and the tests run on it.
  const grading = new URL('../../docs/grading/', import.meta.url).pathname;
  const packed = (bytes) => deflateRawSync(bytes).toString('base64url');
  const statement = 'Add 1 to a binary number: the head starts on its first digit; halt on the result.\n'
    + 'Прибавьте 1 к двоичному числу.';
  const task = `#task=boris.mt:${packed(readFileSync(join(grading, 'submissions/boris.mt')))}:add1.suite:`
    + `${packed(readFileSync(join(grading, 'add1.suite')))}:${packed(Buffer.from(statement))}`;
  const student = await browser.newPage();
  await student.setViewport({ width: 1180, height: 1300 });
  await student.goto(`${server.url}${task}`);
  await student.waitForFunction(() => window.turingPage?.ready);
  await student.click('[data-action="run-tests"]');
  await student.waitForFunction(() => document.getElementById('suiteReport').textContent !== '');
  await student.screenshot({ path: join(docs, 'web-task.png') });
  await (await student.$('#tests')).screenshot({ path: join(docs, 'web-tests.png') });
  // The state diagram of palindrome.mt a few steps in: the current state,
  // the edge of the rule just applied and a breakpoint on state 3.
  const diagram = await browser.newPage();
  await diagram.setViewport({ width: 1180, height: 1000 });
  await diagram.goto(server.url);
  await diagram.waitForFunction(() => window.turingPage?.ready);
  await diagram.click('[data-action="pause"]');
  await diagram.evaluate(() => [...document.querySelectorAll('.example')].find((button) => button.textContent === 'palindrome.mt').click());
  await diagram.click('[data-action="diagram"]');
  await diagram.waitForFunction(() => window.turingPage.diagram.drawn());
  await diagram.click('#diagramView g[data-state="3"] ellipse');
  await diagram.click('#Button6');
  await diagram.click('[data-action="pause"]');
  for (let step = 0; step < 4; ++step) await diagram.click('[data-action="step"]');
  await (await diagram.$('.diagram')).screenshot({ path: join(docs, 'web-diagram.png') });

  // Drawing binary-increment.mt: six of its rules drawn, the seventh
  // dragged from state 3 onto state 2 and given its symbol and action.
  const drawing = await browser.newPage();
  await drawing.setViewport({ width: 1180, height: 1000 });
  await drawing.goto(server.url);
  await drawing.waitForFunction(() => window.turingPage?.ready);
  const { bare, rules } = withoutRules(new URL('../../examples/binary-increment.mt', import.meta.url).pathname);
  await openDrawingOf(drawing, 'binary-increment.mt', bare);
  for (const rule of rules.slice(0, -1)) await drawByMouse(drawing, rule);
  await dragToForm(drawing, 3, 2);
  await drawing.type('#drawing form [name=read]', '0');
  await drawing.select('#drawing form [name=action]', 'R');
  await (await drawing.$('#editor')).screenshot({ path: join(docs, 'web-drawing.png') });

  // The workbench: a program stopped at a breakpoint on its rule 6 after a
  // few steps and a step back, and its space-time picture so far.
  const bench = await browser.newPage();
  await bench.setViewport({ width: 1180, height: 900 });
  const bothEnds = readFileSync(new URL('../tests/fixtures/both-ends.mt', import.meta.url));
  await bench.goto(`${server.url}#program=both-ends.mt:${deflateRawSync(bothEnds).toString('base64url')}`);
  await bench.waitForFunction(() => window.turingPage?.ready);
  await bench.evaluate(() => window.turingPage.bench.hold(true));
  for (let i = 0; i < 3; ++i) await bench.click('[data-action=step]');
  await bench.click('[data-action=back]');
  await bench.keyboard.down('Alt');
  await bench.click('#ListBox1 .line:nth-child(6)');
  await bench.keyboard.up('Alt');
  await bench.type('[data-action=state-breakpoints]', '6');
  await bench.click('[data-action=to-end]');
  await bench.waitForFunction(() => document.querySelector('.bench-verdict').value !== '');
  await bench.evaluate(() => window.turingPage.spaceTime.draw());
  await (await bench.$('.stage')).screenshot({ path: join(docs, 'web-bench.png') });

  // The editor with breakpoints set from its line numbers, on prg1.mt's
  // rules 2 and 4, in both colour schemes.
  for (const [scheme, name] of [['light', 'web-gutter.png'], ['dark', 'web-gutter-dark.png']]) {
    const editor = await browser.newPage();
    await editor.setViewport({ width: 1180, height: 900 });
    await editor.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
    await editor.goto(server.url);
    await editor.waitForFunction(() => window.turingPage?.ready);
    await editor.evaluate(() => window.turingPage.bench.hold(true));
    for (const line of ['7', '9']) {
      await editor.evaluate((at) => [...document.querySelectorAll('#gutter .rule')]
        .find((number) => number.textContent === at).click(), line);
    }
    await (await editor.$('#editor')).screenshot({ path: join(docs, name) });
  }

  // BB(5)'s whole run, as the picture panel downloads it.
  const bb = readFileSync(new URL('../../examples/bb.mt', import.meta.url));
  const bbPage = await browser.newPage();
  await bbPage.goto(`${server.url}#program=bb.mt:${deflateRawSync(bb).toString('base64url')}`);
  await bbPage.waitForFunction(() => window.turingPage?.ready);
  await bbPage.evaluate(() => window.turingPage.bench.hold(true));
  await bbPage.click('[data-action=to-end]');
  await bbPage.waitForFunction(() => document.querySelector('.bench-verdict').value !== '', { timeout: 60000 });
  const png = await bbPage.evaluate(() => {
    window.turingPage.spaceTime.draw();
    return document.querySelector('#spacetime canvas').toDataURL('image/png');
  });
  writeFileSync(join(docs, 'web-spacetime-bb5.png'), Buffer.from(png.split(',')[1], 'base64'));

  // The run as configurations: binary-increment.mt run to its halt, then
  // its line 6 clicked, which took the time line back to that step.
  const configurations = await browser.newPage();
  await configurations.setViewport({ width: 1180, height: 900 });
  const increment = readFileSync(new URL('../../examples/binary-increment.mt', import.meta.url));
  await configurations.goto(`${server.url}#program=binary-increment.mt:${deflateRawSync(increment).toString('base64url')}`);
  await configurations.waitForFunction(() => window.turingPage?.ready);
  await configurations.evaluate(() => window.turingPage.bench.hold(true));
  await configurations.click('#configurationsButton');
  await configurations.waitForSelector('.configuration-line');
  await configurations.click('[data-action=to-end]');
  await configurations.waitForSelector('#configuration-11[aria-selected="true"]');
  await configurations.click('#configuration-6');
  await configurations.waitForSelector('#configuration-6[aria-selected="true"]');
  await (await configurations.$('.configurations')).screenshot({ path: join(docs, 'web-configurations.png') });

  // The panel on how the machine works, open as at the first visit.
  const help = await browser.newPage();
  await help.setViewport({ width: 1180, height: 900 });
  await help.goto(server.url);
  await help.waitForFunction(() => window.turingPage?.ready);
  await help.evaluate(() => { document.getElementById('help').open = true; });
  await (await help.$('#help')).screenshot({ path: join(docs, 'web-help.png') });

  // A phone (390 x 844, three device pixels to the pixel) in both schemes, and a tablet.
  for (const [name, width, height, deviceScaleFactor, scheme] of [['web-phone.png', 390, 844, 3, 'light'],
    ['web-phone-dark.png', 390, 844, 3, 'dark'], ['web-tablet.png', 768, 1024, 2, 'light']]) {
    const small = await browser.newPage();
    await small.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
    await small.setViewport({ width, height, deviceScaleFactor, isMobile: true, hasTouch: true });
    await small.goto(server.url);
    await small.waitForFunction(() => window.turingPage?.ready);
    await small.waitForFunction(() => window.turingPage.idle());
    await small.screenshot({ path: join(docs, name) });
  }

  // The page reloaded with its server gone, from the offline copy, an example loaded.
  const gone = await startServer();
  const offline = await browser.newPage();
  await offline.setViewport({ width: 1180, height: 700 });
  await offline.goto(gone.url);
  await offline.waitForFunction(() => window.turingPage?.ready && navigator.serviceWorker.controller !== null);
  await gone.stop();
  await offline.reload();
  await offline.waitForFunction(() => window.turingPage?.ready);
  await offline.evaluate(() => [...document.querySelectorAll('.example')].find((b) => b.textContent === 'palindrome.mt').click());
  await offline.waitForFunction(() => document.getElementById('editorName').value === 'palindrome.mt');
  await offline.screenshot({ path: join(docs, 'web-offline.png') });

  // A browser without WebAssembly or CompressionStream, in Russian.
  const lacking = await browser.newPage();
  await lacking.setViewport({ width: 900, height: 260 });
  await lacking.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'languages', { get: () => ['ru-RU'] });
    delete window.WebAssembly;
    delete window.CompressionStream;
  });
  await lacking.goto(server.url);
  await lacking.waitForSelector('#cannotRun:not([hidden])');
  await lacking.screenshot({ path: join(docs, 'web-cannot-run.png') });
} finally {
  await close();
  server.stop();
}

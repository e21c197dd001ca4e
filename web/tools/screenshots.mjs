// Takes the pictures of docs/web.md from the built page:
//   node tools/screenshots.mjs <docs folder>
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateRawSync } from 'node:zlib';
import { startBrowser, startServer } from '../tests/browser.mjs';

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

  // A phone (390 x 844, three device pixels to the pixel) and a tablet.
  for (const [name, width, height, deviceScaleFactor] of [['web-phone.png', 390, 844, 3], ['web-tablet.png', 768, 1024, 2]]) {
    const small = await browser.newPage();
    await small.setViewport({ width, height, deviceScaleFactor, isMobile: true, hasTouch: true });
    await small.goto(server.url);
    await small.waitForFunction(() => window.turingPage?.ready);
    await small.waitForFunction(() => window.turingPage.idle());
    await small.screenshot({ path: join(docs, name) });
  }
} finally {
  await close();
  server.stop();
}

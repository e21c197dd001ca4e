// Takes the pictures of docs/web.md from the built page:
//   node tools/screenshots.mjs <docs folder>
import { join } from 'node:path';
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
} finally {
  await close();
  server.stop();
}

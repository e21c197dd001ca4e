// Phones and tablets: no sideways scrolling, the window's part zoomed to the
// width with whole device pixels per pixel, the editor below it, and touch
// targets at least 44 px tall outside the window on a narrow screen: the
// window's own actions again in the bar, the jump to the editor at the top,
// line numbers tall enough to tap.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { untilIdle, usePage } from './page.mjs';

const session = usePage();

test('the page fits the width of a phone and a tablet, the window crisp and the editor below', async () => {
  for (const [width, height, deviceScaleFactor, narrow] of [[390, 844, 3, true], [768, 1024, 2, false], [360, 740, 1, true]]) {
    const screen = `${width}x${height}@${deviceScaleFactor}`;
    const page = await session.browser.newPage();
    await page.setViewport({ width, height, deviceScaleFactor, isMobile: true, hasTouch: true });
    await page.goto(session.url);
    await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
    await untilIdle(page);
    const seen = await page.evaluate(() => {
      const box = (selector) => document.querySelector(selector).getBoundingClientRect();
      const outside = [...document.querySelectorAll('button')].filter((b) => !b.closest('.window') && b.offsetParent);
      return {
        scrollWidth: document.documentElement.scrollWidth,
        clientWidth: document.documentElement.clientWidth,
        windowRight: box('.window').right,
        clipped: document.getElementById('client').scrollWidth > document.getElementById('client').clientWidth,
        windowBottom: box('.window').bottom,
        editorTop: box('#editor').top,
        zoom: window.turingPage.windowZoom(),
        lowest: Math.min(...outside.map((b) => b.getBoundingClientRect().height)),
      };
    });
    assert.ok(seen.scrollWidth <= seen.clientWidth, `${screen}: scrolls sideways to ${seen.scrollWidth}`);
    assert.ok(seen.windowRight <= seen.clientWidth, screen);
    assert.equal(seen.clipped, false, `${screen}: the window's client is cut`);
    assert.ok(seen.editorTop >= seen.windowBottom, screen);
    if (deviceScaleFactor > 1) {
      const perPixel = seen.zoom * deviceScaleFactor;
      assert.ok(Math.abs(perPixel - Math.round(perPixel)) < 1e-3, `${screen}: ${perPixel} device pixels per pixel`);
    }
    if (narrow) assert.ok(seen.lowest >= 44, `${screen}: a button ${seen.lowest} px tall`);
    await page.close();
  }
});

async function openPhone() {
  const page = await session.browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.goto(session.url);
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  await untilIdle(page);
  return page;
}

test('at 390 px every control of the bar is a 44 x 44 target, and the window\'s actions are among them', async () => {
  const page = await openPhone();
  const targets = await page.$$eval('#bench button, #bench select, #bench input', (all) => all.filter((c) => c.offsetParent)
    .map((c) => ({ name: c.textContent || c.dataset.action, ...c.getBoundingClientRect().toJSON() })));
  for (const { name, width, height } of targets) assert.ok(width >= 44 && height >= 44, `${name}: ${width} x ${height}`);
  const names = await page.$$eval('#bench [data-presses]', (all) => all.map((b) => `${b.dataset.presses}:${b.textContent}`));
  assert.deepEqual(names, ['Button2:Загрузить', 'Button6:Run', 'Button7:Pause', 'Button9:Next', 'Button8:Halt',
    'Button3:MOVE Left', 'Button4:MOVE Rigth']);
  // Pressed from the bar, they are the window's presses, in the workbench's history as such.
  const words = () => page.evaluate(() => window.turingPage.bench.events().filter((word) => !word.startsWith('tick')));
  const before = await words();
  for (const name of ['Button8', 'Button3', 'Button4', 'Button6', 'Button7', 'Button9']) await page.tap(`[data-presses=${name}]`);
  assert.deepEqual((await words()).slice(before.length), ['halt', 'left', 'right', 'run', 'pause', 'next']);
  const chooser = page.waitForFileChooser();
  await page.evaluate(() => 0);
  await page.tap('[data-presses=Button2]');
  await (await chooser).cancel();
  await page.close();
});

test('at 390 px the editor is one tap from the top, and its line numbers are 24 px tall', async () => {
  const page = await openPhone();
  const link = await page.$eval('.skip', (skip) => skip.getBoundingClientRect().toJSON());
  const windowTop = await page.$eval('.window', (window) => window.getBoundingClientRect().top);
  assert.ok(link.bottom <= windowTop && link.height >= 44, JSON.stringify(link));
  await page.tap('.skip');
  await page.waitForFunction(() => {
    const view = document.getElementById('source').getBoundingClientRect();
    return document.activeElement.id === 'source' && view.top >= 0 && view.top < window.innerHeight;
  });
  await page.evaluate(() => new Promise((resolve) => { requestAnimationFrame(() => requestAnimationFrame(resolve)); }));
  const numbers = await page.$$eval('#gutter div', (all) => all.map((n) => n.getBoundingClientRect().height));
  assert.ok(numbers.length > 5 && numbers.every((height) => height >= 24), numbers.join(' '));
  await page.close();
});

test('at 390 px a case shown in the window brings the window into view', async () => {
  const page = await openPhone();
  await page.tap('[data-action=tests]');
  await page.$eval('#suiteText', (suite) => {
    suite.value = 'abbaab\tbaabba\n';
    suite.dispatchEvent(new Event('input'));
  });
  await page.tap('#suiteRun');
  await page.waitForSelector('[data-action="show-case"]');
  await page.$eval('[data-action="show-case"]', (button) => button.scrollIntoView());
  await page.tap('[data-action="show-case"]');
  await page.waitForFunction(() => {
    const { top, bottom } = document.querySelector('.window').getBoundingClientRect();
    return top >= 0 && bottom <= window.innerHeight;
  }, { timeout: 5000 });
  await page.close();
});

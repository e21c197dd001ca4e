// Phones and tablets: no sideways scrolling, the window's part zoomed to the
// width with whole device pixels per pixel, the editor below it, and touch
// targets at least 44 px tall outside the window on a narrow screen.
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

// Nothing typed is lost: the editor's text and the suite are kept for the
// page's address and offered back after a reload or a crash, never put in
// place of the link's program unasked; leaving with unsaved edits asks; a
// link opened in the same tab, and Back, load their program after asking.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import {
  addressWith, downloaded, example, readBytes, runnerView, shown, startedView, untilChecked, untilIdle, usePage,
} from './page.mjs';

const session = usePage();
// Longer than the page waits after the last edit before it keeps the text.
const KEPT_MS = 800;

// Answers every question the page asks: `answers` says how, in turn (true
// accepts), and `asked` lists each question's kind.
function answering(page, answers = []) {
  const asked = [];
  page.on('dialog', async (dialog) => {
    asked.push(dialog.type());
    await ((answers.shift() ?? true) ? dialog.accept() : dialog.dismiss());
  });
  return asked;
}

async function typeAtEnd(page, selector, typed) {
  await page.focus(selector);
  await page.$eval(selector, (area) => area.setSelectionRange(area.value.length, area.value.length));
  await page.keyboard.type(typed);
  // The editor takes a key in once its text is checked: wait until it holds them all.
  await page.waitForFunction((sel, text) => document.querySelector(sel).value.endsWith(text), {}, selector, typed);
}

const offer = (page) => page.evaluate(() => {
  const bar = document.getElementById('draftOffer');
  return bar.hidden ? null : document.getElementById('draftOfferText').textContent;
});
const editorText = (page) => page.$eval('#source', (source) => source.value);
const prg1 = readBytes(example('prg1.mt')).toString('latin1').replaceAll('\r\n', '\n');

test('typed text and suite come back after a reload or a crash, only when asked', async () => {
  const page = await session.open();
  const asked = answering(page);
  await typeAtEnd(page, '#source', '\n; mine');
  await page.click('[data-action="tests"]');
  await typeAtEnd(page, '#suiteText', '1\t1');
  await sleep(KEPT_MS);
  await page.reload();
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  assert.deepEqual(asked, ['beforeunload']);
  assert.match(await offer(page), /^Restore your unsaved text from \d\d:\d\d\?$/);
  // The address's own program is shown until the student answers.
  assert.equal(await editorText(page), prg1);
  await page.click('[data-action="restore-draft"]');
  assert.equal(await editorText(page), `${prg1}\n; mine`);
  assert.equal(await page.$eval('#suiteText', (area) => area.value), '1\t1');
  assert.equal(await offer(page), null);
  await untilChecked(page);

  // A crash: the tab ends without a word; a new one at the address is offered the work.
  await page.close();
  const again = await session.open();
  assert.notEqual(await offer(again), null);
  await again.click('[data-action="discard-draft"]');
  assert.equal(await editorText(again), prg1);
  await again.close();
  const last = await session.open();
  assert.equal(await offer(last), null);
  await last.close();
});

test('saved work is not unsaved: after Save, or typed back to what was loaded, nothing asks or is offered', async () => {
  const address = addressWith(session.url, 'palindrome.mt', readBytes(example('palindrome.mt')));
  const page = await session.open(address);
  const asked = answering(page);
  await typeAtEnd(page, '#source', '\n; saved');
  const { bytes } = await downloaded(session, () => page.click('#editorSave'));
  assert.match(bytes.toString('latin1'), /\r\n; saved$/);
  await sleep(KEPT_MS);
  await page.reload();
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  assert.deepEqual([asked, await offer(page)], [[], null]);

  await typeAtEnd(page, '#source', 'x');
  await page.keyboard.press('Backspace');
  await sleep(KEPT_MS);
  await page.reload();
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  assert.deepEqual([asked, await offer(page)], [[], null]);
  await page.close();
});

test('a link opened in the same tab asks about unsaved work, then loads; Back offers the work again', async () => {
  const page = await session.open();
  const asked = answering(page, [false, true]);
  await typeAtEnd(page, '#source', '\n; before the link');
  await sleep(KEPT_MS);
  const link = addressWith(session.url, 'palindrome.mt', readBytes(example('palindrome.mt')));
  const fragment = link.slice(link.indexOf('#'));
  // Declined: the work stays, and so does the address it belongs to.
  await page.evaluate((hash) => { window.location.hash = hash; }, fragment);
  while (asked.length === 0) await sleep(50);
  await sleep(200);
  assert.equal(await page.evaluate(() => window.location.hash), '');
  assert.match(await editorText(page), /; before the link$/);

  await page.evaluate((hash) => { window.location.hash = hash; }, fragment);
  await page.waitForFunction(() => document.getElementById('editorName').value === 'palindrome.mt');
  assert.deepEqual(asked, ['confirm', 'confirm']);
  assert.equal(await editorText(page), readBytes(example('palindrome.mt')).toString('latin1').replaceAll('\r\n', '\n'));
  // Run from its beginning, it ends as the runner's run of it ends.
  await untilIdle(page);
  assert.deepEqual(startedView(await shown(page)), startedView(runnerView(example('palindrome.mt'))));

  // Back to the bare address: nothing unsaved to ask about; prg1.mt, and the work offered.
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => document.getElementById('editorName').value === 'prg1.mt');
  assert.equal(asked.length, 2);
  assert.notEqual(await offer(page), null);
  await page.click('[data-action="restore-draft"]');
  assert.match(await editorText(page), /; before the link$/);
  await page.close();
});

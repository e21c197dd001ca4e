// Measures the editor with a big program, in the browser TURING_BROWSER
// names (chromium by default), each run on a fresh page:
// - paste: from the paste event of the whole program (a real Ctrl+V over
//   the text there) to the end of the first frame with the text in and the
//   number of its last line in the gutter, and of the first with the right
//   number beside the middle of the view (line numbers in step with the text);
// - findings: from a key's keydown to the end of the first frame after the
//   findings changed, a key at a time and left to settle, in three places: the rule
//   count (line 5), a rule in the middle and the last rule; each 'x' makes
//   an error that the Backspace after it takes away;
// - typing: from each keydown of a quick burst (a key every 30 ms) to the
//   end of the first frame after it, how long a typed letter waits.
//   node tools/bigfile.mjs [runs] [rules]
import { setTimeout as sleep } from 'node:timers/promises';
import { browserName, startBrowser, startServer } from '../tests/browser.mjs';
import { numberMatchesLine } from '../tests/page.mjs';
import { bigProgram, summary } from './big-program.mjs';

const runs = Number(process.argv[2] ?? 5);
const ruleCount = Number(process.argv[3] ?? 10000);
const KEYS_PER_PLACE = 14;
const BURST = 20;
const program = bigProgram(ruleCount, false).replaceAll('\r\n', '\n');
const lineCount = program.split('\n').length;

// In the page: window.framesUntil(since, shown) resolves with the time from
// `since` to the end of the first frame at which `shown()` holds (a task
// queued from that frame's animation callback runs once it is painted), or
// with Infinity when it has not held for GIVE_UP ms.
const GIVE_UP = 10000;
const installFramesUntil = (page) => page.evaluate((giveUp) => {
  window.framesUntil = (since, shown) => new Promise((resolve) => {
    const frame = () => {
      if (shown()) setTimeout(() => resolve(performance.now() - since));
      else if (performance.now() - since > giveUp) resolve(Infinity);
      else requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
}, GIVE_UP);

async function paste(page) {
  await page.focus('#source');
  await page.evaluate(async (text) => {
    await navigator.clipboard.writeText(text);
    const source = document.getElementById('source');
    source.select();
    window.pasteTimes = null;
    source.addEventListener('paste', (event) => {
      const pastedIn = () => source.value.length === text.length;
      const lastNumber = String(text.split('\n').length);
      const numbered = () => pastedIn() && [...document.getElementById('gutter').querySelectorAll('*')]
        .some((number) => number.textContent === lastNumber);
      const inStep = () => pastedIn() && window.numberMatchesLine();
      Promise.all([window.framesUntil(event.timeStamp, numbered), window.framesUntil(event.timeStamp, inStep)])
        .then((times) => { window.pasteTimes = times; });
    }, { once: true });
  }, program);
  await page.keyboard.down('Control');
  await page.keyboard.press('v');
  await page.keyboard.up('Control');
  await page.waitForFunction(() => window.pasteTimes !== null, { timeout: 120000 });
  return page.evaluate(() => window.pasteTimes);
}

// Puts the caret at the end of a line (from 1).
const caretAtEndOf = (page, line) => page.evaluate((at) => {
  const source = document.getElementById('source');
  const lines = source.value.split('\n');
  const offset = lines.slice(0, at).join('\n').length;
  source.focus();
  source.setSelectionRange(offset, offset);
}, line);

async function findingsAfterKeys(page, line) {
  await caretAtEndOf(page, line);
  await page.evaluate(() => {
    window.findingsTimes = [];
    window.onFindingsKey = (event) => {
      let changed = false;
      const observer = new MutationObserver(() => {
        changed = true;
        observer.disconnect();
      });
      observer.observe(document.getElementById('findings'), { childList: true, subtree: true, characterData: true });
      window.framesUntil(event.timeStamp, () => changed).then((time) => window.findingsTimes.push(time));
    };
    document.getElementById('source').addEventListener('keydown', window.onFindingsKey);
  });
  for (let i = 0; i < KEYS_PER_PLACE; ++i) {
    await page.keyboard.press(i % 2 ? 'Backspace' : 'x');
    await page.waitForFunction((n) => window.findingsTimes.length === n, { timeout: 10000 }, i + 1);
    await sleep(120);
  }
  return page.evaluate(() => {
    document.getElementById('source').removeEventListener('keydown', window.onFindingsKey);
    return window.findingsTimes;
  });
}

async function typingBurst(page, line) {
  await caretAtEndOf(page, line);
  await page.evaluate(() => {
    window.typedTimes = [];
    document.getElementById('source').addEventListener('keydown', (event) => {
      window.framesUntil(event.timeStamp, () => true).then((time) => window.typedTimes.push(time));
    });
  });
  for (let i = 0; i < BURST; ++i) {
    await page.keyboard.press(i % 2 ? 'Backspace' : 'x');
    await sleep(30);
  }
  await page.waitForFunction((n) => window.typedTimes.length === n, { timeout: 10000 }, BURST);
  return page.evaluate(() => window.typedTimes);
}

const server = await startServer();
const { browser, close } = await startBrowser();
const pastes = { 'the last line\'s number in the gutter': [], 'the numbers in step with the text': [] };
const findings = { 'rule count': [], middle: [], 'last rule': [] };
const typed = [];
try {
  if (browserName === 'chromium') {
    await browser.defaultBrowserContext().overridePermissions(server.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  }
  for (let run = 0; run < runs; ++run) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 900 });
    await page.goto(server.url);
    await page.waitForFunction(() => window.turingPage?.ready);
    await page.waitForFunction(() => window.turingPage.idle());
    await installFramesUntil(page);
    await page.evaluate(`window.numberMatchesLine = ${numberMatchesLine}`);
    const [numbered, inStep] = await paste(page);
    Object.values(pastes)[0].push(numbered);
    Object.values(pastes)[1].push(inStep);
    await sleep(1000);
    const places = { 'rule count': 5, middle: Math.floor(lineCount / 2), 'last rule': lineCount };
    for (const [place, line] of Object.entries(places)) findings[place].push(...await findingsAfterKeys(page, line));
    typed.push(...await typingBurst(page, Math.floor(lineCount / 2)));
    await page.close();
  }
} finally {
  await close();
  server.stop();
}
console.log(`${browserName}, a ${ruleCount}-rule program (${lineCount} lines, ${program.length} characters), ${runs} runs:`);
for (const [what, times] of Object.entries(pastes)) console.log(`  paste to ${what}: ${summary(times)}`);
for (const [place, times] of Object.entries(findings)) console.log(`  keystroke to findings, ${place}: ${summary(times)}`);
console.log(`  keystroke to findings, all places: ${summary(Object.values(findings).flat())}`);
console.log(`  keystroke to the next frame, typing every 30 ms: ${summary(typed)}`);

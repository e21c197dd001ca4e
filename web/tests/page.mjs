// What the page's tests share: the browser and the server for a test file,
// opening the page, the program files, and the headless runner's view of a run.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { deflateRawSync } from 'node:zlib';
import { after, before } from 'node:test';
import { pageInScheme, startBrowser, startServer } from './browser.mjs';

export const fixture = (name) => new URL(`fixtures/${name}`, import.meta.url).pathname;
export const example = (name) => new URL(`../../examples/${name}`, import.meta.url).pathname;
export const recordedStrip = new URL('../../tests/ui/fixtures/strip-scale1.png', import.meta.url).pathname;
export const turingRun = process.env.TURING_RUN ?? new URL('../../build/tools/turing-run', import.meta.url).pathname;

const cp1251 = new TextDecoder('windows-1251');
// The runner's JSON writes each byte as the code point of the same number;
// the window shows the unassigned code 0x98 as the replacement character.
export const bytesAsText = (latin1) => cp1251.decode(Uint8Array.from(latin1, (c) => c.charCodeAt(0))).replaceAll('\x98', '\uFFFD');

// The runner's JSON after its start-up and the events given, if any.
export function runnerJson(file, events = []) {
  return JSON.parse(execFileSync(turingRun, ['--json', file, ...events], { encoding: 'utf8' }));
}

// The runner's trace of a run: a step a line.
export function traceOf(file) {
  const trace = join(mkdtempSync(join(tmpdir(), 'bench-trace-')), 'trace.jsonl');
  execFileSync(turingRun, ['--trace', trace, file]);
  return readFileSync(trace, 'utf8').trim().split('\n').map((line) => JSON.parse(line));
}

// The ticks passed before each step that applies `rule`, from the runner's
// trace, whose "tick" counts the tick the step runs in.
export function ticksBeforeRule(file, rule) {
  return traceOf(file).filter((step) => step.rule === rule && step.tick > 0).map((step) => step.tick - 1);
}

// The error box text the runner prints first when a load fails.
export function runnerFailure(file) {
  try {
    execFileSync(turingRun, ['--json', file], { encoding: 'utf8', stdio: 'pipe' });
  } catch (failed) {
    return failed.stderr.split('\n')[0];
  }
  throw new Error(`${file} loads`);
}

export function runnerCheck(file) {
  try {
    return execFileSync(turingRun, ['--check', file], { encoding: 'utf8' });
  } catch (failed) {
    return failed.stdout;  // a file with an error makes the check fail
  }
}

// The tape as the runner's summary shows it: each symbol by the machine's
// code page table, control bytes and the unassigned code as \xNN.
export function runnerShownTape(file) {
  const summary = execFileSync(turingRun, [file], { encoding: 'utf8' });
  return /^tape: +(.*)$/m.exec(summary)[1];
}

// The page's address carrying a program, as its share link does.
export function addressWith(url, name, bytes) {
  return `${url}#program=${encodeURIComponent(name)}:${deflateRawSync(bytes).toString('base64url')}`;
}

// One browser and one server for a test file (and in Firefox one more
// browser for dark pages, when a test asks for one); `headers` go with every
// answer of the server.
export function usePage({ headers } = {}) {
  const session = {};
  const schemes = {};
  before(async () => {
    session.server = await startServer({ headers });
    Object.assign(session, await startBrowser());
    session.url = session.server.url;
  });
  after(async () => {
    for (const started of Object.values(schemes)) await started.close();
    await session.close?.();
    session.server?.stop();
  });
  // A new page, not yet at an address, that the site's service worker never
  // answers, so its requests reach the network, where a test can refuse
  // them (the worker would mend a refused file from its copy): a context of
  // its own holds no worker yet, and the page is kept from registering one.
  session.newUncopiedPage = async () => {
    const context = await session.browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => Object.defineProperty(Navigator.prototype, 'serviceWorker', { get: () => undefined }));
    page.once('close', () => context.close().catch(() => {}));
    return page;
  };
  // A new page, not yet at an address, under 'light' or 'dark'.
  session.newPageInScheme = (scheme) => pageInScheme(session.browser, scheme, schemes);
  session.open = async (address = session.url) => {
    const page = await session.browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.errors = errors;
    await page.goto(address);
    await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
    return page;
  };
  return session;
}

// The bar's To the end, until its verdict is in: the run goes in slices.
export async function runToEnd(page) {
  await page.click('[data-action=to-end]');
  await page.waitForFunction(() => window.turingPage.bench.held() && document.querySelector('.bench-verdict').value !== '',
    { timeout: 60000 });
}
export const untilIdle = (page) => page.waitForFunction(() => window.turingPage.idle(), { timeout: 30000 });

// The window's view of the machine: fields, tape, labels and rule list.
export async function shown(page) {
  return page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    return {
      ...window.turingPage.fields(),
      Label3: text('Label3'), Label4: text('Label4'), Label6: text('Label6'),
      Label12: text('Label12'), Label14: text('Label14'),
      ListBox1: [...document.getElementById('ListBox1').children].map((line) => line.textContent),
    };
  });
}

// The runner's JSON keys that only the runner has: its errors, findings,
// counts and verdict, beside the machine's fields and labels.
export const RUNNER_ONLY = ['Errors', 'Findings', 'Loop', 'Outcome', 'Steps', 'Ticks'];

// What a program started from its beginning shows as the runner's run of
// it shows, in `view` (shown()'s or the runner's JSON's): all but the tape
// counter, which only grows from load to load, and so the blanks that its
// growth adds at the tape's right end.
export function startedView(view) {
  const kept = { ...view, Tape: view.Tape.replace(/\^+$/, '') };
  for (const key of ['TapeCounter', 'Label6', ...RUNNER_ONLY]) delete kept[key];
  return kept;
}

export function runnerView(file, events = []) {
  const run = runnerJson(file, events);
  return {
    ...run,
    Tape: bytesAsText(run.Tape),
    Rules: run.Rules.map(([from, action, symbol, to]) => [from, bytesAsText(action), bytesAsText(symbol), to]),
    ListBox1: run.ListBox1.map(bytesAsText),
  };
}

// Loads a file through the load button's file picker. Headless Firefox
// dismisses the picker it opens, firing a cancel no student gave (which
// would load the dialog's last file): that one is kept from the page.
export async function loadThroughPicker(page, file) {
  await page.evaluate(() => {
    window.ignoreCancel = (event) => event.stopImmediatePropagation();
    window.addEventListener('cancel', window.ignoreCancel, { capture: true });
  });
  const chooser = page.waitForFileChooser();
  // A round trip, so the browser intercepts the chooser before the click opens it.
  await page.evaluate(() => 0);
  await page.click('#Button2');
  await (await chooser).accept([file]);
  await page.evaluate(() => window.removeEventListener('cancel', window.ignoreCancel, { capture: true }));
}

// In the page: whether the line number beside the middle of the editor's
// view is the number of the text's line there (the gutter in step with it).
// The editor is brought into the page's view first: focus handed back to the
// window after a box, or the panels above it growing, can move it away.
export function numberMatchesLine() {
  const source = document.getElementById('source');
  const body = document.querySelector('.editor-body');
  body.scrollIntoView({ block: 'nearest' });
  const view = body.getBoundingClientRect();
  const y = (Math.max(view.top, 0) + Math.min(view.bottom, window.innerHeight)) / 2;
  const style = getComputedStyle(source);
  const line = Math.floor((y - source.getBoundingClientRect().top - parseFloat(style.paddingTop) - source.clientTop
    + source.scrollTop) / parseFloat(style.lineHeight)) + 1;
  const gutter = document.getElementById('gutter').getBoundingClientRect();
  const number = document.elementsFromPoint(gutter.left + gutter.width / 2, y)
    .find((element) => element.closest('#gutter') && /^\d+$/.test(element.textContent));
  return number?.textContent === String(line);
}

// Once the editor's findings are those of its text.
export const untilChecked = (page) => page.waitForSelector('#findings[aria-busy="false"]');

export const boxText = (page) => page.waitForSelector('#box[open]').then(() => page.$eval('#boxText', (p) => p.textContent));

export const readBytes = (file) => readFileSync(file);

// The file a download started by `save` leaves in the browser's download
// folder, once the browser has finished writing it; removed after reading.
const PARTIAL = /\.(part|crdownload)$/;
export async function downloaded(session, save) {
  await save();
  let seen = '';
  for (let i = 0; i < 400; ++i) {
    const names = readdirSync(session.downloads);
    const done = names.filter((name) => !PARTIAL.test(name));
    const now = names.some((name) => PARTIAL.test(name)) || done.length === 0 ? '' : done.join('/');
    if (now && now === seen) {
      const bytes = readFileSync(join(session.downloads, done[0]));
      for (const name of done) rmSync(join(session.downloads, name));
      return { name: done[0], bytes };
    }
    seen = now;
    await sleep(50);
  }
  throw new Error(`no download finished in ${session.downloads}`);
}

// A rule count that is no number: an error among the findings.
export const breakRuleCount = (page) => page.evaluate(() => {
  const source = document.getElementById('source');
  const lines = source.value.split('\n');
  lines[4] = '5x';
  source.value = lines.join('\n');
  source.dispatchEvent(new Event('input'));
});

// Opens a link that cannot be read: the box's text, then, after OK, the page
// started as usual; `errors` are the page's uncaught ones.
export async function openBrokenLink(session, hash) {
  const page = await session.browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${session.url}${hash}`);
  const box = await boxText(page);
  await page.click('#boxOk');
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  await untilIdle(page);
  return { page, box, errors };
}

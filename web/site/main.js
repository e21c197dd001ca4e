// Starts the page: the machine in WebAssembly, the form, the timer, the
// load button's file picker, dropped files, the bundled examples, the error
// box, the editor beside the window and the teacher's tests.
import TuringModule from './turing-page.js';
import { decode, useCodePage } from './codepage.js';
import { buildForm, setListLines, wireKeyboard } from './form.js';
import { loadStripPictures, paintStrip } from './strip.js';
import { startTimer } from './timer.js';
import { startEditor } from './editor.js';
import { fitToWidth } from './fit.js';
import { programFromFragment } from './link.js';
import { cleanFileName } from './names.js';
import { SHOWN_CELLS, startTapeText } from './tape-text.js';
import { startTests } from './tests.js';
import { startTask } from './task.js';
import { startWorkbench } from './workbench.js';
import { startSpaceTime } from './spacetime.js';
import { applyTexts, language, text as pageText } from './strings.js';
import { startDiagram } from './diagram.js';
import { addWindowRow } from './window-row.js';
import { startShortcuts } from './shortcuts.js';
import { startHelp } from './help.js';
import { startDrafts } from './drafts.js';

// The page's own texts in the browser's language; the window keeps its Russian.
document.getElementById('tapeText').lang = language;
applyTexts(document);
startHelp(document.getElementById('help'));

const APPLICATION_TITLE = 'Turing';
const FIRST_TICK = 1000;
const TICK = 50;
const FILES = '/files';
// The window as a screen reader reads it: in the order the eye does, each
// value right after its caption. aria-owns orders the accessibility tree
// only, so no pixel moves; the rule list is named by its heading.
const READING_ORDER = {
  Form1: ['Button6', 'Button7', 'Button9', 'Button8', 'Button10', 'Panel1', 'Button3', 'Button4', 'Label7', 'ListBox1',
    'Label11', 'Label12', 'Button2', 'Button1', 'Label13', 'Label14', 'Label15', 'Label16'],
  Panel1: ['Label5', 'Label6', 'Label1', 'Label3', 'Label2', 'Label9', 'Label4', 'Label8', 'Label10'],
};

const [module, pictures, examples] = await Promise.all([
  TuringModule(),
  loadStripPictures(),
  fetch('examples/index.json').then((response) => response.json()),
]);
await document.fonts.load('11px WindowFont');
useCodePage(module.codePage1251());

const FS = module.FS;
FS.mkdir(FILES);
const form = new module.PageForm();
// Every tick and action on the machine goes through the workbench's history.
const machine = new module.Workbench(form);
const controls = buildForm(document.getElementById('Form1'), module.layout());
// The window's labels and buttons by the machine's names for what they show
// (module.StatusLabel) and run (the workbench's operations).
const { statusLabels: STATUS_LABELS, machineButtons: MACHINE_BUTTONS } = module.designedNames();
for (const [owner, owned] of Object.entries(READING_ORDER)) document.getElementById(owner).setAttribute('aria-owns', owned.join(' '));
controls.ListBox1.setAttribute('aria-labelledby', 'Label7');
const box = document.getElementById('box');
// While the page's tests record, every painting of the strip, as RGBA pixels.
let stripLog = null;
let stopped = false;

// The machine's change counters as last shown: labels, rule lines and the
// strip are fetched and shown again only when theirs moved.
let captionsShown = -1;
let rulesShown = -1;
let stripDrawn = -1;

function showMachine() {
  const moved = form.captionChanges() !== captionsShown || form.stripDrawings() !== stripDrawn;
  if (form.captionChanges() !== captionsShown) {
    captionsShown = form.captionChanges();
    for (const [name, label] of Object.entries(STATUS_LABELS)) {
      const text = decode(form.caption(module.StatusLabel[label]));
      if (controls[name].textContent !== text) controls[name].textContent = text;
    }
  }
  if (form.ruleListChanges() !== rulesShown) {
    rulesShown = form.ruleListChanges();
    setListLines(controls.ListBox1, form.ruleLines().map(decode));
  }
  if (form.stripDrawings() !== stripDrawn) {
    stripDrawn = form.stripDrawings();
    paintStrip(controls.Image1, form.stripPlan(), pictures);
    if (stripLog) stripLog.push(controls.Image1.getContext('2d').getImageData(0, 0, 529, 25).data);
  }
  if (moved) tapeText.changed();
}

// Only the cells the text says are asked for, however long the tape.
const tapeText = startTapeText(document.getElementById('tapeText'), () => {
  const view = module.tapeNearHead(form, SHOWN_CELLS);
  return { ...view, cells: decode(view.cells) };
}, () => form.idle());

// One box at a time, as the window's handler edge does: an error raised
// while a box is up is not shown again on top of it.
const boxClosed = [];
function showError(text) {
  if (box.open) return Promise.resolve();
  document.getElementById('boxTitle').textContent = APPLICATION_TITLE;
  document.getElementById('boxText').textContent = text;
  box.showModal();
  return new Promise((resolve) => {
    boxClosed.push(resolve);
  });
}
box.addEventListener('close', () => { while (boxClosed.length) boxClosed.shift()(); });

// Runs a handler of the machine, then shows what it changed and its error.
function atEdge(handler) {
  const error = decode(handler());
  showMachine();
  return error ? showError(error) : Promise.resolve();
}

function putFile(name, bytes) {
  const path = `${FILES}/${cleanFileName(name)}`;
  FS.writeFile(path, bytes);
  return path;
}

// The open dialog's file name: the last file chosen, kept after a cancel.
let dialogFileName = '';
// The file the machine last loaded, which Start over loads again.
let loadedPath = module.startupProgram();
function loadPath(path) {
  loadedPath = path;
  return machine.load(path);
}

// The window's load button: its designed load, the head and the state kept.
function loadFile(name, bytes) {
  dialogFileName = putFile(name, bytes);
  return bench.act(() => loadPath(dialogFileName));
}

// Every page control that loads a program (the examples, the editor, a
// dropped file, a test's case, a link) starts it from its beginning, as
// the runner does.
function startProgram(name, bytes) {
  if (stopped) return Promise.resolve();
  dialogFileName = putFile(name, bytes);
  loadedPath = dialogFileName;
  return bench.startFresh(dialogFileName);
}
const startOver = (options) => (stopped ? Promise.resolve() : bench.startFresh(loadedPath, options));

const editor = startEditor(module, {
  load: startProgram,
  fragment: (name, bytes) => task.fragment(name, bytes),
});
// A case shown in the window brings the window into view, as a phone may have scrolled past it.
const openCase = (name, bytes) => startProgram(name, bytes)
  .then(() => document.querySelector('.window').scrollIntoView({ block: 'nearest' }));
const tests = startTests(module, { editor, openCase });
const task = startTask({ editor, tests });
const drafts = startDrafts({ editor, tests });

// A file from the picker or dropped on the page goes into the machine and
// the editor: the picker's as the window loads, a dropped one from its start.
async function showFile(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  editor.show(file.name, bytes);
  return bytes;
}

const picker = document.getElementById('picker');
picker.addEventListener('change', async () => {
  const file = picker.files[0];
  picker.value = '';
  if (file) await loadFile(file.name, await showFile(file));
});
// Confirmed or cancelled, the load button loads the dialog's file name.
picker.addEventListener('cancel', () => bench.act(() => loadPath(dialogFileName)));

const handlers = {
  Button2: () => picker.click(),
  // A page cannot close itself: the machine stops and the page says so.
  Button10: () => {
    stopped = true;
    timer.stop();
    bench.close();
    document.getElementById('stopped').hidden = false;
  },
};
for (const [name, operation] of Object.entries(MACHINE_BUTTONS)) handlers[name] = () => bench.act(() => machine.press(operation));
for (const [name, handler] of Object.entries(handlers)) {
  controls[name].addEventListener('click', () => { if (!stopped) handler(); });
}
wireKeyboard(controls, controls.Button2);

document.addEventListener('dragover', (event) => event.preventDefault());
document.addEventListener('drop', async (event) => {
  event.preventDefault();
  const file = event.dataTransfer.files[0];
  if (file && !stopped) await startProgram(file.name, await showFile(file));
});

const list = document.getElementById('examples');
const examplesStatus = document.getElementById('examplesStatus');
for (const name of examples) {
  const link = Object.assign(document.createElement('button'), { type: 'button', textContent: name, className: 'example' });
  link.addEventListener('click', async () => {
    if (stopped) return;
    let bytes;
    try {
      const response = await fetch(`examples/${name}`);
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`.trim());
      bytes = new Uint8Array(await response.arrayBuffer());
    } catch (failure) {
      examplesStatus.textContent = pageText('examples.failed', name, failure.message);
      return;
    }
    examplesStatus.textContent = '';
    editor.show(name, bytes);
    await startProgram(name, bytes);
  });
  const item = document.createElement('li');
  item.append(link);
  list.append(item);
}

// The start-up: prg1.mt as the current folder holds it, or the program the
// address carries; a failure shows its box before the window opens. A link
// that cannot be read says why in the box, and the start goes on without it.
async function bundledStartup() {
  const response = await fetch(`examples/${module.startupProgram()}`);
  return response.ok ? { name: module.startupProgram(), bytes: new Uint8Array(await response.arrayBuffer()) } : null;
}
let linkProblem = '';
const linked = await programFromFragment(window.location.hash).catch((problem) => {
  linkProblem = problem.message;
  return null;
});
const startup = linked ?? (await bundledStartup());
if (linkProblem) await showError(linkProblem);
FS.chdir(FILES);
// Without it the start-up load fails as the window's does: "File not found".
if (startup) putFile(module.startupProgram(), startup.bytes);
// Memory the module cannot have ends the call that asked for it, as an
// error of the platform ends a handler in the window: the bar and the box
// say so in the runner's words, the clock is held, and the page goes on.
function memoryRanOut(event) {
  const failure = event.error ?? event.reason;
  if (failure?.name !== 'OutOfMemory') return;
  event.preventDefault();
  const said = module.outOfMemoryText(form);
  bench.memoryRanOut(said);
  showMachine();
  showError(said);
}
window.addEventListener('error', memoryRanOut);
window.addEventListener('unhandledrejection', memoryRanOut);
const bench = startWorkbench({
  machine, form, show: showMachine, atEdge, bar: document.getElementById('bench'), list: controls.ListBox1, startOver,
});
editor.useBreakpoints(bench);
addWindowRow(document.getElementById('bench'), controls);
startShortcuts(document.getElementById('bench'));
// The jump to the editor moves the focus there, and leaves the address as it is.
document.querySelector('[data-action="skip-to-editor"]').addEventListener('click', (event) => {
  event.preventDefault();
  document.getElementById('source').focus();
});
const spaceTime = startSpaceTime({
  machine, panel: document.getElementById('spacetime'), bench, resting: () => form.idle(),
});
const diagram = startDiagram({
  module, form, bench,
  button: document.getElementById('diagramButton'),
  view: document.getElementById('diagramView'),
  status: document.getElementById('diagramStatus'),
});
const timer = startTimer(() => { if (!stopped) bench.windowTick(); }, FIRST_TICK, TICK);
const windowElement = document.querySelector('.window');
if (startup) editor.show(startup.name, startup.bytes);
if (linked?.task) task.open(linked.task);
await bench.act(() => machine.startUp(module.startupProgram()));
windowElement.classList.remove('starting');
const windowZoom = fitToWidth(windowElement, document.getElementById('Form1'), document.querySelector('.desk'));
// No focus ring until the keyboard is used: the window starts as designed.
controls.Button2.focus({ focusVisible: false });

drafts.offerBack();

// A new link opened in this tab, and Back or Forward between links, opens
// that link's program (the bare address: the start-up program) from its
// beginning; unsaved work in the editor is asked about first, and stays
// kept for the address left.
window.addEventListener('hashchange', async ({ oldURL }) => {
  if (stopped) return;
  if (editor.unsaved() && !window.confirm(pageText('drafts.leave'))) {
    history.replaceState(history.state, '', oldURL);
    return;
  }
  drafts.left(oldURL);
  let opened;
  try {
    opened = (await programFromFragment(window.location.hash)) ?? (await bundledStartup());
  } catch (problem) {
    await showError(problem.message);
    return;
  }
  if (!opened) return;
  editor.show(opened.name, opened.bytes);
  if (opened.task) task.open(opened.task);
  await startProgram(opened.name, opened.bytes);
  drafts.offerBack();
});

// A copy of the site kept for a visit without network, made once the page
// runs; a browser that refuses it still has the page online.
navigator.serviceWorker?.register('service-worker.js').catch(() => {});

// For the page's tests and the tick measurements: the machine's fields and the ticks' times.
window.turingPage = {
  fields: () => {
    const fields = form.fields();
    const rules = fields.Rules.map(([from, action, symbol, to]) => [from, decode(action), decode(symbol), to]);
    return { ...fields, Tape: decode(fields.Tape), Rules: rules };
  },
  idle: () => form.idle(),
  press: (operation) => machine.press(operation),
  diagram,
  tickTimes: () => timer.times(),
  recordStrips: () => { stripLog = []; },
  recordedStrips: () => stripLog,
  windowZoom,
  bench,
  spaceTime,
  shownAt: performance.now(),
  ready: true,
};

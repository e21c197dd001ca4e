// Starts the page: the machine in WebAssembly, the window and its timer,
// the error box, the editor beside the window, the workbench's bar, the
// teacher's tests, the diagram and the picture, and where programs come
// from (the load button's picker, dropped files, the examples, a link).
import TuringModule from './turing-page.js';
import { decode, useCodePage } from './codepage.js';
import { buildForm, wireKeyboard } from './form.js';
import { loadStripPictures } from './strip.js';
import { startTimer } from './timer.js';
import { startEditor } from './editor.js';
import { fitToWidth } from './fit.js';
import { programFromFragment } from './link.js';
import { startTests } from './tests.js';
import { startTask } from './task.js';
import { startWorkbench } from './workbench.js';
import { startSpaceTime } from './spacetime.js';
import { applyTexts, language } from './strings.js';
import { startDiagram } from './diagram.js';
import { offerConfigurations } from './configurations-door.js';
import { startDrawingOpener } from './drawing-opener.js';
import { addWindowRow } from './window-row.js';
import { startShortcuts } from './shortcuts.js';
import { startHelp } from './help.js';
import { startDrafts } from './drafts.js';
import { startWindowView } from './window-view.js';
import { startErrorBox } from './error-box.js';
import { startProgramLoads } from './program-loads.js';
import { startProgramSources } from './program-sources.js';
import { bundledStartup, followLinks } from './link-navigation.js';

// The page's own texts in the browser's language; the window keeps its Russian.
document.getElementById('tapeText').lang = language;
applyTexts(document);
startHelp(document.getElementById('help'));

const FIRST_TICK = 1000;
const TICK = 50;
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

const form = new module.PageForm();
// Every tick and action on the machine goes through the workbench's history.
const machine = new module.Workbench(form);
const controls = buildForm(document.getElementById('Form1'), module.layout());
for (const [owner, owned] of Object.entries(READING_ORDER)) document.getElementById(owner).setAttribute('aria-owns', owned.join(' '));
controls.ListBox1.setAttribute('aria-labelledby', 'Label7');
let stopped = false;
const isStopped = () => stopped;

const windowView = startWindowView({ module, form, controls, pictures });
const { showError, atEdge } = startErrorBox(document.getElementById('box'), windowView.show);
const loads = startProgramLoads({ module, machine, bench: () => bench, isStopped });

const editor = startEditor(module, {
  load: loads.startProgram,
  fragment: (name, bytes) => task.fragment(name, bytes),
});
// A case shown in the window brings the window into view, as a phone may have scrolled past it.
const openCase = (name, bytes) => loads.startProgram(name, bytes)
  .then(() => document.querySelector('.window').scrollIntoView({ block: 'nearest' }));
const tests = startTests(module, { editor, openCase });
const task = startTask({ editor, tests, places: () => drawing.places() });
const drafts = startDrafts({ editor, tests });
const sources = startProgramSources({ editor, loads, examples, isStopped });

const handlers = {
  Button2: sources.openPicker,
  // A page cannot close itself: the machine stops and the page says so.
  Button10: () => {
    stopped = true;
    timer.stop();
    bench.close();
    document.getElementById('stopped').hidden = false;
  },
};
// The window's buttons by the workbench's operations they run.
for (const [name, operation] of Object.entries(module.designedNames().machineButtons)) {
  handlers[name] = () => bench.act(() => machine.press(operation));
}
for (const [name, handler] of Object.entries(handlers)) {
  controls[name].addEventListener('click', () => { if (!stopped) handler(); });
}
wireKeyboard(controls, controls.Button2);

// The start-up: prg1.mt as the current folder holds it, or the program the
// address carries; a failure shows its box before the window opens. A link
// that cannot be read says why in the box, and the start goes on without it.
let linkProblem = '';
const linked = await programFromFragment(window.location.hash).catch((problem) => {
  linkProblem = problem.message;
  return null;
});
const startup = linked ?? (await bundledStartup(module));
if (linkProblem) await showError(linkProblem);
loads.putStartup(startup?.bytes);
// Memory the module cannot have ends the call that asked for it, as an
// error of the platform ends a handler in the window: the bar and the box
// say so in the runner's words, the clock is held, and the page goes on.
function memoryRanOut(event) {
  const failure = event.error ?? event.reason;
  if (failure?.name !== 'OutOfMemory') return;
  event.preventDefault();
  const said = module.outOfMemoryText(form);
  bench.memoryRanOut(said);
  windowView.show();
  showError(said);
}
window.addEventListener('error', memoryRanOut);
window.addEventListener('unhandledrejection', memoryRanOut);
const bench = startWorkbench({
  machine, form, show: windowView.show, atEdge, bar: document.getElementById('bench'), list: controls.ListBox1,
  startOver: loads.startOver,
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
offerConfigurations({
  module, machine, bench, button: document.getElementById('configurationsButton'), view: document.getElementById('configurationsView'),
});
const drawing = startDrawingOpener({
  editor, button: document.getElementById('drawButton'), panel: document.getElementById('drawing'), source: document.getElementById('source'),
});
const timer = startTimer(() => { if (!stopped) bench.windowTick(); }, FIRST_TICK, TICK);
const windowElement = document.querySelector('.window');
if (startup) editor.show(startup.name, startup.bytes);
if (linked) drawing.usePlaces(linked.places);
if (linked?.task) task.open(linked.task);
await bench.act(() => machine.startUp(module.startupProgram()));
windowElement.classList.remove('starting');
const windowZoom = fitToWidth(windowElement, document.getElementById('Form1'), document.querySelector('.desk'));
// No focus ring until the keyboard is used: the window starts as designed.
controls.Button2.focus({ focusVisible: false });

drafts.offerBack();
followLinks({
  module, editor, drafts, showError, isStopped,
  async open(opened) {
    editor.show(opened.name, opened.bytes);
    drawing.usePlaces(opened.places ?? new Map());
    if (opened.task) task.open(opened.task);
    await loads.startProgram(opened.name, opened.bytes);
  },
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
  drawing,
  editor,
  tickTimes: () => timer.times(),
  recordStrips: windowView.recordStrips,
  recordedStrips: windowView.recordedStrips,
  windowZoom,
  bench,
  spaceTime,
  shownAt: performance.now(),
  ready: true,
};

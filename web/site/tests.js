// The teacher's tests: a suite file (picked, dropped on the panel or pasted)
// run against the program in the editor by the runner's own code, in a
// worker, a row per case as it finishes, then the runner's text report. A
// row's button runs that case in the window from its start.
import { applyTexts, text } from './strings.js';
import { startSuiteInput } from './suite-input.js';
import { startSuiteRows } from './suite-rows.js';

// `openCase(name, bytes)` runs a case's program in the window from its
// start; `editor.current()` gives the editor's program.
export function startTests(module, { editor, openCase }) {
  const panel = document.getElementById('tests');
  const picker = document.getElementById('suitePicker');
  const nameOut = document.getElementById('suiteName');
  const textArea = document.getElementById('suiteText');
  const toggle = document.querySelector('[data-action="tests"]');
  const runButton = document.getElementById('suiteRun');
  const stopButton = document.getElementById('suiteStop');
  const status = document.getElementById('suiteStatus');
  const problems = document.getElementById('suiteProblems');
  const table = document.getElementById('suiteRows');
  const report = document.getElementById('suiteReport');
  // The panel's texts, its button's and the task's heading beside the editor.
  applyTexts(toggle.parentElement);

  const input = startSuiteInput({ panel, picker, nameOut, textArea });
  let worker = null;
  // The suite, program and cases of the last run, which its rows open, and its count so far.
  let ran = null;
  let tally = null;

  const setOpen = (open) => {
    panel.hidden = !open;
    toggle.setAttribute('aria-expanded', String(open));
  };
  toggle.addEventListener('click', () => setOpen(panel.hidden));

  function showCase(index) {
    const bytes = module.programWithTape(ran.program.bytes, ran.cases[index].input);
    status.textContent = text('tests.shown', index + 1);
    return openCase(ran.program.name, bytes);
  }

  const rows = startSuiteRows({
    table,
    showCase,
    progress() {
      if (tally.done < tally.count && worker) status.textContent = text('tests.running', tally.done + 1, tally.count);
    },
    ended(said) {
      report.textContent = said;
      status.textContent = text('tests.done', tally.passed, tally.count, tally.points, tally.max);
      finish();
    },
  });

  // The focus goes with the button that can be pressed: a disabled one drops it.
  const finish = () => {
    runButton.disabled = false;
    if (document.activeElement === stopButton) runButton.focus();
    stopButton.disabled = true;
  };

  function stop() {
    worker?.terminate();
    worker = null;
    finish();
  }

  function run() {
    const suite = input.current();
    if (!suite) {
      status.textContent = text('tests.noSuite');
      return;
    }
    stop();
    ran = { suite, program: editor.current() };
    tally = { done: 0, count: 0, passed: 0, points: 0, max: 0 };
    problems.replaceChildren();
    rows.clear();
    report.textContent = '';
    stopButton.disabled = false;
    if (document.activeElement === runButton) stopButton.focus();
    runButton.disabled = true;
    worker = new Worker(new URL('./suite-worker.js', import.meta.url), { type: 'module' });
    // A script that did not load gives a bare event; an error in the running worker, its message.
    worker.addEventListener('error', (event) => {
      status.textContent = event.message ? text('tests.failed') : text('tests.noWorker', '');
      stop();
    });
    worker.addEventListener('message', ({ data }) => {
      if (data.failed !== undefined) {
        status.textContent = text('tests.noWorker', data.failed);
        stop();
        return;
      }
      if (data.read) {
        const warnings = data.read.warnings.map((warning) => [warning, 'warning']);
        const lines = data.read.error ? [[data.read.error, 'error'], ...warnings] : warnings;
        problems.replaceChildren(...lines.map(([line, className]) => Object.assign(document.createElement('li'), { textContent: line, className })));
        tally.count = data.read.cases.length;
        ran.cases = data.read.cases;
        rows.cases(data.read.cases);
        if (data.read.error) {
          status.textContent = text('tests.unread');
          finish();
        } else {
          status.textContent = text('tests.running', 1, tally.count);
        }
      } else if (data.rows) {
        for (const row of data.rows) {
          tally.done += 1;
          tally.passed += row.word === 'pass' ? 1 : 0;
          tally.points += row.points;
          tally.max += row.weight;
        }
        rows.results(data.rows);
      } else if (data.report !== undefined) {
        rows.report(data.report);
      }
    });
    worker.postMessage({ suite, program: ran.program });
  }

  runButton.addEventListener('click', run);
  stopButton.addEventListener('click', () => {
    stop();
    status.textContent = text('tests.stopped', tally.done, tally.count);
  });

  return {
    currentSuite: input.current,
    typedSuite: input.typed,
    // Typed text brought back after a reload, into the open panel.
    restoreSuite(typed) {
      textArea.value = typed;
      setOpen(true);
    },
    // Puts a suite into the panel and opens it.
    showSuite(name, bytes) {
      input.set(name, bytes);
      setOpen(true);
    },
  };
}

// The teacher's tests: a suite file (picked, dropped on the panel or pasted)
// run against the program in the editor by the runner's own code, in a
// worker, a row per case as it finishes, then the runner's text report. A
// row's button runs that case in the window from its start.
import { decode, encode } from './codepage.js';
import { cleanFileName } from './names.js';
import { applyTexts, text } from './strings.js';

const PASTED = 'tests.suite';

// "# encoding: cp1251" or "bytes" on line 1 takes the suite's bytes as they
// stand; otherwise it is UTF-8 text, as the runner reads it.
const takesBytes = (firstLine) => /^# encoding: (cp1251|bytes)\r?$/.test(firstLine);

function suiteText(bytes) {
  const firstLine = decode(bytes.subarray(0, 64)).split('\n')[0];
  return takesBytes(firstLine) ? decode(bytes) : new TextDecoder().decode(bytes);
}

function suiteBytes(typed) {
  return takesBytes(typed.split('\n')[0]) ? encode(typed) : new TextEncoder().encode(typed);
}

function cell(content, className) {
  return Object.assign(document.createElement('td'), { textContent: content, className: className ?? '' });
}

// `openCase(name, bytes)` runs a case's program in the window from its
// start; `editor.current()` gives the editor's program.
export function startTests(module, { editor, openCase }) {
  const panel = document.getElementById('tests');
  const toggle = document.querySelector('[data-action="tests"]');
  const picker = document.getElementById('suitePicker');
  const nameOut = document.getElementById('suiteName');
  const textArea = document.getElementById('suiteText');
  const runButton = document.getElementById('suiteRun');
  const stopButton = document.getElementById('suiteStop');
  const status = document.getElementById('suiteStatus');
  const problems = document.getElementById('suiteProblems');
  const table = document.getElementById('suiteRows');
  const rows = table.tBodies[0];
  const report = document.getElementById('suiteReport');
  // The panel's texts, its button's and the task's heading beside the editor.
  applyTexts(toggle.parentElement);

  // The suite as given: its name and bytes, kept while the text is not edited.
  let given = { name: PASTED, text: '', bytes: new Uint8Array() };
  let worker = null;
  // The suite, program and cases of the last run, which its rows open, and its count so far.
  let ran = null;
  let tally = null;

  const setOpen = (open) => {
    panel.hidden = !open;
    toggle.setAttribute('aria-expanded', String(open));
  };
  toggle.addEventListener('click', () => setOpen(panel.hidden));

  function currentSuite() {
    if (textArea.value.trim() === '') return null;
    const bytes = textArea.value === given.text ? given.bytes : suiteBytes(textArea.value);
    return { name: given.name, bytes };
  }

  function setSuite(name, bytes) {
    given = { name: cleanFileName(name), text: suiteText(bytes), bytes };
    textArea.value = given.text;
    nameOut.textContent = given.name;
  }

  picker.addEventListener('change', async () => {
    const file = picker.files[0];
    picker.value = '';
    if (file) setSuite(file.name, new Uint8Array(await file.arrayBuffer()));
  });
  // A file dropped on the panel is a suite, not a program for the machine.
  panel.addEventListener('dragover', (event) => event.preventDefault());
  panel.addEventListener('drop', async (event) => {
    event.preventDefault();
    event.stopPropagation();
    const file = event.dataTransfer.files[0];
    if (file) setSuite(file.name, new Uint8Array(await file.arrayBuffer()));
  });

  // Tab types the fields' separator; after Esc it leaves the field as usual.
  let leaving = false;
  textArea.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') {
      leaving = true;
      return;
    }
    if (event.key === 'Tab' && !event.shiftKey && !leaving && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      textArea.setRangeText('\t', textArea.selectionStart, textArea.selectionEnd, 'end');
      textArea.dispatchEvent(new Event('input'));
    }
    if (event.key !== 'Shift') leaving = false;
  });

  function showCase(index) {
    const bytes = module.programWithTape(ran.program.bytes, ran.cases[index].input);
    status.textContent = text('tests.shown', index + 1);
    return openCase(ran.program.name, bytes);
  }

  // Rows are made and filled a frame's slice at a time, and the table holds
  // a page of them, so a suite of a hundred thousand cases never holds the
  // page: Stop and the window answer between slices, and a frame lays out
  // no more than a page's rows.
  // The rows of the last run: its cases, the results come, the page shown,
  // its rows made and filled, and the report once the worker sent it.
  let shown = null;
  let runs = 0;
  const pager = document.createElement('p');
  pager.className = 'suite-pager';
  pager.hidden = true;
  const pageButton = (key, step) => {
    const made = Object.assign(document.createElement('button'), { type: 'button', textContent: text(key) });
    made.dataset.action = `tests-page-${step > 0 ? 'next' : 'previous'}`;
    made.addEventListener('click', () => showPage(shown.page + step));
    return made;
  };
  const pageText = document.createElement('span');
  const previousPage = pageButton('tests.previous', -1);
  const nextPage = pageButton('tests.next', 1);
  pager.append(previousPage, ' ', pageText, ' ', nextPage);
  table.after(pager);

  function makeRow(title, index) {
    const row = document.createElement('tr');
    const show = Object.assign(document.createElement('button'), { type: 'button', textContent: text('tests.show') });
    show.dataset.action = 'show-case';
    // Every row's button says the same; its name says which case it runs.
    show.setAttribute('aria-label', `${show.textContent}: ${title}`);
    show.addEventListener('click', () => showCase(index));
    const action = document.createElement('td');
    action.append(show);
    // The runner's words are English whatever the page's language.
    row.append(cell(title, 'case-title'), cell('…', 'case-word'), cell(''), cell('', 'case-details'), action);
    for (const worded of [...row.cells].slice(0, 4)) worded.lang = 'en';
    return row;
  }

  // The runner's lines for a case, but its `rerun:` command, which only a
  // terminal can use: in the page the row's own button runs the case.
  function fillRow(row, result) {
    const [, word, points, details] = row.cells;
    word.textContent = result.word;
    word.className = `case-word ${result.word === 'pass' ? 'pass' : 'fail'}`;
    points.textContent = `${result.points}/${result.weight}`;
    const lines = result.text.split('\n');
    const kept = lines.filter((line) => !/^\s*rerun: /.test(line));
    details.textContent = kept.join('\n');
    if (kept.length < lines.length) {
      details.append('\n', Object.assign(document.createElement('span'),
        { className: 'case-hint', lang: document.documentElement.lang, textContent: text('tests.rerunHere') }));
    }
  }

  const FRAME_SLICE_MS = 8;
  const PAGE_ROWS = 1000;
  const pageStart = () => shown.page * PAGE_ROWS;
  const pageSize = () => Math.min(PAGE_ROWS, shown.cases.length - pageStart());
  function pump(serial) {
    if (!shown || shown.serial !== serial) return;
    const until = performance.now() + FRAME_SLICE_MS;
    const start = pageStart();
    const made = [];
    while (shown.made + made.length < pageSize() && performance.now() < until) {
      for (let k = 0; k < 64 && shown.made + made.length < pageSize(); ++k) {
        const index = start + shown.made + made.length;
        made.push(makeRow(shown.cases[index].title, index));
      }
    }
    if (made.length) {
      rows.append(...made);
      shown.made += made.length;
    }
    const results = Math.min(shown.results.length - start, shown.made);
    while (shown.filled < results && performance.now() < until) {
      fillRow(rows.rows[shown.filled], shown.results[start + shown.filled]);
      shown.filled += 1;
    }
    if (tally.done < tally.count && worker) status.textContent = text('tests.running', tally.done + 1, tally.count);
    if (shown.made < pageSize() || shown.filled < Math.min(shown.results.length - start, pageSize())) {
      requestAnimationFrame(() => pump(serial));
      return;
    }
    shown.pumping = false;
    // The run ends once its last row on the page shows.
    if (shown.report !== null) {
      report.textContent = shown.report;
      status.textContent = text('tests.done', tally.passed, tally.count, tally.points, tally.max);
      shown.report = null;
      finish();
    }
  }
  function more() {
    if (shown.pumping) return;
    shown.pumping = true;
    requestAnimationFrame(() => pump(shown.serial));
  }

  function showPage(page) {
    shown = { ...shown, page, made: 0, filled: 0, serial: ++runs, pumping: false };
    rows.replaceChildren();
    const last = Math.ceil(shown.cases.length / PAGE_ROWS) - 1;
    pager.hidden = last <= 0;
    pageText.textContent = text('tests.page', pageStart() + 1, pageStart() + pageSize(), shown.cases.length);
    previousPage.disabled = page === 0;
    nextPage.disabled = page >= last;
    more();
  }

  function addRows(cases) {
    shown = { cases, results: [], report: null };
    table.hidden = cases.length === 0;
    showPage(0);
  }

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
    const suite = currentSuite();
    if (!suite) {
      status.textContent = text('tests.noSuite');
      return;
    }
    stop();
    ran = { suite, program: editor.current() };
    tally = { done: 0, count: 0, passed: 0, points: 0, max: 0 };
    problems.replaceChildren();
    rows.replaceChildren();
    shown = null;
    table.hidden = true;
    pager.hidden = true;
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
        addRows(data.read.cases);
        if (data.read.error) {
          status.textContent = text('tests.unread');
          finish();
        } else {
          status.textContent = text('tests.running', 1, tally.count);
        }
      } else if (data.rows) {
        for (const row of data.rows) {
          shown.results.push(row);
          tally.done += 1;
          tally.passed += row.word === 'pass' ? 1 : 0;
          tally.points += row.points;
          tally.max += row.weight;
        }
        more();
      } else if (data.report !== undefined) {
        shown.report = data.report;
        more();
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
    currentSuite,
    // The suite's text when it was typed or edited, else null.
    typedSuite: () => (textArea.value === given.text ? null : textArea.value),
    // Typed text brought back after a reload, into the open panel.
    restoreSuite(typed) {
      textArea.value = typed;
      setOpen(true);
    },
    // Puts a suite into the panel and opens it.
    showSuite(name, bytes) {
      setSuite(name, bytes);
      setOpen(true);
    },
  };
}

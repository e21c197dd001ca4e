// The tests panel's table: a row per case, made and filled a frame's slice
// at a time, and a page of rows at a time with buttons to the others, so a
// suite of a hundred thousand cases never holds the page: Stop and the
// window answer between slices, and a frame lays out no more than a page's rows.
import { text } from './strings.js';

const FRAME_SLICE_MS = 8;
const PAGE_ROWS = 1000;

function cell(content, className) {
  return Object.assign(document.createElement('td'), { textContent: content, className: className ?? '' });
}

// A case's row; its button calls `showCase(index)`.
function makeRow(title, index, showCase) {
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

// `showCase(index)` runs a case in the window; `progress()` says how far the
// run is after each slice; `ended(report)` comes once the last row on the
// page shows the worker's report.
export function startSuiteRows({ table, showCase, progress, ended }) {
  const rows = table.tBodies[0];
  // The rows of the last run: its cases, the results come, the page shown,
  // its rows made and filled, and the report once the worker sent it.
  let shown = null;
  let runs = 0;
  const pager = Object.assign(document.createElement('p'), { className: 'suite-pager', hidden: true });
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
        made.push(makeRow(shown.cases[index].title, index, showCase));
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
    progress();
    if (shown.made < pageSize() || shown.filled < Math.min(shown.results.length - start, pageSize())) {
      requestAnimationFrame(() => pump(serial));
      return;
    }
    shown.pumping = false;
    // The run ends once its last row on the page shows.
    if (shown.report !== null) {
      const { report } = shown;
      shown.report = null;
      ended(report);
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

  return {
    // No rows: a run starts.
    clear() {
      rows.replaceChildren();
      shown = null;
      table.hidden = true;
      pager.hidden = true;
    },
    // The suite's cases, read: a row each, on the first page.
    cases(cases) {
      shown = { cases, results: [], report: null };
      table.hidden = cases.length === 0;
      showPage(0);
    },
    results(results) {
      for (const result of results) shown.results.push(result);
      more();
    },
    report(report) {
      shown.report = report;
      more();
    },
  };
}

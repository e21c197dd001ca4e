// The run so far as configurations, a step a line, worded by the runner's
// own formatter (module.configurationLines): the current line follows the
// machine, a click or Enter on a line goes to its step on the time line, and
// only the rows in sight are asked for and built, so a run of millions of
// steps costs what a short one does. Copy as text, CSV and LaTeX are the
// runner's --configurations files.
import { text } from './strings.js';
import { loadStyleSheet } from './style-sheets.js';

// A row's height, as configurations.css sets it.
const ROW_PX = 20;
// Rows built beyond the sight at either end, for a smooth scroll.
const OVERSCAN = 8;
// Browsers cap an element's height: a longer list maps its scroll
// position onto the steps instead of a row to 20 pixels.
const MOST_PX = 1 << 20;

const said = (key, ...values) => text(`configurations.${key}`, ...values);

function download(contents, name, type) {
  const link = Object.assign(document.createElement('a'), { href: URL.createObjectURL(new Blob([contents], { type })), download: name });
  link.click();
  // The download reads the address after the click returns.
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

const element = (tag, properties, attributes = {}) => {
  const made = Object.assign(document.createElement(tag), properties);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
  return made;
};

// Copy as text, CSV and LaTeX: what the runner writes without --steps.
function wireCopies({ module, machine, buttons, note, count }) {
  const most = module.mostConfigurationsInAFile;
  const file = (ending) => {
    note.textContent = count() > most ? said('first', most) : '';
    return module.configurationsFile(machine, ending);
  };
  const [copyButton, csvButton, latexButton] = buttons;
  copyButton.addEventListener('click', async () => {
    const lines = Math.min(count(), most);
    const contents = file('.txt');
    try {
      await navigator.clipboard.writeText(contents);
      note.textContent = [said('copied', lines), note.textContent].filter(Boolean).join(' ');
    } catch {
      note.textContent = said('notCopied');
    }
  });
  csvButton.addEventListener('click', () => download(file('.csv'), 'configurations.csv', 'text/csv'));
  latexButton.addEventListener('click', () => download(file('.tex'), 'configurations.tex', 'application/x-tex'));
}

// `machine`: the module's Workbench; `bench`: the controls bar, whose seek
// moves the time line and whose changes the panel follows.
export async function startConfigurations({ module, machine, bench, view }) {
  await loadStyleSheet('configurations.css');
  const hint = element('p', { id: 'configurationsHint', className: 'configurations-hint', textContent: said('hint') });
  const countText = element('span', { className: 'configurations-count' });
  const buttons = ['copy', 'csv', 'latex'].map((action) => element('button', { type: 'button', textContent: said(action) },
    { 'data-action': `configurations-${action}` }));
  const note = element('p', { className: 'configurations-note' }, { role: 'status' });
  const bar = element('div', { className: 'configurations-bar' });
  bar.append(countText, ...buttons);
  const list = element('div', { className: 'configurations-list', tabIndex: 0 },
    { role: 'listbox', 'aria-label': said('list'), 'aria-describedby': 'configurationsHint' });
  const spacer = element('div', {}, { role: 'none' });
  const rows = element('div', { className: 'configurations-rows' }, { role: 'none' });
  list.append(spacer, rows);
  const empty = element('p', { className: 'configurations-empty', textContent: said('empty') });
  view.append(hint, bar, list, empty, note);

  let count = 0;
  let active = 0;
  let shown = false;
  let frame = 0;

  const scaled = () => count * ROW_PX > MOST_PX;
  const inSight = () => Math.max(1, Math.floor(list.clientHeight / ROW_PX));
  // How far the list scrolls, as the browser measures it (with or without
  // a scroll bar's height), taken without rows, which may reach past it.
  let reach = 1;
  const room = () => reach;
  const topStep = () => (scaled()
    ? 1 + Math.round((list.scrollTop / room()) * Math.max(0, count - inSight()))
    : 1 + Math.floor(list.scrollTop / ROW_PX));
  const scrollTopFor = (step) => (scaled() ? ((step - 1) / Math.max(1, count - inSight())) * room() : (step - 1) * ROW_PX);
  function bringIntoView(step) {
    const top = topStep();
    if (step < top) list.scrollTop = scrollTopFor(step);
    else if (step > top + inSight() - 1) list.scrollTop = scrollTopFor(step - inSight() + 1);
  }

  function row(line) {
    const made = element('div', { id: `configuration-${line.step}`, className: 'configuration-line', textContent: line.text }, {
      role: 'option', 'aria-posinset': line.step, 'aria-setsize': count, 'aria-selected': String(line.step === count),
    });
    made.classList.toggle('active', line.step === active);
    made.dataset.step = line.step;
    made.dataset.tick = line.tick;
    return made;
  }
  function render() {
    frame = 0;
    list.hidden = count === 0;
    empty.hidden = count > 0;
    if (count === 0) {
      rows.replaceChildren();
      list.removeAttribute('aria-activedescendant');
      return;
    }
    const top = Math.min(topStep(), count);
    const first = Math.max(1, top - OVERSCAN);
    const last = Math.min(count, top + inSight() + OVERSCAN);
    rows.style.top = `${scaled() ? list.scrollTop - (top - first) * ROW_PX : (first - 1) * ROW_PX}px`;
    rows.replaceChildren(...module.configurationLines(machine, first, last).map(row));
    if (active >= first && active <= last) list.setAttribute('aria-activedescendant', `configuration-${active}`);
    else list.removeAttribute('aria-activedescendant');
  }
  // The machine moved: the list is the run so far and its last line the current one.
  function follow() {
    count = module.configurationCount(machine);
    active = count;
    countText.textContent = said('count', count);
    rows.replaceChildren();
    spacer.style.height = `${Math.min(count * ROW_PX, MOST_PX)}px`;
    list.hidden = count === 0;
    list.scrollTop = 2 * MOST_PX;
    reach = Math.max(1, list.scrollTop);
    bringIntoView(count);
    render();
  }
  bench.onChange(() => { if (shown) follow(); });
  list.addEventListener('scroll', () => { if (frame === 0) frame = requestAnimationFrame(render); });

  function goTo(line) {
    active = line.step;
    bench.seek(line.tick);
    list.focus();
  }
  rows.addEventListener('click', (event) => {
    const line = event.target.closest('.configuration-line');
    if (line) goTo({ step: Number(line.dataset.step), tick: Number(line.dataset.tick) });
  });
  list.addEventListener('keydown', (event) => {
    if (count === 0) return;
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      const [line] = module.configurationLines(machine, active, active);
      if (line) goTo(line);
      return;
    }
    const moves = { ArrowUp: -1, ArrowDown: 1, PageUp: -inSight(), PageDown: inSight(), Home: -Infinity, End: Infinity };
    if (!(event.key in moves)) return;
    event.preventDefault();
    active = Math.max(1, Math.min(count, (active || count) + moves[event.key]));
    bringIntoView(active);
    render();
  });

  wireCopies({ module, machine, buttons, note, count: () => count });

  return {
    open() {
      shown = true;
      follow();
    },
    close() { shown = false; },
  };
}

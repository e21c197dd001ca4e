// The panel beside the editor that says how the machine works: the five
// lines of a program file, what each action does on this tape, the blank,
// the halt, loading and line ends, an example line by line, and the guides.
// Open at the first visit; folded once seen.
import { text } from './strings.js';

const SEEN = 'turing.help.seen';
const EXAMPLE = [
  ['binary-increment.mt: adds 1', 'help.ex1'],
  ['1011', 'help.ex2'],
  ['state 1 walks to the last digit', 'help.ex3'],
  ['3', 'help.ex4'],
  ['7', 'help.ex5'],
  ['1 0 L 1', 'help.ex6'],
  ['1 1 L 1', ''],
  ['1 ^ R 2', 'help.ex8'],
  ['2 1 0 3', 'help.ex9'],
  ['2 0 1 0', 'help.ex10'],
  ['2 ^ 1 0', 'help.ex11'],
  ['3 0 R 2', 'help.ex12'],
];
const GUIDES = [['docs/program-files.html', 'help.guideFiles'], ['docs/web.html', 'help.guidePage'],
  ['docs/window.html', 'help.guideWindow']];

function element(name, properties = {}, ...children) {
  const made = Object.assign(document.createElement(name), properties);
  made.append(...children);
  return made;
}

// A text with `code` between backticks.
function said(key) {
  return text(key).split('`').map((part, index) => (index % 2 ? element('code', { textContent: part }) : part));
}

const paragraph = (key) => element('p', {}, ...said(key));
const list = (keys) => element('ul', {}, ...keys.map((key) => element('li', {}, ...said(key))));

function exampleTable() {
  const head = element('tr', {}, element('th', { scope: 'col', textContent: text('help.exampleLine') }),
    element('th', { scope: 'col', textContent: text('help.exampleMeaning') }));
  const rows = EXAMPLE.map(([line, key]) => element('tr', {},
    element('td', {}, element('code', { textContent: line, lang: 'en' })),
    element('td', { textContent: key ? text(key) : '' })));
  return element('table', { className: 'help-example' }, element('thead', {}, head), element('tbody', {}, ...rows));
}

// Storage may be refused (a private window): then the panel opens each time.
function seenBefore() {
  try {
    const seen = localStorage.getItem(SEEN) !== null;
    localStorage.setItem(SEEN, '1');
    return seen;
  } catch {
    return false;
  }
}

export function startHelp(panel) {
  const lines = element('ol', {}, ...[1, 2, 3, 4, 5].map((n) => element('li', { textContent: text(`help.line${n}`) })));
  const guides = GUIDES.flatMap(([href, key], index) => [index ? ', ' : ' ', element('a', { href, textContent: text(key) })]);
  panel.append(
    element('h3', { textContent: text('help.file') }), paragraph('help.fileIntro'), lines, paragraph('help.rule'),
    element('h3', { textContent: text('help.actions') }),
    list(['help.left', 'help.right', 'help.halt', 'help.write', 'help.blank', 'help.states']),
    element('h3', { textContent: text('help.loading') }), list(['help.load', 'help.crlf']),
    element('h3', { textContent: text('help.example') }), exampleTable(), paragraph('help.exampleEnd'),
    element('p', {}, text('help.more'), ...guides, '.'),
  );
  panel.open = !seenBefore();
}

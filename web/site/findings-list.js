// The list of the check's findings under the editor and its spoken summary:
// one tab stop, the arrow keys from finding to finding, and a click or Enter
// on one puts the caret at its place in `source`.
import { text as pageText } from './strings.js';

export function startFindingsList({ findingsList, summary, source }) {
  let listed = '';

  findingsList.addEventListener('keydown', (event) => {
    const buttons = [...findingsList.querySelectorAll('button')];
    const at = buttons.indexOf(event.target);
    const moves = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: buttons.length - 1 };
    if (at < 0 || !(event.key in moves)) return;
    event.preventDefault();
    const next = buttons[Math.max(0, Math.min(buttons.length - 1, moves[event.key]))];
    event.target.tabIndex = -1;
    next.tabIndex = 0;
    next.focus();
  });

  findingsList.addEventListener('click', (event) => {
    const item = event.target.closest('li');
    const line = Number(item?.dataset.line ?? 0);
    if (line < 1) return;
    const lines = source.value.split('\n');
    let offset = 0;
    for (let i = 0; i < line - 1 && i < lines.length; ++i) offset += lines[i].length + 1;
    offset += Math.max(0, Number(item.dataset.column) - 1);
    source.focus();
    source.setSelectionRange(offset, offset);
  });

  return {
    // A check is on its way.
    busy: () => findingsList.setAttribute('aria-busy', 'true'),
    show(findings) {
      // Said politely by a screen reader, and only when it changes.
      const errors = findings.filter((finding) => finding.error).length;
      const said = findings.length === 0 ? pageText('findings.none')
        : pageText('findings.summary', errors, findings.length - errors, findings[0].line, findings[0].text);
      if (summary.textContent !== said) summary.textContent = said;
      const lines = findings.map((finding) => ({ finding, text: finding.shown }));
      // The list is made again only when its lines change.
      const list = lines.map((line) => line.text).join('\n');
      if (list !== listed) {
        listed = list;
        findingsList.replaceChildren(...lines.map(({ finding, text }, index) => {
          const item = document.createElement('li');
          item.className = finding.error ? 'error' : 'warning';
          // The check's words are English whatever the page's language.
          item.lang = 'en';
          item.append(Object.assign(document.createElement('button'), {
            type: 'button', className: 'finding', textContent: text, tabIndex: index === 0 ? 0 : -1,
          }));
          item.dataset.line = String(finding.line);
          item.dataset.column = String(finding.column);
          return item;
        }));
      }
      findingsList.setAttribute('aria-busy', 'false');
    },
    // The check could not run: its words in place of the findings.
    failed(words) {
      listed = words;
      const item = Object.assign(document.createElement('li'), { className: 'error', textContent: words });
      findingsList.replaceChildren(item);
      summary.textContent = words;
      findingsList.setAttribute('aria-busy', 'false');
    },
  };
}

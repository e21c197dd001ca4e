// The editor beside the window: the program's text (code page 1251 shown as
// text), the check's findings on their lines as the student types, loading
// into the machine, saving, and a link that carries the program.
import { decode, encode, unheldCharacters } from './codepage.js';
import { cleanFileName } from './names.js';
import { text as pageText } from './strings.js';

// Every line ends in CR LF, whatever was typed.
function fileBytes(text) {
  return encode(text.replace(/\r\n|\r|\n/g, '\r\n'));
}

// `fragment(name, bytes)` gives the share link's fragment for the program.
export function startEditor(module, { load, fragment }) {
  const source = document.getElementById('source');
  const gutter = document.getElementById('gutter');
  const findingsList = document.getElementById('findings');
  const nameOut = document.getElementById('editorName');
  const shareOut = document.getElementById('shareOut');
  const summary = document.getElementById('findingsSummary');
  let name = 'program.mt';
  let original = { text: '', bytes: new Uint8Array() };
  let pending = false;

  const currentBytes = () => (source.value === original.text ? original.bytes : fileBytes(source.value));

  function showFindings(findings) {
    const lineCount = source.value.split('\n').length;
    const byLine = new Map();
    for (const finding of findings) {
      if (finding.line > 0 && !(byLine.get(finding.line) === 'error')) byLine.set(finding.line, finding.error ? 'error' : 'warning');
    }
    // Line numbers are made again only when the count of lines changes.
    while (gutter.children.length < lineCount) {
      gutter.append(Object.assign(document.createElement('div'), { textContent: String(gutter.children.length + 1) }));
    }
    while (gutter.children.length > lineCount) gutter.lastChild.remove();
    for (const number of gutter.querySelectorAll('.error, .warning')) {
      number.className = '';
      number.title = '';
    }
    for (const [line, level] of byLine) {
      const number = gutter.children[line - 1];
      if (!number) continue;
      number.className = level;
      number.title = findings.filter((finding) => finding.line === line).map((finding) => finding.text).join('\n');
    }
    // Said politely by a screen reader, and only when it changes.
    const errors = findings.filter((finding) => finding.error).length;
    const said = findings.length === 0 ? pageText('findings.none')
      : pageText('findings.summary', errors, findings.length - errors, findings[0].line, findings[0].text);
    if (summary.textContent !== said) summary.textContent = said;
    findingsList.replaceChildren(...findings.map((finding) => {
      const item = document.createElement('li');
      item.className = finding.error ? 'error' : 'warning';
      const place = finding.line > 0 ? `${finding.line}:${finding.column}: ` : '';
      item.textContent = `${place}${finding.error ? 'error' : 'warning'}: ${finding.text}`;
      item.dataset.line = String(finding.line);
      item.dataset.column = String(finding.column);
      return item;
    }));
  }

  // The check's findings and, as warnings, each character the file cannot
  // hold, in the order of their places.
  function check() {
    pending = false;
    const unheld = unheldCharacters(source.value).map(({ line, column, character }) => ({
      line, column, error: false, text: `'${character}' has no code page 1251 letter; the machine would read '?'`,
    }));
    const findings = module.checkText(currentBytes());
    if (unheld.length > 0) {
      findings.push(...unheld);
      findings.sort((a, b) => a.line - b.line || a.column - b.column);
    }
    showFindings(findings);
  }

  source.addEventListener('input', () => {
    shareOut.value = '';
    if (!pending) {
      pending = true;
      setTimeout(check);
    }
  });

  // A click on a finding puts the caret at its place.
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

  document.getElementById('editorLoad').addEventListener('click', () => load(name, currentBytes()));

  document.getElementById('editorSave').addEventListener('click', () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([currentBytes()], { type: 'application/octet-stream' }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });

  // The program travels in the fragment, which the browser never sends.
  document.getElementById('editorShare').addEventListener('click', async () => {
    const url = new URL(window.location.href);
    url.hash = await fragment(name, currentBytes());
    history.replaceState(null, '', url);
    shareOut.value = url.href;
    await navigator.clipboard?.writeText(url.href).catch(() => {});
  });

  return {
    current: () => ({ name, bytes: currentBytes() }),
    show(fileName, bytes) {
      name = cleanFileName(fileName);
      nameOut.textContent = name;
      original = { text: decode(bytes).replace(/\r\n|\r/g, '\n'), bytes };
      source.value = original.text;
      check();
    },
  };
}

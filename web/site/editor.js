// The editor beside the window: the program's text (code page 1251 shown as
// text), the check's findings on their lines as the student types, loading
// into the machine, saving under a name the student can change, a link
// that carries the program, breakpoints on the rules' lines, and line ends
// made CR LF with one click.
import { decode, encode } from './codepage.js';
import { editedText } from './edited-text.js';
import { startSaveShare } from './editor-save.js';
import { checkedText } from './findings.js';
import { startFindingsList } from './findings-list.js';
import { ruleOnLine, startGutter } from './gutter.js';
import { LineEnds } from './line-ends.js';
import { cleanFileName, programFileName } from './names.js';
import { text as pageText } from './strings.js';

const UNNAMED = 'program.mt';

// A name the student typed, as it is saved.
const fileNameOf = (typed) => (typed.trim() === '' ? '' : programFileName(typed));

// `fragment(name, bytes)` gives the share link's fragment for the program.
export function startEditor(module, { load, fragment }) {
  const source = document.getElementById('source');
  const findingsList = document.getElementById('findings');
  const nameField = document.getElementById('editorName');
  const shareOut = document.getElementById('shareOut');
  const summary = document.getElementById('findingsSummary');
  // What a breakpoint set from the editor did, said politely.
  const breakSaid = Object.assign(document.createElement('p'), { className: 'visually-hidden' });
  breakSaid.setAttribute('aria-live', 'polite');
  summary.after(breakSaid);
  source.setAttribute('aria-keyshortcuts', 'F9');
  const findingsShown = startFindingsList({ findingsList, summary, source });
  const gutter = startGutter(document.getElementById('gutter'), source, (line) => toggleLine(line));
  // The check of typed text runs in a worker: one check at a time, and
  // while one runs only the newest text waits for the next.
  const worker = new Worker(new URL('check-worker.js', import.meta.url), { type: 'module' });
  // Set when the worker could not start: typed text then goes unchecked, and the list says so.
  let checkFailed = '';
  let original = { text: '', bytes: new Uint8Array() };
  let lineEnds = new LineEnds();
  let synced = '';
  let serial = 0;
  let checking = false;
  // The newest text to check while one is checked: {text, fileText, serial}.
  let newest = null;
  // The text a key will make, already sent to the check, and its line ends;
  // and the findings for it if they come before the text area has it.
  let foreseen = null;
  let held = null;
  let marks = new Map();
  // Rule k's line at [k - 1], as the loader reads the text last checked.
  let ruleLines = new Uint32Array();
  // The text last shown or loaded: the machine holds it.
  let loaded = '';
  // The file's text (with its line ends) last shown, saved or shared: the
  // editor holds unsaved work when its text differs from it.
  let kept = '';
  const changeListeners = [];
  const changed = () => { for (const listener of changeListeners) listener(); };
  let bench = null;
  // The line ends before "Use CR LF", and the text they were for: Ctrl+Z on
  // that text takes the change back, as the text area cannot.
  let mended = null;
  // A paste's clipboard ends and the line it began on, for its input.
  let paste = null;
  // Every note that says the line ends are LF or mixed, each with its button.
  const notes = [...document.querySelectorAll('.line-ends-note')];

  // The line ends follow the text, whatever changed it. A big text area's
  // value is made anew at each reading, so it is read once.
  function sync(text = source.value) {
    if (text !== synced) {
      lineEnds.edit(text);
      synced = text;
    }
    return text;
  }

  const currentBytes = () => (sync() === original.text ? original.bytes : encode(lineEnds.fileText));
  const currentName = () => fileNameOf(nameField.value) || UNNAMED;

  function showFindings(findings) {
    marks = new Map();
    for (const finding of findings) {
      if (finding.line < 1) continue;
      const mark = marks.get(finding.line);
      const level = finding.error || mark?.level === 'error' ? 'error' : 'warning';
      marks.set(finding.line, { level, text: mark ? `${mark.text}\n${finding.text}` : finding.text });
    }
    gutter.show(lineEnds.lines.length, marks);
    findingsShown.show(findings);
  }

  function showLineEnds() {
    const feeds = lineEnds.lineFeeds;
    const lone = lineEnds.ends.filter((end) => end === '\n').length;
    for (const note of notes) {
      note.hidden = !feeds;
      if (feeds) note.querySelector('span').textContent = pageText(`lineEnds.${feeds}`, lone, lineEnds.ends.length);
    }
  }

  function recheck() {
    ++serial;
    findingsShown.busy();
    check(synced, lineEnds.fileText);
    showLineEnds();
  }

  // Every line end CR LF; what is saved, shared and graded follows.
  function useCrLf() {
    sync();
    mended = { lineEnds, original, text: synced };
    lineEnds = lineEnds.copy();
    lineEnds.toCrLf();
    original = { text: null, bytes: new Uint8Array() };
    recheck();
    source.focus();
    changed();
  }
  for (const note of notes) note.querySelector('button').addEventListener('click', useCrLf);

  const showCheckFailed = () => findingsShown.failed(checkFailed);

  // A check that waited keeps the serial of its text, so a program shown
  // meanwhile never takes its answer.
  function check(text, fileText, at = serial) {
    if (checkFailed) {
      showCheckFailed();
      return;
    }
    if (checking) {
      newest = { text, fileText, serial: at };
      return;
    }
    checking = true;
    worker.postMessage({ serial: at, text, fileText });
  }

  // The line of the rule the machine applied last, while the text is the
  // one it holds.
  let appliedRule = 0;
  function showApplied() {
    gutter.applied(appliedRule > 0 && synced === loaded ? ruleLines[appliedRule - 1] ?? 0 : 0);
  }

  function showChecked(checked) {
    ruleLines = checked.ruleLines;
    gutter.rules(ruleLines);
    showFindings(checked.findings);
    showApplied();
  }

  // A worker whose script or module did not load says so, in place of the findings.
  function workerFailed(why) {
    checkFailed = pageText('findings.noCheck', why);
    checking = false;
    newest = null;
    showCheckFailed();
  }
  worker.addEventListener('error', (event) => workerFailed(event.message ?? ''));

  worker.addEventListener('message', ({ data }) => {
    if (data.failed !== undefined) {
      workerFailed(data.failed);
      return;
    }
    checking = false;
    if (newest) {
      const { text, fileText, serial: at } = newest;
      newest = null;
      check(text, fileText, at);
    } else if (data.serial === serial) {
      if (foreseen) held = data;
      else showChecked(data);
    }
  });

  // A breakpoint on the rule a line holds in the editor's text: rule N of
  // the text is rule N of the machine, which holds the text last loaded.
  function toggleLine(line) {
    const rule = ruleOnLine(ruleLines, line);
    if (!rule || !bench) {
      breakSaid.textContent = pageText('gutter.none', line);
      return;
    }
    bench.toggleBreakpoint({ rule });
    const on = bench.breakpoints().rules.includes(rule);
    breakSaid.textContent = pageText(on ? 'gutter.on' : 'gutter.off', rule, line)
      + (sync() === loaded ? '' : pageText('gutter.unloaded'));
  }

  // Ctrl+Z right after "Use CR LF" gives the old line ends back.
  source.addEventListener('keydown', (event) => {
    const undo = (event.ctrlKey || event.metaKey) && !event.shiftKey && !event.altKey && event.key.toLowerCase() === 'z';
    if (!undo || !mended || source.value !== mended.text) return;
    event.preventDefault();
    ({ lineEnds, original } = mended);
    mended = null;
    synced = source.value;
    recheck();
  });

  // A paste keeps the clipboard's line ends, which the text area drops: the
  // page then grades and saves the bytes the student's own file holds.
  source.addEventListener('paste', (event) => {
    const ends = event.clipboardData?.getData('text/plain').match(/\r\n|\r|\n/g);
    const line = source.value.slice(0, source.selectionStart).split('\n').length - 1;
    paste = ends ? { line, ends } : null;
  });

  // F9 sets or clears a breakpoint on the caret's line.
  source.addEventListener('keydown', (event) => {
    if (event.key !== 'F9' || event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
    event.preventDefault();
    const before = source.value.slice(0, source.selectionStart);
    let line = 1;
    for (let at = before.indexOf('\n'); at >= 0; at = before.indexOf('\n', at + 1)) ++line;
    toggleLine(line);
  });

  // A big program's text area takes many milliseconds to take a key in, so
  // the check of a key's text starts before, and the input confirms it.
  source.addEventListener('beforeinput', (event) => {
    const text = editedText(source, event);
    foreseen = null;
    held = null;
    if (text === null) return;
    const ends = lineEnds.copy();
    ends.edit(text);
    foreseen = { text, lineEnds: ends };
    ++serial;
    check(text, ends.fileText);
  });

  source.addEventListener('input', (event) => {
    // Written only when it holds a link: any write lays the editor out again.
    if (shareOut.value) shareOut.value = '';
    const text = source.value;
    const confirmed = foreseen?.text === text;
    if (confirmed) {
      lineEnds = foreseen.lineEnds;
      synced = text;
    }
    const answer = held;
    foreseen = null;
    held = null;
    // A program emptied to start again has no name until it is given one.
    if (sync(text) === '') nameField.value = '';
    const pasted = event.inputType === 'insertFromPaste' && paste;
    paste = null;
    if (pasted) lineEnds.pasted(pasted.line, pasted.ends);
    findingsShown.busy();
    showLineEnds();
    showApplied();
    if (!confirmed) {
      ++serial;
      check(synced, lineEnds.fileText);
    }
    if (answer) showChecked(answer);
    else gutter.show(lineEnds.lines.length, marks, true);
    changed();
  });

  // The field shows the name as it will be saved.
  nameField.addEventListener('change', () => {
    nameField.value = fileNameOf(nameField.value);
    changed();
  });

  function keep() {
    sync();
    kept = lineEnds.fileText;
    changed();
  }

  document.getElementById('editorLoad').addEventListener('click', () => {
    loaded = sync();
    showApplied();
    load(currentName(), currentBytes());
  });

  const current = () => ({ name: currentName(), bytes: currentBytes() });
  startSaveShare({ nameField, shareOut, name: () => fileNameOf(nameField.value), current, keep, fragment });

  return {
    current,
    // What the student typed: the name field and the text with its line ends.
    typed: () => ({ name: nameField.value, fileText: (sync(), lineEnds.fileText) }),
    // Whether the text differs from the program last shown, saved or shared.
    unsaved: () => (sync(), lineEnds.fileText !== kept),
    onChange: (listener) => changeListeners.push(listener),
    // Work brought back after a reload: its text and line ends as an edit of
    // the program shown, so it stays unsaved.
    restore({ name, fileText }) {
      nameField.value = name;
      lineEnds = new LineEnds(fileText);
      source.value = lineEnds.text;
      synced = source.value;
      foreseen = null;
      held = null;
      mended = null;
      recheck();
      showApplied();
      changed();
    },
    // The workbench whose rule breakpoints the line numbers set and show.
    useBreakpoints(workbench) {
      bench = workbench;
      bench.onBreakpoints(({ rules }) => gutter.breakpoints(rules));
      bench.onChange((change) => {
        appliedRule = change.appliedRule;
        showApplied();
      });
      gutter.breakpoints(bench.breakpoints().rules);
    },
    // A program shown is checked at once, here, so its findings come with it.
    show(fileName, bytes) {
      nameField.value = cleanFileName(fileName);
      const fileText = decode(bytes);
      lineEnds = new LineEnds(fileText);
      original = { text: lineEnds.text, bytes };
      source.value = original.text;
      synced = original.text;
      loaded = original.text;
      foreseen = null;
      held = null;
      ++serial;
      const checked = checkedText(module, original.text, bytes);
      ruleLines = checked.ruleLines;
      gutter.rules(ruleLines);
      showFindings(checked.findings);
      mended = null;
      showLineEnds();
      showApplied();
      kept = fileText;
      changed();
    },
  };
}

// The editor beside the window: the program's text (code page 1251 shown as
// text), the check's findings on their lines as the student types, loading
// into the machine, saving under a name the student can change, a link
// that carries the program, breakpoints on the rules' lines, and line ends
// made CR LF with one click. The pieces: the text and its line ends
// (editor-text.js), the check (check-queue.js), the gutter's and the list's
// marks (editor-marks.js), Save and Share (editor-save.js).
import { decode } from './codepage.js';
import { editedText } from './edited-text.js';
import { startSaveShare } from './editor-save.js';
import { startEditorMarks } from './editor-marks.js';
import { startEditorText } from './editor-text.js';
import { startCheckQueue } from './check-queue.js';
import { checkedText } from './findings.js';
import { cleanFileName, programFileName } from './names.js';

const UNNAMED = 'program.mt';

// A name the student typed, as it is saved.
const fileNameOf = (typed) => (typed.trim() === '' ? '' : programFileName(typed));

// `fragment(name, bytes)` gives the share link's fragment for the program.
export function startEditor(module, { load, fragment }) {
  const source = document.getElementById('source');
  const nameField = document.getElementById('editorName');
  const shareOut = document.getElementById('shareOut');
  source.setAttribute('aria-keyshortcuts', 'F9');
  const changeListeners = [];
  const changed = () => { for (const listener of changeListeners) listener(); };
  // The text last shown or loaded: the machine holds it.
  let loaded = '';
  // The file's text (with its line ends) last shown, saved or shared: the
  // editor holds unsaved work when its text differs from it.
  let kept = '';
  // The check's answer for a foreseen text that came before the text area has it.
  let held = null;

  const text = startEditorText({ source, recheck: () => recheck(), changed });
  const marks = startEditorMarks({
    source,
    findingsList: document.getElementById('findings'),
    summary: document.getElementById('findingsSummary'),
    lineCount: text.lineCount,
    isLoaded: () => text.synced() === loaded,
  });
  const queue = startCheckQueue({
    answered: (data) => {
      if (text.foreseeing()) held = data;
      else marks.checked(data);
    },
    failed: marks.failed,
  });

  function recheck() {
    marks.busy();
    const fileText = text.fileText();
    queue.check(text.synced(), fileText);
    text.showLineEnds();
  }

  // F9 sets or clears a breakpoint on the caret's line.
  source.addEventListener('keydown', (event) => {
    if (event.key !== 'F9' || event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
    event.preventDefault();
    const before = source.value.slice(0, source.selectionStart);
    let line = 1;
    for (let at = before.indexOf('\n'); at >= 0; at = before.indexOf('\n', at + 1)) ++line;
    marks.toggleLine(line);
  });

  // A big program's text area takes many milliseconds to take a key in, so
  // the check of a key's text starts before, and the input confirms it.
  source.addEventListener('beforeinput', (event) => {
    const edited = editedText(source, event);
    held = null;
    const fileText = text.foresee(edited);
    if (fileText !== null) queue.check(edited, fileText);
  });

  source.addEventListener('input', (event) => {
    // Written only when it holds a link: any write lays the editor out again.
    if (shareOut.value) shareOut.value = '';
    const answer = held;
    held = null;
    const { text: typed, confirmed } = text.input(event);
    // A program emptied to start again has no name until it is given one.
    if (typed === '') nameField.value = '';
    marks.busy();
    text.showLineEnds();
    marks.showApplied();
    if (!confirmed) queue.check(text.synced(), text.fileText());
    if (answer) marks.checked(answer);
    else marks.later();
    changed();
  });

  // The field shows the name as it will be saved.
  nameField.addEventListener('change', () => {
    nameField.value = fileNameOf(nameField.value);
    changed();
  });

  const currentName = () => fileNameOf(nameField.value) || UNNAMED;
  document.getElementById('editorLoad').addEventListener('click', () => {
    loaded = text.sync();
    marks.showApplied();
    load(currentName(), text.bytes());
  });

  const current = () => ({ name: currentName(), bytes: text.bytes() });
  const keep = () => {
    kept = text.fileText();
    changed();
  };
  startSaveShare({ nameField, shareOut, name: () => fileNameOf(nameField.value), current, keep, fragment });

  return {
    current,
    // What the student typed: the name field and the text with its line ends.
    typed: () => ({ name: nameField.value, fileText: text.fileText() }),
    // Whether the text differs from the program last shown, saved or shared.
    unsaved: () => text.fileText() !== kept,
    onChange: (listener) => changeListeners.push(listener),
    replaceLines: text.replaceLines,
    useBreakpoints: marks.useBreakpoints,
    // Work brought back after a reload: its text and line ends as an edit of
    // the program shown, so it stays unsaved.
    restore({ name, fileText }) {
      nameField.value = name;
      text.restore(fileText);
      held = null;
      recheck();
      marks.showApplied();
      changed();
    },
    // A program shown is checked at once, here, so its findings come with it.
    show(fileName, bytes) {
      nameField.value = cleanFileName(fileName);
      const fileText = decode(bytes);
      loaded = text.show(fileText, bytes);
      held = null;
      queue.forget();
      marks.checked(checkedText(module, loaded, bytes));
      text.showLineEnds();
      kept = fileText;
      changed();
    },
  };
}

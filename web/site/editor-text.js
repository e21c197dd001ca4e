// The editor's text with its file's line ends, kept through every edit:
// typed, pasted (the clipboard's ends kept), made CR LF with one click and
// taken back with Ctrl+Z, or replaced a range of lines at a time by code,
// as typing would, in the text area's own undo history.
import { encode } from './codepage.js';
import { LineEnds } from './line-ends.js';
import { text as pageText } from './strings.js';

// Lines `first` to `last` (from 1) of `text`, the text area's, replaced by
// `lines`, none to remove them: an edit as typed, which Ctrl+Z takes back,
// and the lines it leaves alone keep their ends.
function replaceLines(source, text, first, last, lines) {
  const starts = [0];
  for (let at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) starts.push(at + 1);
  if (first < 1 || last < first || last > starts.length) throw new RangeError(`no lines ${first} to ${last}`);
  let start = starts[first - 1];
  let end = last < starts.length ? starts[last] - 1 : text.length;
  if (lines.length === 0) {
    if (last < starts.length) end += 1;
    else if (first > 1) start -= 1;
  }
  const inserted = lines.join('\n');
  source.focus();
  source.setSelectionRange(start, end);
  const done = document.execCommand(inserted === '' ? 'delete' : 'insertText', false, inserted);
  if (!done) {
    source.setRangeText(inserted, start, end, 'end');
    source.dispatchEvent(new InputEvent('input', { inputType: 'insertReplacementText' }));
  }
}

// `source`: the text area; `recheck()`: check the text anew after its line
// ends changed; `changed()`: tell the editor's listeners.
export function startEditorText({ source, recheck, changed }) {
  let original = { text: '', bytes: new Uint8Array() };
  let lineEnds = new LineEnds();
  let synced = '';
  // The line ends before "Use CR LF", and the text they were for: Ctrl+Z on
  // that text takes the change back, as the text area cannot.
  let mended = null;
  // A paste's clipboard ends and the line it began on, for its input.
  let paste = null;
  // The text a key will make, already sent to the check, and its line ends.
  let foreseen = null;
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

  function showLineEnds() {
    const feeds = lineEnds.lineFeeds;
    const lone = lineEnds.ends.filter((end) => end === '\n').length;
    for (const note of notes) {
      note.hidden = !feeds;
      if (feeds) note.querySelector('span').textContent = pageText(`lineEnds.${feeds}`, lone, lineEnds.ends.length);
    }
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

  // A text put in whole: its own line ends, nothing foreseen or to undo.
  function setFileText(fileText) {
    lineEnds = new LineEnds(fileText);
    synced = lineEnds.text;
    source.value = synced;
    foreseen = null;
    mended = null;
  }

  return {
    sync,
    showLineEnds,
    synced: () => synced,
    lineCount: () => lineEnds.lines.length,
    fileText: () => (sync(), lineEnds.fileText),
    // The bytes to save or load: the file's own while the text is as it came.
    bytes: () => (sync() === original.text ? original.bytes : encode(lineEnds.fileText)),
    // The file's text of `text`, a key's edit not yet taken in; null forgets it.
    foresee(text) {
      foreseen = null;
      if (text === null) return null;
      const ends = lineEnds.copy();
      ends.edit(text);
      foreseen = { text, lineEnds: ends };
      return ends.fileText;
    },
    foreseeing: () => foreseen !== null,
    // Takes an input in; `confirmed` when it made the text foreseen.
    input(event) {
      const text = source.value;
      const confirmed = foreseen?.text === text;
      if (confirmed) {
        lineEnds = foreseen.lineEnds;
        synced = text;
      }
      foreseen = null;
      sync(text);
      const pasted = event.inputType === 'insertFromPaste' && paste;
      paste = null;
      if (pasted) lineEnds.pasted(pasted.line, pasted.ends);
      return { text, confirmed };
    },
    // Work brought back: an edit of the program shown.
    restore: setFileText,
    // A program shown: its bytes are what the editor holds until it is edited.
    show(fileText, bytes) {
      setFileText(fileText);
      original = { text: synced, bytes };
      return synced;
    },
    replaceLines: (first, last, lines) => replaceLines(source, sync(), first, last, lines),
  };
}

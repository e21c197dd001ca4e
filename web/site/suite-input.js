// The tests panel's suite as the teacher gives it: a file picked or dropped
// on the panel, or text typed or pasted, where Tab types the fields'
// separator. A file's bytes are kept while its text is not edited.
import { decode, encode } from './codepage.js';
import { cleanFileName } from './names.js';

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

export function startSuiteInput({ panel, picker, nameOut, textArea }) {
  // The suite as given: its name and bytes, kept while the text is not edited.
  let given = { name: PASTED, text: '', bytes: new Uint8Array() };

  function current() {
    if (textArea.value.trim() === '') return null;
    const bytes = textArea.value === given.text ? given.bytes : suiteBytes(textArea.value);
    return { name: given.name, bytes };
  }

  function set(name, bytes) {
    given = { name: cleanFileName(name), text: suiteText(bytes), bytes };
    textArea.value = given.text;
    nameOut.textContent = given.name;
  }

  picker.addEventListener('change', async () => {
    const file = picker.files[0];
    picker.value = '';
    if (file) set(file.name, new Uint8Array(await file.arrayBuffer()));
  });
  // A file dropped on the panel is a suite, not a program for the machine.
  panel.addEventListener('dragover', (event) => event.preventDefault());
  panel.addEventListener('drop', async (event) => {
    event.preventDefault();
    event.stopPropagation();
    const file = event.dataTransfer.files[0];
    if (file) set(file.name, new Uint8Array(await file.arrayBuffer()));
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

  return {
    // The suite's name and bytes; null when there is none.
    current,
    // Puts a suite into the panel.
    set,
    // The suite's text when it was typed or edited, else null.
    typed: () => (textArea.value === given.text ? null : textArea.value),
  };
}

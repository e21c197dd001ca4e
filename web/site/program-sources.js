// Where a student's programs come from besides the editor: the load
// button's file picker, a file dropped on the page and the bundled examples.
// Each goes into the editor and the machine: the picker's as the window
// loads, the others from their start.
import { text as pageText } from './strings.js';

// `loads`: the program loads (program-loads.js); `examples`: the bundled
// examples' names; `isStopped()`: whether the window's Exit stopped the machine.
export function startProgramSources({ editor, loads, examples, isStopped }) {
  async function showFile(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    editor.show(file.name, bytes);
    return bytes;
  }

  const picker = document.getElementById('picker');
  picker.addEventListener('change', async () => {
    const file = picker.files[0];
    picker.value = '';
    if (file) await loads.loadFile(file.name, await showFile(file));
  });
  // Confirmed or cancelled, the load button loads the dialog's file name.
  picker.addEventListener('cancel', () => loads.loadDialogFile());

  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', async (event) => {
    event.preventDefault();
    const file = event.dataTransfer.files[0];
    if (file && !isStopped()) await loads.startProgram(file.name, await showFile(file));
  });

  const list = document.getElementById('examples');
  const examplesStatus = document.getElementById('examplesStatus');
  for (const name of examples) {
    const link = Object.assign(document.createElement('button'), { type: 'button', textContent: name, className: 'example' });
    link.addEventListener('click', async () => {
      if (isStopped()) return;
      let bytes;
      try {
        const response = await fetch(`examples/${name}`);
        if (!response.ok) throw new Error(`${response.status} ${response.statusText}`.trim());
        bytes = new Uint8Array(await response.arrayBuffer());
      } catch (failure) {
        examplesStatus.textContent = pageText('examples.failed', name, failure.message);
        return;
      }
      examplesStatus.textContent = '';
      editor.show(name, bytes);
      await loads.startProgram(name, bytes);
    });
    const item = document.createElement('li');
    item.append(link);
    list.append(item);
  }

  return { openPicker: () => picker.click() };
}

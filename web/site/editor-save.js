// The editor's Save, which downloads the program under its name, and Share,
// which puts it in a link's fragment, the part the browser never sends.
// `name()`: the typed name as saved, '' when none; `current()`: the name and
// bytes to save or share; `keep()`: the text is no longer unsaved work.
export function startSaveShare({ nameField, shareOut, name, current, keep, fragment }) {
  // Without a name, Save asks for one instead of saving.
  document.getElementById('editorSave').addEventListener('click', () => {
    const saved = name();
    if (!saved) {
      nameField.focus();
      nameField.reportValidity();
      return;
    }
    nameField.value = saved;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([current().bytes], { type: 'application/octet-stream' }));
    link.download = saved;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    keep();
  });

  document.getElementById('editorShare').addEventListener('click', async () => {
    const url = new URL(window.location.href);
    const program = current();
    url.hash = await fragment(program.name, program.bytes);
    history.replaceState(null, '', url);
    keep();
    shareOut.value = url.href;
    await navigator.clipboard?.writeText(url.href).catch(() => {});
  });
}

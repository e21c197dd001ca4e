// The window's error box: one box at a time, as the window's handler edge
// does, so an error raised while a box is up is not shown again on top of it.
import { decode } from './codepage.js';

const APPLICATION_TITLE = 'Turing';

// `box`: the dialog; `show()` shows what a handler changed in the window.
export function startErrorBox(box, show) {
  const boxClosed = [];
  box.addEventListener('close', () => { while (boxClosed.length) boxClosed.shift()(); });

  // Resolves when the box is closed, or at once when one is already up.
  function showError(text) {
    if (box.open) return Promise.resolve();
    document.getElementById('boxTitle').textContent = APPLICATION_TITLE;
    document.getElementById('boxText').textContent = text;
    box.showModal();
    return new Promise((resolve) => {
      boxClosed.push(resolve);
    });
  }

  return {
    showError,
    // Runs a handler of the machine, then shows what it changed and its error.
    atEdge(handler) {
      const error = decode(handler());
      show();
      return error ? showError(error) : Promise.resolve();
    },
  };
}

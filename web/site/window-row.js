// The window's buttons again in the workbench's bar, big enough for a
// finger where the window is zoomed down to a phone's width (the row shows
// only on narrow screens). Each one clicks the window's own button, so its
// press takes the very road a click in the window takes.
import { text } from './strings.js';

const PRESSED = ['Button2', 'Button6', 'Button7', 'Button9', 'Button8', 'Button3', 'Button4'];

export function addWindowRow(bar, controls) {
  const row = document.createElement('div');
  row.className = 'bench-row bench-window';
  row.setAttribute('role', 'group');
  row.setAttribute('aria-label', text('bench.windowButtons'));
  for (const name of PRESSED) {
    const pressed = controls[name];
    const button = Object.assign(document.createElement('button'), { type: 'button', textContent: pressed.textContent });
    button.lang = pressed.closest('[lang]').lang;
    button.dataset.presses = name;
    button.addEventListener('click', () => pressed.click());
    row.append(button);
  }
  bar.prepend(row);
}

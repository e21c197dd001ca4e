// Keys for the workbench's actions from anywhere on the page, none of them
// the window's own (Tab, the arrows, Enter, Space): each clicks its control,
// and a line under the bar names the keys of the controls the page has.
import { text } from './strings.js';

const KEYS = [
  { key: 'F2', shift: false, action: 'start-over', said: 'F2' },
  { key: 'F8', shift: false, action: 'step', said: 'F8' },
  { key: 'F8', shift: true, action: 'back', said: 'Shift+F8' },
  { key: 'F4', shift: false, action: 'to-end', said: 'F4' },
];

const controlOf = (action) => document.querySelector(`[data-action="${action}"]`);

export function startShortcuts(bar) {
  document.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const bound = KEYS.find(({ key, shift }) => key === event.key && shift === event.shiftKey);
    const control = bound && controlOf(bound.action);
    // An open box takes every key, as the window's does; after Exit the bar is out of use.
    if (!control || control.disabled || control.closest('[inert]') || document.querySelector('dialog[open]')) return;
    event.preventDefault();
    control.click();
  });
  const keys = document.createElement('p');
  keys.className = 'bench-keys';
  keys.append(text('keys.title'));
  for (const { action, said } of KEYS) {
    const control = controlOf(action);
    if (!control) continue;
    control.setAttribute('aria-keyshortcuts', said);
    keys.append(' ', Object.assign(document.createElement('kbd'), { textContent: said }), ` ${control.textContent};`);
  }
  keys.append(` ${text('keys.editor')}`);
  bar.append(keys);
}

// The button that opens the drawing beside the editor. The drawing's
// scripts and style are fetched the first time it opens, and never before.
import { loadStyleSheet } from './style-sheets.js';

export function startDrawingOpener({ editor, button, panel, source }) {
  let started = null;
  let drawing = null;
  // Where states were dragged, from a link, before the drawing first opens.
  let places = new Map();
  button.addEventListener('click', async () => {
    const open = button.getAttribute('aria-expanded') !== 'true';
    button.setAttribute('aria-expanded', String(open));
    panel.hidden = !open;
    if (!open) return;
    started ??= Promise.all([import('./drawing-editor.js'), loadStyleSheet('drawing.css')])
      .then(([{ startDrawingEditor }]) => startDrawingEditor({ editor, panel, source, places }));
    drawing = await started;
    drawing.draw();
    // Opened to draw: the keyboard's place is on the drawing.
    drawing.focusFirst();
  });
  return {
    // The drawing once opened, for the page's tests; null before.
    opened: () => started,
    places: () => drawing?.moved() ?? new Map(places),
    // A link's places, for the program it brings.
    usePlaces(given) {
      places = new Map(given);
      drawing?.usePlaces(places);
    },
  };
}

// The window as the machine last changed it: its labels, the rule list, the
// strip and the tape's text, each fetched and shown again only when the
// machine's change counter for it moved.
import { decode } from './codepage.js';
import { setListLines } from './form.js';
import { paintStrip } from './strip.js';
import { SHOWN_CELLS, startTapeText } from './tape-text.js';

// `controls`: the window's elements by name; `pictures`: the strip's.
export function startWindowView({ module, form, controls, pictures }) {
  // The window's labels by the machine's names for what they show (module.StatusLabel).
  const { statusLabels } = module.designedNames();
  // While the page's tests record, every painting of the strip, as RGBA pixels.
  let stripLog = null;
  let captionsShown = -1;
  let rulesShown = -1;
  let stripDrawn = -1;

  // Only the cells the text says are asked for, however long the tape.
  const tapeText = startTapeText(document.getElementById('tapeText'), () => {
    const view = module.tapeNearHead(form, SHOWN_CELLS);
    return { ...view, cells: decode(view.cells) };
  }, () => form.idle());

  function show() {
    const moved = form.captionChanges() !== captionsShown || form.stripDrawings() !== stripDrawn;
    if (form.captionChanges() !== captionsShown) {
      captionsShown = form.captionChanges();
      for (const [name, label] of Object.entries(statusLabels)) {
        const text = decode(form.caption(module.StatusLabel[label]));
        if (controls[name].textContent !== text) controls[name].textContent = text;
      }
    }
    if (form.ruleListChanges() !== rulesShown) {
      rulesShown = form.ruleListChanges();
      setListLines(controls.ListBox1, form.ruleLines().map(decode));
    }
    if (form.stripDrawings() !== stripDrawn) {
      stripDrawn = form.stripDrawings();
      paintStrip(controls.Image1, form.stripPlan(), pictures);
      if (stripLog) stripLog.push(controls.Image1.getContext('2d').getImageData(0, 0, 529, 25).data);
    }
    if (moved) tapeText.changed();
  }

  return {
    show,
    recordStrips: () => { stripLog = []; },
    recordedStrips: () => stripLog,
  };
}

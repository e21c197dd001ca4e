// The tape as text for screen readers: the cells the strip shows, the head's
// place and the state, said at a reader's pace: at once when the machine
// stands idle, at most once a second while it runs.
import { text as pageText } from './strings.js';

const SHOWN_CELLS = 45;  // the strip shows the cells after the head's position, the head on the second
const BLANK = '^';
const PACE = 1000;

export function describeTape({ Tape, HeadPos, CurState }) {
  const cells = Array.from({ length: SHOWN_CELLS }, (_, k) => Tape[HeadPos + 1 + k] ?? BLANK).join('');
  // Trailing blanks past the head are said once, not read out one by one.
  const written = cells.replace(/\^+$/, '');
  const shown = written.length > 2 ? written : cells.slice(0, 2);
  return pageText('tape.said', shown, shown.length < SHOWN_CELLS, HeadPos, cells[1], CurState);
}

export function startTapeText(element, fields, idle) {
  let lastSaid = -Infinity;
  let pending = 0;
  const say = () => {
    pending = 0;
    lastSaid = performance.now();
    const text = describeTape(fields());
    if (element.textContent !== text) element.textContent = text;
  };
  return {
    // After every handler: said now when idle, else once the second is up.
    changed() {
      if (idle()) {
        clearTimeout(pending);
        say();
      } else if (!pending) {
        pending = setTimeout(say, Math.max(0, lastSaid + PACE - performance.now()));
      }
    },
  };
}

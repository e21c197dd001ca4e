// The tape as text for screen readers: the cells the strip shows, where the
// written part ends when it goes on beyond them, the head's place and the
// state, said at a reader's pace: at once when the machine stands idle, at
// most once a second while it runs. Only the cells said are read from the
// machine, so a tape of any length costs the same.
import { text as pageText } from './strings.js';

export const SHOWN_CELLS = 45;  // the strip shows the cells after the head's position, the head on the second
const PACE = 1000;

// `cells`: the SHOWN_CELLS cells from the head's position on; `firstWritten`
// and `lastWritten`: the positions of the written part's ends, or null.
export function describeTape({ cells, HeadPos, CurState, firstWritten, lastWritten }) {
  const firstShown = HeadPos - 1;
  const lastShown = firstShown + SHOWN_CELLS - 1;
  const writtenAfter = lastWritten !== null && lastWritten > lastShown;
  const beyond = firstWritten !== null && lastWritten !== null && (firstWritten < firstShown || writtenAfter);
  // Trailing blanks past the head are said once, not read out one by one.
  const written = cells.replace(/\^+$/, '');
  const shown = written.length > 2 ? written : cells.slice(0, 2);
  const blanksAfter = shown.length < SHOWN_CELLS && !writtenAfter;
  const said = pageText('tape.said', shown, blanksAfter, HeadPos, cells[1], CurState);
  return beyond ? `${said} ${pageText('tape.written', firstWritten, lastWritten)}` : said;
}

export function startTapeText(element, view, idle) {
  let lastSaid = -Infinity;
  let pending = 0;
  const say = () => {
    pending = 0;
    lastSaid = performance.now();
    const text = describeTape(view());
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

// Nothing typed is lost: the editor's text (with its line ends and name) and
// the tests panel's suite are kept in the browser's storage for the page's
// address, its path and the program or task its link carries, a moment
// after each edit and when the tab is hidden. After a reload or a crash the
// page offers them back; it never puts them in place of a link's program
// unasked. Leaving with edits not saved asks first.
import { text } from './strings.js';

const PREFIX = 'turing draft ';
// Kept this long after the last edit, so typing does not write at every key.
const PAUSE_MS = 400;

// A short name for a fragment, which may be megabytes long (53 bits of cyrb53).
function digest(fragment) {
  let h1 = 0xdeadbeef;
  let h2 = 0x41c6ce57;
  for (let i = 0; i < fragment.length; ++i) {
    const c = fragment.charCodeAt(i);
    h1 = Math.imul(h1 ^ c, 2654435761);
    h2 = Math.imul(h2 ^ c, 1597334677);
  }
  h1 = Math.imul(h1 ^ (h1 >>> 16), 2246822507) ^ Math.imul(h2 ^ (h2 >>> 13), 3266489909);
  h2 = Math.imul(h2 ^ (h2 >>> 16), 2246822507) ^ Math.imul(h1 ^ (h1 >>> 13), 3266489909);
  return (4294967296 * (2097151 & h2) + (h1 >>> 0)).toString(36);
}

const keyOf = (address) => {
  const { pathname, hash } = new URL(address);
  return `${PREFIX}${pathname} ${hash === '' ? '' : digest(hash)}`;
};

function read(key) {
  try {
    return JSON.parse(localStorage.getItem(key));
  } catch {
    return null;
  }
}

function forget(key) {
  try {
    localStorage.removeItem(key);
  } catch {
    // Storage refused: there is nothing kept to forget.
  }
}

const clock = (at) => new Date(at).toTimeString().slice(0, 5);

// `editor`: typed, unsaved, restore, onChange; `tests`: typedSuite, restoreSuite.
export function startDrafts({ editor, tests }) {
  const offer = document.getElementById('draftOffer');
  const said = document.getElementById('draftOfferText');
  let waiting = 0;
  // The draft on offer: kept as it is until the student answers.
  let offered = null;

  // Kept for the address the page shows, which a share or task link made
  // here changes; a link opened in the tab keeps the work for the one left.
  function store(address = window.location.href) {
    clearTimeout(waiting);
    waiting = 0;
    if (offered) return;
    const key = keyOf(address);
    const suite = tests.typedSuite();
    if (!editor.unsaved() && suite === null) {
      forget(key);
      return;
    }
    try {
      localStorage.setItem(key, JSON.stringify({ at: Date.now(), ...editor.typed(), suite }));
    } catch {
      // Storage full or refused: the question before leaving still guards the work.
    }
  }
  const storeSoon = () => {
    clearTimeout(waiting);
    waiting = setTimeout(store, PAUSE_MS);
  };
  const flush = () => { if (waiting) store(); };

  editor.onChange(storeSoon);
  document.getElementById('suiteText').addEventListener('input', storeSoon);
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') flush(); });
  window.addEventListener('pagehide', flush);
  window.addEventListener('beforeunload', (event) => {
    flush();
    if (editor.unsaved()) event.preventDefault();
  });

  function answer() {
    offered = null;
    offer.hidden = true;
  }
  offer.querySelector('[data-action="restore-draft"]').addEventListener('click', () => {
    const draft = offered;
    answer();
    editor.restore(draft);
    if (draft.suite !== null) tests.restoreSuite(draft.suite);
    store();
  });
  offer.querySelector('[data-action="discard-draft"]').addEventListener('click', () => {
    answer();
    forget(keyOf(window.location.href));
    store();
  });

  return {
    // Offers the work kept for this address, if it differs from what is shown.
    offerBack() {
      answer();
      const found = read(keyOf(window.location.href));
      if (typeof found?.fileText !== 'string' || typeof found.name !== 'string') return;
      const draft = { ...found, suite: typeof found.suite === 'string' ? found.suite : null };
      if (draft.fileText === editor.typed().fileText && draft.suite === tests.typedSuite()) return;
      offered = draft;
      said.textContent = text('drafts.offer', clock(draft.at));
      offer.hidden = false;
    },
    // The tab moved to another link: the work so far stays with the address left.
    left(address) {
      if (waiting) store(address);
      answer();
    },
  };
}

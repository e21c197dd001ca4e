// The program a page's address carries: at the start-up, and when a new
// link is opened in the tab or Back and Forward go between links.
import { programFromFragment } from './link.js';
import { text as pageText } from './strings.js';

// The start-up program, prg1.mt, as the site bundles it; null when it cannot be fetched.
export async function bundledStartup(module) {
  const response = await fetch(`examples/${module.startupProgram()}`);
  return response.ok ? { name: module.startupProgram(), bytes: new Uint8Array(await response.arrayBuffer()) } : null;
}

// A new address opens its link's program (the bare address: the start-up
// program) from its beginning; unsaved work in the editor is asked about
// first, and stays kept for the address left. `open(program)` shows it.
export function followLinks({ module, editor, drafts, showError, isStopped, open }) {
  window.addEventListener('hashchange', async ({ oldURL }) => {
    if (isStopped()) return;
    if (editor.unsaved() && !window.confirm(pageText('drafts.leave'))) {
      history.replaceState(history.state, '', oldURL);
      return;
    }
    drafts.left(oldURL);
    let opened;
    try {
      opened = (await programFromFragment(window.location.hash)) ?? (await bundledStartup(module));
    } catch (problem) {
      await showError(problem.message);
      return;
    }
    if (!opened) return;
    await open(opened);
    drafts.offerBack();
  });
}

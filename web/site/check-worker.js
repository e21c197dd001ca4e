// Checks the editor's text off the page's thread, with a machine module of
// its own, so typing in a big program never waits for the check; with the
// findings come the rules' lines. A module that cannot start is answered
// with { failed: why }.
import TuringModule from './turing-page.js';
import { encode, useCodePage } from './codepage.js';
import { checkedText } from './findings.js';

// A module that aborts (its WebAssembly not fetched) may leave its promise
// unsettled; its abort settles this one.
const ready = new Promise((resolve, reject) => {
  TuringModule({ onAbort: (why) => reject(new Error(String(why))) }).then(resolve, reject);
}).then((module) => {
  useCodePage(module.codePage1251());
  return module;
});

// `text`: the editor's text; `fileText`: the same with the file's line ends.
self.addEventListener('message', async ({ data: { serial, text, fileText } }) => {
  let module;
  try {
    module = await ready;
  } catch (error) {
    self.postMessage({ failed: String(error?.message ?? error) });
    return;
  }
  const { findings, ruleLines } = checkedText(module, text, encode(fileText));
  self.postMessage({ serial, findings, ruleLines }, [ruleLines.buffer]);
});

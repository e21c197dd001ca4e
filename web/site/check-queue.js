// The check of typed text, in a worker: one check at a time, and while one
// runs only the newest text waits for the next. Each text checked anew
// drops the answers for the texts before it.
import { text as pageText } from './strings.js';

// `answered(data)`: the check's answer for the newest text; `failed(words)`:
// the check cannot run, and why.
export function startCheckQueue({ answered, failed }) {
  const worker = new Worker(new URL('check-worker.js', import.meta.url), { type: 'module' });
  // Set when the worker could not start: typed text then goes unchecked.
  let checkFailed = '';
  let serial = 0;
  let checking = false;
  // The newest text to check while one is checked: {text, fileText, serial}.
  let newest = null;

  // A check that waited keeps the serial of its text, so a program shown
  // meanwhile never takes its answer.
  function check(text, fileText, at = serial) {
    if (checkFailed) {
      failed(checkFailed);
      return;
    }
    if (checking) {
      newest = { text, fileText, serial: at };
      return;
    }
    checking = true;
    worker.postMessage({ serial: at, text, fileText });
  }

  // A worker whose script or module did not load says so, in place of the findings.
  function workerFailed(why) {
    checkFailed = pageText('findings.noCheck', why);
    checking = false;
    newest = null;
    failed(checkFailed);
  }
  worker.addEventListener('error', (event) => workerFailed(event.message ?? ''));

  worker.addEventListener('message', ({ data }) => {
    if (data.failed !== undefined) {
      workerFailed(data.failed);
      return;
    }
    checking = false;
    if (newest) {
      const { text, fileText, serial: at } = newest;
      newest = null;
      check(text, fileText, at);
    } else if (data.serial === serial) {
      answered(data);
    }
  });

  return {
    // Checks a new text; the answers for older ones are dropped.
    check(text, fileText) {
      ++serial;
      check(text, fileText);
    },
    // A text checked elsewhere: the answers for older ones are dropped.
    forget: () => { ++serial; },
  };
}

// Runs a suite on one program away from the page's thread, so a case that
// runs to its tick limit never holds up the window. The suites' module,
// loaded only here, reads and lints the suite, runs the cases one after
// another and words the rows and the report with the runner's code; each
// case's row is posted when it is done, gathered with the others done within
// the same few milliseconds, so a big suite of quick cases does not flood the
// page with messages. Asked { suite: { name, bytes }, program: { name, bytes } },
// it posts { read }, then { rows } (in the cases' order), then { report };
// or { failed: why } when its module cannot start.
import TuringSuiteModule from './turing-suite.js';

// A module that aborts (its WebAssembly not fetched) may leave its promise
// unsettled; its abort settles this one.
const started = new Promise((resolve, reject) => {
  TuringSuiteModule({ onAbort: (why) => reject(new Error(String(why))) }).then(resolve, reject);
});
const SUITES = '/suites';
// The program is named as `turing-run --suite SUITE NAME` run in its folder names it.
const CLASS = '/class';
const GATHER_MS = 20;

self.addEventListener('message', async ({ data }) => {
  let module;
  try {
    module = await started;
  } catch (error) {
    self.postMessage({ failed: String(error?.message ?? error) });
    return;
  }
  const { FS } = module;
  if (!FS.analyzePath(CLASS).exists) {
    FS.mkdir(SUITES);
    FS.mkdir(CLASS);
    FS.chdir(CLASS);
  }
  const suitePath = `${SUITES}/${data.suite.name}`;
  FS.writeFile(suitePath, data.suite.bytes);
  FS.writeFile(data.program.name, data.program.bytes);
  const suite = new module.PageSuite();
  try {
    const read = suite.read(data.suite.name, suitePath, data.program.name);
    self.postMessage({ read });
    let rows = [];
    let posted = performance.now();
    for (let index = 0; index < read.cases.length; ++index) {
      rows.push(suite.runNext());
      if (performance.now() - posted >= GATHER_MS || index === read.cases.length - 1) {
        self.postMessage({ rows });
        rows = [];
        posted = performance.now();
      }
    }
    if (!read.error) self.postMessage({ report: suite.report() });
  } finally {
    suite.delete();
    FS.unlink(suitePath);
    FS.unlink(data.program.name);
  }
});

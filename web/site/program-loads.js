// How programs reach the machine: each one's bytes put in the module's file
// folder, then loaded as the window's load button does (the head and the
// state kept) or started from the beginning, as the runner starts one.
import { cleanFileName } from './names.js';

const FILES = '/files';

// `bench()`: the workbench, made after the loads; `isStopped()`: whether the
// window's Exit stopped the machine.
export function startProgramLoads({ module, machine, bench, isStopped }) {
  const FS = module.FS;
  FS.mkdir(FILES);
  // The open dialog's file name: the last file chosen, kept after a cancel.
  let dialogFileName = '';
  // The file the machine last loaded, which Start over loads again.
  let loadedPath = module.startupProgram();

  function putFile(name, bytes) {
    const path = `${FILES}/${cleanFileName(name)}`;
    FS.writeFile(path, bytes);
    return path;
  }
  function loadPath(path) {
    loadedPath = path;
    return machine.load(path);
  }

  return {
    // The start-up program as the current folder holds it: without it the
    // start-up load fails as the window's does, "File not found".
    putStartup(bytes) {
      FS.chdir(FILES);
      if (bytes) putFile(module.startupProgram(), bytes);
    },
    // The window's load button: its designed load, the head and the state kept.
    loadFile(name, bytes) {
      dialogFileName = putFile(name, bytes);
      return bench().act(() => loadPath(dialogFileName));
    },
    // A cancelled dialog loads its file name again.
    loadDialogFile: () => bench().act(() => loadPath(dialogFileName)),
    // Every page control that loads a program (the examples, the editor, a
    // dropped file, a test's case, a link) starts it from its beginning.
    startProgram(name, bytes) {
      if (isStopped()) return Promise.resolve();
      dialogFileName = putFile(name, bytes);
      loadedPath = dialogFileName;
      return bench().startFresh(dialogFileName);
    },
    startOver: (options) => (isStopped() ? Promise.resolve() : bench().startFresh(loadedPath, options)),
  };
}

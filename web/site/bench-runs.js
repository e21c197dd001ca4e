// The window's buttons and loads through the workbench, and a fresh run of
// a program from its beginning, as the runner starts one, paused or not.
import { benchText } from './bench-controls.js';

// A head move plays over this many ticks.
export const MOVE_TICKS = 3;

// `atEdge(handler)` runs a handler and shows its error box; `note`: where
// the bar says that a run before went.
export function startBenchRuns({ machine, form, loop, view, atEdge, note }) {
  // After a start over paused before the first step: the program loaded and
  // Run not yet pressed. The bar's Step presses it and pauses after the
  // step; Continue and To the end press it first.
  let runPending = false;

  // Their designed behaviour, and the clock goes again if the bar had held it.
  function act(handler) {
    runPending = false;
    view.say('');
    const done = atEdge(handler);
    view.showBar();
    view.notify();
    if (loop.held() && !loop.toEndRunning()) loop.hold(false);
    loop.keepGoing();
    return done;
  }

  // A fresh run of the program in the module's file `path`: the machine
  // brought to rest (Halt would not stop a move, whose last phases would
  // move the head from 0), then the workbench's begin (Halt, the load, Run),
  // which starts a new time line and picture. `paused`, Run waits for the
  // bar. A failed load shows its box and stops there.
  async function startFresh(path, { paused = false } = {}) {
    loop.stopToEnd();
    await act(() => {
      if (!form.idle()) {
        machine.press('Pause');
        machine.play(MOVE_TICKS, false);
      }
      return machine.press('Halt');
    });
    const dropped = machine.end() > 0;
    let failed = false;
    await act(() => {
      const error = paused ? machine.beginPaused(path) : machine.begin(path);
      failed = error.length > 0;
      return error;
    });
    note.value = dropped && machine.end() === 0 ? benchText('freshRun') : '';
    if (failed || !paused) return;
    loop.hold(true);
    runPending = true;
    view.say(benchText('pausedStart'));
  }

  return {
    act,
    startFresh,
    pending: () => runPending,
    dropPending: () => { runPending = false; },
    // The pending Run of a paused start over, pressed now; false when none was.
    pressPendingRun() {
      if (!runPending) return false;
      runPending = false;
      machine.press('Run');
      return true;
    },
  };
}

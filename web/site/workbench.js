// The controls bar under the window: one step, step back and the time line,
// the speed, to the end with the runner's verdict, pause, and breakpoints.
// Every tick and every user action on the machine goes through the
// workbench (module.Workbench), which keeps the history that makes step
// back exact; what it does shows in the window as if the machine had ticked
// there. The pieces: the bar's elements (bench-controls.js), its view
// (bench-view.js), its clock (bench-loop.js), the window's actions and fresh
// runs (bench-runs.js), its buttons (bench-buttons.js) and breakpoints
// (bench-marks.js).
import { buildBenchBar } from './bench-controls.js';
import { startBreakpoints } from './bench-marks.js';
import { startBenchView } from './bench-view.js';
import { startBenchLoop } from './bench-loop.js';
import { startBenchRuns } from './bench-runs.js';
import { wireBenchButtons } from './bench-buttons.js';

// `machine`: the module's Workbench; `form`: its PageForm; `show()` shows
// what changed in the window; `atEdge(handler)` runs a handler and shows its
// error box; `bar`: the element the controls go in; `list`: the window's
// rule list; `startOver({ paused })` starts the program last loaded from its beginning.
export function startWorkbench({ machine, form, show, atEdge, bar, list, startOver }) {
  const parts = buildBenchBar(bar);
  const { breakpoints, toggleBreakpoint, onBreakpoints, refresh: refreshMarks } = startBreakpoints({
    machine, form, list, marks: parts.marks, stateInput: parts.stateInput,
  });
  const view = startBenchView({ machine, form, show, refreshMarks, isHeld: () => loop.held(), parts });
  const loop = startBenchLoop({ machine, form, view });
  const runs = startBenchRuns({ machine, form, loop, view, atEdge, note: parts.note });
  const { seek } = wireBenchButtons({ machine, form, parts, loop, view, runs, breakpoints, startOver });
  view.showBar();

  return {
    onChange: view.onChange,
    toggleBreakpoint,
    breakpoints,
    onBreakpoints,
    windowTick: loop.windowTick,
    seek,
    act: runs.act,
    startFresh: runs.startFresh,
    changed: view.changed,
    hold: loop.hold,
    // After the window's Exit: the clock held and the bar out of use.
    close: () => {
      loop.hold(true);
      bar.inert = true;
    },
    held: loop.held,
    info: view.info,
    events: () => machine.events(),
    lastToEnd: loop.lastToEnd,
    memory: () => ({ checkpoints: machine.checkpoints(), bytes: machine.checkpointBytes() }),
    verdict: () => parts.verdict.value,
    // Memory ran out in a call: the clock held, the runner's words in the bar.
    memoryRanOut(said) {
      loop.stopToEnd();
      loop.hold(true);
      parts.verdict.value = said;
    },
  };
}

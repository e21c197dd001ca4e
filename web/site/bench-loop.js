// The bar's clock: the frame loop at the chosen speed, the hold that stops
// it, and the run to the end, whole in the runner's loop or step by step
// where breakpoints need each step looked at.
import { SPEEDS, benchText } from './bench-controls.js';

// The runner's tick limit for a run to the end.
export const TICK_LIMIT = 1e9;
// A slice of an instant run or of a run to the end with breakpoints: the
// page stays responsive between slices.
const SLICE_MS = 25;
const SLICE_TICKS = 65536;
// A piece of the runner's run to the end, a few milliseconds.
const END_SLICE_TICKS = 1 << 22;

// Plays ticks for up to a slice of time; false when the machine came to rest.
function playSlice(machine, form, perFrame, stopWhenStuck) {
  const until = performance.now() + SLICE_MS;
  const slice = Math.min(perFrame, SLICE_TICKS);
  let played = 0;
  do {
    const asked = Math.min(slice, perFrame - played);
    const got = machine.play(asked, stopWhenStuck);
    played += got;
    if (got < asked || form.idle()) return false;
  } while (played < perFrame && performance.now() < until);
  return true;
}

// `view`: the bar's view (bench-view.js).
export function startBenchLoop({ machine, form, view }) {
  let speed = SPEEDS[0];
  let held = false;
  let frame = 0;
  let toEndRun = null;
  // The last run to the end: the whole call and the runner's loop inside it, in ms.
  let lastToEnd = null;
  // A run that shows nothing until it stops goes on in tasks, not frames,
  // so it runs all the time the page is not painting or taking input.
  const unseen = () => toEndRun !== null || speed.ticks === Infinity;
  const schedule = () => { frame = unseen() ? setTimeout(runFrame, 0) : requestAnimationFrame(runFrame); };
  function unschedule() {
    clearTimeout(frame);
    cancelAnimationFrame(frame);
    frame = 0;
  }

  function hold(on) {
    held = on;
    if (on) {
      unschedule();
      toEndRun = null;
    } else if (speed.ticks > 0) {
      schedule();
    }
    view.showBar();
  }

  function showStop() {
    const stop = machine.stopped();
    if (stop === 0) return false;
    view.say(stop === 1 ? `${benchText('stoppedRule')} ${machine.stoppedRule()}`
      : `${benchText('stoppedState')} ${form.curState()}`);
    hold(true);
    view.sayClock();
    return true;
  }

  // The runner's run to the end, a slice a task; the window shows its end.
  function runToEndSlice() {
    const until = performance.now() + SLICE_MS;
    let lines = null;
    while (!lines && performance.now() < until) lines = machine.goOnToEnd(END_SLICE_TICKS);
    if (!lines) {
      schedule();
      return;
    }
    lastToEnd = { callMs: performance.now() - toEndRun.started, runMs: machine.lastRunSeconds() * 1000, ticks: machine.ticks() };
    toEndRun = null;
    held = true;
    view.changed();
    view.say(lines.join('\n'));
    view.sayClock();
  }

  // A run to the end with breakpoints: a slice a frame, each step looked at.
  function breakpointSlice() {
    const left = TICK_LIMIT - (machine.ticks() - toEndRun.start);
    const going = left > 0 && playSlice(machine, form, left, true) && machine.ticks() - toEndRun.start < TICK_LIMIT;
    if (going && !machine.stopped()) {
      schedule();
      return;
    }
    view.changed();
    if (!showStop()) view.say(machine.outcome(TICK_LIMIT).join('\n'));
    toEndRun = null;
    held = true;
    view.showBar();
    view.sayClock();
  }

  function runFrame() {
    frame = 0;
    if (held) return;
    if (toEndRun?.whole) runToEndSlice();
    else if (toEndRun) breakpointSlice();
    else {
      const going = speed.ticks === Infinity ? playSlice(machine, form, Infinity, false)
        : machine.play(speed.ticks, false) === speed.ticks;
      if (speed.ticks !== Infinity || !going) view.changed({ now: false });
      if (showStop()) view.changed();
      else if (going || !form.idle()) schedule();
      else view.sayClock();
    }
  }

  return {
    held: () => held,
    hold,
    toEndRunning: () => toEndRun !== null,
    lastToEnd: () => lastToEnd,
    // The frame loop stops when the machine comes to rest; whatever sets it
    // going again (the window's Run, Next, a move, a load) starts the loop anew.
    keepGoing() {
      if (!held && speed.ticks > 0 && frame === 0) schedule();
    },
    setSpeed(chosen) {
      speed = chosen;
      unschedule();
      if (!held && speed.ticks > 0) schedule();
    },
    // The window's own timer: one tick when the workbench runs at its speed.
    // An idle machine's ticks change nothing and are not kept, so the time
    // line spans what the machine did.
    windowTick() {
      if (held || toEndRun || speed.ticks !== 0 || form.idle()) return;
      machine.play(1, false);
      view.changed();
      if (!showStop() && form.idle()) view.sayClock();
    },
    // To the end: in the runner's own loop, or, with breakpoints, in slices.
    toEnd(withBreakpoints) {
      hold(true);
      held = false;
      if (!withBreakpoints) {
        machine.beginToEnd(TICK_LIMIT);
        toEndRun = { whole: true, started: performance.now() };
        runToEndSlice();
        return;
      }
      toEndRun = { start: machine.ticks() };
      schedule();
    },
    stopToEnd: () => { toEndRun = null; },
  };
}

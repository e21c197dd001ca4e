// The controls bar under the window: one step, step back and the time line,
// the speed, to the end with the runner's verdict, pause, and breakpoints.
// Every tick and every user action on the machine goes through the
// workbench (module.Workbench), which keeps the history that makes step
// back exact; what it does shows in the window as if the machine had ticked
// there.
import { text } from './strings.js';
import { SPEEDS, benchText, buildBenchBar } from './bench-controls.js';
import { startBreakpoints } from './bench-marks.js';
import { startTimeline } from './bench-timeline.js';

// The runner's tick limit for a run to the end.
export const TICK_LIMIT = 1e9;
// A slice of an instant run or of a run to the end with breakpoints: the
// page stays responsive between slices.
const SLICE_MS = 25;
const SLICE_TICKS = 65536;
// A piece of the runner's run to the end, a few milliseconds.
const END_SLICE_TICKS = 1 << 22;
// A head move plays over this many ticks.
const MOVE_TICKS = 3;

// `machine`: the module's Workbench; `form`: its PageForm; `show()` shows
// what changed in the window; `atEdge(handler)` runs a handler and shows its
// error box; `bar`: the element the controls go in; `list`: the window's
// rule list; `startOver({ paused })` starts the program last loaded from its beginning.
export function startWorkbench({ machine, form, show, atEdge, bar, list, startOver }) {
  const changeListeners = [];
  let speed = SPEEDS[0];
  let held = false;
  let frame = 0;
  let toEndRun = null;
  let notifyPending = false;
  // After a start over paused before the first step: the program loaded and
  // Run not yet pressed. The bar's Step presses it and pauses after the
  // step; Continue and To the end press it first.
  let runPending = false;
  // The last run to the end: the whole call and the runner's loop inside it, in ms.
  let lastToEnd = null;
  // A run that shows nothing until it stops goes on in tasks, not frames,
  // so it runs all the time the page is not painting or taking input.
  const unseen = () => toEndRun !== null || speed.ticks === Infinity;
  function schedule() {
    frame = unseen() ? setTimeout(runFrame, 0) : requestAnimationFrame(runFrame);
  }
  // The frame loop stops when the machine comes to rest; whatever sets it
  // going again (the window's Run, Next, a move, a load) starts the loop anew.
  function keepGoing() {
    if (!held && speed.ticks > 0 && frame === 0) schedule();
  }
  function unschedule() {
    clearTimeout(frame);
    cancelAnimationFrame(frame);
    frame = 0;
  }

  const {
    startOverButton, pausedBox, stepButton, backButton, pauseButton, toEndButton,
    timeline, clock, note, clockSaid, speedSelect, stateInput, marks, verdict, offer,
  } = buildBenchBar(bar);
  const { breakpoints, toggleBreakpoint, onBreakpoints, refresh: refreshMarks } = startBreakpoints({ machine, form, list, marks, stateInput });

  // The applied rule is read when a listener asks: after a run to the end
  // it costs a replay.
  const info = () => ({
    state: form.curState(),
    get appliedRule() { return machine.appliedRule(); },
    ticks: machine.ticks(),
  });
  function notify() {
    notifyPending = false;
    const now = info();
    for (const listener of changeListeners) listener(now);
  }
  function showBar() {
    refreshMarks();
    const end = machine.end();
    timeline.max = String(end);
    timeline.value = String(machine.ticks());
    clock.textContent = `${benchText('tick')} ${machine.ticks()} ${benchText('of')} ${end}`;
    timeline.setAttribute('aria-valuetext', clock.textContent);
    pauseButton.textContent = benchText(held ? 'continue' : 'pause');
    pauseButton.setAttribute('aria-pressed', String(held));
  }
  // Shows the machine and tells the listeners, at most once a frame while running fast.
  function changed({ now = true } = {}) {
    show();
    showBar();
    if (now) notify();
    else if (!notifyPending) {
      notifyPending = true;
      requestAnimationFrame(notify);
    }
  }

  // The bar's word under its controls; with `offering`, Start over beside it.
  function say(words, offering = false) {
    verdict.value = words;
    // The offer, pressed and gone, hands the focus back to Step, which made it.
    if (!offering && document.activeElement === offer) stepButton.focus();
    offer.hidden = !offering;
  }

  function hold(on) {
    held = on;
    if (on) {
      unschedule();
      toEndRun = null;
    } else if (speed.ticks > 0) {
      schedule();
    }
    showBar();
  }

  const sayClock = () => { clockSaid.textContent = clock.textContent; };

  function showStop() {
    const stop = machine.stopped();
    if (stop === 0) return false;
    say(stop === 1 ? `${benchText('stoppedRule')} ${machine.stoppedRule()}`
      : `${benchText('stoppedState')} ${form.curState()}`);
    hold(true);
    sayClock();
    return true;
  }

  // Plays ticks for up to a slice of time; false when the machine came to rest.
  function playSlice(perFrame, stopWhenStuck) {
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
    changed();
    say(lines.join('\n'));
    sayClock();
  }

  function runFrame() {
    frame = 0;
    if (held) return;
    if (toEndRun?.whole) {
      runToEndSlice();
      return;
    }
    if (toEndRun) {
      const left = TICK_LIMIT - (machine.ticks() - toEndRun.start);
      const going = left > 0 && playSlice(left, true) && machine.ticks() - toEndRun.start < TICK_LIMIT;
      if (!going || machine.stopped()) {
        changed();
        if (!showStop()) say(machine.outcome(TICK_LIMIT).join('\n'));
        toEndRun = null;
        held = true;
        showBar();
        sayClock();
        return;
      }
      schedule();
      return;
    }
    const going = speed.ticks === Infinity ? playSlice(Infinity, false) : machine.play(speed.ticks, false) === speed.ticks;
    if (speed.ticks !== Infinity || !going) changed({ now: false });
    if (showStop()) changed();
    else if (going || !form.idle()) schedule();
    else sayClock();
  }

  // The window's own timer: one tick when the workbench runs at its speed.
  // An idle machine's ticks change nothing and are not kept, so the time
  // line spans what the machine did.
  function windowTick() {
    if (held || toEndRun || speed.ticks !== 0 || form.idle()) return;
    machine.play(1, false);
    changed();
    if (!showStop() && form.idle()) sayClock();
  }

  // The window's buttons and loads: their designed behaviour, and the clock
  // goes again if the bar had held it.
  function act(handler) {
    runPending = false;
    say('');
    const done = atEdge(handler);
    showBar();
    notify();
    if (held && !toEndRun) hold(false);
    keepGoing();
    return done;
  }

  // A fresh run of the program in the module's file `path`, as the runner
  // starts one: the machine brought to rest (Halt would not stop a move,
  // whose last phases would move the head from 0), then the workbench's
  // begin (Halt, the load, Run), which starts a new time line and picture;
  // the bar says when a run before went. `paused`, Run waits for the bar:
  // Step presses it, so it walks step 1; Continue and To the end press it
  // first. A failed load shows its box and stops there.
  async function startFresh(path, { paused = false } = {}) {
    toEndRun = null;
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
    hold(true);
    runPending = true;
    say(benchText('pausedStart'));
  }

  // The pending Run of a paused start over, pressed now; false when none was.
  function pressPendingRun() {
    if (!runPending) return false;
    runPending = false;
    machine.press('Run');
    return true;
  }

  // A halted machine's step would only count: the bar says so instead. A
  // step that applied no rule has counted once, as the window's would.
  stepButton.addEventListener('click', () => {
    hold(true);
    if (pressPendingRun()) {
      say('');
      machine.press('Pause');
      machine.play(MOVE_TICKS, false);
      changed();
      sayClock();
      return;
    }
    if (form.idle() && form.curState() === 0) {
      say(benchText('halted'), true);
      return;
    }
    say('');
    machine.step();
    changed();
    if (machine.appliedRule() === 0) say(text('bench.noRule', form.curState()), true);
    sayClock();
  });
  for (const control of [startOverButton, offer]) control.addEventListener('click', () => startOver({ paused: pausedBox.checked }));
  backButton.addEventListener('click', () => {
    runPending = false;
    hold(true);
    say('');
    machine.back();
    changed();
    sayClock();
  });
  function seek(tick) {
    runPending = false;
    hold(true);
    say('');
    machine.seek(tick);
    changed({ now: false });
  }
  startTimeline({ timeline, seek });
  pauseButton.addEventListener('click', () => {
    if (held && runPending) act(() => machine.press('Run'));
    else hold(!held);
  });
  speedSelect.addEventListener('change', () => {
    speed = SPEEDS[Number(speedSelect.value)];
    unschedule();
    if (!held && speed.ticks > 0) schedule();
  });
  toEndButton.addEventListener('click', () => {
    pressPendingRun();
    say('');
    const { rules, states } = breakpoints();
    hold(true);
    held = false;
    if (rules.length === 0 && states.length === 0) {
      machine.beginToEnd(TICK_LIMIT);
      toEndRun = { whole: true, started: performance.now() };
      runToEndSlice();
      return;
    }
    // Breakpoints need each step looked at: slices, one a frame.
    toEndRun = { start: machine.ticks() };
    schedule();
  });

  showBar();

  return {
    onChange: (listener) => changeListeners.push(listener),
    toggleBreakpoint,
    breakpoints,
    onBreakpoints,
    windowTick,
    act,
    startFresh,
    changed,
    hold,
    // After the window's Exit: the clock held and the bar out of use.
    close: () => {
      hold(true);
      bar.inert = true;
    },
    held: () => held,
    info,
    events: () => machine.events(),
    lastToEnd: () => lastToEnd,
    memory: () => ({ checkpoints: machine.checkpoints(), bytes: machine.checkpointBytes() }),
    verdict: () => verdict.value,
    // Memory ran out in a call: the clock held, the runner's words in the bar.
    memoryRanOut(said) {
      toEndRun = null;
      hold(true);
      verdict.value = said;
    },
  };
}

// The controls bar under the window: one step, step back and the time line,
// the speed, to the end with the runner's verdict, pause, and breakpoints.
// Every tick and every user action on the machine goes through the
// workbench (module.Workbench), which keeps the history that makes step
// back exact; what it does shows in the window as if the machine had ticked
// there.
import { text } from './strings.js';

// The runner's tick limit for a run to the end.
export const TICK_LIMIT = 1e9;
// Ticks per animation frame at each speed past the window's own.
const SPEEDS = [
  { key: 'window', ticks: 0 },
  { key: 'frame1', ticks: 1 },
  { key: 'frame10', ticks: 10 },
  { key: 'frame100', ticks: 100 },
  { key: 'frame1k', ticks: 1000 },
  { key: 'frame10k', ticks: 10000 },
  { key: 'frame100k', ticks: 100000 },
  { key: 'frame1m', ticks: 1000000 },
  { key: 'instant', ticks: Infinity },
];
// A slice of an instant run or of a run to the end with breakpoints: the
// page stays responsive between slices.
const SLICE_MS = 25;
const SLICE_TICKS = 65536;
// A piece of the runner's run to the end, a few milliseconds.
const END_SLICE_TICKS = 1 << 22;
// A head move plays over this many ticks.
const MOVE_TICKS = 3;

const benchText = (key) => text(`bench.${key}`);

function element(tag, properties = {}, ...children) {
  const made = Object.assign(document.createElement(tag), properties);
  made.append(...children);
  return made;
}

// `machine`: the module's Workbench; `form`: its PageForm; `show()` shows
// what changed in the window; `atEdge(handler)` runs a handler and shows its
// error box; `bar`: the element the controls go in; `list`: the window's
// rule list; `startOver({ paused })` starts the program last loaded from its beginning.
export function startWorkbench({ machine, form, show, atEdge, bar, list, startOver }) {
  const changeListeners = [];
  const breakpointListeners = [];
  let speed = SPEEDS[0];
  let held = false;
  let frame = 0;
  let toEndRun = null;
  let notifyPending = false;
  // The rule list's change count the breakpoints' chips were named from.
  let marksFor = -1;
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

  const button = (key) => element('button', { type: 'button', className: 'bench-button', textContent: benchText(key) });
  const startOverButton = button('startOver');
  const pausedBox = element('input', { type: 'checkbox', className: 'bench-paused' });
  const stepButton = button('step');
  const backButton = button('back');
  const pauseButton = button('pause');
  const toEndButton = button('toEnd');
  const timeline = element('input', { type: 'range', min: '0', max: '0', value: '0', step: '1', className: 'bench-timeline' });
  timeline.setAttribute('aria-label', benchText('timeline'));
  // The clock is no live region: it is said when asked (a bar action) and
  // when a run comes to rest, not at every tick.
  const clock = element('span', { className: 'bench-clock' });
  const note = element('output', { className: 'bench-note' });
  const clockSaid = element('p', { className: 'visually-hidden bench-said' });
  clockSaid.setAttribute('aria-live', 'polite');
  const speedSelect = element('select', { className: 'bench-speed' },
    ...SPEEDS.map(({ key }, index) => element('option', { value: String(index), textContent: benchText(key) })));
  speedSelect.setAttribute('aria-label', benchText('speed'));
  const stateInput = element('input', { type: 'text', inputMode: 'numeric', className: 'bench-states', size: 8 });
  const stateLabel = element('label', { className: 'bench-state-label' }, `${benchText('stateBreaks')} `, stateInput);
  const marks = element('ul', { className: 'bench-marks' });
  marks.setAttribute('aria-label', benchText('breakHint'));
  const verdict = element('output', { className: 'bench-verdict' });
  verdict.setAttribute('aria-live', 'polite');
  // Under the word that a step had nothing to do: the way out of it.
  const offer = button('startOver');
  offer.hidden = true;
  for (const [control, action] of [[startOverButton, 'start-over'], [pausedBox, 'start-paused'], [offer, 'offered-start-over'], [stepButton, 'step'], [backButton, 'back'], [timeline, 'timeline'],
    [speedSelect, 'speed'], [toEndButton, 'to-end'], [pauseButton, 'pause'], [stateInput, 'state-breakpoints']]) {
    control.dataset.action = action;
  }
  pauseButton.setAttribute('aria-pressed', 'false');
  bar.setAttribute('aria-label', benchText('bar'));
  bar.append(
    element('div', { className: 'bench-row' }, startOverButton,
      element('label', { className: 'bench-paused-label' }, pausedBox, ` ${benchText('startPaused')}`)),
    element('div', { className: 'bench-row' }, stepButton, backButton, pauseButton, toEndButton,
      element('label', { className: 'bench-speed-label' }, `${benchText('speed')} `, speedSelect)),
    element('div', { className: 'bench-row' }, timeline, clock, note),
    element('div', { className: 'bench-row' }, stateLabel, marks),
    verdict,
    offer,
    clockSaid,
  );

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
    if (form.ruleListChanges() !== marksFor) showMarks();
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
  timeline.addEventListener('input', () => seek(Number(timeline.value)));
  // Page Up and Down move a tenth of the time line, whatever its length.
  timeline.addEventListener('keydown', (event) => {
    if (event.key !== 'PageUp' && event.key !== 'PageDown') return;
    event.preventDefault();
    const end = Number(timeline.max);
    const stride = Math.max(1, Math.round(end / 10));
    const tick = Number(timeline.value) + (event.key === 'PageUp' ? stride : -stride);
    seek(Math.max(0, Math.min(end, tick)));
  });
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

  // The workbench keeps the breakpoints; the bar shows what it holds.
  function breakpoints() {
    return { rules: machine.ruleBreakpoints(), states: machine.stateBreakpoints() };
  }
  // Each rule breakpoint's chip, named by the rule the machine holds there
  // now: a load may leave a position with no rule, whose breakpoint waits
  // for a program that has one.
  function showMarks() {
    marksFor = form.ruleListChanges();
    // A removed chip's focus goes to the chip now in its place, or to the
    // one before, or to the states' field when none is left.
    const focusedChip = [...marks.querySelectorAll('button')].indexOf(document.activeElement);
    marks.replaceChildren(...breakpoints().rules.map((position) => {
      const line = list.children[position - 1]?.textContent.trim() ?? '';
      // Named by what it shows, so a spoken command finds it; the cross is only drawn.
      const cross = element('span', { textContent: ' ✕' });
      cross.setAttribute('aria-hidden', 'true');
      const remove = element('button', { type: 'button', className: 'bench-mark', title: benchText('remove') },
        `${benchText('rule')} ${position}: ${line || benchText('ruleGone')}`, cross);
      remove.dataset.rule = String(position);
      remove.classList.toggle('bench-mark-unheld', line === '');
      remove.addEventListener('click', () => toggleBreakpoint({ rule: position }));
      return element('li', {}, remove);
    }));
    if (focusedChip >= 0) {
      const chips = marks.querySelectorAll('button');
      (chips[Math.min(focusedChip, chips.length - 1)] ?? stateInput).focus();
    }
  }
  function tellBreakpoints() {
    showMarks();
    const now = breakpoints();
    if (document.activeElement !== stateInput) stateInput.value = now.states.join(' ');
    for (const listener of breakpointListeners) listener(now);
  }
  function toggleBreakpoint(point) {
    const { rules, states } = breakpoints();
    if (point.rule !== undefined) machine.setRuleBreakpoint(point.rule, !rules.includes(point.rule));
    else if (point.state !== undefined) machine.setStateBreakpoint(point.state, !states.includes(point.state));
    tellBreakpoints();
  }
  stateInput.addEventListener('change', () => {
    const wanted = new Set(stateInput.value.split(/[\s,;]+/).filter((word) => /^-?\d+$/.test(word)).map(Number));
    const { states } = breakpoints();
    for (const state of states) if (!wanted.has(state)) machine.setStateBreakpoint(state, false);
    for (const state of wanted) machine.setStateBreakpoint(state, true);
    tellBreakpoints();
  });
  // Alt+click on a rule in the window's list sets a breakpoint; a plain
  // click keeps selecting the line, as designed.
  list.addEventListener('mousedown', (event) => {
    if (!event.altKey) return;
    const index = [...list.children].indexOf(event.target.closest('.line'));
    event.preventDefault();
    event.stopImmediatePropagation();
    if (index >= 0) toggleBreakpoint({ rule: index + 1 });
  }, { capture: true });
  showBar();

  return {
    onChange: (listener) => changeListeners.push(listener),
    toggleBreakpoint,
    breakpoints,
    onBreakpoints: (listener) => breakpointListeners.push(listener),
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

// The controls bar's buttons: one step, step back and the time line, Pause
// and Continue, the speed, to the end, and Start over.
import { text } from './strings.js';
import { SPEEDS, benchText } from './bench-controls.js';
import { startTimeline } from './bench-timeline.js';
import { MOVE_TICKS } from './bench-runs.js';

// `parts`: the bar's controls; `loop`, `view`, `runs`: the bar's clock, view
// and runs; `breakpoints()`: the rules and states set.
export function wireBenchButtons({ machine, form, parts, loop, view, runs, breakpoints, startOver }) {
  const { startOverButton, pausedBox, stepButton, backButton, pauseButton, toEndButton, timeline, speedSelect, offer } = parts;

  // A halted machine's step would only count: the bar says so instead. A
  // step that applied no rule has counted once, as the window's would.
  stepButton.addEventListener('click', () => {
    loop.hold(true);
    if (runs.pressPendingRun()) {
      view.say('');
      machine.press('Pause');
      machine.play(MOVE_TICKS, false);
      view.changed();
      view.sayClock();
      return;
    }
    if (form.idle() && form.curState() === 0) {
      view.say(benchText('halted'), true);
      return;
    }
    view.say('');
    machine.step();
    view.changed();
    if (machine.appliedRule() === 0) view.say(text('bench.noRule', form.curState()), true);
    view.sayClock();
  });
  for (const control of [startOverButton, offer]) control.addEventListener('click', () => startOver({ paused: pausedBox.checked }));
  backButton.addEventListener('click', () => {
    runs.dropPending();
    loop.hold(true);
    view.say('');
    machine.back();
    view.changed();
    view.sayClock();
  });
  // To a tick of the time line, as a drag there; the panels go there too.
  function seek(tick) {
    runs.dropPending();
    loop.hold(true);
    view.say('');
    machine.seek(tick);
    view.changed({ now: false });
  }
  startTimeline({ timeline, seek });
  pauseButton.addEventListener('click', () => {
    if (loop.held() && runs.pending()) runs.act(() => machine.press('Run'));
    else loop.hold(!loop.held());
  });
  speedSelect.addEventListener('change', () => loop.setSpeed(SPEEDS[Number(speedSelect.value)]));
  toEndButton.addEventListener('click', () => {
    runs.pressPendingRun();
    view.say('');
    const { rules, states } = breakpoints();
    loop.toEnd(rules.length > 0 || states.length > 0);
  });
  return { seek };
}

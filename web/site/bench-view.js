// What the controls bar shows and says: the tick and the time line, Pause's
// word, the verdict under the controls, and the listeners told of each change.
import { benchText } from './bench-controls.js';

// `show()` shows what changed in the window; `refreshMarks()` the breakpoint
// marks; `isHeld()` whether the bar holds the clock.
export function startBenchView({ machine, form, show, refreshMarks, isHeld, parts }) {
  const { timeline, clock, clockSaid, pauseButton, verdict, offer, stepButton } = parts;
  const changeListeners = [];
  let notifyPending = false;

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
    const held = isHeld();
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

  return {
    info,
    notify,
    showBar,
    changed,
    say,
    sayClock: () => { clockSaid.textContent = clock.textContent; },
    onChange: (listener) => changeListeners.push(listener),
  };
}

// The window's timer: the first tick a given time after the start, then one
// tick per period, by the page's clock and never sooner (a browser may wake a
// timeout a little early).
export function startTimer(tick, first, period) {
  const times = [];
  let due = performance.now() + first;
  let handle = 0;
  let running = true;
  const wake = () => {
    const now = performance.now();
    if (now < due) {
      handle = setTimeout(wake, due - now);
      return;
    }
    times.push(now);
    if (times.length > 4096) times.splice(0, times.length - 2048);
    due = now + period;
    tick();
    if (running) handle = setTimeout(wake, due - performance.now());
  };
  handle = setTimeout(wake, first);
  return {
    stop: () => {
      running = false;
      clearTimeout(handle);
    },
    times: () => times.slice(),
  };
}

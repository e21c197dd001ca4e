// The time line's keys: dragging or arrows seek a tick; Page Up and Down
// move a tenth of the time line, whatever its length.
export function startTimeline({ timeline, seek }) {
  timeline.addEventListener('input', () => seek(Number(timeline.value)));
  timeline.addEventListener('keydown', (event) => {
    if (event.key !== 'PageUp' && event.key !== 'PageDown') return;
    event.preventDefault();
    const end = Number(timeline.max);
    const stride = Math.max(1, Math.round(end / 10));
    const tick = Number(timeline.value) + (event.key === 'PageUp' ? stride : -stride);
    seek(Math.max(0, Math.min(end, tick)));
  });
}

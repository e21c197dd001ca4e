// The space-time picture of the run so far, drawn by the runner's own
// recorder and drawing (module.Workbench.picture) onto a canvas: brought up
// to date at most every UPDATE_MS while the machine runs, right after it
// comes to rest, and downloadable as the PNG the canvas holds.
import { text } from './strings.js';

const UPDATE_MS = 300;

const spaceTimeText = (key) => text(`spacetime.${key}`);

// `resting()`: whether the machine stands still, so the picture is drawn next.
export function startSpaceTime({ machine, panel, bench, resting }) {
  const canvas = document.createElement('canvas');
  canvas.width = 0;
  canvas.height = 0;
  canvas.setAttribute('role', 'img');
  canvas.setAttribute('aria-label', spaceTimeText('title'));
  const download = Object.assign(document.createElement('button'), { type: 'button', textContent: spaceTimeText('download') });
  download.dataset.action = 'spacetime-download';
  const empty = Object.assign(document.createElement('span'), { textContent: spaceTimeText('empty') });
  const heading = Object.assign(document.createElement('h2'), { textContent: spaceTimeText('title'), className: 'spacetime-title' });
  const bar = Object.assign(document.createElement('div'), { className: 'spacetime-bar' });
  bar.append(heading, download, empty);
  const view = Object.assign(document.createElement('div'), { className: 'spacetime-view' });
  view.append(canvas);
  panel.append(bar, view);

  let drawnAt = -1;
  let last = 0;
  let timer = 0;
  function draw() {
    timer = 0;
    last = performance.now();
    const ticks = machine.ticks();
    if (ticks === drawnAt) return;
    drawnAt = ticks;
    const { width, height, pixels } = machine.picture();
    empty.hidden = width > 0;
    canvas.width = width;
    canvas.height = height;
    if (width > 0) canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
  }
  // Throttled: a fast run changes the machine every frame.
  function update() {
    if (resting()) {
      // Soon, not in the change's own task: the window shows first.
      clearTimeout(timer);
      timer = setTimeout(draw, 0);
      return;
    }
    if (timer) return;
    const wait = Math.max(0, last + UPDATE_MS - performance.now());
    timer = setTimeout(draw, wait);
  }
  bench.onChange(update);
  download.addEventListener('click', () => {
    draw();
    if (canvas.width === 0) return;
    canvas.toBlob((blob) => {
      const link = Object.assign(document.createElement('a'), { href: URL.createObjectURL(blob), download: 'space-time.png' });
      link.click();
      // The download reads the address after the click returns.
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }, 'image/png');
  });
  draw();
  return {
    draw,
    pixels: () => {
      draw();
      return canvas.width ? canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height) : null;
    },
  };
}

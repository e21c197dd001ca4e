// The space-time picture of the run so far, drawn by the runner's own
// recorder and drawing (module.Workbench) onto a canvas: brought up to date
// at most every UPDATE_MS while the machine runs, right after it comes to
// rest, and downloadable as the PNG the canvas holds. The picture's run goes
// to the point in pieces of PIECE_TICKS ticks, for at most SLICE_MS a task,
// so a picture far from the last one never holds the page up.
import { text } from './strings.js';

const UPDATE_MS = 300;
const SLICE_MS = 20;
const PIECE_TICKS = 1 << 18;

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

  let painted = -1;
  let last = 0;
  let timer = 0;
  function paint() {
    if (machine.pictureMoves() === painted) return;
    painted = machine.pictureMoves();
    const { width, height, pixels } = machine.drawnPicture();
    empty.hidden = width > 0;
    canvas.width = width;
    canvas.height = height;
    if (width > 0) canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
  }
  // The picture at the machine's point, now.
  function draw() {
    clearTimeout(timer);
    timer = 0;
    let there = false;
    while (!there) there = machine.approachPicture(PIECE_TICKS);
    paint();
  }
  // A slice of the way there; the rest in tasks of their own.
  function drawSoon() {
    timer = 0;
    last = performance.now();
    const until = last + SLICE_MS;
    while (!machine.approachPicture(PIECE_TICKS)) {
      if (performance.now() >= until) {
        timer = setTimeout(drawSoon, 0);
        return;
      }
    }
    paint();
  }
  // Throttled: a fast run changes the machine every frame.
  function update() {
    if (resting()) {
      // Soon, not in the change's own task: the window shows first.
      clearTimeout(timer);
      timer = setTimeout(drawSoon, 0);
      return;
    }
    if (timer) return;
    const wait = Math.max(0, last + UPDATE_MS - performance.now());
    timer = setTimeout(drawSoon, wait);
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

// The controls bar's elements, made and laid out in the bar; the workbench
// wires them.
import { text } from './strings.js';

// Ticks per animation frame at each speed past the window's own.
export const SPEEDS = [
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

export const benchText = (key) => text(`bench.${key}`);

export function element(tag, properties = {}, ...children) {
  const made = Object.assign(document.createElement(tag), properties);
  made.append(...children);
  return made;
}

// Puts the controls into `bar` and returns them by name.
export function buildBenchBar(bar) {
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
  return {
    startOverButton, pausedBox, stepButton, backButton, pauseButton, toEndButton,
    timeline, clock, note, clockSaid, speedSelect, stateInput, marks, verdict, offer,
  };
}

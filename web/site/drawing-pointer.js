// Drags on the drawing, by mouse, pen or touch alike: from a state onto a
// state adds a rule between them, onto empty space moves the state there,
// and a press that does not move is a click, which opens the state's form.
const SLOP = 6;  // pixels a press may wander and still be a click

const SVG = 'http://www.w3.org/2000/svg';

function pointIn(svg, event) {
  const point = svg.createSVGPoint();
  point.x = event.clientX;
  point.y = event.clientY;
  const inSvg = point.matrixTransform(svg.getScreenCTM().inverse());
  return { x: Math.round(inSvg.x), y: Math.round(inSvg.y) };
}

// `connect(from, to)`, `place(state, at)` and `press(state)` say what a drag or a press did.
export function startDrawingPointer({ view, connect, place, press }) {
  let drag = null;

  view.addEventListener('pointerdown', (event) => {
    const state = event.target.closest?.('[data-state]');
    if (!state || event.button !== 0) return;
    event.preventDefault();
    const svg = state.ownerSVGElement;
    const from = pointIn(svg, event);
    const line = document.createElementNS(SVG, 'line');
    line.setAttribute('class', 'drawing-drag');
    const centre = state.transform.baseVal.consolidate().matrix;
    for (const [key, value] of Object.entries({ x1: centre.e, y1: centre.f, x2: from.x, y2: from.y })) line.setAttribute(key, String(value));
    drag = { state: Number(state.dataset.state), svg, line, startX: event.clientX, startY: event.clientY, moved: false };
    svg.setPointerCapture(event.pointerId);
    state.focus();
  });

  view.addEventListener('pointermove', (event) => {
    if (!drag) return;
    if (!drag.moved && Math.hypot(event.clientX - drag.startX, event.clientY - drag.startY) > SLOP) {
      drag.moved = true;
      drag.svg.append(drag.line);
    }
    if (!drag.moved) return;
    const at = pointIn(drag.svg, event);
    drag.line.setAttribute('x2', String(at.x));
    drag.line.setAttribute('y2', String(at.y));
  });

  const end = (event, cancelled) => {
    if (!drag) return;
    const done = drag;
    drag = null;
    done.line.remove();
    if (cancelled) return;
    if (!done.moved) {
      press(done.state);
      return;
    }
    const onto = document.elementFromPoint(event.clientX, event.clientY)?.closest('[data-state]');
    if (onto && view.contains(onto)) connect(done.state, Number(onto.dataset.state));
    else if (!document.elementFromPoint(event.clientX, event.clientY)?.closest('[data-edge]')) place(done.state, pointIn(done.svg, event));
  };
  view.addEventListener('pointerup', (event) => end(event, false));
  view.addEventListener('pointercancel', (event) => end(event, true));
}

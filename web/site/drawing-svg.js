// The drawing of the machine being edited: a circle a state and an arrow a
// pair of states with rules between them, each a named button (one tab stop
// for all, the arrow keys from one to the next), state 1 marked as the start
// and state 0 as the halt.
import { text } from './strings.js';
import { RADIUS } from './drawing-layout.js';

const SVG = 'http://www.w3.org/2000/svg';
const BEND = 44;  // how far an arrow's control point stands to its left, so arrows both ways stay apart
const LINE = 15;  // the label's line height

function make(name, attributes = {}, children = []) {
  const element = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
  element.append(...children);
  return element;
}

export const shownSymbol = (symbol) => (symbol === ' ' ? '␣' : symbol);
export const ruleWords = (rule) => text('drawing.ruleWords', rule.line - 5, shownSymbol(rule.symbol), rule.action, rule.to);

function stateLabel(state, ruleCount) {
  const role = state === 1 ? text('drawing.start') : state === 0 ? text('drawing.halt') : '';
  return text('drawing.stateName', state, role, ruleCount);
}

function drawState(state, at, ruleCount) {
  const group = make('g', { class: 'draw-state', 'data-state': state, transform: `translate(${at.x} ${at.y})` }, [
    make('circle', { r: RADIUS }),
  ]);
  if (state === 0) group.append(make('circle', { r: RADIUS - 4, class: 'inner' }));
  group.append(make('text', { 'text-anchor': 'middle', dy: '0.35em' }, [String(state)]));
  group.setAttribute('aria-label', stateLabel(state, ruleCount));
  return group;
}

// The arrow's path and where its label goes: a loop above a state into
// itself, else a bow from circle to circle.
function arrowShape(p, q) {
  if (p === q) {
    const top = p.y - RADIUS;
    return {
      d: `M ${p.x - 10} ${top + 2} C ${p.x - 34} ${top - 52} ${p.x + 34} ${top - 52} ${p.x + 10} ${top + 2}`,
      label: { x: p.x, y: top - 44, anchor: 'middle', up: true },
    };
  }
  const dx = q.x - p.x;
  const dy = q.y - p.y;
  const length = Math.hypot(dx, dy);
  const ux = dx / length;
  const uy = dy / length;
  // The left of the direction, in the page's coordinates (y down).
  const nx = uy;
  const ny = -ux;
  // A long arrow bows further, over the states between its ends.
  const bend = Math.max(BEND, length * 0.45);
  const control = { x: (p.x + q.x) / 2 + nx * bend, y: (p.y + q.y) / 2 + ny * bend };
  const start = { x: p.x + ux * RADIUS + nx * 6, y: p.y + uy * RADIUS + ny * 6 };
  const end = { x: q.x - ux * (RADIUS + 2) + nx * 6, y: q.y - uy * (RADIUS + 2) + ny * 6 };
  const middle = { x: (start.x + 2 * control.x + end.x) / 4, y: (start.y + 2 * control.y + end.y) / 4 };
  return {
    d: `M ${start.x} ${start.y} Q ${control.x} ${control.y} ${end.x} ${end.y}`,
    label: { x: middle.x + nx * 8, y: middle.y + ny * 8, anchor: nx > 0.3 ? 'start' : nx < -0.3 ? 'end' : 'middle', up: ny < 0 },
  };
}

function drawArrow(from, to, rules, places) {
  const shape = arrowShape(places.get(from), places.get(to));
  const lines = rules.map((rule) => `${shownSymbol(rule.symbol)} → ${rule.action}`);
  const firstY = shape.label.up ? shape.label.y - (lines.length - 1) * LINE : shape.label.y + LINE / 2;
  const label = make('text', { x: shape.label.x, y: firstY, 'text-anchor': shape.label.anchor },
    lines.map((line, at) => make('tspan', { x: shape.label.x, dy: at === 0 ? 0 : LINE }, [line])));
  const group = make('g', { class: 'draw-edge', 'data-edge': `${from}->${to}` }, [
    make('path', { d: shape.d, 'marker-end': 'url(#drawArrowHead)' }),
    make('path', { d: shape.d, class: 'hit' }),
    label,
  ]);
  group.setAttribute('aria-label', text('drawing.edgeName', from, to, rules.map(ruleWords).join('; ')));
  return group;
}

// `places`: each state's centre; `rules`: the rules read, in table order.
export function drawMachine(states, rules, places) {
  const pairs = new Map();
  for (const rule of rules) {
    const key = `${rule.from}->${rule.to}`;
    if (!pairs.has(key)) pairs.set(key, []);
    pairs.get(key).push(rule);
  }
  const xs = [...places.values()].map((at) => at.x);
  const ys = [...places.values()].map((at) => at.y);
  const width = Math.max(...xs) + 90;
  const height = Math.max(...ys) + 70;
  const svg = make('svg', { viewBox: `0 0 ${width} ${height}`, width, height, role: 'group', class: 'drawing-svg' }, [
    make('defs', {}, [make('marker', {
      id: 'drawArrowHead', viewBox: '0 0 10 10', refX: 9, refY: 5, markerWidth: 8, markerHeight: 8, orient: 'auto-start-reverse',
    }, [make('path', { d: 'M 0 0 L 10 5 L 0 10 z' })])]),
  ]);
  svg.setAttribute('aria-label', text('drawing.title'));
  // Fitted to the panel's width, but never below half its size, so a large machine scrolls instead.
  svg.style.minWidth = `${width / 2}px`;
  const start = places.get(1);
  svg.append(make('path', {
    d: `M ${start.x - RADIUS - 36} ${start.y} L ${start.x - RADIUS - 2} ${start.y}`, class: 'start-arrow', 'marker-end': 'url(#drawArrowHead)', 'aria-hidden': 'true',
  }));
  const items = [];
  for (const own of pairs.values()) items.push(drawArrow(own[0].from, own[0].to, own, places));
  const counts = new Map();
  for (const { from } of rules) counts.set(from, (counts.get(from) ?? 0) + 1);
  const circles = states.map((state) => drawState(state, places.get(state), counts.get(state) ?? 0));
  svg.append(...items, ...circles);
  const all = [...circles, ...items];
  for (const item of all) {
    item.setAttribute('role', 'button');
    item.setAttribute('tabindex', '-1');
  }
  return { svg, items: all };
}

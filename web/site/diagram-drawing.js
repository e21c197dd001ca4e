// The diagram's drawing in its panel: every state and edge a button for
// mouse and keyboard (one tab stop, the arrow keys from item to item), the
// current state and the rule just applied marked, and the breakpoints set.
import { text } from './strings.js';

const START = 'start';  // the arrow from nowhere into state 1
const setClass = (element, name, on) => element?.classList.toggle(name, on);

// Every state and edge of the drawing, found by the titles Graphviz gives
// their groups ("3", "3->5"), named and made buttons that call `press(item)`.
function indexDrawing(svg, rules, press) {
  const byPair = new Map();
  for (const [at, [from, to]] of rules.entries()) {
    const key = `${from}->${to}`;
    if (!byPair.has(key)) byPair.set(key, []);
    byPair.get(key).push(at + 1);
  }
  const found = { states: new Map(), edges: new Map(), ruleEdges: new Map(), items: [] };
  for (const element of svg.querySelectorAll('g.node, g.edge')) {
    const title = element.querySelector(':scope > title');
    const name = title?.textContent ?? '';
    if (name === START || name.startsWith(`${START}->`)) continue;
    let item;
    let label;
    if (element.classList.contains('node')) {
      item = { element, state: Number(name) };
      found.states.set(item.state, item);
      element.dataset.state = name;
      // The drawing's own words ("halt", "dead end") are part of the name.
      label = text('diagram.state', [...element.querySelectorAll('text')].map((line) => line.textContent).join(' '));
    } else {
      const [from, to] = name.split('->');
      item = { element, rules: byPair.get(name) ?? [] };
      element.dataset.edge = name;
      found.edges.set(name, item);
      for (const rule of item.rules) found.ruleEdges.set(rule, item);
      // A wide unseen stroke along the line, so a click need not hit its one pixel.
      const line = element.querySelector('path');
      if (line) {
        const hit = line.cloneNode();
        hit.setAttribute('class', 'hit');
        element.append(hit);
      }
      const lines = [...element.querySelectorAll('text')].map((words) => words.textContent);
      label = text('diagram.edge', from, to, lines.join(', '));
    }
    title.textContent = label;
    element.setAttribute('role', 'button');
    element.setAttribute('aria-label', label);
    element.setAttribute('tabindex', '-1');
    element.addEventListener('click', () => press(item));
    found.items.push(element);
  }
  found.items[0]?.setAttribute('tabindex', '0');
  return found;
}

// `bench`: toggleBreakpoint and breakpoints of the workbench.
export function startDiagramDrawing({ view, bench }) {
  let drawing = { states: new Map(), edges: new Map(), ruleEdges: new Map(), items: [] };
  let current = { state: null, appliedRule: 0 };
  let marked = { state: null, edge: null };

  function mark() {
    const state = drawing.states.get(current.state)?.element ?? null;
    const edge = drawing.ruleEdges.get(current.appliedRule)?.element ?? null;
    if (marked.state !== state) {
      setClass(marked.state, 'current', false);
      marked.state?.removeAttribute('aria-current');
      setClass(state, 'current', true);
      state?.setAttribute('aria-current', 'true');
    }
    if (marked.edge !== edge) {
      setClass(marked.edge, 'applied', false);
      setClass(edge, 'applied', true);
    }
    marked = { state, edge };
  }

  function showBreakpoints({ rules, states: stopStates }) {
    const ruleSet = new Set(rules);
    const stateSet = new Set(stopStates);
    for (const { element, state } of drawing.states.values()) {
      setClass(element, 'breakpoint', stateSet.has(state));
      element.setAttribute('aria-pressed', String(stateSet.has(state)));
    }
    for (const { element, rules: own } of drawing.edges.values()) {
      const set = own.filter((rule) => ruleSet.has(rule)).length;
      setClass(element, 'breakpoint', set > 0);
      element.setAttribute('aria-pressed', set === 0 ? 'false' : set === own.length ? 'true' : 'mixed');
    }
  }

  // An edge's rules are set together: all of them unless all are set, then none.
  function press(item) {
    if (item.state !== undefined) {
      bench.toggleBreakpoint({ state: item.state });
      return;
    }
    const set = new Set(bench.breakpoints().rules);
    const all = item.rules.every((rule) => set.has(rule));
    for (const rule of item.rules) if (all || !set.has(rule)) bench.toggleBreakpoint({ rule });
  }

  view.addEventListener('keydown', (event) => {
    const { items } = drawing;
    const at = items.indexOf(event.target);
    if (at < 0) return;
    const moves = { ArrowRight: at + 1, ArrowDown: at + 1, ArrowLeft: at - 1, ArrowUp: at - 1, Home: 0, End: items.length - 1 };
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      event.target.dispatchEvent(new MouseEvent('click', { bubbles: true }));
    } else if (event.key in moves) {
      event.preventDefault();
      const next = items[Math.max(0, Math.min(items.length - 1, moves[event.key]))];
      event.target.setAttribute('tabindex', '-1');
      next.setAttribute('tabindex', '0');
      next.focus();
    }
  });

  return {
    mark,
    showBreakpoints,
    // The machine's state and the rule it applied last, marked when shown.
    follow(change) { current = change; },
    // The window's state now, as the panel opens.
    atState(state) { current = { ...current, state }; },
    // The panel holds something else: no item is left to mark or reach.
    clear: () => { drawing = { states: new Map(), edges: new Map(), ruleEdges: new Map(), items: [] }; },
    // `svg`: the laid-out drawing; `rules`: the rules' from and to states in table order.
    show(svg, rules) {
      // A drawing made anew keeps the keyboard's place: the same state or
      // edge, else the first item.
      const focused = view.contains(document.activeElement) ? document.activeElement : null;
      view.replaceChildren(svg);
      marked = { state: null, edge: null };
      drawing = indexDrawing(svg, rules, press);
      mark();
      showBreakpoints(bench.breakpoints());
      const { items } = drawing;
      if (focused && items.length > 0) {
        const same = items.find((item) => (focused.dataset.state !== undefined && item.dataset.state === focused.dataset.state)
          || (focused.dataset.edge !== undefined && item.dataset.edge === focused.dataset.edge)) ?? items[0];
        items[0].setAttribute('tabindex', '-1');
        same.setAttribute('tabindex', '0');
        same.focus();
      }
    },
  };
}

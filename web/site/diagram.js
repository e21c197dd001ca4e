// The live state diagram: the program's DOT text, as the runner writes it for
// --diagram, laid out by Graphviz in WebAssembly (fetched the first time the
// panel opens), with the current state and the rule just applied marked as
// the machine runs. A click on a state, or Enter on it, sets or clears a
// breakpoint on that state; on an edge, on all of its rules.
import { text } from './strings.js';

let graphviz = null;
// A browser may keep a failed import as failed: a try after one asks anew.
let failedLoads = 0;
const loadGraphviz = () => (graphviz ??= import(`./graphviz.js${failedLoads ? `?try=${failedLoads}` : ''}`)
  .then(({ Graphviz }) => Graphviz.load()));

const START = 'start';  // the arrow from nowhere into state 1
// Graphviz in WebAssembly takes about a second to lay out this many edges.
const LONG_LAYOUT_EDGES = 1000;
const setClass = (element, name, on) => element?.classList.toggle(name, on);

// bench: onChange, toggleBreakpoint, breakpoints and onBreakpoints of the
// workbench; form: the window's machine.
export function startDiagram({ module, form, bench, button, view, status }) {
  let drawnFor = -1;     // the rule list's change count of the shown drawing
  let layingOut = -1;    // and of the one being laid out
  let dot = '';
  let engine = '';
  let states = new Map();  // state -> { element, state }
  let edges = new Map();   // "from->to" -> { element, rules: [positions] }
  let ruleEdges = new Map();  // table position -> its edge
  let current = { state: null, appliedRule: 0 };
  let marked = { state: null, edge: null };

  const isOpen = () => button.getAttribute('aria-expanded') === 'true';

  function mark() {
    const state = states.get(current.state)?.element ?? null;
    const edge = ruleEdges.get(current.appliedRule)?.element ?? null;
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
    for (const { element, state } of states.values()) {
      setClass(element, 'breakpoint', stateSet.has(state));
      element.setAttribute('aria-pressed', String(stateSet.has(state)));
    }
    for (const { element, rules: own } of edges.values()) {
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

  // Every state and edge of the drawing, found by the titles Graphviz gives
  // their groups ("3", "3->5"), made buttons for mouse and keyboard.
  function index(svg) {
    const { Rules, RuleCount } = form.fields();
    const byPair = new Map();
    for (let position = 1; position <= Math.min(RuleCount, Rules.length - 1); ++position) {
      const [from, , , to] = Rules[position];
      const key = `${from}->${to}`;
      if (!byPair.has(key)) byPair.set(key, []);
      byPair.get(key).push(position);
    }
    states = new Map();
    edges = new Map();
    ruleEdges = new Map();
    const items = [];
    for (const element of svg.querySelectorAll('g.node, g.edge')) {
      const title = element.querySelector(':scope > title');
      const name = title?.textContent ?? '';
      if (name === START || name.startsWith(`${START}->`)) continue;
      let item;
      let label;
      if (element.classList.contains('node')) {
        item = { element, state: Number(name) };
        states.set(item.state, item);
        element.dataset.state = name;
        // The drawing's own words ("halt", "dead end") are part of the name.
        label = text('diagram.state', [...element.querySelectorAll('text')].map((line) => line.textContent).join(' '));
      } else {
        const [from, to] = name.split('->');
        item = { element, rules: byPair.get(name) ?? [] };
        element.dataset.edge = name;
        edges.set(name, item);
        for (const rule of item.rules) ruleEdges.set(rule, item);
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
      items.push(element);
    }
    items[0]?.setAttribute('tabindex', '0');
    return items;
  }

  // One tab stop for the drawing; the arrow keys go from item to item.
  let items = [];
  view.addEventListener('keydown', (event) => {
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

  function show(open) {
    button.setAttribute('aria-expanded', String(open));
    view.hidden = !open;
  }

  // The drawing follows the program: laid out again after a load. The
  // changes while Graphviz loads wait for it; a failure closes the panel
  // with its reason, and opening it again tries again.
  async function draw() {
    const changes = form.ruleListChanges();
    if (changes === drawnFor) {
      mark();
      return;
    }
    if (changes === layingOut) return;
    layingOut = changes;
    const diagram = module.diagram(form);
    if (!graphviz) status.textContent = text('diagram.loading');
    let svgText;
    try {
      const layout = await loadGraphviz();
      // A large layout holds the page for a second or more: said first, and painted.
      if (diagram.edges >= LONG_LAYOUT_EDGES) {
        status.textContent = text('diagram.layingOut', diagram.edges);
        await new Promise((resolve) => { requestAnimationFrame(() => setTimeout(resolve)); });
      }
      svgText = layout.layout(diagram.dot, 'svg', diagram.engine);
    } catch (failure) {
      graphviz = null;
      failedLoads += 1;
      layingOut = -1;
      status.textContent = text('diagram.failed', failure.message ?? String(failure));
      show(false);
      return;
    }
    layingOut = -1;
    if (changes !== form.ruleListChanges()) {
      draw();
      return;
    }
    status.textContent = '';
    const svg = document.importNode(new DOMParser().parseFromString(svgText, 'image/svg+xml').documentElement, true);
    // Fitted to the panel's width, but never below half its size: a large
    // diagram scrolls instead of shrinking out of reading.
    const natural = svg.viewBox.baseVal.width * (96 / 72);
    svg.style.minWidth = `${natural / 2}px`;
    svg.setAttribute('role', 'group');
    svg.setAttribute('aria-label', text('diagram.title'));
    view.replaceChildren(svg);
    drawnFor = changes;
    dot = diagram.dot;
    engine = diagram.engine;
    marked = { state: null, edge: null };
    items = index(svg);
    mark();
    showBreakpoints(bench.breakpoints());
  }

  bench.onChange((change) => {
    current = change;
    if (!isOpen()) return;
    draw();
  });
  bench.onBreakpoints((points) => { if (isOpen()) showBreakpoints(points); });

  button.addEventListener('click', () => {
    const open = !isOpen();
    show(open);
    if (!open) return;
    current = { ...current, state: form.curState() };
    draw();
  });

  return {
    // The DOT text of the drawing shown, its layout engine, and whether it
    // stands for the program now loaded.
    dot: () => dot,
    engine: () => engine,
    drawn: () => drawnFor === form.ruleListChanges(),
  };
}

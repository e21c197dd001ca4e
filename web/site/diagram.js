// The live state diagram: the program's DOT text, as the runner writes it for
// --diagram, laid out by Graphviz in WebAssembly (fetched the first time the
// panel opens), with the current state and the rule just applied marked as
// the machine runs. A click on a state, or Enter on it, sets or clears a
// breakpoint on that state; on an edge, on all of its rules.
import { text } from './strings.js';

const START = 'start';  // the arrow from nowhere into state 1
// Graphviz takes a second or more to lay out this many edges: the panel says so and offers Cancel.
const LONG_LAYOUT_EDGES = 1000;
// Beyond these Graphviz in WebAssembly takes minutes or fails: the panel
// lays out nothing and offers the edges as a list.
const MOST_STATES = 1000;
const MOST_EDGES = 2000;
const setClass = (element, name, on) => element?.classList.toggle(name, on);

// The edges of a DOT text as the runner writes them: from, to and the rules'
// lines of the label (`a → b`), read as a browser reads the label's markup.
function dotEdges(dot) {
  const parser = new DOMParser();
  return [...dot.matchAll(/^ {2}"(-?\d+)" -> "(-?\d+)" \[label=<(.*)>[,\]]/gm)].map(([, from, to, label]) => {
    const html = label.replaceAll('<br align="left"/>', '\n');
    const lines = parser.parseFromString(html, 'text/html').body.textContent.split('\n').filter(Boolean);
    return { from, to, lines };
  });
}

// The layout, in a module worker of its own started at the first layout:
// the page's thread never waits for Graphviz.
function startLayouts() {
  let worker = null;
  let pending = null;
  const end = () => {
    worker?.terminate();
    worker = null;
  };
  return {
    // Resolves to the SVG text; rejects with the reason it failed.
    layout(dot, engine) {
      // A layout for a program no longer loaded is of no use: its worker goes.
      if (pending) {
        const superseded = pending;
        pending = null;
        end();
        superseded.reject(Object.assign(new Error('superseded'), { cancelled: true }));
      }
      worker ??= new Worker(new URL('./diagram-worker.js', import.meta.url), { type: 'module' });
      return new Promise((resolve, reject) => {
        const asked = { resolve, reject };
        pending = asked;
        const settle = (settled) => {
          if (pending !== asked) return;
          pending = null;
          worker.removeEventListener('message', onMessage);
          worker.removeEventListener('error', onError);
          settled();
        };
        const onMessage = ({ data }) => settle(() => (data.error ? reject(new Error(data.error)) : resolve(data.svg)));
        // A worker whose script or Graphviz could not be fetched ends with an error event and no message.
        const onError = (event) => {
          event.preventDefault();
          settle(() => {
            end();
            reject(new Error(event.message || text('diagram.unfetched')));
          });
        };
        worker.addEventListener('message', onMessage);
        worker.addEventListener('error', onError);
        worker.postMessage({ dot, engine });
      });
    },
    // Ends a layout under way: the worker goes, the next layout starts another.
    cancel() {
      const cancelled = pending;
      pending = null;
      end();
      cancelled?.reject(Object.assign(new Error('cancelled'), { cancelled: true }));
    },
  };
}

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
  function index(svg, rules) {
    const byPair = new Map();
    for (const [at, [from, to]] of rules.entries()) {
      const position = at + 1;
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

  const layouts = startLayouts();
  let graphvizLoaded = false;
  let layingOutDot = '';  // the DOT text the worker lays out

  // Beside the status: the edges as a list where no drawing is made, and Cancel while one is.
  function offer(...controls) {
    view.replaceChildren(...controls);
    items = [];
    dot = '';
    engine = '';
  }
  const control = (key, action, click) => {
    const made = Object.assign(document.createElement('button'), { type: 'button', textContent: text(key) });
    made.dataset.action = action;
    made.addEventListener('click', click);
    return made;
  };
  function listEdges(diagram) {
    const list = document.createElement('ul');
    list.className = 'diagram-list';
    list.setAttribute('aria-label', text('diagram.title'));
    list.append(...dotEdges(diagram.dot).map(({ from, to, lines }) => Object.assign(document.createElement('li'),
      { textContent: text('diagram.edge', from, to, lines.join(', ')) })));
    view.replaceChildren(list);
  }

  function showDrawing(svgText, diagram) {
    const svg = document.importNode(new DOMParser().parseFromString(svgText, 'image/svg+xml').documentElement, true);
    // Fitted to the panel's width, but never below half its size: a large
    // diagram scrolls instead of shrinking out of reading.
    const natural = svg.viewBox.baseVal.width * (96 / 72);
    svg.style.minWidth = `${natural / 2}px`;
    svg.setAttribute('role', 'group');
    svg.setAttribute('aria-label', text('diagram.title'));
    // A drawing made anew keeps the keyboard's place: the same state or
    // edge, else the first item.
    const focused = view.contains(document.activeElement) ? document.activeElement : null;
    view.replaceChildren(svg);
    dot = diagram.dot;
    engine = diagram.engine;
    marked = { state: null, edge: null };
    items = index(svg, diagram.rules);
    mark();
    showBreakpoints(bench.breakpoints());
    if (focused && items.length > 0) {
      const same = items.find((item) => (focused.dataset.state !== undefined && item.dataset.state === focused.dataset.state)
        || (focused.dataset.edge !== undefined && item.dataset.edge === focused.dataset.edge)) ?? items[0];
      items[0].setAttribute('tabindex', '-1');
      same.setAttribute('tabindex', '0');
      same.focus();
    }
  }

  // The drawing follows the program: laid out again after a load, in the
  // worker; a drawing of the same DOT text is kept (a step back restores
  // the rule list but not the program). A program that did not load has no
  // diagram, and one too big for Graphviz here is offered as a list. A
  // failure closes the panel with its reason, and opening it again tries again.
  async function draw() {
    const changes = form.ruleListChanges();
    if (changes === drawnFor) {
      mark();
      return;
    }
    if (changes === layingOut) return;
    const diagram = module.diagram(form);
    if (!diagram.loaded) {
      drawnFor = changes;
      status.textContent = text('diagram.unloaded');
      offer();
      return;
    }
    if (diagram.dot === dot) {
      if (layingOutDot) {
        layouts.cancel();
        layingOut = -1;
        layingOutDot = '';
      }
      drawnFor = changes;
      status.textContent = '';
      mark();
      return;
    }
    if (diagram.states > MOST_STATES || diagram.edges > MOST_EDGES) {
      drawnFor = changes;
      status.textContent = text('diagram.tooBig', diagram.states, diagram.edges, MOST_STATES, MOST_EDGES);
      offer(control('diagram.list', 'diagram-list', () => listEdges(diagram)));
      return;
    }
    layingOut = changes;
    if (diagram.dot === layingOutDot) return;
    layingOutDot = diagram.dot;
    const long = diagram.edges >= LONG_LAYOUT_EDGES;
    if (long) status.textContent = text('diagram.layingOut', diagram.edges);
    else if (!graphvizLoaded) status.textContent = text('diagram.loading');
    if (long) {
      offer(control('diagram.cancel', 'diagram-cancel', () => {
        layouts.cancel();
        layingOut = -1;
        layingOutDot = '';
        drawnFor = changes;
        status.textContent = text('diagram.cancelled');
        offer(control('diagram.list', 'diagram-list', () => listEdges(diagram)));
      }));
    }
    let svgText;
    try {
      svgText = await layouts.layout(diagram.dot, diagram.engine);
      graphvizLoaded = true;
    } catch (failure) {
      if (failure.cancelled) return;
      layingOut = -1;
      layingOutDot = '';
      status.textContent = text('diagram.failed', failure.message ?? String(failure));
      offer();
      show(false);
      return;
    }
    // The last change asked for this text, whatever came between.
    drawnFor = layingOut;
    layingOut = -1;
    layingOutDot = '';
    status.textContent = '';
    showDrawing(svgText, diagram);
    if (drawnFor !== form.ruleListChanges() && isOpen()) draw();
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

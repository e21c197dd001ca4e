// The live state diagram: the program's DOT text, as the runner writes it for
// --diagram, laid out by Graphviz in WebAssembly (fetched the first time the
// panel opens), with the current state and the rule just applied marked as
// the machine runs. A click on a state, or Enter on it, sets or clears a
// breakpoint on that state; on an edge, on all of its rules.
import { text } from './strings.js';
import { startLayouts } from './diagram-layouts.js';
import { startDiagramDrawing } from './diagram-drawing.js';

// Graphviz takes a second or more to lay out this many edges: the panel says so and offers Cancel.
const LONG_LAYOUT_EDGES = 1000;
// Beyond these Graphviz in WebAssembly takes minutes or fails: the panel
// lays out nothing and offers the edges as a list.
const MOST_STATES = 1000;
const MOST_EDGES = 2000;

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

// The edges as a list, where no drawing is made.
function edgeList(dot) {
  const list = document.createElement('ul');
  list.className = 'diagram-list';
  list.setAttribute('aria-label', text('diagram.title'));
  list.append(...dotEdges(dot).map(({ from, to, lines }) => Object.assign(document.createElement('li'),
    { textContent: text('diagram.edge', from, to, lines.join(', ')) })));
  return list;
}

// Graphviz's SVG text as the panel shows it: fitted to the panel's width,
// but never below half its size, so a large diagram scrolls instead of
// shrinking out of reading.
function svgOf(svgText) {
  const svg = document.importNode(new DOMParser().parseFromString(svgText, 'image/svg+xml').documentElement, true);
  const natural = svg.viewBox.baseVal.width * (96 / 72);
  svg.style.minWidth = `${natural / 2}px`;
  svg.setAttribute('role', 'group');
  svg.setAttribute('aria-label', text('diagram.title'));
  return svg;
}

const control = (key, action, click) => {
  const made = Object.assign(document.createElement('button'), { type: 'button', textContent: text(key) });
  made.dataset.action = action;
  made.addEventListener('click', click);
  return made;
};

// bench: onChange, toggleBreakpoint, breakpoints and onBreakpoints of the
// workbench; form: the window's machine.
export function startDiagram({ module, form, bench, button, view, status }) {
  let drawnFor = -1;     // the rule list's change count of the shown drawing
  let layingOut = -1;    // and of the one being laid out
  let dot = '';
  let engine = '';
  const drawing = startDiagramDrawing({ view, bench });
  const isOpen = () => button.getAttribute('aria-expanded') === 'true';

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
    drawing.clear();
    dot = '';
    engine = '';
  }

  function showDrawing(svgText, diagram) {
    dot = diagram.dot;
    engine = diagram.engine;
    drawing.show(svgOf(svgText), diagram.rules);
  }

  // The drawing follows the program: laid out again after a load, in the
  // worker; a drawing of the same DOT text is kept (a step back restores
  // the rule list but not the program). A program that did not load has no
  // diagram, and one too big for Graphviz here is offered as a list. A
  // failure closes the panel with its reason, and opening it again tries again.
  async function draw() {
    const changes = form.ruleListChanges();
    if (changes === drawnFor) {
      drawing.mark();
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
      drawing.mark();
      return;
    }
    if (diagram.states > MOST_STATES || diagram.edges > MOST_EDGES) {
      drawnFor = changes;
      status.textContent = text('diagram.tooBig', diagram.states, diagram.edges, MOST_STATES, MOST_EDGES);
      offer(control('diagram.list', 'diagram-list', () => view.replaceChildren(edgeList(diagram.dot))));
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
        offer(control('diagram.list', 'diagram-list', () => view.replaceChildren(edgeList(diagram.dot))));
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
    drawing.follow(change);
    if (!isOpen()) return;
    draw();
  });
  bench.onBreakpoints((points) => { if (isOpen()) drawing.showBreakpoints(points); });

  button.addEventListener('click', () => {
    const open = !isOpen();
    show(open);
    if (!open) return;
    drawing.atState(form.curState());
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

// The diagram as an editor, loaded when first opened: the program in the
// editor drawn, and every edit of the drawing made in the editor's text as
// an edit of its lines (so it is checked, and undone, as typing is), and
// every edit of the text drawn anew.
import './drawing-strings.js';
import { text } from './strings.js';
import { addRule, addState, changeRule, deleteRule, earlierRule, readProgram, statesOf } from './drawing-program.js';
import { RADIUS, layoutStates } from './drawing-layout.js';
import { drawMachine, ruleWords } from './drawing-svg.js';
import { showRuleChoice, showRuleForm } from './drawing-form.js';
import { startDrawingPointer } from './drawing-pointer.js';

// Beyond this many states a drawing is no help to draw with.
const MOST_STATES = 300;

const keyOf = (element) => (element?.dataset.state !== undefined ? `s${element.dataset.state}` : element?.dataset.edge !== undefined ? `e${element.dataset.edge}` : null);
const isUndo = (event) => (event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === 'z';
const isRedo = (event) => (event.ctrlKey || event.metaKey) && !event.altKey && (event.key.toLowerCase() === 'y' || (event.shiftKey && event.key.toLowerCase() === 'z'));

function panelParts(panel) {
  const part = (name, properties) => Object.assign(document.createElement(name), properties);
  const addStateButton = part('button', { type: 'button', textContent: text('drawing.addState') });
  addStateButton.dataset.action = 'draw-add-state';
  const parts = {
    addStateButton,
    hint: part('p', { className: 'drawing-hint', textContent: text('drawing.hint') }),
    status: part('p', { className: 'drawing-status' }),
    view: part('div', { className: 'drawing-view' }),
    formBox: part('div', { className: 'drawing-form-box', hidden: true }),
  };
  parts.status.setAttribute('aria-live', 'polite');
  const bar = part('div', { className: 'drawing-bar' });
  bar.append(addStateButton);
  panel.replaceChildren(bar, parts.hint, parts.view, parts.formBox, parts.status);
  return parts;
}

// Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y) anywhere in the panel but its
// fields; Escape closes a form; on the drawing, the arrow keys go from item
// to item and Enter or Space opens one.
function listenForKeys({ panel, view, formBox, items, activate, focusItem, history, closeForm }) {
  panel.addEventListener('keydown', (event) => {
    if (event.target.closest('input')) return;
    if (isRedo(event) || isUndo(event)) {
      event.preventDefault();
      history(isRedo(event) ? 'redo' : 'undo');
    } else if (event.key === 'Escape' && formBox.contains(event.target)) {
      event.preventDefault();
      closeForm();
    }
  });
  view.addEventListener('keydown', (event) => {
    const at = items().indexOf(event.target);
    if (at < 0) return;
    const moves = { ArrowRight: at + 1, ArrowDown: at + 1, ArrowLeft: at - 1, ArrowUp: at - 1, Home: 0, End: items().length - 1 };
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      activate(event.target);
    } else if (event.key in moves) {
      event.preventDefault();
      focusItem(keyOf(items()[Math.max(0, Math.min(items().length - 1, moves[event.key]))]));
    }
  });
}

// What the status adds when an earlier rule reads the same symbol in the same state.
function competition(program, rule) {
  const earlier = earlierRule(program, rule);
  return earlier ? ` ${text('drawing.firstWins', rule.line - 5, earlier.line - 5, earlier.line)}` : '';
}

// `editor`: the page's editor (typed, replaceLines, onChange); `panel`: where the drawing goes.
export function startDrawingEditor({ editor, panel, source, places: given }) {
  const { addStateButton, status, view, formBox } = panelParts(panel);
  let lines = [];
  let program = readProgram([]);
  let items = [];
  let places = new Map();
  let moved = new Map(given);  // states dragged to a place of their own
  let returnTo = null;      // the key of the item a form was opened from

  const item = (key) => items.find((candidate) => keyOf(candidate) === key) ?? null;
  function focusItem(key) {
    const found = item(key) ?? items[0];
    if (!found) return;
    for (const other of items) other.setAttribute('tabindex', other === found ? '0' : '-1');
    found.focus();
  }

  function draw() {
    if (panel.hidden) return;
    const focused = view.contains(document.activeElement) ? keyOf(document.activeElement) : null;
    // A form made for the text as it was goes with it.
    if (!formBox.hidden) closeForm(false);
    lines = editor.typed().fileText.split(/\r\n|\r|\n/);
    program = readProgram(lines);
    const states = statesOf(program);
    addStateButton.disabled = program.problem !== null;
    if (program.problem || states.length > MOST_STATES) {
      items = [];
      view.replaceChildren(Object.assign(document.createElement('p'),
        { textContent: program.problem ? text(`drawing.problem.${program.problem}`) : text('drawing.tooBig', states.length, MOST_STATES) }));
      return;
    }
    places = layoutStates(states, program.rules);
    for (const [state, at] of moved) if (places.has(state)) places.set(state, at);
    const drawn = drawMachine(states, program.rules, places);
    items = drawn.items;
    view.replaceChildren(drawn.svg);
    if (program.unread.length > 0) view.append(Object.assign(document.createElement('p'), { textContent: text('drawing.unread', program.unread) }));
    items[0]?.setAttribute('tabindex', '0');
    if (focused) focusItem(focused);
  }

  // One edit of the text's lines; the drawing follows it as it follows typing.
  function edit(change, said, focusKey) {
    closeForm(false);
    editor.replaceLines(change.first, change.last, change.lines);
    status.textContent = said();
    focusItem(focusKey);
  }

  function closeForm(refocus = true) {
    formBox.hidden = true;
    formBox.replaceChildren();
    if (refocus && returnTo) focusItem(returnTo);
  }

  const findRule = (line) => program.rules.find((rule) => rule.line === line);

  function newRule(from, to) {
    returnTo = `s${from}`;
    showRuleForm({
      container: formBox, states: statesOf(program), from, to, rule: null, close: closeForm,
      done: (rule) => {
        const line = 6 + program.count;
        edit(addRule(lines, program, rule), () => {
          const added = findRule(line);
          return text('drawing.added', ruleWords(added), line) + competition(program, added);
        }, `s${from}`);
      },
    });
  }

  function editRule(rule) {
    returnTo = `s${rule.from}`;
    showRuleForm({
      container: formBox, states: statesOf(program), rule, close: closeForm,
      done: (changed) => edit(changeRule(lines, program, rule, changed), () => {
        const now = findRule(rule.line);
        return text('drawing.changed', ruleWords(now), rule.line) + competition(program, now);
      }, `s${rule.from}`),
      remove: () => edit(deleteRule(lines, program, rule), () => text('drawing.deleted', ruleWords(rule), rule.line), `s${rule.from}`),
    });
  }

  // Enter on a state, or a click: a rule from it; on an arrow: its rules.
  function activate(element) {
    if (element.dataset.state !== undefined) {
      const state = Number(element.dataset.state);
      newRule(state, state);
      return;
    }
    const [from, to] = element.dataset.edge.split('->').map(Number);
    const own = program.rules.filter((rule) => rule.from === from && rule.to === to);
    returnTo = keyOf(element);
    if (own.length === 1) editRule(own[0]);
    else showRuleChoice({ container: formBox, rules: own, choose: editRule });
  }

  // Undo and redo go through the text area's history, the drawing's edits' and the typing's alike.
  function history(command) {
    const key = keyOf(document.activeElement);
    source.focus();
    document.execCommand(command);
    if (key) focusItem(key);
  }

  listenForKeys({ panel, view, formBox, items: () => items, activate, focusItem, history, closeForm });
  view.addEventListener('click', (event) => {
    const edge = event.target.closest('[data-edge]');
    if (edge) activate(edge);
  });
  startDrawingPointer({
    view,
    connect: newRule,
    press: (state) => newRule(state, state),
    place: (state, at) => {
      moved.set(state, { x: Math.max(RADIUS, at.x), y: Math.max(RADIUS, at.y) });
      draw();
      focusItem(`s${state}`);
    },
  });
  addStateButton.addEventListener('click', () => {
    const state = Math.max(...statesOf(program)) + 1;
    edit(addState(lines, program), () => text('drawing.stateAdded', state), `s${state}`);
  });
  editor.onChange(draw);

  return {
    draw,
    focusFirst: () => focusItem(null),
    // The places of the states dragged, for a link to keep, and a link's.
    moved: () => new Map(moved),
    usePlaces: (linked) => { moved = new Map(linked); draw(); },
  };
}

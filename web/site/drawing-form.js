// The form under the drawing that gives a rule its symbol, action and new
// state: for a rule added from a state (by a drag, or Enter on the state),
// or one changed or deleted from its arrow.
import { text } from './strings.js';
import { ruleWords } from './drawing-svg.js';

// The machine's actions: L and R move the head, H only changes the state,
// and any other character is written.
const MOVES = ['L', 'R', 'H'];
const WRITE = 'write';

const element = (name, properties = {}, children = []) => {
  const made = Object.assign(document.createElement(name), properties);
  made.append(...children);
  return made;
};

function labelled(words, field) {
  return element('label', {}, [element('span', { textContent: words }), field]);
}

function stateChoice(states, chosen) {
  const select = element('select', { name: 'to' });
  for (const state of states) {
    const role = state === 1 ? text('drawing.start') : state === 0 ? text('drawing.halt') : '';
    select.append(element('option', { value: String(state), textContent: text('drawing.stateOption', state, role) }));
  }
  select.value = String(chosen);
  return select;
}

// `container`: where the form goes; `rule`: the rule changed, or null for a
// new one from `from` to `to`; `done(rule)` adds or changes it, `remove()`
// deletes it, `close()` when the form goes without an edit.
export function showRuleForm({ container, states, from, to, rule, done, remove, close }) {
  const moves = MOVES.includes(rule?.action ?? 'L');
  const read = element('input', { name: 'read', maxLength: 1, value: rule?.symbol ?? '', autocomplete: 'off', spellcheck: false });
  const action = element('select', { name: 'action' }, [
    ...MOVES.map((move) => element('option', { value: move, textContent: text(`drawing.action.${move}`) })),
    element('option', { value: WRITE, textContent: text('drawing.action.write') }),
  ]);
  action.value = moves ? rule?.action ?? 'L' : WRITE;
  const written = element('input', { name: 'write', maxLength: 1, value: moves ? '' : rule.action, autocomplete: 'off', spellcheck: false });
  const writeLabel = labelled(text('drawing.writes'), written);
  const target = stateChoice(states, rule?.to ?? to);
  const problem = element('p', { className: 'drawing-problem', role: 'alert' });
  const submit = element('button', { type: 'submit', textContent: text(rule ? 'drawing.change' : 'drawing.add') });
  const cancel = element('button', { type: 'button', textContent: text('drawing.cancel') });
  const buttons = element('div', { className: 'drawing-buttons' }, [submit]);
  if (rule) buttons.append(element('button', { type: 'button', textContent: text('drawing.delete'), onclick: remove }));
  buttons.append(cancel);
  const legend = rule ? text('drawing.changeTitle', ruleWords(rule)) : text('drawing.newTitle', from);
  const form = element('form', { className: 'drawing-form' }, [
    element('fieldset', {}, [element('legend', { textContent: legend }),
      labelled(text('drawing.reads'), read), labelled(text('drawing.does'), action), writeLabel,
      labelled(text('drawing.goesTo'), target)]),
    problem, buttons,
  ]);
  const showWrite = () => { writeLabel.hidden = action.value !== WRITE; };
  action.addEventListener('change', showWrite);
  showWrite();
  cancel.addEventListener('click', close);
  form.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape') return;
    event.preventDefault();
    close();
  });
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const writes = action.value === WRITE;
    if ([...read.value].length !== 1) {
      problem.textContent = text('drawing.needSymbol');
      read.focus();
      return;
    }
    if (writes && [...written.value].length !== 1) {
      problem.textContent = text('drawing.needWritten');
      written.focus();
      return;
    }
    done({ from: rule?.from ?? from, symbol: read.value, action: writes ? written.value : action.value, to: Number(target.value) });
  });
  container.replaceChildren(form);
  container.hidden = false;
  read.focus();
}

// The rules of an arrow, each a button that opens its form.
export function showRuleChoice({ container, rules, choose }) {
  const list = element('ul', { className: 'drawing-choice' }, rules.map((rule) => element('li', {}, [
    element('button', { type: 'button', textContent: text('drawing.edit', ruleWords(rule)), onclick: () => choose(rule) }),
  ])));
  container.replaceChildren(element('p', { textContent: text('drawing.chooseRule') }), list);
  container.hidden = false;
  list.querySelector('button').focus();
}

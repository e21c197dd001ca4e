// The drawing's own texts, in English and Russian, added to the page's when
// the drawing is first opened.
import { addTexts, englishCount } from './strings.js';

addTexts({
  'drawing.action.H': { en: 'H: only the state', ru: 'H: только состояние' },
  'drawing.action.L': { en: 'L: head right', ru: 'L: головка вправо' },
  'drawing.action.R': { en: 'R: head left', ru: 'R: головка влево' },
  'drawing.action.write': { en: 'Write a symbol', ru: 'Записать символ' },
  'drawing.add': { en: 'Add the rule', ru: 'Добавить правило' },
  'drawing.added': {
    en: (rule, line) => `Added ${rule}, on line ${line}.`,
    ru: (rule, line) => `Добавлено ${rule}, в строке ${line}.`,
  },
  'drawing.addState': { en: 'Add a state', ru: 'Добавить состояние' },
  'drawing.cancel': { en: 'Cancel', ru: 'Отменить' },
  'drawing.change': { en: 'Change the rule', ru: 'Изменить правило' },
  'drawing.changed': {
    en: (rule, line) => `Changed to ${rule}, on line ${line}.`,
    ru: (rule, line) => `Изменено на ${rule}, в строке ${line}.`,
  },
  'drawing.changeTitle': { en: (rule) => `Change ${rule}`, ru: (rule) => `Изменить ${rule}` },
  'drawing.chooseRule': { en: 'Which rule of this arrow?', ru: 'Какое правило этой стрелки?' },
  'drawing.delete': { en: 'Delete the rule', ru: 'Удалить правило' },
  'drawing.deleted': {
    en: (rule, line) => `Deleted ${rule}, which stood on line ${line}.`,
    ru: (rule, line) => `Удалено ${rule}, стоявшее в строке ${line}.`,
  },
  'drawing.does': { en: 'then', ru: 'затем' },
  'drawing.edgeName': {
    en: (from, to, rules) => `Arrow from state ${from} to state ${to}: ${rules}`,
    ru: (from, to, rules) => `Стрелка из состояния ${from} в состояние ${to}: ${rules}`,
  },
  'drawing.edit': { en: (rule) => `Edit ${rule}`, ru: (rule) => `Изменить ${rule}` },
  'drawing.firstWins': {
    en: (rule, earlier, line) => `Rule ${earlier} (line ${line}) reads the same symbol in the same state and comes first: the machine applies it, so rule ${rule} never applies.`,
    ru: (rule, earlier, line) => `Правило ${earlier} (строка ${line}) читает тот же символ в том же состоянии и стоит раньше: машина применяет его, и правило ${rule} не применяется никогда.`,
  },
  'drawing.goesTo': { en: 'and goes to', ru: 'и переходит в' },
  'drawing.halt': { en: 'halt', ru: 'останов' },
  'drawing.hint': {
    en: 'Drag from a state onto a state to add a rule, onto empty space to move it; or Enter on a state. Enter on an arrow changes or deletes its rules. Ctrl+Z undoes, Ctrl+Shift+Z redoes, here and in the text.',
    ru: 'Протяните от состояния к состоянию, чтобы добавить правило, на пустое место — чтобы передвинуть его; или Enter на состоянии. Enter на стрелке меняет или удаляет её правила. Ctrl+Z отменяет, Ctrl+Shift+Z возвращает, здесь и в тексте.',
  },
  'drawing.needSymbol': { en: 'Give the one symbol the rule reads (^ is the blank).', ru: 'Укажите один символ, который читает правило (^ — пустая клетка).' },
  'drawing.needWritten': { en: 'Give the one symbol the rule writes.', ru: 'Укажите один символ, который пишет правило.' },
  'drawing.newTitle': { en: (state) => `New rule in state ${state}`, ru: (state) => `Новое правило в состоянии ${state}` },
  'drawing.problem.count': {
    en: 'Line 5 holds no rule count, so the drawing cannot tell which lines are rules.',
    ru: 'В строке 5 нет числа правил, и рисунок не знает, какие строки — правила.',
  },
  'drawing.problem.short': {
    en: 'The text has fewer than 5 lines: the tape, a comment, the number of states and the rule count come first.',
    ru: 'В тексте меньше 5 строк: сначала идут лента, комментарий, число состояний и число правил.',
  },
  'drawing.reads': { en: 'reads', ru: 'читает' },
  'drawing.ruleWords': {
    en: (n, symbol, action, to) => `rule ${n}: reads ${symbol}, ${action}, to state ${to}`,
    ru: (n, symbol, action, to) => `правило ${n}: читает ${symbol}, ${action}, в состояние ${to}`,
  },
  'drawing.start': { en: 'start', ru: 'начало' },
  'drawing.stateAdded': { en: (state) => `Added state ${state}.`, ru: (state) => `Добавлено состояние ${state}.` },
  'drawing.stateName': {
    en: (state, role, rules) => `State ${state}${role ? `, ${role}` : ''}: ${englishCount(rules, 'rule')}`,
    ru: (state, role, rules) => `Состояние ${state}${role ? `, ${role}` : ''}: правил ${rules}`,
  },
  'drawing.stateOption': {
    en: (state, role) => `state ${state}${role ? ` (${role})` : ''}`,
    ru: (state, role) => `состояние ${state}${role ? ` (${role})` : ''}`,
  },
  'drawing.title': { en: 'The machine, drawn to edit', ru: 'Машина, нарисованная для правки' },
  'drawing.tooBig': {
    en: (states, most) => `${states} states are too many to draw with (at most ${most}); edit the text.`,
    ru: (states, most) => `${states} состояний — слишком много для рисунка (не больше ${most}); правьте текст.`,
  },
  'drawing.unread': {
    en: (lines) => `Line${lines.length === 1 ? '' : 's'} ${lines.join(', ')}: no rule the drawing can read; left as written.`,
    ru: (lines) => `Строки ${lines.join(', ')}: правила, которые рисунок не читает; оставлены как есть.`,
  },
  'drawing.writes': { en: 'writes', ru: 'пишет' },
});

// The texts of the tests panel and of task links, Russian when the browser's
// first language is Russian and English otherwise, in the shape of the
// page's strings table (strings.js), whose section they become. What the
// runner's code words (verdicts, messages, the report) stays as the runner
// prints it.
export const language = /^ru\b/i.test(navigator.languages?.[0] ?? navigator.language ?? '') ? 'ru' : 'en';

// Each key: its English and Russian text, or a function of the values it says.
const TEXTS = {
  'task.made': {
    en: 'The task link (copied, and in the address bar):',
    ru: 'Ссылка на задание (скопирована и стоит в адресной строке):',
  },
  'task.make': { en: 'Make task link', ru: 'Сделать ссылку' },
  'task.maker': { en: 'Make a task link', ru: 'Ссылка на задание' },
  'task.makerHint': {
    en: 'A task link carries the program in the editor, the suite above and this statement. A student who opens it sees the statement, gets the program and the suite, and shares a link back with their program.',
    ru: 'Ссылка несёт программу из редактора, тесты выше и это условие. Ученик, открыв её, видит условие, получает программу и тесты и отправляет ссылку обратно со своей программой.',
  },
  'task.needSuite': {
    en: 'A task link needs a suite: pick, drop or paste one first.',
    ru: 'Для ссылки на задание нужны тесты: выберите, перетащите или вставьте их.',
  },
  'task.statement': { en: 'Statement', ru: 'Условие' },
  'task.title': { en: 'Task', ru: 'Задание' },
  'tests.case': { en: 'Case', ru: 'Тест' },
  'tests.cases': { en: 'The cases and what each did', ru: 'Тесты и их итоги' },
  'tests.details': { en: 'What happened', ru: 'Что произошло' },
  'tests.done': {
    en: (passed, count, points, max) => `${passed} of ${count} cases passed, ${points} of ${max} points.`,
    ru: (passed, count, points, max) => `Пройдено тестов: ${passed} из ${count}; баллов: ${points} из ${max}.`,
  },
  'tests.failed': { en: 'The tests stopped: the page met an error.', ru: 'Тесты остановлены: на странице произошла ошибка.' },
  'tests.hint': {
    en: 'A suite file, as turing-run --suite reads it: pick it, drop it on this panel or paste it here. Tab types a tab, which separates the fields; Esc, then Tab, leaves the field.',
    ru: 'Файл тестов в том виде, в каком его читает turing-run --suite: выберите его, перетащите на эту панель или вставьте сюда. Tab вводит табуляцию, разделитель полей; Esc, затем Tab — выход из поля.',
  },
  'tests.noSuite': {
    en: 'Give a suite first: pick, drop or paste one.',
    ru: 'Сначала дайте тесты: выберите, перетащите или вставьте файл.',
  },
  'tests.open': { en: 'Teacher\'s tests', ru: 'Тесты учителя' },
  'tests.pick': { en: 'Suite file', ru: 'Файл тестов' },
  'tests.points': { en: 'Points', ru: 'Баллы' },
  'tests.report': { en: 'The runner\'s report', ru: 'Отчёт turing-run' },
  'tests.result': { en: 'Result', ru: 'Итог' },
  'tests.run': { en: 'Run the tests', ru: 'Запустить тесты' },
  'tests.running': {
    en: (n, count) => `Running case ${n} of ${count}…`,
    ru: (n, count) => `Идёт тест ${n} из ${count}…`,
  },
  'tests.show': { en: 'Show in the window', ru: 'Показать в окне' },
  'tests.shown': {
    en: (n) => `Case ${n} runs in the window from its start, on its own tape.`,
    ru: (n) => `Тест ${n} идёт в окне с начала, на своей ленте.`,
  },
  'tests.stop': { en: 'Stop', ru: 'Остановить' },
  'tests.stopped': {
    en: (n, count) => `Stopped after ${n} of ${count} cases.`,
    ru: (n, count) => `Остановлено; выполнено тестов: ${n} из ${count}.`,
  },
  'tests.suite': { en: 'Suite', ru: 'Тесты' },
  'tests.title': { en: 'Teacher\'s tests', ru: 'Тесты учителя' },
  'tests.unread': { en: 'The suite cannot be used; nothing ran.', ru: 'Тесты не читаются; ничего не запущено.' },
};

export function text(key, ...values) {
  const chosen = TEXTS[key][language];
  return typeof chosen === 'function' ? chosen(...values) : chosen;
}

// Fills every element under `root` with data-text="key" (data-text-aria:
// its aria-label), each marked with the language it is now in.
export function applyTexts(root) {
  for (const element of root.querySelectorAll('[data-text]')) {
    element.textContent = text(element.dataset.text);
    element.lang = language;
  }
  for (const element of root.querySelectorAll('[data-text-aria]')) element.setAttribute('aria-label', text(element.dataset.textAria));
}

// The texts of the tests panel and of task links, Russian when the browser's
// first language is Russian and English otherwise. What the runner's code
// words (verdicts, messages, the report) stays as the runner prints it.
const TEXTS = {
  en: {
    'task.link': 'Task link',
    'task.made': 'The task link (copied, and in the address bar):',
    'task.make': 'Make task link',
    'task.maker': 'Make a task link',
    'task.makerHint': 'A task link carries the program in the editor, the suite above and this statement. A student who opens it sees the statement, gets the program and the suite, and shares a link back with their program.',
    'task.needSuite': 'A task link needs a suite: pick, drop or paste one first.',
    'task.statement': 'Statement',
    'task.title': 'Task',
    'tests.case': 'Case',
    'tests.cases': 'The cases and what each did',
    'tests.details': 'What happened',
    'tests.done': '{passed} of {count} cases passed, {points} of {max} points.',
    'tests.failed': 'The tests stopped: the page met an error.',
    'tests.hint': 'A suite file, as turing-run --suite reads it: pick it, drop it on this panel or paste it here. Tab types a tab, which separates the fields; Esc, then Tab, leaves the field.',
    'tests.noSuite': 'Give a suite first: pick, drop or paste one.',
    'tests.open': 'Teacher\'s tests',
    'tests.pick': 'Suite file',
    'tests.points': 'Points',
    'tests.report': 'The runner\'s report',
    'tests.result': 'Result',
    'tests.run': 'Run the tests',
    'tests.running': 'Running case {n} of {count}…',
    'tests.show': 'Show in the window',
    'tests.shown': 'Case {n} runs in the window from its start, on its own tape.',
    'tests.stop': 'Stop',
    'tests.stopped': 'Stopped after {n} of {count} cases.',
    'tests.suite': 'Suite',
    'tests.title': 'Teacher\'s tests',
    'tests.unread': 'The suite cannot be used; nothing ran.',
  },
  ru: {
    'task.link': 'Ссылка на задание',
    'task.made': 'Ссылка на задание (скопирована и стоит в адресной строке):',
    'task.make': 'Сделать ссылку',
    'task.maker': 'Ссылка на задание',
    'task.makerHint': 'Ссылка несёт программу из редактора, тесты выше и это условие. Ученик, открыв её, видит условие, получает программу и тесты и отправляет ссылку обратно со своей программой.',
    'task.needSuite': 'Для ссылки на задание нужны тесты: выберите, перетащите или вставьте их.',
    'task.statement': 'Условие',
    'task.title': 'Задание',
    'tests.case': 'Тест',
    'tests.cases': 'Тесты и их итоги',
    'tests.details': 'Что произошло',
    'tests.done': 'Пройдено тестов: {passed} из {count}; баллов: {points} из {max}.',
    'tests.failed': 'Тесты остановлены: на странице произошла ошибка.',
    'tests.hint': 'Файл тестов в том виде, в каком его читает turing-run --suite: выберите его, перетащите на эту панель или вставьте сюда. Tab вводит табуляцию, разделитель полей; Esc, затем Tab — выход из поля.',
    'tests.noSuite': 'Сначала дайте тесты: выберите, перетащите или вставьте файл.',
    'tests.open': 'Тесты учителя',
    'tests.pick': 'Файл тестов',
    'tests.points': 'Баллы',
    'tests.report': 'Отчёт turing-run',
    'tests.result': 'Итог',
    'tests.run': 'Запустить тесты',
    'tests.running': 'Идёт тест {n} из {count}…',
    'tests.show': 'Показать в окне',
    'tests.shown': 'Тест {n} идёт в окне с начала, на своей ленте.',
    'tests.stop': 'Остановить',
    'tests.stopped': 'Остановлено; выполнено тестов: {n} из {count}.',
    'tests.suite': 'Тесты',
    'tests.title': 'Тесты учителя',
    'tests.unread': 'Тесты не читаются; ничего не запущено.',
  },
};

const language = /^ru\b/i.test(navigator.languages?.[0] ?? navigator.language ?? '') ? 'ru' : 'en';

// The text of `key`, each {name} replaced by values[name].
export function say(key, values = {}) {
  return TEXTS[language][key].replace(/\{(\w+)\}/g, (_, name) => String(values[name]));
}

// Fills every element under `root` with data-text="key" (data-text-aria:
// its aria-label), each marked with the language it is now in.
export function applyTexts(root) {
  for (const element of root.querySelectorAll('[data-text]')) {
    element.textContent = say(element.dataset.text);
    element.lang = language;
  }
  for (const element of root.querySelectorAll('[data-text-aria]')) element.setAttribute('aria-label', say(element.dataset.textAria));
}

// The page's own texts in Russian, the window's language, and in English for
// a browser whose first language is another. The window's captions, labels
// and error messages are the window's and never pass through here.
// The page's door (startup-check.js) chose the language and set it on the page.
export const language = document.documentElement.lang === 'ru' ? 'ru' : 'en';

// A broken link's parts, as its box names them.
const LINK_PARTS = {
  program: { en: 'This link\'s program', ru: 'программу из ссылки' },
  taskProgram: { en: 'This task link\'s program', ru: 'программу из ссылки на задание' },
  taskSuite: { en: 'This task link\'s suite', ru: 'тесты из ссылки на задание' },
  taskStatement: { en: 'This task link\'s statement', ru: 'условие из ссылки на задание' },
};
// Whose file name: the program of a share link, or a task link's program or suite.
const LINK_NAMES = {
  program: { en: 'This link\'s', ru: 'программы из ссылки' },
  taskProgram: { en: 'This task link\'s program', ru: 'программы из ссылки на задание' },
  taskSuite: { en: 'This task link\'s suite', ru: 'тестов из ссылки на задание' },
};
// What a link's data holds: 'program', 'suite' or 'statement'.
const LINK_WHAT = {
  program: { en: 'a program', ru: 'программа' },
  suite: { en: 'a suite', ru: 'тесты' },
  statement: { en: 'a statement', ru: 'условие' },
};

// Russian counts take one of three forms: 1 ошибка, 2 ошибки, 5 ошибок.
function russianCount(n, [one, few, many]) {
  const tens = n % 100;
  const units = n % 10;
  const form = tens >= 11 && tens <= 14 ? many : units === 1 ? one : units >= 2 && units <= 4 ? few : many;
  return `${n} ${form}`;
}
export const englishCount = (n, what) => `${n} ${what}${n === 1 ? '' : 's'}`;

// Each key: its English and Russian text, or a function of the values it says.
const TEXTS = {
  // The run as configurations, a step a line.
  'configurations.copied': { en: (n) => `Copied ${englishCount(n, 'line')}.`, ru: (n) => `Скопировано строк: ${n}.` },
  'configurations.copy': { en: 'Copy as text', ru: 'Копировать текстом' },
  'configurations.count': { en: (n) => englishCount(n, 'step'), ru: (n) => russianCount(n, ['шаг', 'шага', 'шагов']) },
  'configurations.csv': { en: 'Download CSV', ru: 'Скачать CSV' },
  'configurations.empty': { en: 'No steps yet.', ru: 'Шагов ещё нет.' },
  'configurations.first': {
    en: (n) => `The copy and the files hold the first ${n} steps.`,
    ru: (n) => `В копии и файлах первые ${n} шагов.`,
  },
  'configurations.hint': {
    en: 'A line a step: the step, the tape with the state before the head\'s cell ([q3]) and the rule the step applied. '
      + 'Click a line, or press Enter on it, to go to that step.',
    ru: 'Строка на шаг: номер шага, лента с состоянием перед клеткой головки ([q3]) и правило, применённое на шаге. '
      + 'Щелчок по строке или Enter на ней переводит машину к этому шагу.',
  },
  'configurations.latex': { en: 'Download LaTeX', ru: 'Скачать LaTeX' },
  'configurations.list': { en: 'The run, a configuration a step', ru: 'Ход работы, по конфигурации на шаг' },
  'configurations.notCopied': { en: 'The browser did not let the page copy.', ru: 'Браузер не дал странице скопировать.' },
  'configurations.open': { en: 'Configurations', ru: 'Конфигурации' },
  // The drawing's button; its own texts come with it (drawing-strings.js).
  'drawing.open': { en: 'Draw', ru: 'Рисовать' },
  // The state diagram.
  'diagram.cancel': { en: 'Cancel', ru: 'Отменить' },
  'diagram.cancelled': {
    en: 'The layout was cancelled. The edges can be shown as a list.',
    ru: 'Раскладка отменена. Рёбра можно показать списком.',
  },
  'diagram.edge': {
    en: (from, to, rules) => `From state ${from} to state ${to}: ${rules}`,
    ru: (from, to, rules) => `Из состояния ${from} в состояние ${to}: ${rules}`,
  },
  'diagram.failed': {
    en: (why) => `The diagram could not be drawn: ${why}`,
    ru: (why) => `Диаграмму не удалось построить: ${why}`,
  },
  'diagram.layingOut': {
    en: (edges) => `Laying out ${edges} edges; this takes a few seconds…`,
    ru: (edges) => `Раскладка диаграммы (рёбер: ${edges}) займёт несколько секунд…`,
  },
  'diagram.list': { en: 'Show the edges as a list', ru: 'Показать рёбра списком' },
  'diagram.loading': { en: 'Loading the diagram…', ru: 'Загружается диаграмма…' },
  'diagram.open': { en: 'State diagram', ru: 'Диаграмма состояний' },
  'diagram.state': { en: (state) => `State ${state}`, ru: (state) => `Состояние ${state}` },
  'diagram.title': { en: 'State diagram', ru: 'Диаграмма состояний' },
  'diagram.tooBig': {
    en: (states, edges, mostStates, mostEdges) => `${englishCount(states, 'state')} and ${englishCount(edges, 'edge')}: `
      + `more than the page lays out (${mostStates} states or ${mostEdges} edges). The edges can be shown as a list.`,
    ru: (states, edges, mostStates, mostEdges) => `${russianCount(states, ['состояние', 'состояния', 'состояний'])} и `
      + `${russianCount(edges, ['ребро', 'ребра', 'рёбер'])}: больше, чем страница раскладывает (${mostStates} состояний `
      + `или ${mostEdges} рёбер). Рёбра можно показать списком.`,
  },
  'diagram.unfetched': { en: 'its script could not be fetched', ru: 'не удалось загрузить её программу' },
  'diagram.unloaded': {
    en: 'The program did not load, so it has no diagram.',
    ru: 'Программа не загрузилась, поэтому диаграммы нет.',
  },
  // The workbench under the window and its space-time picture.
  'bench.back': { en: 'Step back', ru: 'Шаг назад' },
  'bench.bar': { en: 'Workbench', ru: 'Верстак' },
  'bench.breakHint': {
    en: 'Alt+click a rule in the list, or click its line number in the editor, to stop before it applies',
    ru: 'Alt+щелчок по правилу в списке или щелчок по номеру его строки в редакторе: стоп перед ним',
  },
  'bench.continue': { en: 'Continue', ru: 'Продолжить' },
  'bench.frame1': { en: '1 tick a frame', ru: '1 такт за кадр' },
  'bench.frame10': { en: '10 ticks a frame', ru: '10 тактов за кадр' },
  'bench.frame100': { en: '100 ticks a frame', ru: '100 тактов за кадр' },
  'bench.frame100k': { en: '100,000 ticks a frame', ru: '100 000 тактов за кадр' },
  'bench.frame10k': { en: '10,000 ticks a frame', ru: '10 000 тактов за кадр' },
  'bench.frame1k': { en: '1,000 ticks a frame', ru: '1 000 тактов за кадр' },
  'bench.frame1m': { en: '1,000,000 ticks a frame', ru: '1 000 000 тактов за кадр' },
  'bench.halted': {
    en: 'The machine has halted (state 0): a step has nothing to do. Start over runs the program again from its beginning.',
    ru: 'Машина остановилась (состояние 0): шагу нечего делать. «Сначала» запустит программу заново с её начала.',
  },
  'bench.noRule': {
    en: (state) => `No rule applied: state ${state} has none for the symbol under the head, so the step only counted.`,
    ru: (state) => `Ни одно правило не применилось: у состояния ${state} нет правила для символа под головкой, и шаг только посчитан.`,
  },
  'bench.instant': { en: 'instant (the end only)', ru: 'мгновенно (только конец)' },
  'bench.of': { en: 'of', ru: 'из' },
  'bench.pause': { en: 'Pause', ru: 'Пауза' },
  'bench.ruleGone': { en: 'no such rule in this program', ru: 'в этой программе такого правила нет' },
  'bench.remove': { en: 'Remove breakpoint', ru: 'Убрать точку останова' },
  'bench.rule': { en: 'rule', ru: 'правило' },
  'bench.speed': { en: 'Speed', ru: 'Скорость' },
  'bench.pausedStart': {
    en: 'Loaded, paused before the first step: Step takes step 1 (the window\'s Run, then a pause), Continue runs the program.',
    ru: 'Загружено, пауза перед первым шагом: «Шаг» сделает шаг 1 (Run окна, затем пауза), «Продолжить» запустит программу.',
  },
  'bench.startOver': { en: 'Start over', ru: 'Сначала' },
  'bench.freshRun': { en: 'A fresh run: the time line and the picture begin here.', ru: 'Новый прогон: шкала времени и картинка начинаются здесь.' },
  'bench.startPaused': { en: 'paused before the first step', ru: 'с паузой перед первым шагом' },
  'bench.state': { en: 'state', ru: 'состояние' },
  'bench.stateBreaks': { en: 'Stop in states', ru: 'Стоп в состояниях' },
  'bench.step': { en: 'Step', ru: 'Шаг' },
  'bench.stoppedRule': { en: 'Stopped before rule', ru: 'Остановлено перед правилом' },
  'bench.stoppedState': { en: 'Stopped before a step in state', ru: 'Остановлено перед шагом в состоянии' },
  'bench.tick': { en: 'tick', ru: 'такт' },
  'bench.timeline': { en: 'Time line', ru: 'Шкала времени' },
  'bench.toEnd': { en: 'To the end', ru: 'До конца' },
  'bench.window': { en: 'window (50 ms a tick)', ru: 'окно (50 мс на такт)' },
  'bench.windowButtons': { en: 'The window\'s buttons', ru: 'Кнопки окна' },
  'keys.title': { en: 'Keys:', ru: 'Клавиши:' },
  'keys.editor': { en: 'Shift+Tab from «Загрузить»: the editor', ru: 'Shift+Tab с «Загрузить»: редактор' },
  'spacetime.download': { en: 'Download PNG', ru: 'Скачать PNG' },
  'spacetime.empty': { en: 'No steps yet.', ru: 'Шагов ещё нет.' },
  'spacetime.title': { en: 'Space-time picture', ru: 'Картина пространство-время' },
  // The box of a link that cannot be read; `link` is 'program' or 'task'.
  'link.badEscape': {
    en: (whose) => `${LINK_NAMES[whose].en} file name cannot be read: it holds a bad % escape.`,
    ru: (whose) => `Не удаётся прочесть имя файла ${LINK_NAMES[whose].ru}: в нём неверная %-последовательность.`,
  },
  'link.badName': {
    en: (whose) => `${LINK_NAMES[whose].en} file name cannot be used: it holds a folder ('/', '\\' or '..') or a control character.`,
    ru: (whose) => `Имя файла ${LINK_NAMES[whose].ru} не годится: в нём папка ('/', '\\' или '..') или управляющий знак.`,
  },
  'link.badPlaces': {
    en: 'This link\'s places of the drawing\'s states cannot be read: each is STATE.X.Y, in whole numbers.',
    ru: 'Не удаётся прочесть места состояний рисунка из ссылки: каждое — СОСТОЯНИЕ.X.Y, целыми числами.',
  },
  'link.taskCharacters': {
    en: 'This task link cannot be read: it holds characters a task link never has.',
    ru: 'Не удаётся прочесть ссылку на задание: в ней знаки, каких в ссылке на задание не бывает.',
  },
  'link.taskCut': {
    en: (parts) => `This task link cannot be read: it seems cut short (${parts} of its 5 parts).`,
    ru: (parts) => `Не удаётся прочесть ссылку на задание: похоже, она обрезана (частей: ${parts} из 5).`,
  },
  'link.unreadable': {
    en: (part, why) => `${LINK_PARTS[part].en} cannot be read: ${why}.`,
    ru: (part, why) => `Не удаётся прочесть ${LINK_PARTS[part].ru}: ${why}.`,
  },
  'link.whyCharacters': {
    en: (link) => `it holds characters ${link === 'task' ? 'a task link' : 'a program link'} never has`,
    ru: (link) => `в ссылке знаки, каких не бывает в ссылке на ${link === 'task' ? 'задание' : 'программу'}`,
  },
  'link.whyCut': { en: 'it seems cut short', ru: 'похоже, ссылка обрезана' },
  'link.whyDamaged': { en: 'it is damaged', ru: 'данные повреждены' },
  'link.whyEmpty': {
    en: (what) => `it holds no ${LINK_WHAT[what].en.replace(/^an? /, '')}`,
    ru: () => 'данных нет',
  },
  'link.whyLarge': {
    en: (size, what) => `it expands to more than ${size}, more than ${LINK_WHAT[what].en} can be`,
    ru: (size, what) => `после распаковки больше ${size}, а ${LINK_WHAT[what].ru} столько не занимает`,
  },
  'link.whyLong': { en: (n) => `it is longer than ${n} characters`, ru: (n) => `оно длиннее ${n} знаков` },
  'link.whyNoProgram': { en: 'it has no program after the file name', ru: 'после имени файла нет программы' },
  'link.whyNotText': { en: 'it is no UTF-8 text', ru: 'это не текст UTF-8' },
  // The page around the window: the examples, the editor, the stopped notice.
  'editor.findings': { en: 'Findings', ru: 'Замечания' },
  'editor.load': { en: 'Load into the machine', ru: 'Загрузить в машину' },
  'editor.name': { en: 'File name', ru: 'Имя файла' },
  'editor.save': { en: 'Save', ru: 'Сохранить' },
  'editor.share': { en: 'Share link', ru: 'Ссылка на программу' },
  'editor.source': { en: 'Program text', ru: 'Текст программы' },
  'examples': { en: 'Examples:', ru: 'Примеры:' },
  'skip.editor': { en: 'To the editor', ru: 'К редактору' },
  'examples.failed': {
    en: (name, why) => `${name} could not be fetched: ${why}.`,
    ru: (name, why) => `Не удалось получить ${name}: ${why}.`,
  },
  // Unsaved work kept in the browser and offered back.
  'drafts.discard': { en: 'Discard', ru: 'Отбросить' },
  'drafts.leave': {
    en: 'The editor holds text you have not saved. Open the new link\'s program in its place? Your text stays kept for the address you leave: going back offers it again.',
    ru: 'В редакторе есть несохранённый текст. Открыть вместо него программу из новой ссылки? Ваш текст останется сохранённым для прежнего адреса: вернувшись назад, вы сможете его восстановить.',
  },
  'drafts.offer': {
    en: (time) => `Restore your unsaved text from ${time}?`,
    ru: (time) => `Восстановить несохранённый текст от ${time}?`,
  },
  'drafts.restore': { en: 'Restore', ru: 'Восстановить' },
  // Breakpoints on the editor's rule lines.
  'gutter.clear': {
    en: (rule) => `Rule ${rule}: breakpoint set; click to clear it`,
    ru: (rule) => `Правило ${rule}: точка останова; щелчок уберёт её`,
  },
  'gutter.none': { en: (line) => `Line ${line} holds no rule`, ru: (line) => `В строке ${line} нет правила` },
  'gutter.off': {
    en: (rule, line) => `Breakpoint on rule ${rule} (line ${line}) cleared`,
    ru: (rule, line) => `Точка останова на правиле ${rule} (строка ${line}) убрана`,
  },
  'gutter.on': {
    en: (rule, line) => `Breakpoint on rule ${rule} (line ${line})`,
    ru: (rule, line) => `Точка останова на правиле ${rule} (строка ${line})`,
  },
  'gutter.set': {
    en: (rule) => `Rule ${rule}: click to stop before it applies`,
    ru: (rule) => `Правило ${rule}: щелчок — стоп перед ним`,
  },
  'gutter.unloaded': {
    en: '; the machine holds the text last loaded, whose rule this is by number: load this text to run it',
    ru: '; в машине текст, загруженный последним, и правило взято по номеру: загрузите этот текст, чтобы его выполнить',
  },
  'findings.none': { en: 'No findings.', ru: 'Замечаний нет.' },
  'findings.noCheck': {
    en: (why) => `The check cannot run: its worker did not start${why ? ` (${why})` : ''}. Typed text is not checked.`,
    ru: (why) => `Проверка не работает: её воркер не запустился${why ? ` (${why})` : ''}. Набранный текст не проверяется.`,
  },
  'findings.summary': {
    en: (errors, warnings, line, first) =>
      `${englishCount(errors, 'error')}, ${englishCount(warnings, 'warning')}. First: line ${line}: ${first}`,
    ru: (errors, warnings, line, first) =>
      `${russianCount(errors, ['ошибка', 'ошибки', 'ошибок'])}, ${russianCount(warnings, ['предупреждение', 'предупреждения', 'предупреждений'])}. Первое: строка ${line}: ${first}`,
  },
  'window.note': {
    en: 'The window\'s «Загрузить» keeps the head where it was and the state as it was: press Halt before loading, then Run. The examples, the editor and Start over begin a program from its start.',
    ru: '«Загрузить» в окне оставляет головку там, где она была, и состояние машины: нажмите Halt до загрузки, затем Run. Примеры, редактор и «Сначала» запускают программу с её начала.',
  },
  'window.noteLink': { en: 'How Load and Halt work', ru: 'Как работают загрузка и Halt' },
  'stopped': {
    en: 'The machine is stopped. Reload the page to start it again.',
    ru: 'Машина остановлена. Чтобы запустить её снова, обновите страницу.',
  },
  'tape.said': {
    en: (cells, blanksAfter, position, reading, state) =>
      `Tape: ${cells}${blanksAfter ? ', then blanks' : ''}. Head at position ${position}, on the second cell, reading '${reading}'. State ${state}.`,
    ru: (cells, blanksAfter, position, reading, state) =>
      `Лента: ${cells}${blanksAfter ? ', дальше пусто' : ''}. Головка в позиции ${position}, на второй клетке, читает '${reading}'. Состояние ${state}.`,
  },
  'tape.written': {
    en: (first, last) => `Written from position ${first} to ${last}.`,
    ru: (first, last) => `Записано с позиции ${first} по ${last}.`,
  },
  // The teacher's tests and task links; the runner's verdicts, messages and
  // report stay in its words.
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
  'tests.noWorker': {
    en: (why) => `The tests cannot run: their worker did not start${why ? ` (${why})` : ''}.`,
    ru: (why) => `Тесты не запускаются: их воркер не запустился${why ? ` (${why})` : ''}.`,
  },
  'tests.hint': {
    en: 'A suite file, as turing-run --suite reads it: pick it, drop it on this panel or paste it here. Tab types a tab, which separates the fields; Esc, then Tab, leaves the field.',
    ru: 'Файл тестов в том виде, в каком его читает turing-run --suite: выберите его, перетащите на эту панель или вставьте сюда. Tab вводит табуляцию, разделитель полей; Esc, затем Tab — выход из поля.',
  },
  'tests.noSuite': {
    en: 'Give a suite first: pick, drop or paste one.',
    ru: 'Сначала дайте тесты: выберите, перетащите или вставьте файл.',
  },
  // How the machine works: the panel beside the editor.
  'help.title': { en: 'How the machine works', ru: 'Как устроена машина' },
  'help.file': { en: 'A program file', ru: 'Файл программы' },
  'help.fileIntro': {
    en: 'Five lines first, each with its own job; then the rules.',
    ru: 'Сначала пять строк, у каждой своё дело; за ними правила.',
  },
  'help.line1': { en: 'a title; never read', ru: 'заголовок; не читается' },
  'help.line2': {
    en: 'the tape: every character a cell, a space too; the head starts on the first one',
    ru: 'лента: каждый символ — клетка, пробел тоже; головка стоит на первом',
  },
  'help.line3': { en: 'a comment; never read', ru: 'комментарий; не читается' },
  'help.line4': { en: 'the number of states; only shown', ru: 'число состояний; только показывается' },
  'help.line5': { en: 'the number of rules that follow', ru: 'число правил, что идут дальше' },
  'help.rule': {
    en: 'A rule a line: `state symbol action new-state` with one space between, e.g. `1 a b 2`: in state 1, reading `a`, do `b` and go to state 2. The first rule from the top whose state and symbol match applies.',
    ru: 'Правило — строка: `состояние символ действие новое-состояние` через один пробел, например `1 a b 2`: в состоянии 1, читая `a`, сделать `b` и перейти в состояние 2. Срабатывает первое сверху правило, чьи состояние и символ совпали.',
  },
  'help.actions': { en: 'The actions on this tape', ru: 'Действия на этой ленте' },
  'help.left': {
    en: '`L`: the head moves one cell to the right (the strip slides left under the head mark).',
    ru: '`L`: головка сдвигается на клетку вправо (лента едет влево под меткой головки).',
  },
  'help.right': {
    en: '`R`: the head moves one cell to the left (the strip slides right). Mind it: here `R` goes left.',
    ru: '`R`: головка сдвигается на клетку влево (лента едет вправо). Внимание: здесь `R` — влево.',
  },
  'help.halt': {
    en: '`H`: only the state changes; the same step goes on to the next rule that matches.',
    ru: '`H`: меняется только состояние; тот же шаг ищет следующее подходящее правило.',
  },
  'help.write': {
    en: 'Any other character is written into the cell under the head (`l`, `r` and `h` too: only the capitals move).',
    ru: 'Любой другой символ пишется в клетку под головкой (`l`, `r` и `h` тоже: двигают только заглавные).',
  },
  'help.blank': {
    en: '`^` is the blank: the tape is blank past what line 2 holds. A space is a symbol, not a blank.',
    ru: '`^` — пустая клетка: за пределами строки 2 лента пуста. Пробел — символ, а не пустая клетка.',
  },
  'help.states': {
    en: 'A run starts in state 1; a rule into state 0 halts the machine. With no rule for the state and the symbol read, it is stuck: it stands and counts calls.',
    ru: 'Запуск начинается в состоянии 1; правило, ведущее в состояние 0, останавливает машину. Если правила для состояния и прочитанного символа нет, машина застревает: стоит и считает вызовы.',
  },
  'help.loading': { en: 'Loading', ru: 'Загрузка' },
  'help.load': {
    en: 'The window\'s «Загрузить» puts the new tape under the head where it stands and keeps the state: press Halt first (the head back to 0), then «Загрузить», then Run. The examples and Load into the machine start the program from its beginning.',
    ru: '«Загрузить» в окне кладёт новую ленту под головку там, где она стоит, и сохраняет состояние: сначала Halt (головка в 0), затем «Загрузить», затем Run. Примеры и «Загрузить в машину» запускают программу с начала.',
  },
  'help.crlf': {
    en: 'Files need CR LF line ends, as Windows writes them. A file saved with LF alone (Linux, macOS) reads as one line and does not load: Use CR LF under the editor mends it.',
    ru: 'Строки файла должны кончаться CR LF, как пишет Windows. Файл с одним LF (Linux, macOS) читается как одна строка и не загружается: кнопка «Перевести в CR LF» под редактором это исправит.',
  },
  'help.example': { en: 'An example: binary-increment.mt', ru: 'Пример: binary-increment.mt' },
  'help.exampleLine': { en: 'Line', ru: 'Строка' },
  'help.exampleMeaning': { en: 'What it does', ru: 'Что делает' },
  'help.ex1': { en: 'line 1: the title', ru: 'строка 1: заголовок' },
  'help.ex2': { en: 'line 2: the tape; the head on the first 1', ru: 'строка 2: лента; головка на первой 1' },
  'help.ex3': { en: 'line 3: a comment', ru: 'строка 3: комментарий' },
  'help.ex4': { en: 'line 4: 3 states', ru: 'строка 4: 3 состояния' },
  'help.ex5': { en: 'line 5: 7 rules follow', ru: 'строка 5: дальше 7 правил' },
  'help.ex6': {
    en: 'state 1 walks right over the digits (L: the head right)',
    ru: 'состояние 1 идёт вправо по цифрам (L: головка вправо)',
  },
  'help.ex8': {
    en: 'at the blank, one cell back (R: the head left), on to state 2',
    ru: 'на пустой клетке — шаг назад (R: головка влево), в состояние 2',
  },
  'help.ex9': { en: 'a 1 becomes 0; state 3 carries on', ru: '1 становится 0; состояние 3 несёт перенос' },
  'help.ex10': { en: 'a 0 becomes 1: state 0, the halt', ru: '0 становится 1: состояние 0, останов' },
  'help.ex11': { en: 'a blank becomes 1: the halt', ru: 'пустая клетка становится 1: останов' },
  'help.ex12': {
    en: 'after the 0, one cell left, and carry again',
    ru: 'после 0 — клетка влево, и снова перенос',
  },
  'help.exampleEnd': { en: 'The tape 1011 ends as 1100.', ru: 'Лента 1011 становится 1100.' },
  'help.more': { en: 'More:', ru: 'Подробнее:' },
  'help.guideFiles': { en: 'program files', ru: 'файлы программ' },
  'help.guidePage': { en: 'this page', ru: 'эта страница' },
  'help.guideWindow': { en: 'the window', ru: 'окно' },
  // Line ends the machine does not take, and their mend.
  'lineEnds.lf': {
    en: () => 'Lines end in LF alone, which the machine does not take for a line end: program files need CR LF.',
    ru: () => 'Строки кончаются одним LF, а машина не считает его концом строки: файлу программы нужны CR LF.',
  },
  'lineEnds.mixed': {
    en: (lone, all) => `${lone} of ${all} line ends are LF alone, which the machine does not take for a line end: program files need CR LF.`,
    ru: (lone, all) => `Концов строк из одного LF: ${lone} из ${all}, а машина не считает его концом строки: файлу программы нужны CR LF.`,
  },
  'lineEnds.use': { en: 'Use CR LF', ru: 'Перевести в CR LF' },
  'tests.open': { en: 'Teacher\'s tests', ru: 'Тесты учителя' },
  'tests.pick': { en: 'Suite file', ru: 'Файл тестов' },
  'tests.next': { en: 'Next cases', ru: 'Следующие тесты' },
  'tests.page': {
    en: (first, last, count) => `Cases ${first}–${last} of ${count}`,
    ru: (first, last, count) => `Тесты ${first}–${last} из ${count}`,
  },
  'tests.points': { en: 'Points', ru: 'Баллы' },
  'tests.rerunHere': {
    en: '“Show in the window” runs this case from its start.',
    ru: '«Показать в окне» запустит этот тест с начала.',
  },
  'tests.previous': { en: 'Previous cases', ru: 'Предыдущие тесты' },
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

// Texts that come with a part of the page loaded only when it opens.
export function addTexts(more) {
  for (const [key, entry] of Object.entries(more)) {
    if (key in TEXTS) throw new Error(`page text '${key}' given twice`);
    TEXTS[key] = entry;
  }
}

// The text of a key in the page's language; a text that says values is
// given them.
export function text(key, ...values) {
  const entry = TEXTS[key];
  if (!entry) throw new Error(`no page text '${key}'`);
  const chosen = entry[language];
  return typeof chosen === 'function' ? chosen(...values) : chosen;
}

// Fills every element under root that names a text: data-text its content,
// data-text-aria its aria-label, data-text-title its title.
export function applyTexts(root) {
  const fill = (attribute, put) => {
    const all = [...root.querySelectorAll(`[${attribute}]`)];
    if (root.matches?.(`[${attribute}]`)) all.push(root);
    for (const element of all) put(element, text(element.getAttribute(attribute)));
  };
  fill('data-text', (element, said) => { element.textContent = said; });
  fill('data-text-aria', (element, said) => element.setAttribute('aria-label', said));
  fill('data-text-title', (element, said) => element.setAttribute('title', said));
}

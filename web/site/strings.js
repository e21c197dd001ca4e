// The page's own texts in Russian, the window's language, and in English for
// a browser whose first language is another. The window's captions, labels
// and error messages are the window's and never pass through here.
const RUSSIAN = /^ru\b/i;

export const language = RUSSIAN.test(navigator.languages?.[0] ?? navigator.language ?? '') ? 'ru' : 'en';

// Russian counts take one of three forms: 1 ошибка, 2 ошибки, 5 ошибок.
function russianCount(n, [one, few, many]) {
  const tens = n % 100;
  const units = n % 10;
  const form = tens >= 11 && tens <= 14 ? many : units === 1 ? one : units >= 2 && units <= 4 ? few : many;
  return `${n} ${form}`;
}
const englishCount = (n, what) => `${n} ${what}${n === 1 ? '' : 's'}`;

// Each key: its English and Russian text, or a function of the values it says.
const TEXTS = {
  // The state diagram.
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
  'diagram.loading': { en: 'Loading the diagram…', ru: 'Загружается диаграмма…' },
  'diagram.open': { en: 'State diagram', ru: 'Диаграмма состояний' },
  'diagram.state': { en: (state) => `State ${state}`, ru: (state) => `Состояние ${state}` },
  'diagram.title': { en: 'State diagram', ru: 'Диаграмма состояний' },
  // The page around the window: the examples, the editor, the stopped notice.
  'editor.findings': { en: 'Findings', ru: 'Замечания' },
  'editor.load': { en: 'Load into the machine', ru: 'Загрузить в машину' },
  'editor.save': { en: 'Save', ru: 'Сохранить' },
  'editor.share': { en: 'Share link', ru: 'Ссылка на программу' },
  'editor.source': { en: 'Program text', ru: 'Текст программы' },
  'examples': { en: 'Examples:', ru: 'Примеры:' },
  'findings.none': { en: 'No findings.', ru: 'Замечаний нет.' },
  'findings.summary': {
    en: (errors, warnings, line, first) =>
      `${englishCount(errors, 'error')}, ${englishCount(warnings, 'warning')}. First: line ${line}: ${first}`,
    ru: (errors, warnings, line, first) =>
      `${russianCount(errors, ['ошибка', 'ошибки', 'ошибок'])}, ${russianCount(warnings, ['предупреждение', 'предупреждения', 'предупреждений'])}. Первое: строка ${line}: ${first}`,
  },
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
};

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

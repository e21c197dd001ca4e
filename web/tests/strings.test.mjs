// The page's own texts follow the browser's first language, Russian or
// else English; the window's captions, labels and error texts stay the
// window's in either.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { boxText, breakRuleCount, fixture, loadThroughPicker, runnerFailure, untilIdle, usePage } from './page.mjs';

const session = usePage();

// The browser's languages as a page reads them; set before the page's
// scripts run, which works in every browser the tests drive.
async function openIn(languages, hash = '') {
  const page = await session.browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  await page.evaluateOnNewDocument((chosen) => {
    Object.defineProperty(navigator, 'languages', { get: () => chosen });
    Object.defineProperty(navigator, 'language', { get: () => chosen[0] });
  }, languages);
  await page.goto(`${session.url}${hash}`);
  if (hash) return page;
  await page.waitForFunction(() => window.turingPage?.ready, { timeout: 15000 });
  await untilIdle(page);
  return page;
}

const pageTexts = (page) => page.evaluate(() => ({
  lang: document.documentElement.lang,
  examples: document.querySelector('[data-text="examples"]').textContent,
  buttons: ['editorLoad', 'editorSave', 'editorShare'].map((id) => document.getElementById(id).textContent),
  source: document.getElementById('source').getAttribute('aria-label'),
  findings: document.getElementById('findings').getAttribute('aria-label'),
  stopped: document.getElementById('stopped').textContent,
  summary: document.getElementById('findingsSummary').textContent,
  tape: document.getElementById('tapeText').textContent,
  diagram: document.getElementById('diagramButton').textContent,
}));

// Everything the window's part shows as text, and its pixels.
async function windowView(page) {
  const texts = await page.evaluate(() => ({
    lang: document.querySelector('.window').lang,
    caption: document.querySelector('.window h1').textContent,
    controls: [...document.querySelectorAll('#Form1 *')].filter((element) => element.children.length === 0)
      .map((element) => `${element.id}:${element.textContent}`),
  }));
  return { texts, pixels: await (await page.$('#Form1')).screenshot({ encoding: 'base64' }) };
}

const ENGLISH = {
  lang: 'en', examples: 'Examples:', buttons: ['Load into the machine', 'Save', 'Share link'],
  source: 'Program text', findings: 'Findings', stopped: 'The machine is stopped. Reload the page to start it again.',
  summary: 'No findings.', diagram: 'State diagram',
};
const RUSSIAN = {
  lang: 'ru', examples: 'Примеры:', buttons: ['Загрузить в машину', 'Сохранить', 'Ссылка на программу'],
  source: 'Текст программы', findings: 'Замечания',
  stopped: 'Машина остановлена. Чтобы запустить её снова, обновите страницу.', summary: 'Замечаний нет.',
  diagram: 'Диаграмма состояний',
};

test('the page speaks Russian when the first language is Russian and English otherwise; the window stays as it is', async () => {
  const cases = [
    [['ru-RU', 'ru'], RUSSIAN, /^Лента: .*\. Головка в позиции \d+, на второй клетке, читает '.'\. Состояние \d+\. Записано с позиции -?\d+ по -?\d+\.$/],
    [['ru'], RUSSIAN, /^Лента: /],
    [['en-US', 'en'], ENGLISH, /^Tape: .*\. Head at position \d+, on the second cell, reading '.'\. State \d+\. Written from position -?\d+ to -?\d+\.$/],
    [['de-DE', 'ru'], ENGLISH, /^Tape: /],
    [['uk-UA'], ENGLISH, /^Tape: /],
  ];
  let designed = null;
  for (const [languages, expected, tape] of cases) {
    const page = await openIn(languages);
    const { tape: said, ...texts } = await pageTexts(page);
    assert.deepEqual(texts, expected, languages.join());
    assert.match(said, tape, languages.join());
    const view = await windowView(page);
    assert.equal(view.texts.lang, 'ru');
    assert.ok(view.texts.controls.includes('Button2:Загрузить'), JSON.stringify(view.texts.controls));
    designed ??= view;
    assert.deepEqual(view.texts, designed.texts, languages.join());
    assert.equal(view.pixels, designed.pixels, `the window's pixels under ${languages.join()}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

test('the error box keeps the window\'s text under a Russian browser; the diagram names its parts in Russian', async () => {
  const page = await openIn(['ru-RU']);
  await page.click('[data-action="diagram"]');
  await page.waitForFunction(() => window.turingPage.diagram.drawn(), { timeout: 20000 });
  const names = await page.$$eval('#diagramView [role="button"]', (all) => all.map((g) => g.getAttribute('aria-label')));
  assert.ok(names.includes('Состояние 0 halt') && names.includes('Из состояния 1 в состояние 2: a → b'), names.join('; '));
  assert.equal(await page.$eval('#diagramView svg', (svg) => svg.getAttribute('aria-label')), 'Диаграмма состояний');
  await loadThroughPicker(page, fixture('broken.mt'));
  assert.equal(await boxText(page), runnerFailure(fixture('broken.mt')));
  await page.close();
});

test('Russian counts of findings take the form their number asks for', async () => {
  const page = await openIn(['ru-RU']);
  const said = await page.evaluate(async () => {
    const { text } = await import('./strings.js');
    return [0, 1, 2, 4, 5, 11, 12, 14, 21, 22, 25, 101, 111, 112]
      .map((n) => text('findings.summary', n, n, 3, '…').replace(/\. Первое.*$/, ''));
  });
  assert.deepEqual(said, [
    '0 ошибок, 0 предупреждений', '1 ошибка, 1 предупреждение', '2 ошибки, 2 предупреждения',
    '4 ошибки, 4 предупреждения', '5 ошибок, 5 предупреждений', '11 ошибок, 11 предупреждений',
    '12 ошибок, 12 предупреждений', '14 ошибок, 14 предупреждений', '21 ошибка, 21 предупреждение',
    '22 ошибки, 22 предупреждения', '25 ошибок, 25 предупреждений', '101 ошибка, 101 предупреждение',
    '111 ошибок, 111 предупреждений', '112 ошибок, 112 предупреждений',
  ]);
  // A mistake typed in the editor is summed up in Russian.
  await breakRuleCount(page);
  await page.waitForSelector('#findings li.error');
  assert.match(await page.$eval('#findingsSummary', (p) => p.textContent), /^1 ошибка, 0 предупреждений\. Первое: строка 5: /);
  await page.close();
});

test('a link that cannot be read says why in the page\'s language', async () => {
  const damaged = `#program=a.mt:${Buffer.from('a8f3c19e22d04b7a91e6', 'hex').toString('base64url')}`;
  const cases = [
    [['ru-RU'], damaged, 'Не удаётся прочесть программу из ссылки: данные повреждены.'],
    [['en-US'], damaged, 'This link\'s program cannot be read: it is damaged.'],
    [['ru-RU'], '#task=a.mt:AAAA', 'Не удаётся прочесть ссылку на задание: похоже, она обрезана (частей: 2 из 5).'],
    [['ru-RU'], '#program=a%E0%A4.mt:AAAA', 'Не удаётся прочесть имя файла программы из ссылки: в нём неверная %-последовательность.'],
  ];
  for (const [languages, hash, said] of cases) {
    const page = await openIn(languages, hash);
    assert.equal(await boxText(page), said, `${languages}: ${hash}`);
    await page.close();
  }
});

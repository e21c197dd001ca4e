// The page's door, a plain script so that it runs where modules do not: it
// sets the page's language (Russian for a browser whose first language is
// Russian, English otherwise), then starts the page only if the browser has
// what the page needs, and otherwise says in the page what is missing. An
// error before the page is ready is said too, instead of leaving it blank.
// Written for browsers older than the page itself: no syntax newer than the
// browsers that lack what it checks.
(() => {
  const russian = /^ru\b/i.test((navigator.languages && navigator.languages[0]) || navigator.language || '');
  const language = russian ? 'ru' : 'en';
  document.documentElement.lang = language;

  const TEXTS = {
    en: {
      cannot: 'This page cannot run here:',
      file: 'it was opened from a file (file://), and browsers run its WebAssembly and modules only from a web server: serve its folder, for example with "python3 -m http.server", and open http://127.0.0.1:8000/',
      wasm: 'this browser runs no WebAssembly (or it is turned off)',
      workers: 'this browser cannot start module workers, which check the program and run the tests',
      compression: 'this browser has no CompressionStream and DecompressionStream for "deflate-raw", which share and task links need',
      advice: 'A current Chromium, Firefox or Safari has all of it.',
      failed: 'The page could not start:',
    },
    ru: {
      cannot: 'Эта страница не может здесь работать:',
      file: 'она открыта из файла (file://), а WebAssembly и модули браузеры запускают только с веб-сервера: откройте её папку через сервер, например «python3 -m http.server», и зайдите на http://127.0.0.1:8000/',
      wasm: 'этот браузер не выполняет WebAssembly (или оно выключено)',
      workers: 'этот браузер не запускает модульные воркеры (module workers), которые проверяют программу и выполняют тесты',
      compression: 'в этом браузере нет CompressionStream и DecompressionStream для «deflate-raw», без которых не работают ссылки на программу и задание',
      advice: 'В современном Chromium, Firefox или Safari всё это есть.',
      failed: 'Страница не смогла запуститься:',
    },
  }[language];

  // A worker's options are read before its address, and an address that is
  // no address fails at once: nothing is started, fetched or refused.
  function moduleWorkers() {
    let read = false;
    const options = {
      get type() {
        read = true;
        return 'module';
      },
    };
    try {
      new Worker('http://[', options).terminate();
    } catch {
      // The address was meant to fail.
    }
    return read;
  }

  function compression() {
    try {
      new CompressionStream('deflate-raw');
      new DecompressionStream('deflate-raw');
      return true;
    } catch {
      return false;
    }
  }

  const lacking = [];
  if (location.protocol === 'file:') lacking.push('file');
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') lacking.push('wasm');
  if (typeof Worker !== 'function' || !moduleWorkers()) lacking.push('workers');
  if (!compression()) lacking.push('compression');

  const notice = document.getElementById('cannotRun');

  function say(heading, lines) {
    const title = document.createElement('p');
    title.textContent = heading;
    const list = document.createElement('ul');
    for (const line of lines) {
      const item = document.createElement('li');
      item.textContent = line;
      list.appendChild(item);
    }
    notice.textContent = '';
    notice.appendChild(title);
    notice.appendChild(list);
    notice.hidden = false;
  }

  if (lacking.length > 0) {
    say(TEXTS.cannot, lacking.map((key) => TEXTS[key]));
    const advice = document.createElement('p');
    advice.textContent = TEXTS.advice;
    notice.appendChild(advice);
    document.querySelector('.desk').hidden = true;
    return;
  }

  function failed(why) {
    if (window.turingPage && window.turingPage.ready) return;
    say(TEXTS.failed, [String(why)]);
  }
  window.addEventListener('error', (event) => failed(event.message));
  window.addEventListener('unhandledrejection', (event) => {
    failed(event.reason && event.reason.message ? event.reason.message : event.reason);
  });

  const main = document.createElement('script');
  main.type = 'module';
  main.src = 'main.js';
  document.body.appendChild(main);
})();

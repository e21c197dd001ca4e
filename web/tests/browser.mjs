// Starts a system browser headless, with a fresh profile and a folder for
// its downloads, and the built site on a local port; nothing is fetched from
// outside. TURING_BROWSER picks the browser: chromium (the default, over the
// DevTools protocol) or firefox (Debian's firefox-esr, over WebDriver BiDi).
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const siteDir = process.env.TURING_SITE ?? new URL('../../build-web/site', import.meta.url).pathname;
export const browserName = process.env.TURING_BROWSER ?? 'chromium';

// `headers`: response headers ("Name: value") added to every answer;
// `folder`: what it serves, the built site unless told. The server counts
// the bytes of each file it sends: `sent()` lists them as { path, bytes }
// since the start or the last `sent(true)`.
export async function startServer({ headers = [], folder = siteDir } = {}) {
  const serve = new URL('serve.py', import.meta.url).pathname;
  const server = spawn('python3', [serve, folder, ...headers], { stdio: ['ignore', 'pipe', 'pipe'] });
  let files = [];
  const port = await new Promise((resolve, reject) => {
    let seen = '';
    const onData = (chunk) => {
      seen += chunk;
      const match = /port (\d+)/.exec(seen);
      if (match) resolve(Number(match[1]));
    };
    server.stdout.on('data', onData);
    server.stderr.on('data', onData);
    server.on('exit', (code) => reject(new Error(`serve.py ended with ${code}: ${seen}`)));
  });
  let partial = '';
  server.stdout.on('data', (chunk) => {
    const lines = (partial + chunk).split('\n');
    partial = lines.pop();
    for (const line of lines) {
      const sent = /^sent (\d+) (.*)$/.exec(line);
      if (sent) files.push({ path: sent[2], bytes: Number(sent[1]) });
    }
  });
  const exited = new Promise((resolve) => { server.on('exit', resolve); });
  return {
    url: `http://127.0.0.1:${port}/`,
    sent: (clear = false) => {
      const listed = files;
      if (clear) files = [];
      return listed;
    },
    stop: () => {
      server.kill();
      return exited;
    },
  };
}

// Firefox's colour scheme for pages: 0 dark, 1 light.
const FIREFOX_SCHEME = { dark: 0, light: 1 };

const launchers = {
  chromium: ({ profile, downloads }) => puppeteer.launch({
    executablePath: process.env.TURING_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    downloadBehavior: { policy: 'allow', downloadPath: downloads },
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      `--user-data-dir=${profile}`],
  }),
  // Puppeteer's own preferences already point Firefox's services at an
  // address that does not exist; these keep downloads quiet and in the folder.
  firefox: ({ profile, downloads, colorScheme }) => puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: process.env.TURING_FIREFOX ?? '/usr/bin/firefox-esr',
    headless: true,
    args: ['--profile', profile],
    extraPrefsFirefox: {
      'browser.download.dir': downloads,
      'browser.download.folderList': 2,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.download.alwaysOpenPanel': false,
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
      'layout.css.prefers-color-scheme.content-override': FIREFOX_SCHEME[colorScheme],
    },
  }),
};

// A colour scheme is set for the whole browser where the browser cannot
// emulate one for a page (Firefox over BiDi); pages are light unless told.
export async function startBrowser({ colorScheme = 'light' } = {}) {
  const launch = launchers[browserName];
  if (!launch) throw new Error(`TURING_BROWSER=${browserName}: chromium or firefox`);
  const profile = mkdtempSync(join(tmpdir(), 'turing-page-'));
  const downloads = mkdtempSync(join(tmpdir(), 'turing-downloads-'));
  const browser = await launch({ profile, downloads, colorScheme });
  return {
    browser,
    downloads,
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
      rmSync(downloads, { recursive: true, force: true });
    },
  };
}

// A new page under a colour scheme: emulated in Chromium; Firefox over BiDi
// has no such command, so a dark page there opens in a browser of its own
// started dark (`started` keeps it for the next page and for closing).
export async function pageInScheme(browser, scheme, started) {
  if (browserName === 'chromium') {
    const page = await browser.newPage();
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
    return page;
  }
  if (scheme === 'light') return browser.newPage();
  started[scheme] ??= await startBrowser({ colorScheme: scheme });
  return started[scheme].browser.newPage();
}

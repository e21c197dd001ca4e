// The site's offline copy. Installed, the worker fetches every file of its
// build into a cache named by the build's hash; each request then goes to
// the network first, so a page online always gets the server's files, and
// the copy answers only when the network fails. A new build is a new worker
// (BUILD and FILES, written in front of this code, change with every file),
// which takes over at once and drops the caches of older builds.
const CACHE = `turing ${self.registration.scope} ${BUILD}`;
const OLDER = `turing ${self.registration.scope} `;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Revalidated, so the browser's HTTP cache never hands this build a file of an older one.
    await cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(OLDER) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

async function fromCopy(request, failure) {
  const cache = await caches.open(CACHE);
  const copy = (await cache.match(request, { ignoreSearch: true }))
    ?? (request.mode === 'navigate' ? await cache.match('./') : undefined);
  if (!copy) throw failure;
  return copy;
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Revalidated too: the browser's cache may hold a file of an older build.
  event.respondWith(fetch(request.url, { cache: 'no-cache' }).catch((failure) => fromCopy(request, failure)));
});

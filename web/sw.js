// The service worker: keeps every file of this build (listed in assets.json) so the game plays
// without a network once loaded. A new build is fetched whole before it replaces the old one;
// an open page keeps the code it started with and sees the new build at its next load.
const VERSION = '__KNOBLESS_VERSION__';
const CACHE = `knobless-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const listing = await fetch('assets.json', { cache: 'no-cache' });
    if (!listing.ok) throw new Error(`assets.json: HTTP ${listing.status}`);
    const { files } = await listing.json();
    const cache = await caches.open(CACHE);
    await cache.addAll(files.map((f) => new Request(f, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('knobless-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const key = request.mode === 'navigate' ? './' : request;
    const hit = await cache.match(key, { ignoreSearch: request.mode === 'navigate' });
    if (hit) return hit;
    return fetch(request);
  })());
});

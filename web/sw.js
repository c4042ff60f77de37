// The service worker: keeps every file of this build (listed with its content hash in assets.json)
// so the game plays without a network once loaded. Each file is downloaded once: what an earlier
// build already kept with the same hash is copied over, what the page has just fetched comes from
// the browser's cache, and only the rest goes to the network (on a first visit, the pictures the
// page has not shown come in one file). A new build waits until the page
// asks for it at a natural break; pages keep the files of the build they started with.
const VERSION = '__KNOBLESS_VERSION__';
const CACHE = `knobless-${VERSION}`;
const AUDIO = new URL(self.location.href).searchParams.get('audio'); // the format the page plays
const PARALLEL = 6; // as many as a browser opens to one server
// Named by content: the browser's cache may answer them without asking the server.
const NAMED = /\.[0-9a-f]{12}\.[a-z0-9]+$/;

// Listed files this page needs: sounds only in the format it plays.
function wanted(manifest) {
  const sounds = new Set();
  for (const name of manifest.soundOrder ?? Object.keys(manifest.sounds ?? {}))
    if (manifest.sounds?.[name]?.[AUDIO]) sounds.add(manifest.sounds[name][AUDIO]);
  // The page once, at the address it opens at; index.html is kept as a copy of it.
  const rest = Object.keys(manifest.files).filter((f) => !f.startsWith('sounds/') && f !== 'index.html');
  return [...rest, ...sounds]; // sounds last, in the order the game needs them
}

// path -> hash of every file kept by earlier builds, with the cache that holds it.
async function keptBefore() {
  const kept = new Map();
  for (const name of await caches.keys()) {
    if (!name.startsWith('knobless-') || name === CACHE) continue;
    const cache = await caches.open(name);
    const listing = await cache.match('assets.json');
    if (!listing) continue;
    try {
      for (const [f, hash] of Object.entries((await listing.json()).files ?? {}))
        kept.set(`${f} ${hash}`, cache);
    } catch {
      /* an unreadable listing keeps nothing */
    }
  }
  return kept;
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const listing = await fetch('assets.json', { cache: 'no-cache' });
      if (!listing.ok) throw new Error(`assets.json: HTTP ${listing.status}`);
      const manifest = await listing.clone().json();
      // The site changed since this worker was fetched: install nothing, the next visit tries again.
      if (manifest.version !== VERSION)
        throw new Error(`assets.json is of build ${manifest.version}, not ${VERSION}`);
      const cache = await caches.open(CACHE);
      const kept = await keptBefore();
      const files = wanted(manifest);
      // A first copy takes the pictures the page has not fetched in one file.
      if (!kept.size && manifest.pack) {
        const response = await fetch(manifest.pack.file);
        if (!response.ok) throw new Error(`${manifest.pack.file}: HTTP ${response.status}`);
        const packed = await response.json();
        for (const [f, text] of Object.entries(packed))
          if (manifest.files[f])
            await cache.put(f, new Response(text, { headers: { 'Content-Type': 'image/svg+xml' } }));
      }
      let next = 0;
      const worker = async () => {
        while (next < files.length) {
          const f = files[next++];
          if (await cache.match(f)) continue;
          const old = kept.get(`${f} ${manifest.files[f]}`);
          const copy = old && (await old.match(f));
          if (copy) {
            await cache.put(f, copy);
            continue;
          }
          const response = await fetch(f, { cache: NAMED.test(f) ? 'default' : 'no-cache' });
          if (!response.ok) throw new Error(`${f}: HTTP ${response.status}`);
          // Read whole before it is put: the cache writes one entry at a time, and one written
          // as it streams in would hold the others up for its whole download.
          const body = await response.blob();
          await cache.put(
            f,
            new Response(body, { headers: { 'Content-Type': response.headers.get('Content-Type') ?? '' } }),
          );
        }
      };
      await Promise.all(Array.from({ length: PARALLEL }, worker));
      const page = await cache.match('./');
      if (page && manifest.files['index.html']) await cache.put('index.html', page);
      await cache.put('assets.json', listing);
      // The first build on this device has no one to wait for.
      if (!kept.size) await self.skipWaiting();
    })(),
  );
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-update') self.skipWaiting();
});

// The build before this one stays until the next: a page still open on it may yet ask for a
// picture or a sound of its own. Caches come back in the order they were made, so the last
// complete one is the build this one replaces.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      const others = (await caches.keys()).filter((n) => n.startsWith('knobless-') && n !== CACHE);
      let previous = null;
      for (const name of others) if (await (await caches.open(name)).match('assets.json')) previous = name;
      for (const name of others) if (name !== previous) await caches.delete(name);
      await self.clients.claim();
    })(),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin || url.pathname.endsWith('/sw.js'))
    return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      const key = request.mode === 'navigate' ? './' : request;
      const hit =
        (await cache.match(key, { ignoreSearch: request.mode === 'navigate' })) ??
        (NAMED.test(url.pathname) ? await caches.match(request) : undefined);
      return hit ?? fetch(request);
    })(),
  );
});

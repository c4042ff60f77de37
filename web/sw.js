// The service worker: keeps every file of this build (listed with its content hash in assets.json)
// that the player needs, so the game plays without a network once loaded: the sounds in the
// format the page plays, the faces of the languages the player has played in (another language's
// face is kept when the page first asks for it). Each file is downloaded once: what an earlier
// build already kept with the same hash is copied over, what the page fetched before this worker
// took it comes from the browser's cache whatever the host's cache headers say (each file checked
// against its hash), and one fetch of each file is shared by the copy and the page's requests
// (the pictures the page has not fetched come a pack of pictures at a time). A new build waits
// until the page asks for it at a natural break; pages keep their build's files.
const VERSION = '__KNOBLESS_VERSION__';
const CACHE = `knobless-${VERSION}`;
const AUDIO = new URL(self.location.href).searchParams.get('audio'); // the format the page plays
const PARALLEL = 6; // as many as a browser opens to one server
// Named by content: the browser's cache may answer them without asking the server.
const NAMED = /\.[0-9a-f]{12}\.[a-z0-9]+$/;
// The build's listing is kept as the copy starts; assets.json is put last, once the copy is whole.
const LISTING = 'listing.json';
const HELD = 'held.json'; // what the page fetched before this worker took it
const held = new Set(); // the same, as the page told it: fetched again would be twice
const FACES = 'faces.json'; // the faces (keys of the listing's `fonts`) the player's text took
const faces = new Set();

// Listed files this page may ask for, in the order the game first needs them: the opening's
// sounds, the faces, the page's own files and pictures, the other sounds; sounds only in the
// format it plays, the page once, at the address it opens at (index.html is kept as a copy).
function listedFiles(manifest) {
  const sounds = [];
  for (const name of manifest.soundOrder ?? Object.keys(manifest.sounds ?? {}))
    if (manifest.sounds?.[name]?.[AUDIO]) sounds.push(manifest.sounds[name][AUDIO]);
  const opening = sounds.slice(0, manifest.openingSounds ?? 0);
  const fonts = Object.values(manifest.fonts ?? {});
  const rest = Object.keys(manifest.files).filter(
    (f) => !f.startsWith('sounds/') && !fonts.includes(f) && f !== 'index.html',
  );
  return [...new Set([...opening, ...fonts, ...rest, ...sounds])];
}

// Of those, the ones the copy keeps: every face the player's text has taken (all of them when
// none is known: a page of a build that did not tell), and not the home-screen icons, which a
// browser fetches when it installs the page.
function copied(manifest, files) {
  const fonts = manifest.fonts ?? {};
  const known = Object.keys(fonts).filter((k) => faces.has(k));
  const skipped = new Set([
    ...Object.entries(fonts)
      .filter(([k]) => known.length && !faces.has(k))
      .map(([, f]) => f),
    ...(manifest.icons ?? []),
  ]);
  return files.filter((f) => !skipped.has(f));
}

// The first 12 hex digits of the SHA-256 of the bytes, as the listing names each file's content.
async function hashOf(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return [...digest.slice(0, 6)].map((b) => b.toString(16).padStart(2, '0')).join('');
}

// path -> hash of every file kept by earlier builds, with the cache that holds it; the faces
// those builds kept join this one's.
async function keptBefore() {
  const kept = new Map();
  for (const name of await caches.keys()) {
    if (!name.startsWith('knobless-') || name === CACHE) continue;
    const cache = await caches.open(name);
    for (const key of await readList(cache, FACES)) faces.add(key);
    const listing = (await cache.match(LISTING)) ?? (await cache.match('assets.json'));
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

// This build as the copy and the page's requests share it: its listing, its cache, what earlier
// builds kept, the packs, and one promise for each file on its way.
let opened = null;
function openBuild() {
  opened ??= (async () => {
    const cache = await caches.open(CACHE);
    const listing = await cache.match(LISTING);
    if (!listing) return null;
    const manifest = await listing.json();
    for (const f of await readList(cache, HELD)) held.add(f);
    for (const key of await readList(cache, FACES)) faces.add(key);
    const packOf = new Map();
    for (const pack of manifest.packs ?? []) for (const f of pack.pictures) packOf.set(f, pack);
    const files = listedFiles(manifest);
    const kept = await keptBefore();
    return {
      manifest,
      cache,
      files,
      listed: new Set(files),
      fonts: new Map(Object.entries(manifest.fonts ?? {}).map(([k, f]) => [f, k])),
      kept,
      packOf,
      packs: new Map(), // pack file -> promise: true when it brought its pictures
      pending: new Map(), // path -> promise of it being in the cache
    };
  })();
  return opened.then((build) => {
    if (!build) opened = null;
    return build;
  });
}

async function readList(cache, name) {
  try {
    const list = await (await cache.match(name))?.json();
    return Array.isArray(list) ? list : [];
  } catch {
    return [];
  }
}

async function put(build, f, body, type) {
  await build.cache.put(f, new Response(body, { headers: { 'Content-Type': type ?? '' } }));
}

// A listed file's bytes as this build has them: whatever the browser's cache holds (what the page
// has just fetched, though the host told it to ask again), else the network; a cached copy of
// another build is fetched afresh. Read whole before it is put: the cache writes one entry at a
// time, and one written as it streams in would hold the others up for its whole download.
async function download(build, f) {
  const hash = build.manifest.files[f];
  for (const cache of ['force-cache', 'no-cache']) {
    const response = await fetch(f, { cache });
    if (!response.ok) throw new Error(`${f}: HTTP ${response.status}`);
    const body = await response.arrayBuffer();
    if (!hash || (await hashOf(body)) === hash) return { body, type: response.headers.get('Content-Type') };
  }
  // The host serves another build's file under this name: it is being deployed.
  throw new Error(`${f} is not the file of build ${VERSION}`);
}

// One file on its own: from an earlier build's cache, else downloaded.
async function bring(build, f) {
  if (await build.cache.match(f)) return;
  const old = build.kept.get(`${f} ${build.manifest.files[f]}`);
  const copy = old && (await old.match(f));
  if (copy) {
    await build.cache.put(f, copy);
    return;
  }
  const { body, type } = await download(build, f);
  await put(build, f, body, type);
}

// A pack is fetched when none of its pictures is here already, kept by an earlier build or held
// by the page; then it brings them all. Otherwise (false) each comes on its own.
function fetchPack(build, pack) {
  if (!build.packs.has(pack.file)) {
    const job = (async () => {
      for (const f of pack.pictures) {
        const old = build.kept.get(`${f} ${build.manifest.files[f]}`);
        if (held.has(f) || (old && (await old.match(f))) || (await build.cache.match(f))) return false;
      }
      const response = await fetch(pack.file, { cache: 'force-cache' });
      if (!response.ok) throw new Error(`${pack.file}: HTTP ${response.status}`);
      const packed = await response.json();
      const encoder = new TextEncoder();
      for (const f of pack.pictures) {
        if (typeof packed[f] !== 'string') throw new Error(`${pack.file} lacks ${f}`);
        const body = encoder.encode(packed[f]);
        if ((await hashOf(body)) !== build.manifest.files[f])
          throw new Error(`${pack.file} holds another ${f}`);
        await put(build, f, body, 'image/svg+xml');
      }
      return true;
    })();
    build.packs.set(pack.file, job);
    job.catch(() => build.packs.delete(pack.file)); // tried again when next asked for
  }
  return build.packs.get(pack.file);
}

// Brings a listed file into the cache once, for the copy or the page, whoever asks first: a file
// on its way is waited for, a packed picture comes with its pack.
function obtain(build, f) {
  let job = build.pending.get(f);
  if (!job) {
    const pack = build.packOf.get(f);
    job = pack
      ? fetchPack(build, pack).then((whole) => (whole ? undefined : bring(build, f)))
      : bring(build, f);
    build.pending.set(f, job);
    const done = () => {
      if (build.pending.get(f) === job) build.pending.delete(f);
    };
    job.then(done, done);
  }
  return job;
}

// Every file of the build the player needs, six at a time in the order the game needs them (a
// pack where its first picture falls); the listing goes in last.
async function copyAll(build) {
  const groups = [];
  const packs = new Set();
  for (const f of copied(build.manifest, build.files)) {
    const pack = build.packOf.get(f);
    if (!pack) groups.push([f]);
    else if (!packs.has(pack)) {
      packs.add(pack);
      groups.push(pack.pictures.filter((p) => build.listed.has(p)));
    }
  }
  let next = 0;
  const runner = async () => {
    while (next < groups.length) await Promise.all(groups[next++].map((f) => obtain(build, f)));
  };
  await Promise.all(Array.from({ length: PARALLEL }, runner));
  const page = await build.cache.match('./');
  if (page && build.manifest.files['index.html']) await build.cache.put('index.html', page);
  const listing = await build.cache.match(LISTING);
  await build.cache.put('assets.json', new Response(await listing.blob(), { headers: listing.headers }));
}

const whole = async () => !!(await (await caches.open(CACHE)).match('assets.json'));

// Kept in the cache too, for a worker started again before the copy is whole.
async function remember(paths) {
  const fresh = paths.filter((f) => !held.has(f));
  for (const f of fresh) held.add(f);
  if (fresh.length) await (await caches.open(CACHE)).put(HELD, new Response(JSON.stringify([...held])));
}

// The faces the player's text takes, kept for this build's copy and the next build's.
async function rememberFaces(keys) {
  const fresh = keys.filter((k) => typeof k === 'string' && !faces.has(k));
  for (const k of fresh) faces.add(k);
  if (fresh.length) await (await caches.open(CACHE)).put(FACES, new Response(JSON.stringify([...faces])));
}

// A first copy runs while the page plays; a page that asks again joins it.
let copying = null;
function copyOnce() {
  copying ??= (async () => {
    if (await whole()) return;
    const build = await openBuild();
    if (!build) throw new Error('this build has no listing');
    await copyAll(build);
  })().finally(() => {
    copying = null;
  });
  return copying;
}

// A page's address as a path of the listing ('./' for the page itself), or null outside it.
function listedPath(url, navigate) {
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  if (navigate) return './';
  try {
    return decodeURIComponent(url.pathname.slice(scope.pathname.length)) || './';
  } catch {
    return null; // no listed name is malformed
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      // The listing the page has just read, unless it is another build's.
      let listing = await fetch('assets.json', { cache: 'force-cache' });
      let manifest = listing.ok ? await listing.clone().json() : null;
      if (manifest?.version !== VERSION) {
        listing = await fetch('assets.json', { cache: 'no-cache' });
        if (!listing.ok) throw new Error(`assets.json: HTTP ${listing.status}`);
        manifest = await listing.clone().json();
      }
      // The site changed since this worker was fetched: install nothing, the next visit tries again.
      if (manifest.version !== VERSION)
        throw new Error(`assets.json is of build ${manifest.version}, not ${VERSION}`);
      await (await caches.open(CACHE)).put(LISTING, listing);
      // The first build on this device takes the page at once and makes its copy while the page
      // plays, so that the page's requests and the copy share one download of each file. A later
      // build makes its copy first, then waits for the page to take it.
      if (!self.registration.active) {
        await self.skipWaiting();
        return;
      }
      await copyAll(await openBuild());
    })(),
  );
});

// The page tells what it fetched before this worker took it (`held`) and the faces its text
// takes (`faces`), and once taken asks for the copy (`copy`); every page is told when the copy
// is whole.
self.addEventListener('message', (event) => {
  if (event.data === 'take-update') {
    self.skipWaiting();
    return;
  }
  const base = event.source?.url ?? self.registration.scope;
  const paths = (Array.isArray(event.data?.held) ? event.data.held : [])
    .filter((src) => typeof src === 'string')
    .map((src) => listedPath(new URL(src, base), false))
    .filter(Boolean);
  const faceKeys = Array.isArray(event.data?.faces) ? event.data.faces : [];
  const told = Promise.all([remember(paths), rememberFaces(faceKeys)]);
  if (!event.data?.copy) {
    event.waitUntil(told);
    return;
  }
  event.waitUntil(
    told.then(copyOnce).then(
      async () => {
        for (const client of await self.clients.matchAll()) client.postMessage({ offline: VERSION });
      },
      (e) => console.warn(`knobless: the offline copy stopped (${e.message}); it goes on at the next visit`),
    ),
  );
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

// What the cache lacks while the copy is being made is fetched once for the page and the copy.
async function answer(request) {
  const cache = await caches.open(CACHE);
  const navigate = request.mode === 'navigate';
  const url = new URL(request.url);
  const key = navigate ? './' : request;
  const hit =
    (await cache.match(key, { ignoreSearch: navigate })) ??
    (NAMED.test(url.pathname) ? await caches.match(request) : undefined);
  if (hit) return hit;
  const f = listedPath(url, navigate);
  const build = f ? await openBuild() : null;
  if (build?.listed.has(f) && (navigate || !url.search)) {
    // A face the page asks for is kept from now on, in this build and the next.
    if (build.fonts.has(f)) rememberFaces([build.fonts.get(f)]).catch(() => {});
    try {
      await obtain(build, f);
      const brought = await cache.match(f);
      if (brought) return brought;
    } catch {
      /* the network's own answer below */
    }
  }
  return fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin || url.pathname.endsWith('/sw.js'))
    return;
  event.respondWith(answer(request));
});

// The page: starts the wasm game, feeds it pointers, keys, time and visibility, and carries out
// what each step answers (draw, play, store, open). Offline play comes from the service worker.
import createKnobless from './knobless.mjs';
import { NoticeView } from './notices.mjs';
import { keepOffline, takeWaitingBuild } from './offline.mjs';
import { Sound } from './sound.mjs';
import { Stage } from './stage.mjs';
import { WriterTab } from './tabs.mjs';
import { Access, PHONE_ON_ITS_SIDE } from './access.mjs';

const STORE_KEY = 'knobless.prefs';
const COPY_KEY = `${STORE_KEY}.bak`; // the last save that loaded without fault
const VERSION_KEY = `${STORE_KEY}.version`; // counts the saves, so none is written over a newer one
const screen = document.getElementById('screen');
const stageElement = document.getElementById('stage');

// Timings the measurements read: wasm time and whole handler time of the latest taps.
const stats = { firstFrameMs: null, taps: [] };
window.knobless = { stats };

function fail(message) {
  console.error(`knobless: ${message}`);
  const notice = document.createElement('p');
  notice.className = 'notice';
  notice.textContent = `The game could not start: ${message}`;
  document.body.replaceChildren(notice);
}

// What local storage holds; `blocked` when the page may not read it at all.
function readStorage() {
  try {
    return {
      saved: localStorage.getItem(STORE_KEY),
      copy: localStorage.getItem(COPY_KEY),
      version: Number(localStorage.getItem(VERSION_KEY)) || 0,
      blocked: false,
    };
  } catch {
    return { saved: null, copy: null, version: 0, blocked: true };
  }
}

// Stores one entry; answers the name of the refusal, or null.
function store(key, text) {
  try {
    localStorage.setItem(key, text);
    return null;
  } catch (e) {
    return e?.name || 'Error';
  }
}

function storedVersion(otherwise) {
  try {
    return Number(localStorage.getItem(VERSION_KEY)) || 0;
  } catch {
    return otherwise;
  }
}

// Every face is declared; the one of the launch language is fetched when the answered function is
// called, the others when a text in their language first shows.
function loadFonts(fonts, needed) {
  const faces = {
    jp: ['Knobless JP', 'Noto Sans CJK JP'],
    kr: ['Knobless KR', 'Noto Sans CJK KR'],
    sc: ['Knobless SC', 'Noto Sans CJK SC'],
  };
  const loads = [];
  for (const [key, url] of Object.entries(fonts ?? {})) {
    const [family, system] = faces[key] ?? [];
    if (!family) continue;
    const face = new FontFace(family, `url("${url}") format("woff2"), local("${system}")`, {
      display: 'block',
    });
    document.fonts.add(face);
    if (key === needed)
      loads.push(() =>
        face.load().catch(() => console.warn(`knobless: the font ${url} did not load; the system's is used`)),
      );
  }
  let started = null;
  return () => (started ??= loads.map((load) => load()));
}

async function boot() {
  if (typeof WebAssembly !== 'object') throw new Error('this browser has no WebAssembly');
  const [module, assets, reloading] = await Promise.all([
    createKnobless(),
    fetch('assets.json').then((r) => {
      if (!r.ok) throw new Error(`assets.json: HTTP ${r.status}`);
      return r.json();
    }),
    takeWaitingBuild(),
  ]);
  if (reloading) return;
  window.knobless.version = assets.version;
  performance.mark('knobless-wasm');
  const call = (name, types, args) => JSON.parse(module.ccall(name, 'string', types, args));

  let storage = readStorage();
  let version = storage.version; // of the save this window last read or wrote
  const launch = () =>
    call(
      'kn_start',
      ['string', 'number', 'string', 'number', 'number', 'string', 'number', 'number'],
      [
        navigator.language || 'en',
        navigator.onLine ? 1 : 0,
        storage.saved ?? '',
        storage.saved === null ? 0 : 1,
        1,
        storage.copy ?? '',
        storage.copy === null ? 0 : 1,
        storage.blocked ? 1 : 0,
      ],
    );
  const tab = new WriterTab('knobless-writer', { onLost: () => standBy(), onTap: () => takeOver() });
  const writing = await tab.acquire();
  const started = launch();
  if (started.fatal) throw new Error(started.fatal);
  performance.mark('knobless-launched');

  const loadFace = loadFonts(assets.fonts, { 2: 'sc', 3: 'kr' }[started.update.lang] ?? 'jp');
  const stage = new Stage(stageElement, started.layout, assets);
  const sound = new Sound(
    started.layout.channels,
    assets.sounds,
    assets.soundOrder,
    assets.probe,
    assets.openingSounds,
  );
  stats.sounds = sound.heard;
  sound.ready.then((format) => {
    window.knobless.audio = format;
  });
  const notices = new NoticeView(stageElement);
  const access = new Access(
    stage,
    screen,
    (index) => {
      sound.unlock();
      input(() => api.activate(index));
    },
    () => input(() => api.key('Escape')),
  );
  const api = {
    pointerDown: (id, x, y) => call('kn_pointer_down', ['number', 'number', 'number'], [id, x, y]),
    pointerUp: (id, x, y) => call('kn_pointer_up', ['number', 'number', 'number'], [id, x, y]),
    pointerMove: (id, x, y) => call('kn_pointer_move', ['number', 'number', 'number'], [id, x, y]),
    activate: (index) => call('kn_activate', ['number'], [index]),
    pointerCancel: (id) => call('kn_pointer_cancel', ['number'], [id]),
    key: (key) => call('kn_key', ['string'], [key]),
    advance: (ms) => call('kn_advance', ['number'], [ms]),
    hidden: (on) => call('kn_hidden', ['number'], [on ? 1 : 0]),
    stored: (refused) => call('kn_stored', ['number', 'string'], [refused ? 0 : 1, refused ?? '']),
  };

  let next = null; // ms until the game's next delayed call
  let adShowing = false;
  let hidden = document.visibilityState === 'hidden';
  let passive = false; // another window has the game: this one is paused and writes nothing
  let language = started.update.lang;
  let failing = false;
  // A phone on its side stops the clock and the sound under the turn picture; unlike a hidden
  // page it is no trip away from the game, so coming back shows no house card.
  const sideways = window.matchMedia(PHONE_ON_ITS_SIDE);
  let turned = sideways.matches;
  let last = performance.now();
  let timer = 0,
    frame = 0;

  function carryOut(update) {
    if (update.fatal) throw new Error(update.fatal);
    if (tab.writer) {
      // A damaged save is kept under a name of its own, out of the next launch's way.
      if (
        update.damagedSave !== undefined &&
        storage.saved !== null &&
        store(`${STORE_KEY}.damaged-${Date.now()}`, storage.saved) === null
      ) {
        try {
          localStorage.removeItem(STORE_KEY);
        } catch {
          /* kept aside all the same */
        }
      }
      if (update.lastGoodCopy !== undefined) store(COPY_KEY, update.lastGoodCopy);
      if (update.store !== undefined) writeSave(update.store);
    }
    if (update.lang !== undefined) language = update.lang;
    stage.apply(update);
    access.apply(update);
    sound.apply(update);
    notices.apply(update);
    for (const url of update.links ?? []) window.open(url, '_blank', 'noopener');
    for (const error of update.errors ?? []) console.error(`knobless: ${error}`);
    next = update.next;
    adShowing = !!update.ad;
    return update;
  }

  // Another window saved since this one read: this one stands by rather than write over it.
  function writeSave(text) {
    const newest = storedVersion(version);
    if (newest > version) {
      tab.lose();
      return;
    }
    const refused = store(STORE_KEY, text) ?? store(VERSION_KEY, String(newest + 1));
    if (refused === null) version = newest + 1;
    // The game tells the player once when saving starts failing, again after it worked.
    if (refused !== null || failing) carryOut(api.stored(refused));
    failing = refused !== null;
  }

  function standBy() {
    if (passive) return;
    catchUp();
    passive = true;
    carryOut(api.hidden(true));
    tab.show(language);
    wake();
  }

  // Takes the game over from the other window, starting again from the newest save.
  async function takeOver() {
    if (!passive || !(await tab.acquire(true))) return;
    storage = readStorage();
    version = storage.version;
    const again = launch();
    if (again.fatal) throw new Error(again.fatal);
    passive = false;
    tab.hide();
    last = performance.now();
    carryOut(again.update);
    if (hidden) carryOut(api.hidden(true));
    wake();
  }

  // Brings the game's clock up to now, so that calls due before an input run before it.
  function catchUp() {
    const now = performance.now();
    const elapsed = now - last;
    last = now;
    if (!hidden && !turned && elapsed > 0) carryOut(api.advance(elapsed));
  }

  function wake() {
    clearTimeout(timer);
    cancelAnimationFrame(frame);
    if (hidden || turned || passive) return;
    if (stage.animating) frame = requestAnimationFrame(tick);
    else if (adShowing) timer = setTimeout(tick, Math.min(next ?? 250, 250));
    else if (next !== null && next !== undefined) timer = setTimeout(tick, Math.max(0, next));
  }

  function tick() {
    catchUp();
    wake();
  }

  function input(step) {
    catchUp();
    const update = carryOut(step());
    wake();
    return update;
  }

  function onPointer(event, kind) {
    event.preventDefault();
    if (turned) return;
    sound.unlock();
    const started = performance.now();
    let wasm = 0;
    input(() => {
      const t = performance.now();
      const [x, y] = stage.toCanvas(event.clientX, event.clientY);
      const update =
        kind === 'down'
          ? api.pointerDown(event.pointerId, x, y)
          : kind === 'up'
            ? api.pointerUp(event.pointerId, x, y)
            : kind === 'move'
              ? api.pointerMove(event.pointerId, x, y)
              : api.pointerCancel(event.pointerId);
      wasm = performance.now() - t;
      return update;
    });
    if (kind === 'move') return;
    if (kind === 'up') {
      stats.taps.push({ wasmMs: wasm, handlerMs: performance.now() - started });
      if (stats.taps.length > 500) stats.taps.shift();
    }
  }

  screen.addEventListener('pointerdown', (e) => onPointer(e, 'down'), { passive: false });
  screen.addEventListener('pointerup', (e) => onPointer(e, 'up'), { passive: false });
  screen.addEventListener('pointercancel', (e) => onPointer(e, 'cancel'), { passive: false });
  screen.addEventListener(
    'pointermove',
    (e) => {
      if (e.buttons || e.pointerType === 'touch') onPointer(e, 'move');
    },
    { passive: false },
  );
  for (const type of ['contextmenu', 'dblclick'])
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  // One finger never scrolls the page; two may zoom it.
  document.addEventListener(
    'touchmove',
    (e) => {
      if (e.touches.length < 2) e.preventDefault();
    },
    { passive: false },
  );

  const KEYS = new Set(['ArrowLeft', 'ArrowRight', 'Backspace', 'Escape', 'm', 'M', 'h', 'H']);
  window.addEventListener('keydown', (e) => {
    if (turned || e.repeat || e.ctrlKey || e.metaKey || e.altKey || !KEYS.has(e.key)) return;
    sound.unlock();
    const update = input(() => api.key(e.key));
    if (update.keyUsed || e.key === 'Backspace') e.preventDefault();
  });

  document.addEventListener('visibilitychange', () => {
    const nowHidden = document.visibilityState === 'hidden';
    if (nowHidden === hidden) return;
    if (nowHidden) catchUp();
    hidden = nowHidden;
    sound.setHidden(hidden || turned);
    last = performance.now();
    carryOut(api.hidden(hidden || passive));
    wake();
  });
  window.addEventListener('storage', (e) => {
    if (e.key === VERSION_KEY && Number(e.newValue) > version) tab.lose();
  });
  sideways.addEventListener('change', () => {
    if (sideways.matches === turned) return;
    if (!turned) catchUp();
    turned = sideways.matches;
    sound.setHidden(hidden || turned);
    last = performance.now();
    wake();
  });
  const online = () => module.ccall('kn_online', null, ['number'], [navigator.onLine ? 1 : 0]);
  window.addEventListener('online', online);
  window.addEventListener('offline', online);

  const place = () => {
    stage.resize(screen);
  };
  window.addEventListener('resize', place);
  window.visualViewport?.addEventListener('resize', place);
  place();

  document.fonts.addEventListener?.('loadingdone', () => stage.refitLabels());
  carryOut(started.update);
  if (!writing) standBy();
  wake();

  // The first frame waits for the face only when it shows text (the title shows none).
  if (stageElement.querySelector(':scope > .o:not([style*="display: none"]) > .label'))
    await Promise.race([Promise.all(loadFace()), new Promise((r) => setTimeout(r, 3000))]);
  performance.mark('knobless-fonts');
  stage.refitLabels();
  await stage.pictured();
  performance.mark('knobless-pictures');
  stageElement.classList.add('ready');
  await new Promise((r) => requestAnimationFrame(r));
  stats.firstFrameMs = performance.now();
  performance.mark('knobless-first-frame');
  document.documentElement.dataset.ready = '1';

  navigator.storage?.persist?.().catch(() => {});
  // The opening's sounds first, on their own; then the offline copy fetches the rest.
  const opening = sound.prepare();
  // The face and the pictures not on show once the opening's first sound is in (or a second on):
  // the title shows no text, the opening's captions and pages come after its first tap.
  Promise.race([sound.prepare(1), new Promise((r) => setTimeout(r, 1000))]).then(() => {
    loadFace();
    stage.warmPictures();
  });
  window.knobless.prepared = opening.then(() => sound.decoded());
  await opening;
  performance.mark('knobless-opening-sounds');
  await keepOffline(sound.format, stageElement, () => [...stage.requested]);
}

boot().catch((e) => fail(e.message ?? String(e)));

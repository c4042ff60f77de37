// The page: starts the wasm game, then hands it to the session (session.mjs), which feeds it
// pointers, keys, time and visibility and carries out what each step answers. The start comes in
// steps with a breath for the browser between each; offline play comes from the service worker.
import { Faces } from './fonts.mjs';
import { breather, compileGame, loadGame } from './game.mjs';
import { facesOf } from './language.mjs';
import { controlled, keepFaces, keepOffline, takeWaitingBuild } from './offline.mjs';
import { Session } from './session.mjs';
import { Saves } from './storage.mjs';
import { WriterTab } from './tabs.mjs';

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

async function boot() {
  if (typeof WebAssembly !== 'object') throw new Error('this browser has no WebAssembly');
  // The listing comes after the module on a slow line: the game loads and launches without it.
  const listing = fetch('assets.json').then((r) => {
    if (!r.ok) throw new Error(`assets.json: HTTP ${r.status}`);
    return r.json();
  });
  listing.catch(() => {}); // told when awaited
  const [module, reloading] = await Promise.all([compileGame(), takeWaitingBuild()]);
  if (reloading) return;
  performance.mark('knobless-wasm');
  const api = await loadGame(module);
  performance.mark('knobless-loaded');

  const saves = new Saves();
  let session = null;
  const tab = new WriterTab('knobless-writer', {
    onLost: () => session?.standBy(),
    onTap: () => session?.takeOver(),
  });
  const writing = await tab.acquire();
  const started = api.launch(saves.storage);
  if (started.fatal) throw new Error(started.fatal);
  performance.mark('knobless-launched');
  const assets = await listing;
  window.knobless.version = assets.version;
  await breather();

  const faces = new Faces(assets.fonts, assets.fontRanges, facesOf(started.update.lang));
  session = new Session({ api, assets, started, saves, tab, screen, stageElement, stats });
  // A language the player picks has its faces fetched at once, and kept offline; the launch
  // language's wait below.
  const wantedFaces = new Set(facesOf(session.language));
  session.onLanguage = (lang) => {
    for (const key of facesOf(lang)) wantedFaces.add(key);
    keepFaces([...wantedFaces]);
    faces.load(facesOf(lang));
  };
  const loadFace = () => faces.load(facesOf(session.language));
  // The stage is built; the first update is drawn in a task of its own, with the listeners,
  // none of which hears anything before it.
  await breather();
  session.begin(writing);
  const { stage, sound } = session;

  // The first frame waits for the faces of the text it shows (the launch screen's few glyphs).
  await Promise.race([stage.textFaces(), new Promise((r) => setTimeout(r, 3000))]);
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
  // The offline copy starts now, the opening's sounds first, which the page asks for too.
  const offline = sound.ready.then((format) =>
    keepOffline(
      format,
      stageElement,
      () => [...stage.requested],
      () => [...wantedFaces],
    ),
  );
  const opening = sound.prepare();
  // The faces and the pictures not on show once the opening's first sound is in (or a second
  // on): the opening's captions and pages come after its first tap. The pictures wait for the
  // worker to have the page too (or five seconds), so that one the copy fetches in a pack comes
  // with its pack rather than on its own ahead of it.
  const after = (ms) => new Promise((r) => setTimeout(r, ms));
  const firstSound = Promise.race([sound.prepare(1), after(1000)]);
  firstSound.then(loadFace);
  const worker = Promise.race([offline.then((registration) => registration && controlled()), after(5000)]);
  Promise.all([firstSound, worker]).then(() => stage.warmPictures());
  window.knobless.prepared = opening.then(() => sound.decoded());
  await opening;
  performance.mark('knobless-opening-sounds');
  await offline;
}

boot().catch((e) => fail(e.message ?? String(e)));

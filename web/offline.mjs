// The offline copy and its updates: the service worker is registered once the first frame is up,
// takes the page on a first visit and makes its copy while the game plays, in the order the game
// needs its files, sharing each download with the page; a new build it has fetched is taken only at a natural break, at launch or on the
// title screen, by reloading the page whole (the save stays in local storage), so that no page
// ever runs on files of two builds. `data-offline` on the page tells the copy is whole.

const usable = () => 'serviceWorker' in navigator && window.isSecureContext;
const CHECK_EVERY_MS = 10 * 60 * 1000; // a game left on the title asks for a new build this often
let taking = false;

function reloadInto(waiting) {
  if (taking) return;
  taking = true;
  navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), { once: true });
  waiting.postMessage('take-update');
}

// At launch: a build that finished downloading while the game last ran is taken now, before the
// game starts. Resolves true when the page is about to reload.
export async function takeWaitingBuild() {
  if (!usable() || !navigator.serviceWorker.controller) return false;
  const registration = await navigator.serviceWorker.getRegistration().catch(() => null);
  if (!registration?.waiting) return false;
  reloadInto(registration.waiting);
  return true;
}

// Whether the title screen is up with nothing over it: the start button shown and tappable.
function onTitle(stage) {
  const start = stage.querySelector(':scope > [data-name="START"]');
  return (
    !!start &&
    start.style.display !== 'none' &&
    start.dataset.tappable === '1' &&
    !stage.querySelector(':scope > #ad.showing')
  );
}

// Resolves once a worker has the page (at once when one has, never on a page without one).
export function controlled() {
  if (!usable()) return new Promise(() => {});
  if (navigator.serviceWorker.controller) return Promise.resolve();
  return new Promise((resolve) =>
    navigator.serviceWorker.addEventListener('controllerchange', () => resolve(), { once: true }),
  );
}

// Tells the worker the faces (keys of the listing's `fonts`) the player's text now takes, so that
// the offline copy keeps them.
export function keepFaces(keys) {
  if (usable()) navigator.serviceWorker.controller?.postMessage({ faces: keys });
}

// Registers the worker for the sound format this page plays, and from then on takes a waiting
// build whenever the title screen is up. `requested()` answers the addresses the page has asked
// for, which the worker does not fetch again; `faces()` the faces the player's text takes.
// Answers a promise of the registration (null without).
export function keepOffline(audio, stage, requested = () => [], faces = () => []) {
  if (!usable()) return Promise.resolve(null);
  const script = `sw.js${audio ? `?audio=${audio}` : ''}`;
  const worker = navigator.serviceWorker;
  worker.addEventListener('message', (event) => {
    if (event.data?.offline) document.documentElement.dataset.offline = '1';
  });
  const copy = () => worker.controller?.postMessage({ copy: true, held: requested(), faces: faces() });
  worker.addEventListener('controllerchange', copy);
  worker.startMessages?.();
  return worker
    .register(script)
    .then((registration) => {
      // What the page fetched before the worker takes it, told before it takes it.
      if (!worker.controller)
        (registration.installing ?? registration.waiting)?.postMessage({ held: requested(), faces: faces() });
      copy();
      let checked = performance.now();
      const maybeTake = () => {
        if (!navigator.serviceWorker.controller || !onTitle(stage)) return;
        if (registration.waiting) reloadInto(registration.waiting);
        else if (performance.now() - checked > CHECK_EVERY_MS) {
          checked = performance.now();
          registration.update().catch(() => {});
        }
      };
      registration.addEventListener('updatefound', () => {
        const installing = registration.installing;
        installing?.addEventListener('statechange', () => {
          if (installing.state === 'installed') maybeTake();
        });
      });
      const start = stage.querySelector(':scope > [data-name="START"]');
      if (start)
        new MutationObserver(maybeTake).observe(start, {
          attributes: true,
          attributeFilter: ['style', 'data-tappable'],
        });
      maybeTake();
      return registration;
    })
    .catch((e) => {
      console.warn(`knobless: no offline play (${e.message})`);
      return null;
    });
}

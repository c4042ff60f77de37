// The wasm game behind a small API: each call answers the game's update as an object.
import createKnobless from './knobless.mjs';

// Lets the browser draw and answer input between the steps of the start, so that none of them
// holds the page for long.
export const breather = () =>
  globalThis.scheduler?.yield ? globalThis.scheduler.yield() : new Promise((r) => setTimeout(r, 0));

// The module, compiled as it streams in.
export const compileGame = () => createKnobless();

// The compiled module's data files read, one per task; answers the game's API.
export async function loadGame(module) {
  const call = (name, types, args) => JSON.parse(module.ccall(name, 'string', types, args));
  for (;;) {
    const loaded = call('kn_load', [], []);
    if (loaded.fatal) throw new Error(loaded.fatal);
    await breather();
    if (loaded.done) break;
  }
  return {
    // Launches from the save `storage` holds (as the storage module reads it).
    launch: (storage) =>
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
      ),
    pointerDown: (id, x, y) => call('kn_pointer_down', ['number', 'number', 'number'], [id, x, y]),
    pointerUp: (id, x, y) => call('kn_pointer_up', ['number', 'number', 'number'], [id, x, y]),
    pointerMove: (id, x, y) => call('kn_pointer_move', ['number', 'number', 'number'], [id, x, y]),
    activate: (index) => call('kn_activate', ['number'], [index]),
    pointerCancel: (id) => call('kn_pointer_cancel', ['number'], [id]),
    key: (key) => call('kn_key', ['string'], [key]),
    advance: (ms) => call('kn_advance', ['number'], [ms]),
    hidden: (on) => call('kn_hidden', ['number'], [on ? 1 : 0]),
    stored: (refused) => call('kn_stored', ['number', 'string'], [refused ? 0 : 1, refused ?? '']),
    codeText: (text) => call('kn_code_text', ['string'], [text]),
    offerCode: (text) => call('kn_offer_code', ['string'], [text]),
    online: (on) => module.ccall('kn_online', null, ['number'], [on ? 1 : 0]),
  };
}

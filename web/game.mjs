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
  // A stored text for the game: its UTF-8 bytes in the module's memory (a save may be far larger
  // than the stack that ccall's strings use), as [address, bytes]; bytes -1 when there is none,
  // -2 when it is larger than any save the game reads, which then never leaves the page.
  const largest = module.ccall('kn_max_save_bytes', 'number', [], []);
  const inMemory = (text, held) => {
    if (text === null) return [0, -1];
    const bytes = module.lengthBytesUTF8(text);
    if (bytes > largest) return [0, -2];
    const at = module._malloc(bytes + 1);
    if (!at) throw new Error('no memory for the save');
    held.push(at);
    module.stringToUTF8(text, at, bytes + 1);
    return [at, bytes];
  };
  return {
    // Launches from the save `storage` holds (as the storage module reads it).
    launch: (storage) => {
      const held = [];
      try {
        const [saved, savedBytes] = inMemory(storage.saved, held);
        const [copy, copyBytes] = inMemory(storage.copy, held);
        return call(
          'kn_start',
          ['string', 'number', 'number', 'number', 'number', 'number', 'number', 'number'],
          [
            navigator.language || 'en',
            navigator.onLine ? 1 : 0,
            saved,
            savedBytes,
            1,
            copy,
            copyBytes,
            storage.blocked ? 1 : 0,
          ],
        );
      } finally {
        for (const at of held) module._free(at);
      }
    },
    keptAside: (refused) => call('kn_kept_aside', ['number', 'string'], [refused ? 0 : 1, refused ?? '']),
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
    hitSide: (side) => call('kn_hit_side', ['number'], [side]),
    online: (on) => module.ccall('kn_online', null, ['number'], [on ? 1 : 0]),
  };
}

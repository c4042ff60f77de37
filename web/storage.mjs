// The save in local storage: the game's store, the last copy that loaded without fault, and a
// count of the saves, so that no window writes over a newer save than the one it read.
export const STORE_KEY = 'knobless.prefs';
export const COPY_KEY = `${STORE_KEY}.bak`; // the last save that loaded without fault
export const VERSION_KEY = `${STORE_KEY}.version`; // counts the saves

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

export class Saves {
  constructor() {
    this.failing = false; // the latest save was refused
    this.read();
  }

  // Reads the storage afresh (at launch, and when this window takes the game over).
  read() {
    this.storage = readStorage();
    this.version = this.storage.version; // of the save this window last read or wrote
    return this.storage;
  }

  // Whether a save another window wrote is newer than the one this window holds.
  newerElsewhere(versionText) {
    return Number(versionText) > this.version;
  }

  // Keeps a damaged save the update asks to keep aside under a name of its own, out of the next
  // launch's way. Answers null when there was none to keep, else `{ refused }`: what the game
  // must be told (null when it was kept), before it tells the player or writes the save again.
  keepAside(update) {
    if (update.damagedSave === undefined) return null;
    const saved = this.storage.saved;
    if (saved === null) return { refused: null };
    const refused = store(`${STORE_KEY}.damaged-${Date.now()}`, saved);
    if (refused === null) {
      try {
        localStorage.removeItem(STORE_KEY);
      } catch {
        /* kept aside all the same: the game's next save takes its place */
      }
    }
    return { refused };
  }

  // Keeps what an update asks to keep. Answers 'lost' when another window saved since this one
  // read (this one then stands by rather than write over it), `{ refused }` when the game must be
  // told how the save went (once when saving starts failing, again after it worked), else null.
  keep(update) {
    if (update.lastGoodCopy !== undefined) store(COPY_KEY, update.lastGoodCopy);
    if (update.store === undefined) return null;
    const newest = storedVersion(this.version);
    if (newest > this.version) return 'lost';
    const refused = store(STORE_KEY, update.store) ?? store(VERSION_KEY, String(newest + 1));
    if (refused === null) this.version = newest + 1;
    const tell = refused !== null || this.failing;
    this.failing = refused !== null;
    return tell ? { refused } : null;
  }
}

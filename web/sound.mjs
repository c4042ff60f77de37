// The six sound channels on Web Audio. Mobile browsers start muted: the context is made and
// resumed by the first tap, and suspended while the page is hidden. Clips are decoded apart
// from it, so they are ready before that first tap; a missing clip is silent.

const LATE_MS = 300;  // a one-shot whose clip arrives later than this is dropped

export class Sound {
  constructor(channels, available) {
    this.available = new Set(available);
    this.channels = channels.map((c) => ({ clip: c.clip, loop: c.loop, volume: c.volume, playing: c.playing, source: null, gain: null }));
    this.buffers = new Map();  // name -> Promise<AudioBuffer|null>
    this.context = null;
    this.hidden = false;
    const Offline = globalThis.OfflineAudioContext ?? globalThis.webkitOfflineAudioContext;
    this.decoder = Offline ? new Offline(1, 1, 44100) : null;
  }

  // Fetches and decodes a clip once; null when there is none or it cannot be decoded.
  buffer(name) {
    if (!name || !this.available.has(name) || !this.decoder) return Promise.resolve(null);
    if (!this.buffers.has(name)) {
      this.buffers.set(name, fetch(`sounds/${name}.wav`)
        .then((r) => (r.ok ? r.arrayBuffer() : null))
        .then((bytes) => (bytes ? this.decoder.decodeAudioData(bytes) : null))
        .catch(() => null));
    }
    return this.buffers.get(name);
  }

  // Decodes every clip one after another, so that the first tap finds them ready.
  async warm() {
    for (const name of this.available) await this.buffer(name);
  }

  // Called from every tap and key: the user's gesture that lets audio start.
  unlock() {
    if (this.hidden) return;
    if (!this.context) {
      const Context = globalThis.AudioContext ?? globalThis.webkitAudioContext;
      if (!Context) return;
      this.context = new Context();
      this.channels.forEach((c) => {
        c.gain = this.context.createGain();
        c.gain.gain.value = c.volume;
        c.gain.connect(this.context.destination);
      });
      // Loops the game had already asked for start now.
      this.channels.forEach((c, i) => { if (c.playing && c.loop) this.start(i); });
    }
    if (this.context.state !== 'running') this.context.resume().catch(() => {});
  }

  setHidden(hidden) {
    this.hidden = hidden;
    if (!this.context) return;
    (hidden ? this.context.suspend() : this.context.resume()).catch(() => {});
  }

  apply(update) {
    for (const [index, op, playing, loop, volume] of update.channels ?? []) {
      const c = this.channels[index];
      if (!c) continue;
      Object.assign(c, { playing, loop, volume });
      if (c.gain) c.gain.gain.value = volume;
      if (op === 'play') this.start(index);
      else if (op === 'stop') this.halt(c);
      else if (op === 'loop' && c.source) c.source.loop = loop;
    }
    for (const [index, clip] of update.sounds ?? []) this.once(index, clip);
  }

  once(index, name) {
    const c = this.channels[index];
    if (!c || !this.context) return;
    const asked = performance.now();
    this.buffer(name).then((buffer) => {
      if (!buffer || !this.context || performance.now() - asked > LATE_MS) return;
      const source = this.context.createBufferSource();
      source.buffer = buffer;
      source.connect(c.gain);
      source.start();
    });
  }

  start(index) {
    const c = this.channels[index];
    this.halt(c);
    if (!this.context || !c.clip) return;
    const token = {};
    c.pending = token;
    this.buffer(c.clip).then((buffer) => {
      if (!buffer || c.pending !== token || !c.playing || !this.context) return;
      const source = this.context.createBufferSource();
      source.buffer = buffer;
      source.loop = c.loop;
      source.connect(c.gain);
      source.start();
      c.source = source;
    });
  }

  halt(c) {
    c.pending = null;
    if (c.source) {
      try { c.source.stop(); } catch { /* already ended */ }
      c.source.disconnect();
      c.source = null;
    }
  }
}

// The six sound channels on Web Audio. Mobile browsers start muted: the context is made and
// resumed by the first tap, and suspended while the page is hidden. Clips come compressed in the
// format a decode probe finds this browser can read, are decoded when first needed, and a
// one-shot that has not played for a while is let go (loops are kept). A missing clip is silent.
import { cutClip, startOffset } from './clip_cut.mjs';

const IDLE_MS = 60000; // a decoded one-shot unplayed this long is released
const HEARD_KEPT = 200; // entries of the log of what was played
const FETCHES_AT_ONCE = 3; // enough to keep a slow line busy, few enough that the first comes soon

export class Sound {
  // `clips`: name -> { rate, length, loop?, <format>: url }; `order`: names as the game first
  // needs them, the opening's `opening` first; `probe`: format -> base64 of a tiny file in it.
  constructor(channels, clips, order = [], probe = null, opening = order.length) {
    this.clips = clips ?? {};
    this.order = order;
    this.opening = opening; // how many of `order` the opening plays
    this.probe = probe ?? {};
    this.channels = channels.map((c) => ({
      clip: c.clip,
      loop: c.loop,
      volume: c.volume,
      playing: c.playing,
      source: null,
      gain: null,
    }));
    this.buffers = new Map(); // name -> { promise, buffer, used }
    this.bytes = new Map(); // name -> Promise<ArrayBuffer|null>, while fetching
    this.queue = []; // names to fetch, the next one first
    this.fetching = 0; // fetches on their way
    this.context = null;
    this.hidden = false;
    this.format = null;
    this.now = 0; // the game's clock at the latest update, and when it came
    this.nowAt = performance.now();
    this.heard = []; // { clip, channel, at, late }: what started, when asked, how late (ms)
    const Offline = globalThis.OfflineAudioContext ?? globalThis.webkitOfflineAudioContext;
    this.Offline = Offline ?? null;
    this.ready = this.chooseFormat();
  }

  decoder(rate) {
    this.decoders ??= new Map();
    if (!this.decoders.has(rate)) this.decoders.set(rate, new this.Offline(1, 1, rate));
    return this.decoders.get(rate);
  }

  // The first format whose probe decodes here: Opus where the browser reads it, else AAC.
  async chooseFormat() {
    if (!this.Offline) return null;
    for (const format of ['opus', 'm4a']) {
      if (!this.probe[format]) continue;
      const bytes = Uint8Array.from(atob(this.probe[format]), (c) => c.charCodeAt(0)).buffer;
      try {
        const buffer = await this.decoder(44100).decodeAudioData(bytes);
        if (buffer.length > 0) return (this.format = format);
      } catch {
        /* not this one */
      }
    }
    console.warn('knobless: this browser decodes none of the sound formats; the game plays silent');
    return null;
  }

  gameNow() {
    return this.now + (this.hidden ? 0 : performance.now() - this.nowAt);
  }

  // The clip's compressed bytes, fetched a few at a time in queue order, so the first needed
  // arrives first on a slow line and the line never waits between two; `urgent` puts it at the
  // head.
  fetchBytes(name, urgent) {
    if (!this.bytes.has(name)) {
      let resolve;
      this.bytes.set(
        name,
        new Promise((r) => {
          resolve = r;
        }),
      );
      this.bytes.get(name).resolve = resolve;
      this.queue.push(name);
    }
    if (urgent && this.queue.includes(name)) {
      this.queue = [name, ...this.queue.filter((n) => n !== name)];
    }
    this.pump();
    return this.bytes.get(name);
  }

  pump() {
    while (this.fetching < FETCHES_AT_ONCE && this.queue.length) {
      const name = this.queue.shift();
      const pending = this.bytes.get(name);
      this.fetching += 1;
      fetch(this.clips[name][this.format])
        .then((r) => (r.ok ? r.arrayBuffer() : null))
        .catch(() => null) // offline and not kept: silent
        .then((body) => {
          this.fetching -= 1;
          this.bytes.delete(name);
          pending.resolve(body);
          this.pump();
        });
    }
  }

  // Fetches and decodes a clip once; null when there is none or it cannot be decoded.
  buffer(name, urgent = true) {
    const clip = this.clips[name];
    if (!name || !clip) return Promise.resolve(null);
    const known = this.buffers.get(name);
    if (known) {
      known.used = performance.now();
      return known.promise;
    }
    const entry = { buffer: null, used: performance.now() };
    entry.fetched = this.ready.then((format) => (format ? this.fetchBytes(name, urgent) : null));
    entry.promise = entry.fetched
      .then((bytes) => (bytes ? this.decoder(clip.rate).decodeAudioData(bytes) : null))
      .then(
        (decoded) =>
          (entry.buffer = decoded ? cutClip(decoded, clip, (n, r) => this.makeBuffer(n, r)) : null),
      )
      .catch(() => null);
    this.buffers.set(name, entry);
    return entry.promise;
  }

  makeBuffer(length, rate) {
    return new AudioBuffer({ numberOfChannels: 1, length, sampleRate: rate });
  }

  // The opening's clips in the order it plays them, fetched in that order and decoded;
  // resolves once their bytes are here, so that whatever loads next does not hold them up.
  async prepare(count = this.opening) {
    const first = this.order.slice(0, count).filter((n) => this.clips[n]);
    if (!(await this.ready)) return;
    for (const n of first) this.buffer(n, false);
    await Promise.all(first.map((n) => this.buffers.get(n)?.fetched));
  }

  // Resolves once every clip `prepare` fetched is decoded too.
  decoded(count = this.opening) {
    return Promise.all(this.order.slice(0, count).map((n) => this.buffers.get(n)?.promise));
  }

  // Lets go of one-shots that have not played for a while; loops stay decoded.
  release() {
    const now = performance.now();
    const playing = new Set(this.channels.map((c) => c.clip));
    for (const [name, entry] of this.buffers)
      if (entry.buffer && !this.clips[name]?.loop && !playing.has(name) && now - entry.used > IDLE_MS)
        this.buffers.delete(name);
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
      this.channels.forEach((c, i) => {
        if (c.playing && c.loop) this.start(i);
      });
    }
    if (this.context.state !== 'running') this.context.resume().catch(() => {});
  }

  setHidden(hidden) {
    if (hidden) this.now = this.gameNow();
    this.nowAt = performance.now();
    this.hidden = hidden;
    if (!this.context) return;
    (hidden ? this.context.suspend() : this.context.resume()).catch(() => {});
  }

  apply(update) {
    if (typeof update.now === 'number') {
      this.now = update.now;
      this.nowAt = performance.now();
    }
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
    if (update.sounds?.length) this.release();
  }

  // What started, for the page's measurements: kept in `heard` and told as a 'knobless-sound' event.
  log(clip, channel, at, late) {
    const entry = { clip, channel, at, late };
    this.heard.push(entry);
    if (this.heard.length > HEARD_KEPT) this.heard.shift();
    globalThis.dispatchEvent?.(new CustomEvent('knobless-sound', { detail: entry }));
  }

  // A one-shot starts where it would be on the game's clock by now, so a late clip keeps time
  // with the picture; one later than LATE_MS, or already over, is dropped.
  once(index, name) {
    const c = this.channels[index];
    if (!c || !this.context) return;
    const asked = this.gameNow();
    this.buffer(name).then((buffer) => {
      if (!buffer || !this.context) return;
      const late = Math.max(0, this.gameNow() - asked);
      const offset = startOffset(late, buffer.duration, false);
      if (offset === null) return;
      const source = this.context.createBufferSource();
      source.buffer = buffer;
      source.connect(c.gain);
      source.start(0, offset);
      this.log(name, index, asked, late);
    });
  }

  start(index) {
    const c = this.channels[index];
    this.halt(c);
    if (!this.context || !c.clip) return;
    const token = {};
    c.pending = token;
    const asked = this.gameNow();
    this.buffer(c.clip).then((buffer) => {
      if (!buffer || c.pending !== token || !c.playing || !this.context) return;
      const late = Math.max(0, this.gameNow() - asked);
      const offset = startOffset(late, buffer.duration, c.loop);
      if (offset === null) return;
      const source = this.context.createBufferSource();
      source.buffer = buffer;
      source.loop = c.loop;
      source.connect(c.gain);
      source.start(0, offset);
      c.source = source;
      this.log(c.clip, index, asked, late);
    });
  }

  halt(c) {
    c.pending = null;
    if (c.source) {
      try {
        c.source.stop();
      } catch {
        /* already ended */
      }
      c.source.disconnect();
      c.source = null;
    }
  }
}

// Every shipped sound decoded in a browser and cut as the page cuts it, each loop's seam measured
// against the loop's own sample steps: `decodeShipped` runs in the page, `checkShipped` judges.
import assert from 'node:assert/strict';
import fs from 'node:fs';

// The page's clip cutting as source, for `decodeShipped` (the site ships it bundled).
export const CLIP_CUT = fs.readFileSync(new URL('../../web/clip_cut.mjs', import.meta.url), 'utf8');

// Runs in the page (handed over as source, so it uses nothing from this module) with CLIP_CUT.
// Which formats the decode probe accepts, which the page chose, and for every clip of every
// shipped format, decoded or not: its cut length and peak, and for a loop the step across its
// seam and the 99th percentile of its steps.
export async function decodeShipped(clipCut) {
  const module = URL.createObjectURL(new Blob([clipCut], { type: 'text/javascript' }));
  const { cutClip } = await import(module);
  const assets = await (await fetch('assets.json')).json();
  const bytesOf = (base64) => Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)).buffer;
  const Offline = globalThis.OfflineAudioContext ?? globalThis.webkitOfflineAudioContext;
  const decode = (rate, bytes) =>
    new Promise((resolve, reject) => {
      const p = new Offline(1, 1, rate).decodeAudioData(bytes, resolve, reject);
      p?.catch?.(reject);
    });
  const shipped = ['opus', 'm4a'].filter((f) => Object.values(assets.sounds).some((c) => c[f]));
  const probed = [];
  for (const format of shipped) {
    try {
      if ((await decode(44100, bytesOf(assets.probe[format]))).length) probed.push(format);
    } catch {
      /* this browser does not read it */
    }
  }
  const clips = [];
  for (const format of shipped) {
    for (const [name, clip] of Object.entries(assets.sounds)) {
      const entry = { format, name, loop: !!clip.loop, want: clip.loop ? clip.loop.period : clip.length };
      clips.push(entry);
      let decoded;
      try {
        decoded = await decode(clip.rate, await (await fetch(clip[format])).arrayBuffer());
      } catch (e) {
        entry.error = String(e?.message ?? e ?? 'refused');
        continue;
      }
      const cut = cutClip(
        decoded,
        clip,
        (length, sampleRate) => new AudioBuffer({ length, sampleRate, numberOfChannels: 1 }),
      );
      const x = cut.getChannelData(0);
      entry.length = cut.length;
      entry.peak = x.reduce((m, v) => Math.max(m, Math.abs(v)), 0);
      if (clip.loop) {
        const steps = new Float32Array(x.length - 1);
        for (let i = 1; i < x.length; ++i) steps[i - 1] = Math.abs(x[i] - x[i - 1]);
        steps.sort();
        entry.p99 = steps[Math.floor(steps.length * 0.99)];
        entry.seam = Math.abs(x[0] - x[x.length - 1]);
      }
    }
  }
  return { shipped, probed, chosen: window.knobless.audio, clips };
}

// The page chose the first format its probe accepts, and each clip of every accepted format
// decodes, sounds, and is cut right: a loop to one period whose seam steps no more than the
// loop's 99th percentile, a one-shot to its written length, none of it lost to the decoder.
// Answers `{ format: decoded count }` for every shipped format.
export function checkShipped({ shipped, probed, chosen, clips }) {
  assert.deepEqual(shipped, ['opus', 'm4a'], 'the site ships Opus and AAC');
  assert.ok(probed.length > 0, 'the probe accepts no format');
  assert.equal(chosen, probed[0], `the page chose ${chosen}, the probe accepts ${probed}`);
  assert.ok(clips.length >= 50 * shipped.length, `${clips.length} clips`);
  assert.ok(clips.some((c) => c.loop));
  const decoded = Object.fromEntries(shipped.map((f) => [f, 0]));
  for (const c of clips) {
    if (c.error === undefined) ++decoded[c.format];
    if (!probed.includes(c.format)) continue;
    const what = `${c.name}.${c.format}`;
    assert.equal(c.error, undefined, `${what}: ${c.error}`);
    assert.ok(c.peak > 0.01, `${what} is silent`);
    if (c.loop) {
      assert.equal(c.length, c.want, `${what}: one period`);
      assert.ok(
        c.seam <= c.p99,
        `${what}: the seam steps ${c.seam}, above the loop's 99th percentile ${c.p99}`,
      );
    } else {
      assert.equal(c.length, c.want, `${what}: its whole length`);
    }
  }
  return decoded;
}

// The opening as the browser tests play it after the title's START: one page per touch with the
// seconds to let pass after it, then the paper; and each sound it plays, as [clip, seconds from
// the first, ms late] with the first held back 0.4 s: the second bell as the lights come on, the
// door, the how-to page with the day's music, and the paper.
export const OPENING = {
  pages: [
    ['opBO', 0.7],
    ['opBO', 0.7],
    ['opBO', 0.7],
    ['opBO', 1.7],
    ['opBO', 0.7],
    ['opBO', 0.7],
    ['opBO', 0.7],
  ],
  last: 'RheBO',
  heldBack: 0.4,
  moments: [
    ['startXPlayer', 0, 400],
    ['startXPlayer', 2.8, 0],
    ['idoPlayer', 4.5, 0],
    ['dayMusic', 5.9, 0],
    ['HOWPlayer', 5.9, 0],
    ['PapPlayer', 6.6, 0],
  ],
};

// Runs in the page: resolves with the `count`th start of `clip` (it may have started already).
export function heardInPage([clip, count]) {
  return new Promise((resolve) => {
    const check = () => {
      const all = window.knobless.stats.sounds.filter((s) => s.clip === clip);
      if (all.length >= count) resolve(all[count - 1]);
      return all.length >= count;
    };
    if (!check()) window.addEventListener('knobless-sound', check);
  });
}

// What the page played, as OPENING.moments lists it.
export const momentsOf = (played) =>
  played.map((s) => [s.clip, Math.round((s.at - played[0].at) / 100) / 10, Math.round(s.late)]);

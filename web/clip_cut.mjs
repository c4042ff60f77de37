// A decoded clip cut to the samples the build wrote beside it: one loop period from its offset
// (the encoder's delay and padding fall in the margin round it), or a one-shot's own length.

// `decoded` is an AudioBuffer-like { length, sampleRate, getChannelData(i) }; `make(length,
// rate)` answers an empty one. Answers the buffer to play.
export function cutClip(decoded, clip, make) {
  const scale = decoded.sampleRate / (clip.rate || decoded.sampleRate);
  const from = Math.round((clip.loop?.offset ?? 0) * scale);
  const length = Math.round((clip.loop ? clip.loop.period : clip.length) * scale);
  if (!(length > 0) || (from === 0 && decoded.length <= length)) return decoded;
  if (decoded.length < from + length) return decoded; // shorter than written: play it whole
  const out = make(length, decoded.sampleRate);
  const source = decoded.getChannelData(0);
  out.getChannelData(0).set(source.subarray(from, from + length));
  return out;
}

export const LATE_MS = 1500; // a one-shot arriving later than this on the game's clock is dropped

// Where a clip asked for `lateMs` ago starts now, in seconds: a one-shot from its position on the
// game's clock while within LATE_MS and not over, a loop from where it has come round to; null
// when it is not to play.
export function startOffset(lateMs, durationS, loop) {
  const late = Math.max(0, lateMs) / 1000;
  if (loop) return durationS > 0 ? late % durationS : 0;
  return lateMs > LATE_MS || late >= durationS ? null : late;
}

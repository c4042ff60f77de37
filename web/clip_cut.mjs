// A decoded clip cut to the samples the build wrote beside it: one loop period from its offset
// (the encoder's delay and padding fall in the margin round it), or a one-shot's own length.

// `decoded` is an AudioBuffer-like { length, sampleRate, getChannelData(i) }; `make(length,
// rate)` answers an empty one. Answers the buffer to play.
export function cutClip(decoded, clip, make) {
  const scale = decoded.sampleRate / (clip.rate || decoded.sampleRate);
  const from = Math.round((clip.loop?.offset ?? 0) * scale);
  const length = Math.round((clip.loop ? clip.loop.period : clip.length) * scale);
  if (!(length > 0) || (from === 0 && decoded.length <= length)) return decoded;
  if (decoded.length < from + length) return decoded;  // shorter than written: play it whole
  const out = make(length, decoded.sampleRate);
  const source = decoded.getChannelData(0);
  out.getChannelData(0).set(source.subarray(from, from + length));
  return out;
}

// Encodes the synthesised WAVs for phones: Opus in Ogg and AAC in MP4, each clip once, kept in a
// cache folder by the WAV's content so a build encodes only what changed.
//
// A lossy encoder adds delay and padding, so a loop is encoded with a margin taken round its own
// period on either side; the page cuts exactly `period` samples from `offset` after decoding. A
// one-shot is encoded with silence after it, since some decoders drop a last frame that is not
// full (GStreamer's AAC loses up to 1023 samples), and the page cuts it back to `length`.
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

export const FORMATS = {
  opus: { ext: 'opus', type: 'audio/ogg; codecs=opus' },
  m4a: { ext: 'm4a', type: 'audio/mp4; codecs=mp4a.40.2' },
};
const MARGIN = 4096; // samples: more than either encoder's delay and its resampler's reach
const TAIL = 2048; // samples of silence after a one-shot: two AAC frames
const KBPS = { opus: 48, m4a: 64 };

// The 16-bit mono PCM of a WAV file written by the synthesiser.
export function readWav(file) {
  const b = fs.readFileSync(file);
  if (b.toString('ascii', 0, 4) !== 'RIFF' || b.toString('ascii', 8, 12) !== 'WAVE')
    throw new Error(`${file}: not a WAV file`);
  let rate = 0,
    channels = 0,
    bits = 0;
  for (let at = 12; at + 8 <= b.length;) {
    const id = b.toString('ascii', at, at + 4);
    const size = b.readUInt32LE(at + 4);
    const body = at + 8;
    if (id === 'fmt ') {
      channels = b.readUInt16LE(body + 2);
      rate = b.readUInt32LE(body + 4);
      bits = b.readUInt16LE(body + 14);
    } else if (id === 'data') {
      if (channels !== 1 || bits !== 16)
        throw new Error(`${file}: only 16-bit mono is encoded (${channels} channels, ${bits} bits)`);
      const end = Math.min(b.length, body + size);
      const samples = new Int16Array((end - body) >> 1);
      for (let i = 0; i < samples.length; ++i) samples[i] = b.readInt16LE(body + 2 * i);
      return { rate, samples };
    }
    at = body + size + (size & 1);
  }
  throw new Error(`${file}: no data chunk`);
}

export function wavBytes(rate, samples) {
  const b = Buffer.alloc(44 + samples.length * 2);
  b.write('RIFF', 0, 'ascii');
  b.writeUInt32LE(36 + samples.length * 2, 4);
  b.write('WAVEfmt ', 8, 'ascii');
  b.writeUInt32LE(16, 16);
  b.writeUInt16LE(1, 20);
  b.writeUInt16LE(1, 22);
  b.writeUInt32LE(rate, 24);
  b.writeUInt32LE(rate * 2, 28);
  b.writeUInt16LE(2, 32);
  b.writeUInt16LE(16, 34);
  b.write('data', 36, 'ascii');
  b.writeUInt32LE(samples.length * 2, 40);
  for (let i = 0; i < samples.length; ++i) b.writeInt16LE(samples[i], 44 + 2 * i);
  return b;
}

// The loop with MARGIN samples of itself before and after, read round its period.
export function wrapLoop(samples, margin = MARGIN) {
  const n = samples.length;
  const out = new Int16Array(n + 2 * margin);
  for (let i = 0; i < out.length; ++i) out[i] = samples[(((i - margin) % n) + n) % n];
  return out;
}

function encode(format, wav, dest) {
  if (format === 'opus') {
    execFileSync('opusenc', [
      '--quiet',
      '--serial',
      '1',
      '--bitrate',
      String(KBPS.opus),
      '--music',
      wav,
      dest,
    ]);
  } else {
    execFileSync('ffmpeg', [
      '-nostdin',
      '-v',
      'error',
      '-y',
      '-i',
      wav,
      '-c:a',
      'aac',
      '-b:a',
      `${KBPS.m4a}k`,
      '-fflags',
      '+bitexact',
      '-flags:a',
      '+bitexact',
      '-map_metadata',
      '-1',
      '-movflags',
      '+faststart',
      '-f',
      'mp4',
      dest,
    ]);
  }
}

export function encodersMissing() {
  const missing = [];
  for (const [tool, args] of [
    ['opusenc', ['--version']],
    ['ffmpeg', ['-version']],
  ]) {
    try {
      execFileSync(tool, args, { stdio: 'ignore' });
    } catch {
      missing.push(tool);
    }
  }
  return missing;
}

// Encodes one clip in every format into `cache`; answers { length, rate, loop?, files: {format: path} }.
export function encodeClip(wavFile, isLoop, cache) {
  const { rate, samples } = readWav(wavFile);
  const source = isLoop
    ? wrapLoop(samples)
    : Int16Array.from({ length: samples.length + TAIL }, (_, i) => samples[i] ?? 0);
  const key = createHash('sha256')
    .update(wavBytes(rate, source))
    .update(JSON.stringify(KBPS))
    .digest('hex')
    .slice(0, 20);
  fs.mkdirSync(cache, { recursive: true });
  const files = {};
  let plain = null;
  for (const format of Object.keys(FORMATS)) {
    const dest = path.join(cache, `${key}.${FORMATS[format].ext}`);
    if (!fs.existsSync(dest)) {
      if (!plain) {
        plain = path.join(cache, `${key}.wav`);
        fs.writeFileSync(plain, wavBytes(rate, source));
      }
      encode(format, plain, `${dest}.part`);
      fs.renameSync(`${dest}.part`, dest);
    }
    files[format] = dest;
  }
  if (plain) fs.rmSync(plain);
  const clip = { rate, length: samples.length, files };
  if (isLoop) clip.loop = { offset: MARGIN, period: samples.length };
  return clip;
}

// A tenth of a second of silence in each format, for the page's decode probe.
export function probes(cache) {
  const out = {};
  fs.mkdirSync(cache, { recursive: true });
  const wav = path.join(cache, 'probe.wav');
  for (const format of Object.keys(FORMATS)) {
    const dest = path.join(cache, `probe.${FORMATS[format].ext}`);
    if (!fs.existsSync(dest)) {
      fs.writeFileSync(wav, wavBytes(44100, new Int16Array(4410)));
      encode(format, wav, dest);
    }
    out[format] = fs.readFileSync(dest).toString('base64');
  }
  if (fs.existsSync(wav)) fs.rmSync(wav);
  return out;
}

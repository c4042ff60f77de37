// The site's text files compressed once at build time, as `name.br` (brotli at its best) and
// `name.gz` beside each, for a server to send by the browser's Accept-Encoding; and the choice
// of which to send, shared by the staging step and web/tools/serve.mjs.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

// The types worth compressing: text, and the wasm module.
export const COMPRESSIBLE = new Set([
  '.html',
  '.mjs',
  '.js',
  '.css',
  '.json',
  '.webmanifest',
  '.wasm',
  '.svg',
  '.txt',
]);

export const ENCODINGS = [
  {
    name: 'br',
    ext: '.br',
    compress: (raw) =>
      zlib.brotliCompressSync(raw, {
        params: {
          [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
          [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length,
        },
      }),
    decompress: (body) => zlib.brotliDecompressSync(body),
  },
  {
    name: 'gzip',
    ext: '.gz',
    compress: (raw) => zlib.gzipSync(raw, { level: 9 }),
    decompress: (body) => zlib.gunzipSync(body),
  },
];

export const compressible = (file) => COMPRESSIBLE.has(path.extname(file));

// Whether `file`'s compressed sibling holds exactly its bytes.
function fresh(file, raw, encoding) {
  const packed = `${file}${encoding.ext}`;
  if (!fs.existsSync(packed)) return false;
  try {
    return encoding.decompress(fs.readFileSync(packed)).equals(raw);
  } catch {
    return false;
  }
}

// Writes the compressed siblings of every compressible file of `files` (paths inside `dir`),
// keeping those that still match; answers the bytes of each encoding and of the files as stored.
export function precompress(dir, files) {
  const totals = { stored: 0, br: 0, gzip: 0 };
  for (const f of files.filter(compressible)) {
    const file = path.join(dir, f);
    const raw = fs.readFileSync(file);
    totals.stored += raw.length;
    for (const encoding of ENCODINGS) {
      if (!fresh(file, raw, encoding)) fs.writeFileSync(`${file}${encoding.ext}`, encoding.compress(raw));
      totals[encoding.name] += fs.statSync(`${file}${encoding.ext}`).size;
    }
  }
  return totals;
}

// The file `f` is the compressed sibling of, or null when it is none.
export function siblingOf(f) {
  const encoding = ENCODINGS.find((e) => f.endsWith(e.ext));
  const base = encoding ? f.slice(0, -encoding.ext.length) : null;
  return base && compressible(base) ? base : null;
}

// The encodings an Accept-Encoding header allows, best first (a q of 0 refuses one).
export function accepted(header) {
  const allowed = new Set();
  for (const part of (header ?? '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) allowed.add(name);
  }
  return ENCODINGS.filter((e) => allowed.has(e.name));
}

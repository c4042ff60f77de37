// A small static server for the built site: the right types for wasm and the manifest, text sent
// as the brotli or gzip file the build wrote beside it (by the browser's Accept-Encoding; gzip
// made here for a file without one), files named by their content cached for good, the others
// revalidated by their ETag (so the service worker gets what the page has just fetched without
// a second download), and nothing outside the site folder.
//
// node web/tools/serve.mjs SITE [--host 0.0.0.0] [--port 8080]
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { COMPRESSIBLE, ENCODINGS, accepted } from './compress.mjs';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.wav': 'audio/wav',
  '.opus': 'audio/ogg',
  '.m4a': 'audio/mp4',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
};
const NAMED = /\.[0-9a-f]{12}\.[a-z0-9]+$/;

// Answers a request path with a file inside `root`, or null.
export function resolveInside(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const full = path.resolve(root, `.${path.posix.normalize(`/${decoded}`)}`);
  if (full !== root && !full.startsWith(root + path.sep)) return null;
  const file = fs.existsSync(full) && fs.statSync(full).isDirectory() ? path.join(full, 'index.html') : full;
  return fs.existsSync(file) && fs.statSync(file).isFile() ? file : null;
}

// `onSent(path, bytes, status)`, when given, hears of every answer and the bytes of its body.
// A file as read, with its compressed bodies: the build's siblings that hold exactly its bytes,
// and gzip made here when there is no such gzip sibling.
function readServed(file, ext) {
  const raw = fs.readFileSync(file);
  const entry = { raw, tag: `"${createHash('sha1').update(raw).digest('hex').slice(0, 16)}"`, bodies: {} };
  if (!COMPRESSIBLE.has(ext)) return entry;
  for (const encoding of ENCODINGS) {
    try {
      const body = fs.readFileSync(`${file}${encoding.ext}`);
      if (encoding.decompress(body).equals(raw)) entry.bodies[encoding.name] = body;
    } catch {
      /* no sibling, or a stale or broken one: not sent */
    }
  }
  entry.bodies.gzip ??= zlib.gzipSync(raw, { level: 9 });
  return entry;
}

// The sizes and times of a file and its siblings, which say when to read them again.
const stamp = (file) =>
  ['', ...ENCODINGS.map((e) => e.ext)]
    .map((ext) => {
      try {
        const { mtimeMs, size } = fs.statSync(`${file}${ext}`);
        return `${mtimeMs}:${size}`;
      } catch {
        return '-';
      }
    })
    .join(',');

const TAG_SUFFIX = { br: '-br', gzip: '-gz' };

// `onSent(path, bytes, status)`, when given, hears of every answer and the bytes of its body.
export function createSiteServer(site, onSent = null) {
  const root = fs.realpathSync(path.resolve(site));
  const files = new Map(); // file -> { stamp, raw, tag, bodies }
  return http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const file = resolveInside(root, new URL(req.url, 'http://site').pathname);
    if (!file) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const ext = path.extname(file);
    const headers = {
      'Content-Type': TYPES[ext] ?? 'application/octet-stream',
      'Cache-Control': NAMED.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    };
    const now = stamp(file);
    let entry = files.get(file);
    if (entry?.stamp !== now) {
      entry = { stamp: now, ...readServed(file, ext) };
      files.set(file, entry);
    }
    const encoding = accepted(req.headers['accept-encoding']).find((e) => entry.bodies[e.name]);
    const tag = encoding ? `${entry.tag.slice(0, -1)}${TAG_SUFFIX[encoding.name]}"` : entry.tag;
    headers.ETag = tag;
    if (COMPRESSIBLE.has(ext)) headers.Vary = 'Accept-Encoding';
    const relative = path.relative(root, file);
    if ((req.headers['if-none-match'] ?? '').split(/\s*,\s*/).includes(tag)) {
      res.writeHead(304, headers).end();
      onSent?.(relative, 0, 304);
      return;
    }
    const body = encoding ? entry.bodies[encoding.name] : entry.raw;
    if (encoding) headers['Content-Encoding'] = encoding.name;
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
    onSent?.(relative, req.method === 'HEAD' ? 0 : body.length, 200);
  });
}

function main(argv) {
  const site = argv[0];
  if (!site || !fs.existsSync(site)) {
    console.error('usage: serve.mjs SITE [--host HOST] [--port PORT] (build the site with `make web`)');
    process.exit(2);
  }
  const arg = (name, fallback) => {
    const i = argv.indexOf(name);
    return i > 0 && i + 1 < argv.length ? argv[i + 1] : fallback;
  };
  const host = arg('--host', '0.0.0.0');
  const port = Number(arg('--port', '8080'));
  createSiteServer(site).listen(port, host, () => {
    console.log(`Knobless on http://localhost:${port}/`);
    if (host === '0.0.0.0')
      for (const list of Object.values(os.networkInterfaces()))
        for (const a of list ?? [])
          if (a.family === 'IPv4' && !a.internal)
            console.log(`  from a phone on this network: http://${a.address}:${port}/`);
    console.log('  (offline play and "add to home screen" need localhost or https)');
  });
}

if (process.argv[1] && fs.realpathSync(process.argv[1]) === fileURLToPath(import.meta.url))
  main(process.argv.slice(2));

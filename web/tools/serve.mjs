// A small static server for the built site: the right types for wasm and the manifest, gzip for
// text, files named by their content cached for good, the others revalidated by their ETag (so
// the service worker gets what the page has just fetched without a second download), and
// nothing outside the site folder.
//
// node web/tools/serve.mjs SITE [--host 0.0.0.0] [--port 8080]
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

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
const COMPRESSIBLE = new Set([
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
export function createSiteServer(site, onSent = null) {
  const root = fs.realpathSync(path.resolve(site));
  const gzipped = new Map(); // file -> { mtimeMs, size, body, tag }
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
    const { mtimeMs, size } = fs.statSync(file);
    let entry = gzipped.get(file);
    if (!entry || entry.mtimeMs !== mtimeMs || entry.size !== size) {
      const raw = fs.readFileSync(file);
      entry = { mtimeMs, size, raw, tag: `"${createHash('sha1').update(raw).digest('hex').slice(0, 16)}"` };
      if (COMPRESSIBLE.has(ext)) entry.body = zlib.gzipSync(raw, { level: 9 });
      gzipped.set(file, entry);
    }
    const gzip = entry.body && /\bgzip\b/.test(req.headers['accept-encoding'] ?? '');
    const tag = gzip ? `${entry.tag.slice(0, -1)}-gz"` : entry.tag;
    headers.ETag = tag;
    if (COMPRESSIBLE.has(ext)) headers.Vary = 'Accept-Encoding';
    const relative = path.relative(root, file);
    if ((req.headers['if-none-match'] ?? '').split(/\s*,\s*/).includes(tag)) {
      res.writeHead(304, headers).end();
      onSent?.(relative, 0, 304);
      return;
    }
    const body = gzip ? entry.body : entry.raw;
    if (gzip) headers['Content-Encoding'] = 'gzip';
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

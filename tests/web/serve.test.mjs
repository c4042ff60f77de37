// The site server's choice of body: the build's brotli or gzip file by the browser's
// Accept-Encoding, never a sibling that no longer matches its file, and revalidation per body.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { after, before, test } from 'node:test';
import { precompress } from '../../web/tools/compress.mjs';
import { createSiteServer } from '../../web/tools/serve.mjs';

let dir, server, port;
const text = 'export const word = "knob";\n'.repeat(200);

before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'knobless-serve-'));
  fs.writeFileSync(path.join(dir, 'a.mjs'), text);
  fs.writeFileSync(path.join(dir, 'b.json'), '{"b":1}');
  fs.writeFileSync(path.join(dir, 'c.png'), Buffer.from([137, 80, 78, 71]));
  precompress(dir, ['a.mjs', 'b.json', 'c.png']);
  server = createSiteServer(dir);
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  port = server.address().port;
});

after(() => {
  server.closeAllConnections();
  server.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

function get(file, headers = {}) {
  return new Promise((resolve, reject) => {
    http
      .get({ host: '127.0.0.1', port, path: `/${file}`, headers }, (res) => {
        const chunks = [];
        res.on('data', (c) => chunks.push(c));
        res.on('end', () =>
          resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }),
        );
      })
      .on('error', reject);
  });
}

const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, none: (b) => b };

test('sends the best body the browser accepts, each one the file exactly', async () => {
  const cases = [
    ['gzip, deflate, br, zstd', 'br'],
    ['gzip, deflate', 'gzip'],
    ['br;q=0, gzip', 'gzip'],
    ['identity', 'none'],
    ['', 'none'],
  ];
  for (const [accept, expected] of cases) {
    const res = await get('a.mjs', { 'accept-encoding': accept });
    assert.equal(res.status, 200);
    assert.equal(res.headers['content-encoding'] ?? 'none', expected, `Accept-Encoding: ${accept}`);
    assert.equal(res.headers.vary, 'Accept-Encoding');
    assert.equal(decode[expected](res.body).toString(), text, `Accept-Encoding: ${accept}`);
    if (expected === 'br')
      assert.deepEqual(res.body, fs.readFileSync(path.join(dir, 'a.mjs.br')), 'not the build’s file');
  }
  // A picture is sent as it is, and has no siblings written for it.
  const png = await get('c.png', { 'accept-encoding': 'br, gzip' });
  assert.equal(png.headers['content-encoding'], undefined);
  assert.ok(!fs.existsSync(path.join(dir, 'c.png.br')));
});

test('a sibling left from an older file is never sent; gzip made afresh stands in', async () => {
  fs.writeFileSync(path.join(dir, 'b.json'), '{"b":22}');
  const res = await get('b.json', { 'accept-encoding': 'br, gzip' });
  assert.equal(res.headers['content-encoding'], 'gzip');
  assert.equal(zlib.gunzipSync(res.body).toString(), '{"b":22}');
  // The next build writes the siblings again, and brotli is sent once more.
  precompress(dir, ['b.json']);
  const again = await get('b.json', { 'accept-encoding': 'br, gzip' });
  assert.equal(again.headers['content-encoding'], 'br');
  assert.equal(zlib.brotliDecompressSync(again.body).toString(), '{"b":22}');
});

test('each body has its own tag, and a revalidation answers 304 only for the same body', async () => {
  const br = await get('a.mjs', { 'accept-encoding': 'br' });
  const gz = await get('a.mjs', { 'accept-encoding': 'gzip' });
  assert.notEqual(br.headers.etag, gz.headers.etag);
  const same = await get('a.mjs', { 'accept-encoding': 'br', 'if-none-match': br.headers.etag });
  assert.equal(same.status, 304);
  const other = await get('a.mjs', { 'accept-encoding': 'gzip', 'if-none-match': br.headers.etag });
  assert.equal(other.status, 200);
  assert.equal(other.headers['content-encoding'], 'gzip');
});

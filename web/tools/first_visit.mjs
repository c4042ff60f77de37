// A first visit on a slow phone line, beside what the line allows: Chromium as a phone (360 x 640
// unless --size says otherwise) with the CPU slowed 4x, every connection (the service worker's
// too) through the shaping proxy at 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip. For each
// language, the median of --runs fresh visits (the languages taking turns):
// - the first title frame, and its floor: the bytes the title needs (the page, its modules, the
//   wasm, the listing, the pictures on show) through the line, plus three round trips;
// - the offline copy whole, and its floor: every distinct byte the visit fetched through the
//   line, plus three round trips; the link's idle time is the difference less the headers;
// - what the visit transferred, its requests, the revalidations (304) and the files that came
//   twice.
// `--host no-cache` serves every file with `Cache-Control: no-cache` and no validator, as a host
// that knows nothing of the build would.
//
// node web/tools/first_visit.mjs [--site build/web/site] [--runs 3] [--langs ja-JP,en-US]
//                                [--size 360x640] [--host default|no-cache]
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { launchChromium, phoneContext, repo } from '../../tests/web/phone.mjs';
import { createSiteServer } from './serve.mjs';
import { createShaper } from './shape.mjs';

const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
};
const site = path.resolve(arg('--site', path.join(repo, 'build/web/site')));
const runs = Number(arg('--runs', '3'));
const langs = arg('--langs', 'ja-JP,en-US').split(',');
const [width, height] = arg('--size', '360x640').split('x').map(Number);
const host = arg('--host', 'default');
const LINE = { downKbps: 1600, upKbps: 750, rttMs: 150 };
const lineMs = (bytes) => (bytes * 8) / LINE.downKbps;

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor((s.length - 1) / 2)] : NaN;
};

// The site served as --host asks, counting each answer: path -> [{ bytes, status }].
function siteServer(dir, answers) {
  const files = createSiteServer(dir, (file, bytes, status) => {
    if (!answers.has(file)) answers.set(file, []);
    answers.get(file).push({ bytes, status });
  });
  if (host !== 'no-cache') return files;
  return http.createServer((req, res) => {
    delete req.headers['if-none-match'];
    const writeHead = res.writeHead.bind(res);
    res.writeHead = (status, headers = {}) => {
      delete headers.ETag;
      headers['Cache-Control'] = 'no-cache';
      return writeHead(status, headers);
    };
    files.emit('request', req, res);
  });
}

// Bytes and answers by kind of file: the page's own files, and each folder.
function groupsOf(answers) {
  const groups = {};
  for (const [f, list] of answers) {
    const group = f.includes('/') ? f.split('/')[0] : /\.wasm$/.test(f) ? 'wasm' : 'page';
    groups[group] ??= { answers: 0, bytes: 0 };
    groups[group].answers += list.length;
    groups[group].bytes += list.reduce((n, a) => n + a.bytes, 0);
  }
  return groups;
}

async function visit(browser, locale) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'knobless-visit-'));
  fs.cpSync(site, dir, { recursive: true });
  const answers = new Map();
  const server = siteServer(dir, answers);
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  let wire = 0; // bytes down the line, headers included
  const shaper = createShaper({ to: server.address().port, ...LINE, sent: (n) => (wire += n) });
  await new Promise((r) => shaper.listen(0, '127.0.0.1', r));
  const context = await phoneContext(browser, locale, { width, height });
  let offline;
  const whole = new Promise((r) => (offline = r));
  // Told through a binding: evaluating in a page the CPU throttle slows can lose the page.
  await context.exposeFunction('knoblessOffline', (at) => offline(at));
  await context.addInitScript(() => {
    navigator.serviceWorker?.addEventListener('message', (event) => {
      if (event.data?.offline) window.knoblessOffline(performance.now());
    });
  });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  try {
    await page.goto(`http://127.0.0.1:${shaper.address().port}/`);
    await page.waitForFunction(() => document.documentElement.dataset.ready === '1', null, {
      timeout: 120000,
    });
    // What the title needs: the page's own files and the pictures on show.
    const title = await page.evaluate(() => ({
      at: window.knobless.stats.firstFrameMs,
      pictures: [...document.querySelectorAll('#stage > .o:not([style*="display: none"]) > img')].map((img) =>
        img.getAttribute('src'),
      ),
    }));
    let timer;
    const offlineAt = await Promise.race([
      whole,
      new Promise((r) => (timer = setTimeout(() => r(null), 600000))),
    ]);
    clearTimeout(timer);
    const firstBytes = (f) => answers.get(f)?.find((a) => a.status === 200)?.bytes ?? 0;
    const pageFiles = fs
      .readdirSync(dir)
      .filter((f) => /\.(mjs|css|wasm)$/.test(f) || f === 'index.html' || f === 'assets.json');
    const titleBytes = [...pageFiles, ...title.pictures].reduce((n, f) => n + firstBytes(f), 0);
    const bodies = [...answers.keys()].reduce((n, f) => n + firstBytes(f), 0);
    const all = [...answers.values()].flat();
    return {
      firstFrame: title.at,
      firstFloor: lineMs(titleBytes) + 3 * LINE.rttMs,
      titleBytes,
      offline: offlineAt,
      offlineFloor: lineMs(bodies) + 3 * LINE.rttMs,
      idle: offlineAt === null ? null : offlineAt - lineMs(wire),
      wire,
      bodies,
      requests: all.length,
      revalidated: all.filter((a) => a.status === 304).length,
      twice: [...answers]
        .filter(([, a]) => a.filter((x) => x.status === 200 && x.bytes > 0).length > 1)
        .map(([f]) => f),
      fonts: [...answers.keys()].filter((f) => f.startsWith('fonts/')),
      groups: groupsOf(answers),
    };
  } finally {
    await context.close();
    shaper.closeAll();
    server.closeAllConnections?.();
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const browser = await launchChromium();
const results = Object.fromEntries(langs.map((l) => [l, []]));
try {
  for (let i = 0; i < runs; ++i)
    for (const locale of langs) {
      const r = await visit(browser, locale);
      results[locale].push(r);
      console.log(
        `${locale} run ${i + 1}: first frame ${r.firstFrame?.toFixed(0)} ms, offline ${r.offline?.toFixed(0)} ms, ` +
          `${(r.wire / 1e6).toFixed(3)} MB, ${r.requests} requests, twice: ${r.twice.length}, fonts: ${r.fonts.join(' ')}`,
      );
    }
} finally {
  await browser.close();
}

const s = (ms) => (Number.isFinite(ms) ? `${(ms / 1000).toFixed(2)} s` : 'never');
const mb = (n) => `${(n / 1e6).toFixed(2)} MB`;
console.log(
  `\nFirst visit, ${width} x ${height} phone, CPU 4x, ${LINE.downKbps / 1000} Mbit/s down, ${LINE.upKbps} kbit/s up, ` +
    `${LINE.rttMs} ms round trip, host ${host}; median of ${runs}:`,
);
for (const locale of langs) {
  const list = results[locale];
  const m = (key) => median(list.map((r) => r[key] ?? Infinity));
  console.log(`  ${locale}`);
  console.log(
    `    first title frame ${s(m('firstFrame'))}, floor ${s(m('firstFloor'))} (${(m('titleBytes') / 1000).toFixed(0)} KB + 3 RTT), ` +
      `ratio ${(m('firstFrame') / m('firstFloor')).toFixed(2)}`,
  );
  console.log(
    `    offline copy whole ${s(m('offline'))}, floor ${s(m('offlineFloor'))}, ratio ${(m('offline') / m('offlineFloor')).toFixed(2)}, ` +
      `link idle ${s(m('idle'))}`,
  );
  console.log(
    `    transferred ${mb(m('wire'))} (${mb(m('bodies'))} of distinct bodies), ${m('requests')} requests, ` +
      `${m('revalidated')} revalidations, ${median(list.map((r) => r.twice.length))} files twice` +
      (list[0].twice.length
        ? ` (${list[0].twice.slice(0, 6).join(', ')}${list[0].twice.length > 6 ? ', …' : ''})`
        : ''),
  );
  console.log(
    `    by kind (first run): ${Object.entries(list[0].groups)
      .map(([g, { answers, bytes }]) => `${g} ${(bytes / 1000).toFixed(0)} KB in ${answers}`)
      .join(', ')}`,
  );
}

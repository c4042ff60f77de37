// Measures the web build in Chromium emulating a phone, and the desktop build beside it when it
// is there: download sizes, start to the first title frame, and the cost of a tap; then a first
// visit on a slow phone line (the shaping proxy, and the CPU slowed 4x) and an update of one
// picture, for this build and for the same build shipping its sounds as WAV.
//
// node web/tools/measure.mjs [--site build/web/site] [--desktop build/release/knobless]
//                            [--wavs build/release/assets/sounds] [--runs 5] [--slow-runs 1] [--taps 40]
// Needs the site (`make web` or `make test-web`) and tests/web's packages (`npm ci` there).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchChromium, phoneContext, repo } from '../../tests/web/phone.mjs';
import { createSiteServer } from './serve.mjs';
import { createShaper } from './shape.mjs';
import { contentName, finishSite, nextBuild } from './site.mjs';
import { wavBytes } from './sounds.mjs';

const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
};
const site = path.resolve(arg('--site', path.join(repo, 'build/web/site')));
const desktop = path.resolve(arg('--desktop', path.join(repo, 'build/release/knobless')));
const wavs = path.resolve(arg('--wavs', path.join(repo, 'build/release/assets/sounds')));
const runs = Number(arg('--runs', '5'));
const slowRuns = Number(arg('--slow-runs', '1'));
const taps = Number(arg('--taps', '40'));

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor((s.length - 1) / 2)] : NaN;
};
const p95 = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.ceil(s.length * 0.95) - 1)] : NaN;
};
const mib = (n) => `${(n / 1048576).toFixed(2)} MiB`;
const ms = (n) => `${n.toFixed(2)} ms`;

function walk(dir) {
  return fs.readdirSync(dir).flatMap((f) => {
    const full = path.join(dir, f);
    return fs.statSync(full).isDirectory() ? walk(full) : [full];
  });
}

// Sizes as stored and as served (text types gzip-compressed, as serve.mjs sends them).
function sizes() {
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'assets.json'), 'utf8'));
  const groups = {};
  const add = (group, file) => {
    const body = fs.readFileSync(file);
    const served = /\.(wav|png|woff2|opus|m4a)$/.test(file)
      ? body.length
      : zlib.gzipSync(body, { level: 9 }).length;
    groups[group] ??= { files: 0, raw: 0, served: 0 };
    groups[group].files += 1;
    groups[group].raw += body.length;
    groups[group].served += served;
  };
  for (const f of Object.keys(manifest.files).filter((f) => f !== './' && !f.endsWith('.m4a'))) {
    const group =
      f === 'knobless.wasm'
        ? 'wasm'
        : f === 'knobless.mjs'
          ? 'wasm glue'
          : f.split('/').length > 1
            ? f.split('/')[0]
            : 'page';
    add(group, path.join(site, f));
  }
  return groups;
}

async function web() {
  let served = 0;
  const server = createSiteServer(site, (file, bytes) => {
    served += bytes;
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium();
  const cold = [],
    warm = [],
    critical = [],
    whole = [];
  for (let i = 0; i < runs; ++i) {
    const context = await phoneContext(browser, 'ja-JP');
    const page = await context.newPage();
    served = 0;
    await page.goto(url);
    await page.waitForFunction(() => document.documentElement.dataset.ready === '1');
    cold.push(await page.evaluate(() => window.knobless.stats.firstFrameMs));
    critical.push(served);
    await page.waitForFunction(() => document.documentElement.dataset.offline === '1');
    whole.push(served);
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.ready === '1');
    warm.push(await page.evaluate(() => window.knobless.stats.firstFrameMs));
    await context.close();
  }

  // Taps: a saved game continued into the room, then the turn button again and again (a view
  // reset, a save and a new picture each time).
  const context = await phoneContext(browser, 'ja-JP');
  await context.addInitScript(() => {
    if (!localStorage.getItem('knobless.prefs')) localStorage.setItem('knobless.prefs', '{"hatu00":1}');
  });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === '1');
  const centre = async (name) => {
    const b = await page.locator(`#stage > [data-name="${name}"]`).boundingBox();
    return [b.x + b.width / 2, b.y + b.height / 2];
  };
  await page.touchscreen.tap(...(await centre('START')));
  await page.waitForFunction(() => {
    const el = document.querySelector('#stage > [data-name="boR"]');
    return el?.style.display !== 'none' && el?.dataset.tappable === '1';
  });
  const at = await centre('boR');
  const before = await page.evaluate(() => window.knobless.stats.taps.length);
  for (let i = 0; i < taps; ++i) await page.touchscreen.tap(...at);
  const tapStats = (await page.evaluate(() => window.knobless.stats.taps)).slice(before);
  await context.close();
  await browser.close();
  server.closeAllConnections();
  server.close();
  return {
    cold: median(cold),
    warm: median(warm),
    critical: median(critical),
    whole: median(whole),
    wasm: tapStats.map((t) => t.wasmMs),
    handler: tapStats.map((t) => t.handlerMs),
  };
}

// The desktop: its files, start to the first frame written out offscreen, and its taps through
// the same click path a mouse takes (no drawing between them, so this is input and game only).
function measureDesktop() {
  if (!fs.existsSync(desktop)) return null;
  const build = path.dirname(desktop);
  const assets = path.join(build, 'assets');
  const bytes = (dir) => (fs.existsSync(dir) ? walk(dir).reduce((n, f) => n + fs.statSync(f).size, 0) : 0);
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'knobless-measure-'));
  const prefs = path.join(tmp, 'prefs.json');
  const env = { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' };
  const time = (args) => {
    fs.writeFileSync(prefs, '{"hatu00":1}');
    const t = process.hrtime.bigint();
    execFileSync(desktop, ['--prefs', prefs, '--no-ads', ...args], { env, stdio: 'ignore' });
    return Number(process.hrtime.bigint() - t) / 1e6;
  };
  const first = [];
  for (let i = 0; i < runs; ++i) first.push(time(['--screenshot', path.join(tmp, 'title.png')]));
  const base = ['tap START', 'wait 1.6'];
  const script = (lines) => {
    const file = path.join(tmp, `script-${lines.length}.txt`);
    fs.writeFileSync(file, `${lines.join('\n')}\n`);
    return file;
  };
  const none = script(base);
  const scene = JSON.parse(fs.readFileSync(path.join(repo, 'assets/scene.json'), 'utf8'));
  const [x, y, bw, bh] = scene.objects.find((o) => o.name === 'boR').rect;
  const click = `click ${Math.floor(x + bw / 2)} ${Math.floor(y + bh / 2)}`;
  const many = script([...base, ...Array(taps * 100).fill(click)]);
  const perTap = [];
  for (let i = 0; i < runs; ++i) {
    const a = time(['--script', none, '--screenshot', path.join(tmp, 'a.png')]);
    const b = time(['--script', many, '--screenshot', path.join(tmp, 'b.png')]);
    perTap.push((b - a) / (taps * 100));
  }
  fs.rmSync(tmp, { recursive: true, force: true });
  return {
    binary: fs.statSync(desktop).size,
    pictures: bytes(path.join(assets, 'pictures')),
    sounds: bytes(path.join(assets, 'sounds')),
    first: median(first),
    tap: median(perTap),
  };
}

// The same site with its sounds as the synthesiser's WAVs, for comparison.
function wavSite(dir) {
  fs.cpSync(site, dir, { recursive: true });
  const manifest = JSON.parse(fs.readFileSync(path.join(dir, 'assets.json'), 'utf8'));
  const { version: _, files, ...rest } = manifest;
  const listed = Object.keys(files).filter((f) => f !== './' && !f.startsWith('sounds/'));
  for (const [name, clip] of Object.entries(rest.sounds)) {
    const body = fs.readFileSync(path.join(wavs, `${name}.wav`));
    const to = `sounds/${contentName(name, body, 'wav')}`;
    fs.writeFileSync(path.join(dir, to), body);
    listed.push(to);
    rest.sounds[name] = { rate: clip.rate, length: clip.length, opus: to, m4a: to };
    if (clip.loop) rest.sounds[name].loop = { offset: 0, period: clip.length };
  }
  const probe = wavBytes(44100, new Int16Array(441)).toString('base64');
  rest.probe = { opus: probe, m4a: probe };
  finishSite(dir, rest, listed, fs.readFileSync(path.join(repo, 'web/sw.js'), 'utf8'));
}

// A first visit on a slow line: the title's first frame, the first effect of the opening after
// a tap on START as soon as the title shows, the whole offline copy, then an update of one picture.
async function slowVisit(browser, dir) {
  let bytes = 0;
  const server = createSiteServer(dir);
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const shaper = createShaper({
    to: server.address().port,
    sent: (n) => {
      bytes += n;
    },
  });
  await new Promise((r) => shaper.listen(0, '127.0.0.1', r));
  const url = `http://127.0.0.1:${shaper.address().port}/`;
  const context = await phoneContext(browser, 'ja-JP');
  // The page tells of its moments through a binding (evaluating in a page slowed by the CPU
  // throttle while it works can lose the page).
  const moments = { effect: [], offline: [] };
  const waiters = [];
  await context.exposeFunction('knoblessMeasure', (what, at) => {
    moments[what].push(at);
    for (const w of waiters.splice(0)) w();
  });
  const momentAfter = (what, t, timeout) =>
    new Promise((resolve) => {
      const check = () => {
        const at = moments[what].find((m) => m >= t);
        if (at !== undefined) return resolve(at);
        waiters.push(check);
      };
      check();
      setTimeout(() => resolve(null), timeout);
    });
  await context.addInitScript(() => {
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
      if (!this.loop) window.knoblessMeasure('effect', performance.now());
      return start.apply(this, args);
    };
    navigator.serviceWorker?.addEventListener('message', (event) => {
      if (event.data?.offline) window.knoblessMeasure('offline', performance.now());
    });
  });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === '1', null, { timeout: 120000 });
  const firstFrame = await page.evaluate(() => window.knobless.stats.firstFrameMs);
  const b = await page.locator('#stage > [data-name="START"]').boundingBox();
  await page.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
  const tapped = await page.evaluate(() => performance.now());
  const effect = await momentAfter('effect', tapped, 300000);
  const offline = await momentAfter('offline', 0, 600000);
  const visit = bytes;
  // The update: the next build changes one picture; the page takes it on the title.
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.ready === '1', null, { timeout: 120000 });
  const next = nextBuild(dir, 'gaSTART2J', fs.readFileSync(path.join(repo, 'web/sw.js'), 'utf8'));
  bytes = 0;
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await page.waitForFunction(
    (v) => window.knobless?.version === v && document.documentElement.dataset.ready === '1',
    next.version,
    { timeout: 300000 },
  );
  const update = bytes;
  await context.close();
  shaper.closeAll();
  server.closeAllConnections();
  server.close();
  return { firstFrame, effect: effect === null ? null : effect - tapped, offline, visit, update };
}

async function slow() {
  const browser = await launchChromium();
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'knobless-slow-'));
  const results = { opus: [], wav: [] };
  try {
    for (let i = 0; i < slowRuns; ++i) {
      const a = path.join(tmp, `opus-${i}`);
      fs.cpSync(site, a, { recursive: true });
      results.opus.push(await slowVisit(browser, a));
      if (fs.existsSync(wavs)) {
        const b = path.join(tmp, `wav-${i}`);
        wavSite(b);
        results.wav.push(await slowVisit(browser, b));
      }
    }
  } finally {
    await browser.close();
    fs.rmSync(tmp, { recursive: true, force: true });
  }
  return results;
}

const groups = sizes();
console.log('Web build: files of the site (as stored / as served), sounds as Opus');
let rawTotal = 0,
  servedTotal = 0;
for (const [group, g] of Object.entries(groups)) {
  rawTotal += g.raw;
  servedTotal += g.served;
  console.log(
    `  ${group.padEnd(10)} ${String(g.files).padStart(4)} files  ${mib(g.raw).padStart(10)}  ${mib(g.served).padStart(10)}`,
  );
}
console.log(
  `  ${'all'.padEnd(10)} ${' '.repeat(10)}  ${mib(rawTotal).padStart(10)}  ${mib(servedTotal).padStart(10)}`,
);

const w = await web();
console.log(`\nWeb build in Chromium (phone 390x844, touch), median of ${runs} fresh loads:`);
console.log(
  `  navigation to first title frame: ${ms(w.cold)} (first visit), ${ms(w.warm)} (from the service worker)`,
);
console.log(
  `  downloaded before the first frame: ${mib(w.critical)}; with the offline copy: ${mib(w.whole)}`,
);
console.log(
  `  a tap on the turn button (${w.wasm.length} taps): wasm step ${ms(median(w.wasm))} median, ` +
    `${ms(p95(w.wasm))} p95; whole handler with the page's drawing ${ms(median(w.handler))} median, ${ms(p95(w.handler))} p95`,
);

const d = measureDesktop();
if (d) {
  console.log(`\nDesktop build (${path.relative(repo, desktop)}), median of ${runs} runs, offscreen:`);
  console.log(`  program ${mib(d.binary)}, pictures ${mib(d.pictures)} (PNG), sounds ${mib(d.sounds)} (WAV)`);
  console.log(`  start to first title frame written out: ${ms(d.first)}`);
  console.log(`  a tap (click through SDL's event path, game only, no drawing): ${ms(d.tap)}`);
} else {
  console.log(`\nNo desktop build at ${desktop} (--desktop PATH).`);
}

const slowLine = await slow();
const pick = (list, key) => median(list.map((r) => r[key] ?? Infinity));
const sec = (v) => (Number.isFinite(v) ? `${(v / 1000).toFixed(1)} s` : 'never');
const rows = [
  ['whole first visit, transferred', 'visit', mib, '<= 3 MiB'],
  ['first visit, slow 4G + CPU 4x: first title frame', 'firstFrame', sec, '<= 3 s'],
  ['same: first effect heard in the opening, after its moment', 'effect', sec, '<= 1 s'],
  ['same: offline play possible', 'offline', sec, '<= 20 s'],
  ['an update that changes one picture, transferred', 'update', mib, '<= 0.2 MiB'],
];
console.log(
  `\nSlow 4G (1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip, through web/tools/shape.mjs) and CPU 4x, median of ${slowRuns}:`,
);
console.log(`  ${'measure'.padEnd(58)} ${'this build'.padStart(12)} ${'WAV sounds'.padStart(12)}  target`);
for (const [label, key, show, target] of rows) {
  const wav = slowLine.wav.length ? show(pick(slowLine.wav, key)) : '-';
  console.log(
    `  ${label.padEnd(58)} ${show(pick(slowLine.opus, key)).padStart(12)} ${wav.padStart(12)}  ${target}`,
  );
}

// The built site in the other engines phones and desktops bring: WebKitGTK (WebKit, its media
// from GStreamer), the same with GStreamer's Opus decoders ranked out so that it reads AAC only,
// as a phone without Opus would, and Firefox ESR. In each: the format the decode probe picks,
// every shipped sound of both formats decoded and cut, each loop's seam, and the opening played
// by taps on a stepped clock with its effects heard at their moments.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { createSiteServer } from '../../web/tools/serve.mjs';
import { Firefox } from './firefox.mjs';
import { site } from './phone.mjs';
import { CLIP_CUT, OPENING, checkShipped, decodeShipped, heardInPage, momentsOf } from './sound_check.mjs';
import { WebKit } from './webkit.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// Loaded by the page before its own scripts: these drivers have no clock or console of their own.
const INJECTED = ['stepped_clock.js', 'kept_errors.js'];

const ENGINES = [
  { name: 'WebKitGTK', launch: () => WebKit.launch() },
  {
    name: 'WebKitGTK reading AAC only',
    launch: () => WebKit.launch({ GST_PLUGIN_FEATURE_RANK: 'opusdec:NONE,avdec_opus:NONE' }),
    probed: ['m4a'],
  },
  { name: 'Firefox ESR', launch: () => Firefox.launch() },
];

// The site with the injected scripts ahead of the page's, and the sounds matching `held` kept
// back until `release()`.
async function serve(held = null) {
  if (!fs.existsSync(path.join(site, 'index.html')))
    throw new Error(`${site} has no built site: run \`make test-web\` or \`make web\``);
  const files = createSiteServer(site).listeners('request')[0];
  let release;
  const holding = new Promise((r) => (release = r));
  const index = fs
    .readFileSync(path.join(site, 'index.html'), 'utf8')
    .replace('<script type="module"', `${INJECTED.map((f) => `<script src="${f}"></script>`).join('')}$&`);
  const server = http.createServer(async (req, res) => {
    const { pathname } = new URL(req.url, 'http://site');
    const injected = INJECTED.find((f) => pathname === `/${f}`);
    if (pathname === '/' || pathname === '/index.html' || injected) {
      const body = injected ? fs.readFileSync(path.join(here, injected)) : index;
      const type = injected ? 'text/javascript' : 'text/html; charset=utf-8';
      res.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache' }).end(body);
      return;
    }
    if (held?.test(pathname)) await holding;
    files(req, res);
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    release,
    close() {
      release();
      server.closeAllConnections();
      server.close();
    },
  };
}

async function open(engine, held) {
  const served = await serve(held);
  let kit;
  try {
    kit = await engine.launch();
    await kit.goto(served.url);
    await kit.until(() => document.documentElement.dataset.ready === '1');
  } catch (e) {
    await kit?.close();
    served.close();
    throw e;
  }
  return { kit, served };
}

// A tap on the middle of the object, which must be on screen and tappable.
async function tap(kit, name) {
  const at = await kit.evaluate((name) => {
    const el = document.querySelector(`#stage > [data-name="${name}"]`);
    const box = el?.getBoundingClientRect();
    return el && box.width > 0
      ? { tappable: el.dataset.tappable, x: box.x + box.width / 2, y: box.y + box.height / 2 }
      : null;
  }, name);
  assert.ok(at, `${name} is not on screen`);
  assert.equal(at.tappable, '1', `${name} cannot be tapped now`);
  await kit.tap(at.x, at.y);
}

const seconds = (kit, s) => kit.evaluate((ms) => window.__clock.runFor(ms), Math.round(s * 1000));
const errorsOf = (kit) => kit.evaluate(() => window.__errors);

for (const engine of ENGINES) {
  describe(engine.name, () => {
    test('picks a format it decodes, decodes every sound of it, each loop one period without a seam', async () => {
      const { kit, served } = await open(engine);
      try {
        const result = await kit.evaluate(decodeShipped, CLIP_CUT);
        if (engine.probed) assert.deepEqual(result.probed, engine.probed);
        const decoded = checkShipped(result);
        console.log(
          `${engine.name} ${kit.version} decodes ${JSON.stringify(decoded)} of ${result.clips.length / 2} ` +
            `clips, the probe accepts ${result.probed}, the page plays ${result.chosen}`,
        );
        assert.deepEqual(await errorsOf(kit), []);
      } finally {
        await kit.close();
        served.close();
      }
    });

    test('plays the opening with its sounds at their moments, the held-back first from its place', async () => {
      const { kit, served } = await open(engine, /\/sounds\/startXPlayer\./);
      try {
        await kit.evaluate(() => window.__clock.pause());
        await seconds(kit, 1);
        assert.equal(
          await kit.evaluate(() => window.knobless.stats.sounds.length),
          0,
          'nothing plays before a touch',
        );
        await tap(kit, 'START');
        await seconds(kit, OPENING.heldBack);
        served.release();
        const late = await kit.evaluate(heardInPage, ['startXPlayer', 1]);
        assert.ok(Math.abs(late.late - 400) < 20, `played ${late.late} ms late, not from 0.4 s in`);
        await kit.evaluate(() => window.knobless.prepared);
        await seconds(kit, 0.3);
        for (const [name, wait] of OPENING.pages) {
          await tap(kit, name);
          await seconds(kit, wait);
        }
        await tap(kit, OPENING.last);
        await kit.evaluate(heardInPage, [OPENING.moments.at(-1)[0], 1]);
        assert.deepEqual(momentsOf(await kit.evaluate(() => window.knobless.stats.sounds)), OPENING.moments);
        assert.deepEqual(await errorsOf(kit), []);
      } finally {
        await kit.close();
        served.close();
      }
    });
  });
}

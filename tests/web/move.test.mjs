// Moving a game into the page: a code exported by the native knobless-cli from the store the
// solution holds after its line 200 is opened as a link in Chromium emulating a phone, asked
// about, taken, and played on from the same wall with the same items; the page's move screen
// draws a QR code that Debian's zbarimg reads as the same link; and a code typed into the
// title's field replaces the save, the replaced one kept as the last good copy.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium, phoneContext, repo, serveSite } from './phone.mjs';

const build = process.env.KNOBLESS_NATIVE ?? path.join(repo, 'build/debug');
const cli = path.join(build, 'knobless-cli');
const solution = path.join(build, 'tests/knobless_solution');
const shots = path.join(repo, 'build/web/screenshots');
let browser;
let served;

before(async () => {
  fs.mkdirSync(shots, { recursive: true });
  served = await serveSite();
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  served?.server.closeAllConnections();
  served?.server.close();
});

// Runs knobless-cli on a script in a store of its own; answers its answers and the store file.
function native(script, store = null) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'knobless-move-'));
  const prefs = path.join(dir, 'prefs.json');
  if (store) fs.writeFileSync(prefs, JSON.stringify(store));
  try {
    const out = execFileSync(cli, ['--prefs', prefs, '--lang', 'ja'], { input: script, encoding: 'utf8' });
    return out
      .trim()
      .split('\n')
      .map((l) => JSON.parse(l));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const object = (page, name) => page.locator(`#stage > [data-name="${name}"]`);
const pictureOf = (page, name) => object(page, name).getAttribute('data-picture');
const seconds = (page, s) => page.clock.runFor(Math.round(s * 1000));

async function tap(page, name) {
  const el = object(page, name);
  const box = await el.boundingBox();
  assert.ok(box, `${name} is not on screen`);
  assert.equal(await el.getAttribute('data-tappable'), '1', `${name} cannot be tapped now`);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

async function openPhone() {
  const context = await phoneContext(browser, 'ja-JP');
  await context.clock.install();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  return { context, page, errors };
}

async function load(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === '1');
  await page.clock.pauseAt(await page.evaluate(() => Date.now() + 1000));
}

const savedValues = (text) => {
  const store = JSON.parse(text);
  return Object.fromEntries(Object.entries(store).filter(([k]) => !k.startsWith('knobless')));
};

// The wall and the bar as the game shows them once it goes on.
async function where(page) {
  const at = { wall: await pictureOf(page, 'ga001'), slots: [] };
  for (let i = 0; i < 6; ++i)
    at.slots.push((await object(page, `box${i}`).isVisible()) ? await pictureOf(page, `box${i}`) : null);
  return at;
}

function zbar(file) {
  return execFileSync('zbarimg', ['-q', '--raw', file], {
    encoding: 'utf8',
    stdio: ['ignore', 'pipe', 'ignore'],
  }).trim();
}

test('a code from the native harness, opened as a link on a phone, asks, then plays on', async () => {
  const lines = execFileSync(solution, ['--lines', '200'], { encoding: 'utf8' });
  const answers = native(
    `${lines}export\nprefs\nrestart\ntap START\nwait 2\nobject ga001\n` +
      [0, 1, 2, 3, 4, 5].map((i) => `object box${i}`).join('\n') +
      '\n',
  );
  const exported = answers.find((a) => a.code && a.link);
  const store = answers.find((a) => a.store).store;
  const tail = answers.slice(-7);
  const there = { wall: tail[0].picture, slots: tail.slice(1).map((a) => (a.visible ? a.picture : null)) };
  assert.match(exported.link, /#move=/);

  const { context, page, errors } = await openPhone();
  // The same page with something else already saved, opened by the link.
  await context.addInitScript(() => {
    if (!localStorage.getItem('knobless.prefs'))
      localStorage.setItem('knobless.prefs', '{"hatu00": 1, "item2[0]": 1, "boxIN0": 1}');
  });
  const fragment = exported.link.slice(exported.link.indexOf('#'));
  await load(page, served.url + fragment);
  assert.ok(await object(page, 'codeYES').isVisible(), 'asked before anything is replaced');
  assert.equal(await page.evaluate(() => location.hash), '', 'the code leaves the address');
  await page.screenshot({ path: path.join(shots, 'move-confirm-ja.png') });
  assert.deepEqual(JSON.parse(await page.evaluate(() => localStorage.getItem('knobless.prefs'))), {
    hatu00: 1,
    'item2[0]': 1,
    boxIN0: 1,
  });
  await tap(page, 'codeYES');
  await seconds(page, 0.5);
  assert.deepEqual(savedValues(await page.evaluate(() => localStorage.getItem('knobless.prefs'))), store);
  assert.deepEqual(JSON.parse(await page.evaluate(() => localStorage.getItem('knobless.prefs.bak'))), {
    hatu00: 1,
    'item2[0]': 1,
    boxIN0: 1,
  });
  assert.ok(await object(page, 'START').isVisible(), 'on the title, launched again');
  await tap(page, 'START');
  await seconds(page, 2);
  const here = await where(page);
  assert.deepEqual(here, there);

  // The page's own move screen: the same code, and a QR code that reads as the same link.
  await tap(page, 'menu');
  await seconds(page, 0.3);
  await tap(page, 'menuMOVE');
  await seconds(page, 0.3);
  const shot = path.join(shots, 'move-qr-ja.png');
  await object(page, 'moveQR').screenshot({ path: shot });
  assert.equal(zbar(shot), exported.link);
  assert.equal((await object(page, 'moveCODE').innerText()).replace(/\s+/g, '-'), exported.code);
  await page.screenshot({ path: path.join(shots, 'move-ja.png') });
  await tap(page, 'moveTOZI');
  await tap(page, 'menuTOZI');

  // The same link opened again in this window while it plays: asked over the room, and no
  // leaves the room as it was.
  await page.evaluate((f) => {
    location.hash = f;
  }, fragment);
  await page.waitForFunction(() => location.hash === '');
  assert.ok(await object(page, 'codeYES').isVisible(), 'asked over the game');
  await tap(page, 'codeNO');
  assert.deepEqual(await where(page), here);
  assert.ok(!(await object(page, 'GAcode').isVisible()));
  assert.deepEqual(errors, []);
  await context.close();
});

test('a code typed into the title takes the save over; a mistyped one is refused', async () => {
  const hostile = { hatu00: 1, stYYY: 1, reiIRE: -5, 'item2[3]': 7, boxIN0: 13 };
  const exported = native('export\n', hostile).at(-1);
  const { context, page, errors } = await openPhone();
  await load(page, served.url);
  await tap(page, 'TAIcode');
  const field = page.locator('#codeField');
  assert.ok(await field.isVisible());
  await field.tap(); // a finger reaches it over the game's own field
  assert.ok(await field.evaluate((el) => el === document.activeElement));
  await page.screenshot({ path: path.join(shots, 'move-type-ja.png') });
  const typo = exported.code.slice(0, 5) + (exported.code[5] === 'A' ? 'B' : 'A') + exported.code.slice(6);
  await field.fill(typo);
  await field.press('Enter');
  assert.match(await object(page, 'codeSAYS').innerText(), /入力まちがい/);
  assert.ok(!(await object(page, 'codeYES').isVisible()));
  await field.fill(exported.code.toLowerCase());
  await field.press('Enter');
  assert.ok(await object(page, 'codeYES').isVisible());
  await field.press('Enter');
  await seconds(page, 0.5);
  const saved = savedValues(await page.evaluate(() => localStorage.getItem('knobless.prefs')));
  for (const [key, value] of Object.entries(hostile)) assert.equal(saved[key], value, key);
  assert.ok(!(await field.isVisible()));
  // One step back to what the page held before (nothing), asked first.
  await tap(page, 'TAIcode');
  await tap(page, 'codeBACK');
  assert.ok(await object(page, 'codeYES').isVisible());
  await tap(page, 'codeYES');
  await seconds(page, 0.5);
  const back = savedValues(await page.evaluate(() => localStorage.getItem('knobless.prefs')));
  for (const key of Object.keys(hostile)) assert.equal(back[key], 0, key);
  assert.deepEqual(errors, []);
  await context.close();
});

// The web build played in Chromium emulating a phone (touch, 390 x 844): through the title, the
// opening and the first puzzle by real touches, then a reload without a network that continues
// the saved game; and the same opening in Korean. The page's clock is stepped, never waited on.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium, phoneContext, repo, serveSite } from './phone.mjs';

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

// A page whose console errors and uncaught exceptions are kept for the end of the test.
async function openPhone(locale) {
  const context = await phoneContext(browser, locale);
  await context.clock.install();
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  return { context, page, errors };
}

// Loads the page, waits for its first frame, then stops the page's clock for stepping.
async function load(page, how = (p) => p.goto(served.url)) {
  await how(page);
  await page.waitForFunction(() => document.documentElement.dataset.ready === '1', null, { timeout: 30000 });
  await page.clock.pauseAt(await page.evaluate(() => Date.now() + 1000));
}

const object = (page, name) => page.locator(`#stage > [data-name="${name}"]`);
const pictureOf = (page, name) => object(page, name).getAttribute('data-picture');
const shown = (page, name) => object(page, name).isVisible();
const seconds = (page, s) => page.clock.runFor(Math.round(s * 1000));

// A finger on the middle of the object, as a player would tap it.
async function tap(page, name) {
  const el = object(page, name);
  const box = await el.boundingBox();
  assert.ok(box, `${name} is not on screen`);
  assert.equal(await el.getAttribute('data-tappable'), '1', `${name} cannot be tapped now`);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

async function tapThrough(page, steps) {
  for (const [name, wait] of steps) {
    await tap(page, name);
    if (wait) await seconds(page, wait);
  }
}

test('plays the title, the opening and the first puzzle, and continues offline after a reload', async () => {
  const { context, page, errors } = await openPhone('ja-JP');
  await load(page);
  assert.equal(await pictureOf(page, 'GAstart2'), 'gaSTART2J');
  await page.screenshot({ path: path.join(shots, 'title-ja.png') });

  // The opening: one page per touch, the step button resting 0.6 s between them.
  await tap(page, 'START');
  await seconds(page, 0.7);
  assert.equal(await pictureOf(page, 'op1'), 'GAop1');
  const tapsBefore = await page.evaluate(() => window.knobless.stats.taps.length);
  await tap(page, 'opBO');
  assert.equal(await page.evaluate(() => window.knobless.stats.taps.length), tapsBefore + 1,
    'one touch must be one tap, with no mouse event after it');
  assert.ok(await shown(page, 'op2'));
  assert.ok(!(await shown(page, 'op3')));
  await seconds(page, 0.7);
  await tapThrough(page, [['opBO', 0.7], ['opBO', 0.7], ['opBO', 1.7]]);
  assert.equal(await object(page, 'SERIHU').innerText(), 'ドアノブが無くて外に出れない・・・');
  // The control bar is off during the opening: a shortcut key must not turn the room.
  await page.keyboard.press('ArrowRight');
  assert.equal(await pictureOf(page, 'ga001'), 'ga03nobuA');
  await page.screenshot({ path: path.join(shots, 'opening-ja.png') });
  await tapThrough(page, [['opBO', 0.7], ['opBO', 0.7], ['opBO', 0.7], ['RheBO', 0]]);

  // The first puzzle: the ice cream from the freezer, eaten down to its stick, whose back gives
  // the shelf box's pattern. The first turn by the keyboard, through the same button.
  await page.keyboard.press('ArrowRight');
  assert.equal(await pictureOf(page, 'ga001'), 'ga04A');
  await tapThrough(page, [['boR'], ['rei3'], ['reiUa'], ['reiUa']]);
  assert.equal(await pictureOf(page, 'box0'), 'simage0');
  await tapThrough(page, [['itemZEN'], ['itemZEN'], ['itemZEN'], ['itemZEN']]);
  assert.equal(await pictureOf(page, 'itemgazou'), 'image1x1');
  await tapThrough(page, [['batu'], ['boS'], ['boR'], ['tana2'], ['hako2'], ['pass2']]);
  for (const cell of ['P2bo1', 'P2bo3', 'P2bo4', 'P2bo7']) await tap(page, cell);
  await seconds(page, 3.4);
  await tap(page, 'hakoAKE2');
  assert.equal(await pictureOf(page, 'box1'), 'simage2');
  await page.screenshot({ path: path.join(shots, 'first-puzzle-ja.png') });
  // Two items fill one page: the page button cannot be tapped and is drawn dimmed, a slot is not.
  const filterOf = (name) => object(page, name).evaluate((el) => getComputedStyle(el).filter);
  assert.equal(await object(page, 'box6').getAttribute('data-tappable'), '0');
  assert.match(await filterOf('box6'), /opacity\(0\.5\)/);
  assert.equal(await filterOf('box1'), 'none');
  const saved = JSON.parse(await page.evaluate(() => localStorage.getItem('knobless.prefs')));
  assert.equal(saved.hatu00, 1);
  assert.equal(saved.hako2KAI, 1);

  // Offline: once the service worker holds the build, the page loads with the server gone.
  await page.clock.resume();
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await page.waitForFunction(() => !!navigator.serviceWorker.controller);
  await context.setOffline(true);
  await load(page, (p) => p.reload());
  assert.deepEqual(await page.evaluate(() => [navigator.onLine, !!navigator.serviceWorker.controller]),
    [false, true]);
  await tap(page, 'START');
  await seconds(page, 1.6);
  assert.equal(await pictureOf(page, 'ga001'), 'ga01A');
  assert.equal(await pictureOf(page, 'box0'), 'simage1');
  assert.equal(await pictureOf(page, 'box1'), 'simage2');
  await page.screenshot({ path: path.join(shots, 'continued-offline-ja.png') });

  assert.deepEqual(errors, []);
  await context.close();
});

test('shows the opening in Korean with the Korean face', async () => {
  const { context, page, errors } = await openPhone('ko-KR');
  await load(page);
  // A Korean device starts in English, as the game's launch decides; the panel picks Korean.
  assert.equal(await pictureOf(page, 'GAstart2'), 'gaSTART2E');
  await tapThrough(page, [['LANGE'], ['LANboK']]);
  assert.equal(await pictureOf(page, 'GAstart2'), 'gaSTART2K');
  await tap(page, 'START');
  await seconds(page, 0.7);
  assert.equal(await pictureOf(page, 'op1'), 'opK1');
  await tapThrough(page, [['opBO', 0.7], ['opBO', 0.7], ['opBO', 0.7], ['opBO', 1.7]]);
  const line = await object(page, 'SERIHU').innerText();
  assert.match(line, /[\uac00-\ud7a3]/, `the caption "${line}" has no Hangul`);
  const face = await page.evaluate(() => {
    const label = document.querySelector('#stage > [data-name="SERIHU"] .label span');
    const kr = [...document.fonts].find((f) => f.family.replace(/"/g, '') === 'Knobless KR');
    return { family: getComputedStyle(label).fontFamily, status: kr?.status,
      fits: document.fonts.check(`28px "Knobless KR"`, label.textContent) };
  });
  assert.match(face.family, /^"?Knobless KR"?/);
  assert.equal(face.status, 'loaded');
  assert.ok(face.fits);
  await page.screenshot({ path: path.join(shots, 'opening-ko.png') });

  // Coming back to the page shows the house card; it takes taps, counts down, then closes.
  const setVisibility = (state) => page.evaluate((s) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => s });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
  await setVisibility('hidden');
  await setVisibility('visible');
  const card = page.locator('#ad');
  assert.ok(await card.isVisible());
  assert.equal(await card.locator('.badge').innerText(), '광고');
  assert.equal(await card.locator('.close').innerText(), '3');
  await seconds(page, 3);
  const close = await card.locator('.close').boundingBox();
  await page.touchscreen.tap(close.x + close.width / 2, close.y + close.height / 2);
  assert.ok(!(await card.isVisible()));
  assert.deepEqual(errors, []);
  await context.close();
});

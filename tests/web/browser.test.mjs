// The web build played in Chromium emulating a phone (touch, 390 x 844): through the title, the
// opening and the first puzzle by real touches, then a reload without a network that continues
// the saved game; and the same opening in Korean; two windows of one browser sharing the save;
// a local storage that refuses it; every sound decoded and its loops checked; the opening's
// sounds heard at their moments; and an update of the site taken on the title. The page's clock
// is stepped, never waited on.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { createRequire } from 'node:module';
import { facesOf } from '../../web/language.mjs';
import { createSiteServer } from '../../web/tools/serve.mjs';
import { nextBuild } from '../../web/tools/site.mjs';
import { launchChromium, persistentPhone, phoneContext, repo, serveSite, site } from './phone.mjs';
import { CLIP_CUT, OPENING, checkShipped, decodeShipped, heardInPage, momentsOf } from './sound_check.mjs';

const shots = path.join(repo, 'build/web/screenshots');
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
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
async function openPhone(locale, size) {
  const context = await phoneContext(browser, locale, size);
  await context.clock.install();
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(e.message));
  return { context, page, errors };
}

// Loads the page, waits for its first frame, then stops the page's clock for stepping.
async function load(page, how = (p) => p.goto(served.url)) {
  await how(page);
  await page.waitForFunction(() => document.documentElement.dataset.ready === '1');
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

// The labels on show whose text the layout lets out of their boxes.
const spilledLabels = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('#stage > .o > .label')]
      .filter(
        (l) =>
          l.offsetParent &&
          (l.firstChild.offsetHeight > l.clientHeight || l.firstChild.scrollWidth > l.clientWidth),
      )
      .map((l) => l.parentElement.dataset.name),
  );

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
  assert.equal(
    await page.evaluate(() => window.knobless.stats.taps.length),
    tapsBefore + 1,
    'one touch must be one tap, with no mouse event after it',
  );
  assert.ok(await shown(page, 'op2'));
  assert.ok(!(await shown(page, 'op3')));
  await seconds(page, 0.7);
  await tapThrough(page, [
    ['opBO', 0.7],
    ['opBO', 0.7],
    ['opBO', 1.7],
  ]);
  assert.equal(await object(page, 'SERIHU').innerText(), 'ドアノブが無くて外に出れない・・・');
  // Labels are fitted from measured widths, not from the layout: what the layout makes of them
  // stays inside their boxes.
  assert.deepEqual(await spilledLabels(page), []);
  // The control bar is off during the opening: a shortcut key must not turn the room.
  await page.keyboard.press('ArrowRight');
  assert.equal(await pictureOf(page, 'ga001'), 'ga03nobuA');
  await page.screenshot({ path: path.join(shots, 'opening-ja.png') });
  await tapThrough(page, [
    ['opBO', 0.7],
    ['opBO', 0.7],
    ['opBO', 0.7],
    ['RheBO', 0],
  ]);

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
  await page.waitForFunction(() => document.documentElement.dataset.offline === '1');
  await context.setOffline(true);
  await load(page, (p) => p.reload());
  assert.deepEqual(await page.evaluate(() => [navigator.onLine, !!navigator.serviceWorker.controller]), [
    false,
    true,
  ]);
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
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
  // The page's language follows the choice; Chinese names its script, for the voice and face.
  await tapThrough(page, [['LANGE'], ['LANboC']]);
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'zh-Hans');
  await tapThrough(page, [['LANGE'], ['LANboK']]);
  assert.equal(await pictureOf(page, 'GAstart2'), 'gaSTART2K');
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'ko');
  await tap(page, 'START');
  await seconds(page, 0.7);
  assert.equal(await pictureOf(page, 'op1'), 'opK1');
  await tapThrough(page, [
    ['opBO', 0.7],
    ['opBO', 0.7],
    ['opBO', 0.7],
    ['opBO', 1.7],
  ]);
  const line = await object(page, 'SERIHU').innerText();
  assert.match(line, /[\uac00-\ud7a3]/, `the caption "${line}" has no Hangul`);
  const face = await page.evaluate(() => {
    const label = document.querySelector('#stage > [data-name="SERIHU"] .label span');
    const kr = [...document.fonts].find((f) => f.family.replace(/"/g, '') === 'Knobless KR');
    return {
      family: getComputedStyle(label).fontFamily,
      status: kr?.status,
      fits: document.fonts.check(`28px "Knobless KR"`, label.textContent),
    };
  });
  assert.match(face.family, /^"?Knobless KR"?/);
  assert.equal(face.status, 'loaded');
  assert.ok(face.fits);
  await page.screenshot({ path: path.join(shots, 'opening-ko.png') });

  // Coming back to the page shows the house card; it takes taps, counts down, then closes.
  const setVisibility = (state) =>
    page.evaluate((s) => {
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

// An English player's first visit and offline copy take the small Latin face alone; Korean
// picked without a network shows in the system's Korean face, fitted to its boxes.
test('a player downloads the faces of their language only, and another shows offline in a fitting face', async () => {
  const fonts = [];
  const server = createSiteServer(site, (file, bytes, status) => {
    if (file.startsWith('fonts/') && status === 200) fonts.push(file.replace(/\.[0-9a-f]{12}\.woff2$/, ''));
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const { context, page, errors } = await openPhone('en-US');
  try {
    await load(page, (p) => p.goto(`http://127.0.0.1:${server.address().port}/`));
    await page.clock.resume();
    await page.waitForFunction(() => document.documentElement.dataset.offline === '1');
    assert.deepEqual(fonts, ['fonts/latin']);

    await context.setOffline(true);
    await load(page, (p) => p.reload());
    await tapThrough(page, [['LANGE'], ['LANboK'], ['START', 0.7], ...OPENING.pages.slice(0, 4)]);
    const line = await object(page, 'SERIHU').innerText();
    assert.match(line, /[\uac00-\ud7a3]/, `the caption "${line}" has no Hangul`);
    assert.deepEqual(await spilledLabels(page), []);
    assert.deepEqual(fonts, ['fonts/latin']);
    await page.screenshot({ path: path.join(shots, 'offline-ko.png') });
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    server.closeAllConnections();
    server.close();
  }
});

// Two windows of one browser share the local storage: one writes, the other waits behind a card
// until tapped, and then continues from the newest save while the first stops writing.
test('a second window takes the game over with the newest save and the first writes no more', async () => {
  const context = await phoneContext(browser, 'ja-JP');
  await context.addInitScript(() => {
    if (localStorage.getItem('knobless.prefs') === null)
      localStorage.setItem('knobless.prefs', '{"hatu00": 1}');
  });
  await context.clock.install();
  const errors = [];
  const open = async () => {
    const page = await context.newPage();
    page.on('console', (m) => {
      if (m.type() === 'error') errors.push(m.text());
    });
    page.on('pageerror', (e) => errors.push(e.message));
    await load(page);
    return page;
  };
  const waiting = (page) => page.locator('#elsewhere');
  const version = (page) => page.evaluate(() => localStorage.getItem('knobless.prefs.version'));

  const first = await open();
  assert.ok(!(await waiting(first).isVisible()));
  await first.clock.resume(); // one clock for the context: the second page must get to its first frame
  const second = await open();
  assert.ok(await waiting(second).isVisible());
  assert.equal(
    await waiting(second).innerText(),
    'ゲームは別のウィンドウで開いています。タップするとこちらで遊べます。',
  );
  await second.screenshot({ path: path.join(shots, 'another-window-ja.png') });

  // The first window picks up the ice cream; the waiting one writes nothing meanwhile.
  await tap(first, 'START');
  await seconds(first, 1.6);
  await tapThrough(first, [['boL'], ['boL'], ['rei3'], ['reiUa'], ['reiUa']]);
  assert.equal(await pictureOf(first, 'box0'), 'simage0');
  assert.equal(JSON.parse(await first.evaluate(() => localStorage.getItem('knobless.prefs')))['item2[0]'], 1);

  const card = await waiting(second).boundingBox();
  await second.touchscreen.tap(card.x + card.width / 2, card.y + card.height / 2);
  await second.waitForFunction(
    () => !document.getElementById('elsewhere').classList.contains('showing'),
    null,
    { polling: 50 },
  );
  await first.waitForFunction(
    () => document.getElementById('elsewhere').classList.contains('showing'),
    null,
    { polling: 50 },
  );
  await tap(second, 'START');
  await seconds(second, 1.6);
  assert.equal(await pictureOf(second, 'box0'), 'simage0', 'continued from the newest save');
  await tap(second, 'boR');
  const written = await version(second);

  // The first window's game is paused behind its card and its stale state is never stored.
  await first.keyboard.press('ArrowRight');
  await seconds(first, 2);
  assert.equal(await version(first), written);
  assert.equal(JSON.parse(await first.evaluate(() => localStorage.getItem('knobless.prefs')))['item2[0]'], 1);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a local storage that refuses the save: the game goes on and says so once', async () => {
  const { context, page, errors } = await openPhone('en-US');
  await page.addInitScript(() => {
    Storage.prototype.setItem = function refuse() {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  });
  await load(page);
  const notice = page.locator('#notice');
  assert.ok(!(await notice.isVisible()));
  await tap(page, 'START'); // the first save
  assert.ok(await notice.isVisible());
  assert.equal(
    await notice.locator('.text').innerText(),
    "Progress cannot be saved: the browser's storage for this page is full. The game goes on.",
  );
  assert.equal(await notice.locator('.close').innerText(), 'Tap to close');
  await page.screenshot({ path: path.join(shots, 'save-failed-en.png') });

  // A tap anywhere closes it, reaching nothing under it; the game plays on and is not told twice.
  const box = await notice.locator('.card').boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  assert.ok(!(await notice.isVisible()));
  await seconds(page, 0.7);
  assert.equal(await pictureOf(page, 'op1'), 'opE1');
  await tap(page, 'opBO');
  assert.ok(await shown(page, 'op2'));
  await seconds(page, 0.7);
  await tap(page, 'opBO');
  assert.ok(!(await notice.isVisible()));
  assert.deepEqual(errors, []);
  await context.close();
});

// The wasm's own exceptions carry a damaged save from the parser to the choice of what to play.
test('a damaged save is kept aside and told, with and without a last good copy', async () => {
  const cases = [
    {
      copy: null,
      told: 'The saved game could not be read, so it was kept aside. A new game begins.',
      continues: false,
    },
    {
      copy: '{"hatu00":1}',
      told: 'The saved game was damaged and was kept aside. The game continues from the last good copy.',
      continues: true,
    },
  ];
  for (const { copy, told, continues } of cases) {
    const { context, page, errors } = await openPhone('en-US');
    await page.addInitScript((copy) => {
      if (sessionStorage.getItem('planted')) return;
      sessionStorage.setItem('planted', '1');
      localStorage.setItem('knobless.prefs', '{"hatu00":1,"box');
      if (copy !== null) localStorage.setItem('knobless.prefs.bak', copy);
    }, copy);
    await load(page);
    const notice = page.locator('#notice');
    assert.ok(await notice.isVisible(), `copy ${copy}: nothing told`);
    assert.equal(await notice.locator('.text').innerText(), told);
    const kept = await page.evaluate(() =>
      Object.keys(localStorage)
        .filter((k) => k.startsWith('knobless.prefs.damaged-'))
        .map((k) => localStorage.getItem(k)),
    );
    assert.deepEqual(kept, ['{"hatu00":1,"box']);
    const box = await notice.locator('.card').boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    assert.ok(!(await notice.isVisible()));
    // A continued game goes straight to the room from START; a new one plays the opening.
    await tap(page, 'START');
    await seconds(page, 1.6);
    assert.equal(await shown(page, 'op1'), !continues, `copy ${copy}: wrong game after START`);
    assert.deepEqual(errors, []);
    await context.close();
  }
});

// Plants a save (and a copy) before the page's first load, and none after it.
const plant = (page, saved, copy, fill = false) =>
  page.addInitScript(
    ({ saved, copy, fill }) => {
      if (sessionStorage.getItem('planted')) return;
      sessionStorage.setItem('planted', '1');
      localStorage.setItem('knobless.prefs', saved);
      if (copy !== null) localStorage.setItem('knobless.prefs.bak', copy);
      if (!fill) return;
      // The rest of the page's storage filled to the last character it takes.
      let n = 0;
      for (const size of [1 << 20, 1 << 16, 1 << 12, 1 << 8, 16, 1]) {
        const chunk = 'x'.repeat(size);
        for (;;) {
          try {
            localStorage.setItem(`filler${n++}`, chunk);
          } catch {
            break;
          }
        }
      }
    },
    { saved, copy, fill },
  );

const damagedKept = (page) =>
  page.evaluate(() =>
    Object.keys(localStorage)
      .filter((k) => k.startsWith('knobless.prefs.damaged-'))
      .map((k) => localStorage.getItem(k)),
  );

// The save and its copy reach the game in its memory, not on its stack: a save near the largest
// the game reads starts as any other, and a larger one is refused at the page by the game's own
// rules, told truly whether or not the page had room to keep it aside.
test('a save of any size starts the game; one too large is refused as a damaged save', async () => {
  const big = (chars) => JSON.stringify({ hatu00: 1, 'item2[0]': 1, boxIN0: 1, other: 'a'.repeat(chars) });
  {
    const { context, page, errors } = await openPhone('en-US');
    const saved = big(900000);
    await plant(page, saved, saved);
    await load(page);
    assert.ok(!(await page.locator('#notice').isVisible()), 'a sound save, told nothing');
    await tap(page, 'START');
    await seconds(page, 1.6);
    assert.ok(!(await shown(page, 'op1')), 'the saved game goes on');
    assert.deepEqual(errors, []);
    await context.close();
  }
  {
    const { context, page, errors } = await openPhone('en-US');
    const saved = big(1300000);
    await plant(page, saved, '{"hatu00":1,"item2[0]":1,"boxIN0":1}');
    await load(page);
    const notice = page.locator('#notice');
    assert.ok(await notice.isVisible());
    const kept = await damagedKept(page);
    const stands = (await page.evaluate(() => localStorage.getItem('knobless.prefs'))) === saved;
    if (kept.length === 1) {
      assert.equal(kept[0], saved, 'kept aside whole');
      assert.equal(await notice.getAttribute('data-kind'), 'save_restored');
      assert.ok(!stands, 'the copy took its place');
    } else {
      assert.equal(await notice.getAttribute('data-kind'), 'save_restored_unsaved');
      assert.ok(stands, 'left as it was, as the notice says');
    }
    const box = await notice.locator('.card').boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await tap(page, 'START');
    await seconds(page, 1.6);
    assert.ok(!(await shown(page, 'op1')), 'the copy goes on');
    assert.deepEqual(errors, []);
    await context.close();
  }
});

// A full local storage: the damaged save cannot be kept aside, so the game says it is left as it
// is and that this session will not be saved, and nothing is written over it.
test('a damaged save on a full storage is told truly and never written over', async () => {
  const { context, page, errors } = await openPhone('en-US');
  const damaged = '{"hatu00":1,"box';
  await plant(page, damaged, '{"hatu00":1,"item2[0]":1,"boxIN0":1}', true);
  await load(page);
  const notice = page.locator('#notice');
  assert.ok(await notice.isVisible());
  assert.equal(
    await notice.locator('.text').innerText(),
    "The saved game was damaged and could not be kept aside: the browser's storage for this page " +
      'is full. The game continues from the last good copy and leaves the damaged save as it is; ' +
      'this session will not be saved.',
  );
  await page.screenshot({ path: path.join(shots, 'save-not-kept-aside-en.png') });
  const box = await notice.locator('.card').boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await tap(page, 'START');
  await seconds(page, 1.6);
  assert.ok(!(await shown(page, 'op1')), 'the copy goes on');
  await tap(page, 'boL');
  await seconds(page, 0.5);
  assert.ok(!(await notice.isVisible()), 'told once');
  assert.equal(await page.evaluate(() => localStorage.getItem('knobless.prefs')), damaged);
  assert.deepEqual(await damagedKept(page), []);
  assert.deepEqual(errors, []);
  await context.close();
});

// ---- Every finger and every player: a 360 x 640 phone, by keyboard and screen reader ----

const openSmallPhone = (locale) => openPhone(locale, { width: 360, height: 640 });

// Every button of the accessible layer: its object, name, size and place on screen (CSS px).
const hitButtons = (page) =>
  page.$$eval('#hits:not([hidden]) > button.hit', (buttons) =>
    buttons.map((b) => {
      const r = b.getBoundingClientRect();
      return {
        object: b.dataset.for,
        name: b.getAttribute('aria-label'),
        w: r.width,
        h: r.height,
        top: r.top,
        bottom: r.bottom,
      };
    }),
  );

// On this screen: every tappable object a finger can reach has a named button of at least
// 44 x 44 CSS px, and the names given are the ones expected.
async function checkScreen(page, what, expected) {
  const buttons = await hitButtons(page);
  assert.ok(buttons.length > 0, `${what}: no tappable object`);
  for (const b of buttons) {
    assert.ok(b.w >= 43.99 && b.h >= 43.99, `${what}: ${b.object} is ${b.w} x ${b.h} CSS px`);
    assert.ok(b.name && (b.name !== b.object || /^LANbo/.test(b.object)), `${what}: ${b.object} has no name`);
  }
  const named = Object.fromEntries(buttons.map((b) => [b.object, b.name]));
  for (const [object, name] of Object.entries(expected))
    assert.equal(named[object], name, `${what}: the name of ${object}`);
  // Each button stands for an object drawn and tappable now.
  for (const b of buttons)
    assert.equal(await object(page, b.object).getAttribute('data-tappable'), '1', `${what}: ${b.object}`);
  await checkAxe(page, what);
}

// axe-core's rules on the page as it stands, the visible label in the spoken name among them.
// axe waits on timers, and the page's clock is stepped: it is stepped a millisecond at a time
// until axe answers.
async function checkAxe(page, what) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ content: axeSource });
  await page.evaluate(() => {
    window.axeAnswer = null;
    window.axe
      .run(document, { rules: { 'label-content-name-mismatch': { enabled: true } } })
      .then((result) => {
        window.axeAnswer = result.violations.map(
          (v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`,
        );
      });
  });
  let violations = null;
  for (let step = 0; step < 2000 && violations === null; ++step) {
    violations = await page.evaluate(() => window.axeAnswer);
    if (violations === null) await page.clock.runFor(1);
  }
  assert.deepEqual(violations, [], `${what}: axe-core`);
}

// Tab (never a finger) until the object's button has the focus, then Enter.
async function press(page, name, key = 'Enter') {
  for (let presses = 0; presses < 60; ++presses) {
    if ((await page.evaluate(() => document.activeElement?.dataset.for)) === name) break;
    await page.keyboard.press('Tab');
  }
  assert.equal(
    await page.evaluate(() => document.activeElement?.dataset.for),
    name,
    `Tab reaches ${name} among ${(await hitButtons(page)).map((b) => b.object).join(' ')}`,
  );
  await page.keyboard.press(key);
}

async function pressThrough(page, steps) {
  for (const [name, wait] of steps) {
    await press(page, name);
    if (wait) await seconds(page, wait);
  }
}

const NAMES = {
  ja: {
    title: { START: 'スタート', LANGE: '言語' },
    room: { boL: '左を向く', boR: '右を向く', rei3: '冷蔵庫' },
    closeUp: { batu: '閉じる', box0: 'スロット1：アイス' },
    menu: { menuTOZI: 'メニューを閉じる' },
    desk: { FRONTboO: '電話を切る', FRONTboS: 'ヒント' },
  },
  en: {
    title: { START: 'Start', LANGE: 'Language' },
    room: { boL: 'Turn left', boR: 'Turn right', rei3: 'Fridge' },
    closeUp: { batu: 'Close', box0: 'Slot 1: ice cream' },
    menu: { menuTOZI: 'Close the menu' },
    desk: { FRONTboO: 'Hang up', FRONTboS: 'Hint' },
  },
};

for (const [lang, locale] of [
  ['ja', 'ja-JP'],
  ['en', 'en-US'],
]) {
  test(`plays the opening and a room by keyboard alone on a 360 x 640 phone in ${lang}, every target named and a fingertip wide`, async () => {
    const { context, page, errors } = await openSmallPhone(locale);
    await load(page);
    const names = NAMES[lang];
    assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
    await checkScreen(page, 'the title', names.title);

    await press(page, 'START');
    await seconds(page, 0.7);
    await pressThrough(page, [
      ['opBO', 0.7],
      ['opBO', 0.7],
      ['opBO', 0.7],
      ['opBO', 1.7],
    ]);
    if (lang === 'ja') {
      assert.match(
        await page.locator('#say').innerText(),
        /^ドアノブが無くて外に出れない・・・/,
        'the caption is read out',
      );
      assert.equal(await page.locator('#say').getAttribute('aria-live'), 'polite');
    }
    await pressThrough(page, [
      ['opBO', 0.7],
      ['opBO', 0.7],
      ['opBO', 0.7],
      ['RheBO', 0],
    ]);
    await page.keyboard.press('ArrowRight');
    assert.equal(await pictureOf(page, 'ga001'), 'ga04A');
    await press(page, 'boR');
    assert.equal(await pictureOf(page, 'ga001'), 'ga03A');
    const first = (await hitButtons(page))[0].object;
    assert.equal(
      await page.evaluate(() => document.activeElement?.dataset.for),
      first,
      "after the turn the focus is on the new view's first object",
    );
    await checkScreen(page, 'wall 3', names.room);
    await page.screenshot({ path: path.join(shots, `keyboard-room-${lang}.png`) });

    await pressThrough(page, [['rei3'], ['reiUa'], ['reiUa', 0.5]]);
    assert.equal(await pictureOf(page, 'box0'), 'simage0');
    assert.ok(await shown(page, 'itemgazou'), "the ice cream's close-up");
    await checkScreen(page, 'the item close-up', names.closeUp);
    await page.screenshot({ path: path.join(shots, `keyboard-closeup-${lang}.png`) });
    await press(page, 'batu', ' ');
    assert.ok(!(await shown(page, 'itemgazou')), 'Space closed the close-up');

    await press(page, 'menu');
    await checkScreen(page, 'the menu', names.menu);
    await press(page, 'menuTOZI');
    assert.ok(!(await shown(page, 'GAmenu')));

    // The front desk: back to the wall, left to the shelf's telephone, a call.
    await pressThrough(page, [['boS'], ['boR'], ['tana2'], ['tell2'], ['call2'], ['itemYES', 3.2]]);
    for (let t = 0; t < 4; ++t) await pressThrough(page, [['TAP', 1.5]]);
    await checkScreen(page, 'the front desk', names.desk);
    await page.screenshot({ path: path.join(shots, `keyboard-front-desk-${lang}.png`) });
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('a tap that changes nothing leaves a ring where the finger landed, and a prop remarks', async () => {
  const { context, page, errors } = await openSmallPhone('en-US');
  await context.addInitScript(() => localStorage.setItem('knobless.prefs', '{"hatu00": 1}'));
  await load(page);
  await tap(page, 'START');
  await seconds(page, 2.5);
  await tap(page, 'tobira1');
  await seconds(page, 1);
  const ring = page.locator('#stage > .ripple');
  await tap(page, 'sun1'); // no paper held up to the sun
  assert.ok(await ring.isVisible(), 'the ring shows at once');
  assert.equal(await ring.getAttribute('data-object'), 'sun1');
  const sun = await object(page, 'sun1').boundingBox();
  const drawn = await ring.boundingBox();
  const middle = (b) => [b.x + b.width / 2, b.y + b.height / 2];
  const [rx, ry] = middle(drawn),
    [sx, sy] = middle(sun);
  assert.ok(
    Math.hypot(rx - sx, ry - sy) < 2,
    `the ring is centred on the finger: ${[rx, ry]} vs ${[sx, sy]}`,
  );
  assert.equal(await object(page, 'SERIHU2').innerText(), 'The sun is so bright...!');
  await page.screenshot({ path: path.join(shots, 'ripple-en.png') });
  await seconds(page, 0.5);
  assert.ok(!(await ring.isVisible()), 'and is gone after 450 ms');
  // A prop drawn in a picture answers with its remark, and leaves no ring.
  await tap(page, 'boS');
  await seconds(page, 0.5);
  await tap(page, 'boL');
  await seconds(page, 0.5);
  await tap(page, 'tanaS2');
  assert.equal(await object(page, 'SERIHU2').innerText(), 'Just spare towels in the cupboard below.');
  assert.ok(!(await ring.isVisible()));
  assert.deepEqual(errors, []);
  await context.close();
});

// ---- Edge to edge: phones taller than the canvas, notches and home bars, narrow phones ----

// Of a screenshot (PNG bytes), decoded in the page: how many rows at the top and at the bottom
// are black from side to side, and the colours of the screen's first and last rows and of the
// canvas's first and last rows (device pixels `top` and `bottom`), each at the middle.
const bandsOf = (page, png, top, bottom) =>
  page.evaluate(
    async ([base64, top, bottom]) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const { data, width, height } = context.getImageData(0, 0, bitmap.width, bitmap.height);
      const at = (x, y) => [...data.subarray((y * width + x) * 4, (y * width + x) * 4 + 3)];
      const black = (y) => {
        for (let x = 0; x < width; ++x) if (Math.max(...at(x, y)) > 8) return false;
        return true;
      };
      const count = (ys) => ys.findIndex((y) => !black(y));
      const mid = width >> 1;
      return {
        blackTop: count([...Array(height).keys()]),
        blackBottom: count([...Array(height).keys()].reverse()),
        screen: [at(mid, 0), at(mid, height - 1)],
        canvas: [at(mid, top), at(mid, bottom)],
      };
    },
    [png.toString('base64'), top, bottom],
  );

test('a tall phone shows the scene to its edges, every target inside the safe area', async () => {
  const phones = [
    { size: { width: 390, height: 844 }, insets: { top: 47, bottom: 34, left: 0, right: 0 } },
    { size: { width: 412, height: 915 }, insets: { top: 24, bottom: 16, left: 0, right: 0 } },
    { size: { width: 360, height: 800 }, insets: { top: 0, bottom: 0, left: 0, right: 0 } },
  ];
  for (const { size, insets } of phones) {
    const what = `${size.width} x ${size.height}`;
    const { context, page, errors } = await openPhone('ja-JP', size);
    await context.addInitScript(() => {
      if (localStorage.getItem('knobless.prefs') === null)
        localStorage.setItem('knobless.prefs', '{"hatu00":1}');
    });
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    await load(page);
    for (const view of ['title', 'room']) {
      if (view === 'room') {
        await tap(page, 'START');
        await seconds(page, 1.6);
        assert.equal(await pictureOf(page, 'ga001'), 'ga01A');
      }
      const stage = await page.locator('#stage').boundingBox();
      assert.ok(stage.y >= insets.top - 0.01 && stage.y + stage.height <= size.height - insets.bottom + 0.01);
      const png = await page.screenshot({
        path: path.join(shots, `edges-${view}-${size.width}x${size.height}.png`),
      });
      const dpr = 2;
      const bands = await bandsOf(
        page,
        png,
        Math.ceil(stage.y * dpr) + 1,
        Math.floor((stage.y + stage.height) * dpr) - 2,
      );
      assert.deepEqual([bands.blackTop, bands.blackBottom], [0, 0], `${what}, ${view}: black bands`);
      // The bands carry on the canvas's own edges.
      for (const i of [0, 1])
        for (const c of [0, 1, 2])
          assert.ok(
            Math.abs(bands.screen[i][c] - bands.canvas[i][c]) <= 3,
            `${what}, ${view}: the screen's ${i ? 'bottom' : 'top'} ${bands.screen[i]} is not the canvas's ${bands.canvas[i]}`,
          );
      for (const b of await hitButtons(page))
        assert.ok(
          b.top >= insets.top && b.bottom <= size.height - insets.bottom,
          `${what}, ${view}: ${b.object} (${b.top}-${b.bottom}) is under a notch or the home bar`,
        );
    }
    assert.deepEqual(errors, []);
    await context.close();
  }
});

test('on a 320 px phone every target is still a fingertip wide', async () => {
  const { context, page, errors } = await openPhone('en-US', { width: 320, height: 568 });
  await context.addInitScript(() => {
    if (localStorage.getItem('knobless.prefs') === null)
      localStorage.setItem('knobless.prefs', '{"hatu00":1}');
  });
  await load(page);
  await checkScreen(page, 'the title', NAMES.en.title);
  await tap(page, 'START');
  await seconds(page, 1.6);
  await checkScreen(page, 'the room', { boL: 'Turn left', boR: 'Turn right', menu: 'Menu' });
  await tap(page, 'menu');
  await checkScreen(page, 'the menu', NAMES.en.menu);
  assert.deepEqual(errors, []);
  await context.close();
});

// Chromium's own verdict on adding the page to the home screen, and the maskable icon drawn for
// the shapes launchers cut: filled to its edges, everything but the backdrop inside the circle
// of 40 % radius that every shape keeps.
test('the page installs, with an id and an icon drawn for any launcher shape', async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'knobless-profile-'));
  const context = await persistentPhone(profile, 'ja-JP');
  const page = context.pages()[0] ?? (await context.newPage());
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(served.url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === '1');
  const cdp = await context.newCDPSession(page);
  assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
  const { data } = await cdp.send('Page.getAppManifest');
  const manifest = JSON.parse(data);
  assert.ok(manifest.id, 'the manifest names its id');
  const maskable = manifest.icons.filter((i) => i.purpose?.split(' ').includes('maskable'));
  assert.ok(
    maskable.some((i) => i.sizes === '512x512'),
    'a maskable icon of 512 px',
  );
  for (const icon of maskable) {
    const outside = await page.evaluate(async (src) => {
      const bitmap = await createImageBitmap(await (await fetch(src)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const { data, width, height } = context.getImageData(0, 0, bitmap.width, bitmap.height);
      const backdrop = [...data.subarray(0, 4)];
      let odd = 0;
      for (let y = 0; y < height; ++y)
        for (let x = 0; x < width; ++x) {
          const r = Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) / width;
          const px = data.subarray((y * width + x) * 4, (y * width + x) * 4 + 4);
          if (r > 0.4 && px.some((v, i) => Math.abs(v - backdrop[i]) > 2)) ++odd;
        }
      return { backdrop, odd };
    }, icon.src);
    assert.equal(outside.backdrop[3], 255, `${icon.src} is not filled to its corners`);
    assert.equal(outside.odd, 0, `${icon.src} draws outside the safe circle`);
  }
  assert.ok(
    await page.evaluate(() => document.querySelector('meta[name="description"]')?.content.length > 50),
    'the page describes itself',
  );
  assert.deepEqual(errors, []);
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
});

test('a pinch taps nothing and a phone on its side shows the turn picture over the paused game', async () => {
  const { context, page, errors } = await openSmallPhone('ja-JP');
  await load(page);
  const cdp = await context.newCDPSession(page);
  const box = await object(page, 'START').boundingBox();
  const x = box.x + box.width / 2,
    y = box.y + box.height / 2;
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await touch('touchStart', [{ x, y, id: 1 }]);
  await touch('touchStart', [
    { x, y, id: 1 },
    { x: x + 30, y, id: 2 },
  ]);
  await touch('touchMove', [
    { x: x - 20, y, id: 1 },
    { x: x + 60, y, id: 2 },
  ]);
  await touch('touchEnd', [{ x: x - 20, y, id: 1 }]);
  await touch('touchEnd', []);
  await seconds(page, 1);
  assert.ok(await shown(page, 'GAstart2'), 'the pinch did not start the game');
  // A long press taps nothing either, and outlines every target.
  await touch('touchStart', [{ x, y, id: 3 }]);
  await seconds(page, 0.7);
  assert.ok(await page.locator('#aid').isVisible(), 'the hotspot aid after 0.6 s');
  await touch('touchEnd', []);
  await seconds(page, 1);
  assert.ok(await shown(page, 'GAstart2'), 'the long press did not start the game');
  await seconds(page, 1);
  assert.ok(!(await page.locator('#aid').isVisible()), 'the aid goes after 1.5 s');
  // One finger alone taps; the phone is turned on its side at once.
  await touch('touchStart', [{ x, y, id: 4 }]);
  await touch('touchEnd', []);
  await page.setViewportSize({ width: 640, height: 360 });
  const turn = page.locator('#turn');
  await turn.waitFor({ state: 'visible' });
  assert.equal(await turn.innerText(), '縦向きにしてあそんでね');
  await page.screenshot({ path: path.join(shots, 'landscape-ja.png') });
  await seconds(page, 3);
  await page.setViewportSize({ width: 360, height: 640 });
  await turn.waitFor({ state: 'hidden' });
  assert.ok(!(await shown(page, 'op1')), 'the opening waited while the phone was on its side');
  await seconds(page, 0.7);
  assert.ok(await shown(page, 'op1'));
  assert.equal(await page.locator('#ad').isVisible(), false, 'turning the phone is no trip away');

  // A tablet in landscape plays on, the stage as tall as the screen and centred.
  await page.setViewportSize({ width: 1024, height: 768 });
  await page.waitForFunction(() => document.getElementById('stage').getBoundingClientRect().height > 700);
  assert.ok(!(await turn.isVisible()));
  const stage = await page.locator('#stage').boundingBox();
  assert.ok(Math.abs(stage.height - 768) < 1, `the stage is ${stage.height} tall`);
  assert.ok(Math.abs(stage.x + stage.width / 2 - 512) < 1, 'and centred');
  assert.deepEqual(errors, []);
  await context.close();
});

test('decodes every shipped sound in the format the page picks, each loop one period without a seam', async () => {
  const { context, page, errors } = await openPhone('ja-JP');
  await load(page);
  const result = await page.evaluate(decodeShipped, CLIP_CUT);
  assert.ok(result.probed.includes('opus'), 'Chromium reads Opus');
  const decoded = checkShipped(result);
  console.log(`Chromium decodes ${JSON.stringify(decoded)}, the probe accepts ${result.probed}`);
  assert.deepEqual(errors, []);
  await context.close();
});

const heard = (page, clip, count = 1) => page.evaluate(heardInPage, [clip, count]);

test('plays the opening with its sounds at their moments, a late one from its place and none twice', async () => {
  const { context, page, errors } = await openPhone('ja-JP');
  // The first effect of the opening arrives 0.4 s after the tap that asks for it.
  let release;
  const held = new Promise((r) => {
    release = r;
  });
  await page.route(/\/sounds\/startXPlayer\./, async (route) => {
    await held;
    await route.continue();
  });
  await load(page);
  const start = await page.evaluate(() => window.knobless.stats.sounds.length);
  assert.equal(start, 0, 'nothing plays before the first touch');
  await tap(page, 'START');
  await seconds(page, OPENING.heldBack);
  release();
  const late = await heard(page, 'startXPlayer');
  assert.ok(Math.abs(late.late - 400) < 20, `played ${late.late} ms late, not from 0.4 s in`);
  await page.evaluate(() => window.knobless.prepared);

  await seconds(page, 0.3);
  await tapThrough(page, OPENING.pages);
  await tap(page, OPENING.last);
  await heard(page, OPENING.moments.at(-1)[0]);
  // As the harness hears them.
  assert.deepEqual(momentsOf(await page.evaluate(() => window.knobless.stats.sounds)), OPENING.moments);
  assert.deepEqual(errors, []);
  await context.close();
});

const JAPANESE = 0; // the game's language index

// The files an offline copy holds for a player whose text took the faces `faces`: the sounds in
// Opus (Chromium's), no other faces, no home-screen icons.
const keptOffline = (manifest, faces) => {
  const left = new Set([
    ...Object.entries(manifest.fonts)
      .filter(([key]) => !faces.includes(key))
      .map(([, f]) => f),
    ...manifest.icons,
  ]);
  return Object.keys(manifest.files).filter((f) => f !== './' && !f.endsWith('.m4a') && !left.has(f));
};

// The site in a folder of its own behind a server that counts what it sends (a pack counting
// for each of its pictures) and holds back the answers to the paths a rule of `held` matches
// until that rule is released, as a slow line would: what the browser asks for meanwhile races
// those downloads. `asked(rule)` resolves once a request the rule holds has come in,
// `sentAll(paths)` once each of the paths has been sent.
async function countingSite(dir, held) {
  const manifest = JSON.parse(fs.readFileSync(path.join(dir, 'assets.json'), 'utf8'));
  const members = new Map(
    manifest.packs.map((p) => [p.file, Object.keys(JSON.parse(fs.readFileSync(path.join(dir, p.file))))]),
  );
  const sent = new Map(); // path -> times its bytes were sent
  const listeners = [];
  const tell = () => {
    for (const l of listeners.splice(0)) l();
  };
  const files = createSiteServer(dir, (file, bytes, status) => {
    if (status !== 200 || bytes === 0) return;
    for (const f of members.get(file) ?? [file]) sent.set(f, (sent.get(f) ?? 0) + 1);
    tell();
  });
  const waiting = [];
  const released = new Set();
  const until = (done) =>
    new Promise((resolve) => {
      const check = () => (done() ? resolve() : listeners.push(check));
      check();
    });
  const server = http.createServer((req, res) => {
    const at = decodeURIComponent(new URL(req.url, 'http://site').pathname.slice(1));
    const rule = held.find((h) => h(at));
    if (!rule || released.has(rule)) return files.emit('request', req, res);
    waiting.push({ rule, go: () => files.emit('request', req, res) });
    tell();
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return {
    sent,
    url: `http://127.0.0.1:${server.address().port}/`,
    release(rule) {
      released.add(rule);
      for (const w of waiting.filter((w) => w.rule === rule)) w.go();
    },
    asked: (rule) => until(() => waiting.some((w) => w.rule === rule)),
    sentAll: (paths) => until(() => paths.every((f) => sent.has(f))),
    close() {
      server.closeAllConnections();
      server.close();
    },
  };
}

test('a first visit downloads each file once, whatever the player reaches while the offline copy is made', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'knobless-site-'));
  fs.cpSync(site, dir, { recursive: true });
  const manifest = JSON.parse(fs.readFileSync(path.join(dir, 'assets.json'), 'utf8'));
  const packed = new Set(manifest.packs.flatMap((p) => p.pictures));
  const opening = new Set(
    manifest.soundOrder.slice(0, manifest.openingSounds).map((n) => manifest.sounds[n].opus),
  );
  // The worker waits for the player's first taps; then the packs and every sound but the
  // opening's wait for the next ones.
  const worker = (at) => at === 'sw.js';
  const copy = (at) => at.startsWith('pictures/pack.') || (at.startsWith('sounds/') && !opening.has(at));
  const served = await countingSite(dir, [worker, copy]);
  const { context, page, errors } = await openPhone('ja-JP');
  await page.addInitScript(() => {
    const fetch = window.fetch;
    window.fetchedByPage = [];
    window.fetch = (input, ...rest) => {
      window.fetchedByPage.push(String(input));
      return fetch(input, ...rest);
    };
  });
  const reached = async () =>
    (
      await page.$$eval('#stage > .o:not([style*="display: none"]) > img[src]', (els) =>
        els.map((img) => img.getAttribute('src')),
      )
    ).filter((src) => packed.has(src));
  try {
    await load(page, (p) => p.goto(served.url));
    // Before there is a worker: the opening, up to a packed picture the page fetches itself.
    await tapThrough(page, [['START', 0.7], ...OPENING.pages.slice(0, 4)]);
    const beforeWorker = await reached();
    assert.ok(beforeWorker.length > 0, 'the opening shows no packed picture');
    served.release(worker);
    await served.asked(copy);
    // While the copy waits on its packs: on into the room, more packed pictures and the menu,
    // whose sound the opening never plays.
    const whileCopying = new Set();
    for (const step of [
      ['opBO', 0.7],
      ['opBO', 0.7],
      ['opBO', 0.7],
      ['RheBO', 1],
      ['boR', 0.5],
      ['boR', 0.5],
      ['rei3', 0.5],
      ['menu', 0.5],
    ]) {
      await tapThrough(page, [step]);
      for (const f of await reached()) if (!beforeWorker.includes(f)) whileCopying.add(f);
    }
    assert.ok(whileCopying.size >= 2, `packed pictures reached in the room: ${[...whileCopying]}`);
    assert.notEqual(await page.evaluate(() => document.documentElement.dataset.offline), '1');
    served.release(copy);
    await page.clock.resume();
    await served.sentAll(keptOffline(manifest, facesOf(JAPANESE)));
    // The menu's sound was fetched by the page too.
    const fetched = await page.evaluate(() => window.fetchedByPage);
    assert.ok(
      fetched.some((f) => f.startsWith('sounds/') && !opening.has(f)),
      `the page fetched no sound beyond the opening: ${fetched}`,
    );
    const twice = () => [...served.sent].filter(([, times]) => times > 1).map(([f]) => f);
    assert.deepEqual(twice(), []);
    await page.waitForFunction(() => document.documentElement.dataset.offline === '1');
    assert.deepEqual(twice(), []);

    // Offline, the game goes on into the room with every picture on show drawn.
    await context.setOffline(true);
    await load(page, (p) => p.reload());
    await tap(page, 'START');
    await seconds(page, 1.6);
    await tapThrough(page, [
      ['boR', 0.5],
      ['boR', 0.5],
    ]);
    assert.equal(await pictureOf(page, 'ga001'), 'ga03A');
    await page.clock.resume();
    await page.waitForFunction(() =>
      [...document.querySelectorAll('#stage > .o:not([style*="display: none"]) > img[src]')].every(
        (img) => img.complete && img.naturalWidth > 0,
      ),
    );
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    served.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('takes an update on the title, fetching only the picture that changed, and the save goes on', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'knobless-site-'));
  fs.cpSync(site, dir, { recursive: true });
  const sent = [];
  const server = createSiteServer(dir, (file, bytes, status) => sent.push({ file, bytes, status }));
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const { context, page, errors } = await openPhone('ja-JP');
  try {
    await load(page, (p) => p.goto(url));
    const first = await page.evaluate(() => window.knobless.version);
    const manifest = JSON.parse(fs.readFileSync(path.join(dir, 'assets.json'), 'utf8'));
    await tapThrough(page, [['START', 0.7], ...OPENING.pages, [OPENING.last, 1]]);
    const save = await page.evaluate(() => localStorage.getItem('knobless.prefs'));
    assert.equal(JSON.parse(save).hatu00, 1);
    await page.clock.resume();
    await page.waitForFunction(() => document.documentElement.dataset.offline === '1');
    // The first visit downloaded each file once, the offline copy included, and only the sounds
    // of the format this browser plays.
    const downloads = sent.filter((s) => s.status === 200).map((s) => s.file);
    assert.deepEqual(
      downloads.filter((f, i) => downloads.indexOf(f) !== i),
      [],
    );
    const wanted = keptOffline(manifest, facesOf(JAPANESE));
    assert.ok(
      !downloads.some((f) => f.startsWith('fonts/') && !wanted.includes(f)),
      'a face of no language played',
    );
    const packed = manifest.packs.flatMap((p) => p.pictures);
    assert.deepEqual(
      wanted.filter((f) => !downloads.includes(f) && !packed.includes(f)),
      [],
    );
    assert.ok(manifest.packs.some((p) => downloads.includes(p.file)));
    assert.ok(!downloads.some((f) => f.endsWith('.m4a')));
    await load(page, (p) => p.reload());
    await page.clock.resume();

    const next = nextBuild(dir, 'gaSTART2J', fs.readFileSync(path.join(repo, 'web/sw.js'), 'utf8'));
    sent.length = 0;
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await page.waitForFunction(
      (v) => window.knobless?.version === v && document.documentElement.dataset.ready === '1',
      next.version,
    );
    const fetched = sent.filter((s) => s.status === 200);
    assert.deepEqual(fetched.map((s) => s.file).sort(), ['assets.json', next.renamed, 'sw.js'].sort());
    assert.ok(fetched.reduce((n, s) => n + s.bytes, 0) < 0.2 * 1048576);
    assert.notEqual(first, next.version);
    assert.equal(await object(page, 'GAstart2').locator('img').getAttribute('src'), next.renamed);
    assert.equal(await page.evaluate(() => localStorage.getItem('knobless.prefs')), save);

    // The game goes on from the save: past the opening, into the room.
    await page.clock.pauseAt(await page.evaluate(() => Date.now() + 1000));
    await tap(page, 'START');
    await seconds(page, 1.6);
    assert.equal(await pictureOf(page, 'ga001'), 'ga01A');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    server.closeAllConnections();
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

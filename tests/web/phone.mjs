// Debian's Chromium under playwright-core, emulating a phone, and the built site served on a
// loopback port: shared by the browser test and the measurements.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { createSiteServer } from '../../web/tools/serve.mjs';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.KNOBLESS_SITE ?? path.join(repo, 'build/web/site');

export function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      /* try the next name */
    }
  }
  throw new Error('no chromium on PATH (Debian: chromium; run scripts/setup.sh)');
}

export async function serveSite() {
  if (!fs.existsSync(path.join(site, 'index.html')))
    throw new Error(`${site} has no built site: run \`make test-web\` or \`make web\``);
  const server = createSiteServer(site);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

// playwright-core adds --headless itself and starts the browser on an empty profile of its own
// (--user-data-dir in a new temporary folder), which it removes at close.
function chromiumArgs() {
  const args = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

export async function launchChromium() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs() });
}

// A phone of 390 x 844 CSS pixels (or the size given) with touch, in the given language.
const phone = (locale, size) => ({
  viewport: size,
  screen: size,
  deviceScaleFactor: 2,
  isMobile: true,
  hasTouch: true,
  locale,
  serviceWorkers: 'allow',
});

// Waits end on the game's own signals; the bound on each is only for a page that never gives
// it, and is wide enough for a machine busy with other builds.
const WAIT_BOUND_MS = 120000;

export async function phoneContext(browser, locale, size = { width: 390, height: 844 }) {
  const context = await browser.newContext(phone(locale, size));
  context.setDefaultTimeout(WAIT_BOUND_MS);
  return context;
}

// The same as a browser profile of its own in `userDataDir` (not incognito, as a browser's
// contexts are: a page can be installed only from a profile that keeps it).
export async function persistentPhone(userDataDir, locale, size = { width: 390, height: 844 }) {
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: chromiumPath(),
    headless: true,
    args: chromiumArgs(),
    ...phone(locale, size),
  });
  context.setDefaultTimeout(WAIT_BOUND_MS);
  return context;
}

// Lighthouse's mobile accessibility audit of the built site on Debian's Chromium, as a phone
// of 360 x 640: prints the score and every failed audit (exit status 1 when one failed).
// `performance` instead audits loading (Lighthouse's own simulated slow 4G) and prints its score.
// node tests/web/lighthouse.mjs [performance]   (after `make web-build`)
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import { chromiumPath, serveSite } from './phone.mjs';

const name = process.argv[2] === 'performance' ? 'performance' : 'accessibility';
const served = await serveSite();
const flags = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking'];
if (process.getuid?.() === 0) flags.push('--no-sandbox');
const chrome = await chromeLauncher.launch({ chromePath: chromiumPath(), chromeFlags: flags });
let failed = 0;
try {
  const result = await lighthouse(served.url, {
    port: chrome.port,
    output: 'json',
    onlyCategories: [name],
    formFactor: 'mobile',
    screenEmulation: { mobile: true, width: 360, height: 640, deviceScaleFactor: 2, disabled: false },
  });
  const category = result.lhr.categories[name];
  console.log(`Lighthouse ${result.lhr.lighthouseVersion} mobile ${name}: ${category.score}`);
  for (const ref of category.auditRefs) {
    const audit = result.lhr.audits[ref.id];
    if (ref.weight > 0 && audit.score !== null && audit.score < 1) {
      ++failed;
      console.log(
        `  failed: ${ref.id} — ${audit.title}${audit.displayValue ? ` (${audit.displayValue})` : ''}`,
      );
    }
  }
} finally {
  await chrome.kill();
  served.server.close();
}
process.exitCode = failed ? 1 : 0;

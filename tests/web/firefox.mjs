// Debian's Firefox ESR under puppeteer-core over WebDriver BiDi, headless, with the same few
// commands as the WebKit driver beside it.
import fs from 'node:fs';
import puppeteer from 'puppeteer-core';

export class Firefox {
  static async launch() {
    const executablePath = ['/usr/bin/firefox-esr', '/usr/bin/firefox'].find((p) => fs.existsSync(p));
    if (!executablePath) throw new Error('no Firefox (Debian: firefox-esr; run scripts/setup.sh)');
    const browser = await puppeteer.launch({ browser: 'firefox', executablePath, headless: true });
    const kit = new Firefox(browser, await browser.newPage());
    kit.version = (await browser.version()).replace(/^firefox\//, '');
    return kit;
  }

  constructor(browser, page) {
    this.browser = browser;
    this.page = page;
  }

  goto(url) {
    return this.page.goto(url);
  }

  evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  until(fn, timeoutMs = 120000) {
    return this.page.waitForFunction(fn, { timeout: timeoutMs });
  }

  tap(x, y) {
    return this.page.mouse.click(x, y);
  }

  close() {
    return this.browser.close();
  }
}

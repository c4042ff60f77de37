// Debian's WebKitGTK driven over the WebDriver protocol (WebKitWebDriver and its MiniBrowser) on
// a display of its own (Xvfb, since the GTK browser has no headless mode): a session and the
// few commands the browser tests need.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';

const MINIBROWSER = [
  '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
  '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
  '/usr/libexec/webkit2gtk-4.1/MiniBrowser',
];

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Xvfb picks a free display itself and writes its number on the descriptor it is given.
function startDisplay() {
  return new Promise((resolve, reject) => {
    const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
      stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
    });
    let number = '';
    let said = '';
    x.stderr.on('data', (d) => (said += d));
    x.stdio[3].on('data', (d) => {
      number += d;
      if (number.includes('\n')) resolve({ process: x, display: `:${number.trim()}` });
    });
    x.on('error', (e) => reject(new Error(`Xvfb: ${e.message} (Debian: xvfb; run scripts/setup.sh)`)));
    x.on('exit', (code) => reject(new Error(`Xvfb ended (${code}): ${said}`)));
  });
}

async function untilUp(url, driver) {
  let ended = null;
  driver.on('exit', (code) => (ended = code));
  // Polls until the driver answers or ends; the bound is for one that hangs, on a busy machine.
  for (const start = Date.now(); Date.now() - start < 120000;) {
    if (ended !== null) throw new Error(`WebKitWebDriver ended (${ended})`);
    try {
      const r = await fetch(`${url}/status`);
      if (r.ok && (await r.json()).value?.ready) return;
    } catch {
      /* not listening yet */
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error('WebKitWebDriver did not start');
}

export class WebKit {
  // `env`: more of the browser's environment (GStreamer's, say).
  static async launch(env = {}) {
    const binary = MINIBROWSER.find((p) => fs.existsSync(p));
    if (!binary) throw new Error('no MiniBrowser (Debian: libwebkit2gtk-4.1-0; run scripts/setup.sh)');
    const x = await startDisplay();
    const port = await freePort();
    const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
      stdio: ['ignore', 'ignore', 'pipe'],
      env: { ...process.env, ...env, DISPLAY: x.display },
    });
    // What the browser says (GStreamer's warnings among it) is told only when it fails to start.
    let said = '';
    driver.stderr.on('data', (d) => (said = (said + d).slice(-4000)));
    const kit = new WebKit(x.process, driver, `http://127.0.0.1:${port}`);
    try {
      await untilUp(kit.url, driver);
      const session = await kit.send('POST', '/session', {
        capabilities: {
          alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: ['--automation', '--private'] } },
        },
      });
      kit.session = `/session/${session.sessionId}`;
      kit.version = session.capabilities.browserVersion;
      // Decoding every sound takes a while; waits poll within this too.
      await kit.send('POST', `${kit.session}/timeouts`, { script: 180000 });
    } catch (e) {
      await kit.close();
      throw new Error(`${e.message}\n${said}`, { cause: e });
    }
    return kit;
  }

  constructor(display, driver, url) {
    this.display = display;
    this.driver = driver;
    this.url = url;
    this.session = null;
  }

  async send(method, path, body) {
    const r = await fetch(this.url + path, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await r.json();
    if (!r.ok) throw new Error(`WebDriver ${path}: ${answer.value?.error}: ${answer.value?.message}`);
    return answer.value;
  }

  goto(url) {
    return this.send('POST', `${this.session}/url`, { url });
  }

  // Runs `fn(...args)` in the page and answers what its promise resolves to.
  evaluate(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve((${fn})(...Array.prototype.slice.call(arguments, 0, -1)))
        .then((v) => done({ ok: v }), (e) => done({ error: String(e && e.stack || e) }));`;
    return this.send('POST', `${this.session}/execute/async`, { script, args }).then((r) => {
      if (r.error) throw new Error(`in the page: ${r.error}`);
      return r.ok;
    });
  }

  // Waits for `fn()` in the page to be true, polling.
  until(fn, timeoutMs = 120000) {
    return this.evaluate(
      `(fn, timeout) => new Promise((resolve, reject) => {
        const test = new Function('return (' + fn + ')()');
        const start = Date.now();
        const poll = () => test() ? resolve(true)
          : Date.now() - start > timeout ? reject(new Error('timed out: ' + fn)) : setTimeout(poll, 20);
        poll();
      })`,
      String(fn),
      timeoutMs,
    );
  }

  // A click at a point of the viewport, in CSS pixels.
  tap(x, y) {
    const at = { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' };
    return this.send('POST', `${this.session}/actions`, {
      actions: [
        {
          type: 'pointer',
          id: 'finger',
          parameters: { pointerType: 'mouse' },
          actions: [at, { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }],
        },
      ],
    });
  }

  async close() {
    if (this.session) await this.send('DELETE', this.session).catch(() => {});
    this.session = null;
    for (const p of [this.driver, this.display]) {
      if (p.exitCode !== null || p.signalCode !== null) continue;
      const gone = new Promise((r) => p.once('exit', r));
      p.kill();
      await gone;
    }
  }
}

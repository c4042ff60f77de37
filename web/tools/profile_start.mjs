// Where the start's main-thread time goes: loads the built site in Chromium as a phone with a
// trace running, then prints the page's own marks and every task of the page's main thread
// longer than 50 ms (or --over MS) with what filled it (compiling, instantiating, the game's
// start, layout and paint), at full speed and with the CPU slowed 4x. The blocking time printed
// is that of Total Blocking Time: each task's time beyond 50 ms, summed.
//
// node web/tools/profile_start.mjs [--site build/web/site] [--runs 3] [--cpu 1,4] [--over 50]
//                                  [--trace FILE]
// Needs the site (`make web-build`) and tests/web's packages (`npm ci` there).
import fs from 'node:fs';
import path from 'node:path';
import { launchChromium, phoneContext, repo } from '../../tests/web/phone.mjs';
import { createSiteServer } from './serve.mjs';

const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
};
const site = path.resolve(arg('--site', path.join(repo, 'build/web/site')));
const runs = Number(arg('--runs', '3'));
const rates = arg('--cpu', '1,4').split(',').map(Number);
const traceFile = arg('--trace', null);
const over = Number(arg('--over', '50'));

const CATEGORIES = [
  'devtools.timeline',
  'disabled-by-default-devtools.timeline',
  'blink.user_timing',
  'v8',
  'v8.wasm',
  'loading',
].join(',');

// What fills a task, by the names of the trace events inside it (their own time, children apart).
const KINDS = [
  [
    /^v8\.wasm\.(compile|streaming|lazy)|WasmCompile|wasm\.CompileLazy|v8\.wasm\.compiledModule/i,
    'wasm compile',
  ],
  [/^v8\.wasm\.instantiate|WasmInstantiate/i, 'wasm instantiate'],
  [
    /^(v8\.compile|V8\.CompileCode|v8\.parseOnBackground|ParseHTML|v8\.produceModuleCache)/i,
    'script compile',
  ],
  [/^(Layout|UpdateLayoutTree|RecalculateStyles|UpdateLayerTree|PrePaint)$/, 'style and layout'],
  [/^(Paint|PaintImage|Decode Image|ImageDecodeTask|Decode LazyPixelRef|Layerize|Commit)$/, 'paint'],
  [
    /^(FunctionCall|EvaluateScript|v8\.callFunction|v8\.run|TimerFire|FireAnimationFrame|EventDispatch|RunMicrotasks|v8\.evaluateModule)$/,
    'script',
  ],
  [/^(ParseAuthorStyleSheet)$/, 'style and layout'],
  [/^GCEvent|MinorGC|MajorGC|V8\.GC/, 'garbage collection'],
];
const kindOf = (name) => KINDS.find(([re]) => re.test(name))?.[1] ?? null;

function mainThread(events) {
  const named = events.filter((e) => e.name === 'thread_name' && e.args?.name === 'CrRendererMain');
  // The renderer whose main thread ran the most tasks is the page's.
  let best = null,
    most = -1;
  for (const t of named) {
    const n = events.filter((e) => e.pid === t.pid && e.tid === t.tid && e.name === 'RunTask').length;
    if (n > most) [best, most] = [t, n];
  }
  return best;
}

// Each long task with the own time of what ran inside it, grouped by kind.
function longTasks(events) {
  const main = mainThread(events);
  if (!main) return [];
  const onMain = events
    .filter((e) => e.pid === main.pid && e.tid === main.tid && e.ph === 'X' && e.dur !== undefined)
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const tasks = onMain.filter((e) => e.name === 'RunTask' && e.dur > over * 1000);
  return tasks.map((task) => {
    const end = task.ts + task.dur;
    const inside = onMain.filter((e) => e !== task && e.ts >= task.ts && e.ts + e.dur <= end);
    // Own time: an event's span less its children's, children found by nesting.
    const own = new Map();
    const stack = [];
    const finish = (e) => {
      const kind = kindOf(e.name);
      const mine = e.dur - e.childDur;
      const key = kind ?? `other (${e.name})`;
      own.set(key, (own.get(key) ?? 0) + mine);
    };
    for (const e of inside) {
      e.childDur = 0;
      while (stack.length && stack.at(-1).ts + stack.at(-1).dur <= e.ts) finish(stack.pop());
      if (stack.length) stack.at(-1).childDur += e.dur;
      stack.push(e);
    }
    while (stack.length) finish(stack.pop());
    const covered = inside.filter(
      (e) => !inside.some((p) => p !== e && p.ts <= e.ts && p.ts + p.dur >= e.ts + e.dur && p.dur > e.dur),
    );
    const top = covered.reduce((n, e) => n + e.dur, 0);
    own.set('task itself', task.dur - top);
    return {
      at: task.ts,
      ms: task.dur / 1000,
      parts: [...own.entries()].filter(([, us]) => us >= 2000).sort((a, b) => b[1] - a[1]),
    };
  });
}

async function profile(browser, url, rate, keep) {
  const context = await phoneContext(browser, 'ja-JP');
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (rate > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await browser.startTracing(page, { categories: CATEGORIES.split(',') });
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === '1', null, { timeout: 60000 });
  // The work right after the first frame counts towards blocking too.
  await page.waitForTimeout(1500);
  const marks = await page.evaluate(() =>
    Object.fromEntries(performance.getEntriesByType('mark').map((m) => [m.name, m.startTime])),
  );
  const trace = await browser.stopTracing();
  if (keep) fs.writeFileSync(keep, trace);
  await context.close();
  const { traceEvents } = JSON.parse(trace.toString());
  const navigation = traceEvents.find(
    (e) => e.name === 'navigationStart' && e.args?.data?.isLoadingMainFrame,
  );
  const tasks = longTasks(traceEvents).map((t) => ({ ...t, at: (t.at - (navigation?.ts ?? 0)) / 1000 }));
  return { marks, tasks };
}

const server = createSiteServer(site);
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium();
try {
  for (const rate of rates) {
    for (let i = 0; i < runs; ++i) {
      const { marks, tasks } = await profile(
        browser,
        url,
        rate,
        i === 0 && traceFile ? `${traceFile}.cpu${rate}.json` : null,
      );
      const blocking = tasks.reduce((n, t) => n + Math.max(0, t.ms - 50), 0);
      console.log(`\nCPU ${rate}x, load ${i + 1}: blocking beyond 50 ms ${blocking.toFixed(0)} ms`);
      console.log(
        '  marks: ' +
          Object.entries(marks)
            .map(([k, v]) => `${k.replace(/^knobless-/, '')} ${v.toFixed(0)}`)
            .join(', '),
      );
      for (const t of tasks)
        console.log(
          `  task at ${t.at.toFixed(0)} ms, ${t.ms.toFixed(0)} ms: ` +
            t.parts.map(([k, us]) => `${k} ${(us / 1000).toFixed(0)}`).join(', '),
        );
    }
  }
} finally {
  await browser.close();
  server.closeAllConnections();
  server.close();
}

// A clock the test steps, for browsers driven without a clock of their own: loaded before the
// page's scripts, it takes over timers, animation frames, performance.now and Date.now. It runs
// with real time until `__clock.pause()`; then time moves only by `await __clock.runFor(ms)`.
(() => {
  const realTimeout = setTimeout.bind(globalThis);
  const realClear = clearTimeout.bind(globalThis);
  const realNow = performance.now.bind(performance);
  const epoch = Date.now() - realNow();
  const timers = new Map(); // id -> { fn, args, at, every }
  let nextId = 1;
  let paused = false;
  let stopped = 0; // the time at which it paused
  let pump = 0;

  const now = () => (paused ? stopped : realNow());

  const due = (until) => {
    let first = null;
    for (const [id, t] of timers)
      if (t.at <= until && (!first || t.at < first[1].at || (t.at === first[1].at && id < first[0])))
        first = [id, t];
    return first;
  };

  const fire = ([id, t]) => {
    if (t.every) t.at += t.every;
    else timers.delete(id);
    if (typeof t.fn === 'function') t.fn(...t.args);
  };

  // While running, a real timer wakes at the next due time and fires what is due.
  const schedule = () => {
    realClear(pump);
    if (paused || timers.size === 0) return;
    let at = Infinity;
    for (const t of timers.values()) at = Math.min(at, t.at);
    pump = realTimeout(
      () => {
        for (let next = due(now()); next && !paused; next = due(now())) fire(next);
        schedule();
      },
      Math.max(0, at - now()),
    );
  };

  const add = (fn, delay, args, repeat) => {
    const wait = Math.max(0, Number(delay) || 0);
    const id = nextId++;
    timers.set(id, { fn, args, at: now() + wait, every: repeat ? Math.max(1, wait) : 0 });
    schedule();
    return id;
  };
  const remove = (id) => {
    timers.delete(id);
  };

  globalThis.setTimeout = (fn, delay, ...args) => add(fn, delay, args, false);
  globalThis.setInterval = (fn, delay, ...args) => add(fn, delay, args, true);
  globalThis.clearTimeout = remove;
  globalThis.clearInterval = remove;
  globalThis.requestAnimationFrame = (fn) => add(() => fn(now()), 16 - (now() % 16), [], false);
  globalThis.cancelAnimationFrame = remove;
  performance.now = now;
  Date.now = () => Math.round(epoch + now());

  const settle = () => new Promise((resolve) => realTimeout(resolve, 0));

  globalThis.__clock = {
    pause() {
      stopped = now();
      paused = true;
      realClear(pump);
    },
    // Fires every timer due within `ms`, in order, letting the page's promises and events run
    // between them; answers the time reached.
    async runFor(ms) {
      const until = stopped + ms;
      for (let next = due(until); next; next = due(until)) {
        stopped = Math.max(stopped, next[1].at);
        fire(next);
        await settle();
      }
      stopped = until;
      await settle();
      return stopped;
    },
  };
})();

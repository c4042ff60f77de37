// Loaded before the page's scripts in browsers whose driver cannot listen to the console: keeps
// console errors and uncaught exceptions in `__errors` for the test to read.
(() => {
  const errors = [];
  globalThis.__errors = errors;
  const error = console.error.bind(console);
  console.error = (...args) => {
    errors.push(args.map(String).join(' '));
    error(...args);
  };
  addEventListener('error', (e) => errors.push(String(e.message)));
  addEventListener('unhandledrejection', (e) => errors.push(String(e.reason?.message ?? e.reason)));
})();

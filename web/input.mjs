// The player's fingers, mouse and keys, handed to the game: pointers on the stage in canvas
// coordinates, the game's shortcut keys, and nothing of the browser's own gestures but a pinch.
const KEYS = new Set(['ArrowLeft', 'ArrowRight', 'Backspace', 'Escape', 'm', 'M', 'h', 'H']);

// `input(step)` runs one of the game's steps with the clock brought up to now and answers its
// update; `paused()` is true while the phone is on its side; `stats.taps` keeps the latest taps'
// timings (wasm step and whole handler) for the measurements.
export function listenToInput({ screen, stage, api, input, paused, unlock, stats }) {
  function onPointer(event, kind) {
    // The code field takes its own taps, so a finger can put the caret in it.
    if (event.target.id === 'codeField') return;
    event.preventDefault();
    if (paused()) return;
    unlock();
    const started = performance.now();
    let wasm = 0;
    input(() => {
      const t = performance.now();
      const [x, y] = stage.toCanvas(event.clientX, event.clientY);
      const update =
        kind === 'down'
          ? api.pointerDown(event.pointerId, x, y)
          : kind === 'up'
            ? api.pointerUp(event.pointerId, x, y)
            : kind === 'move'
              ? api.pointerMove(event.pointerId, x, y)
              : api.pointerCancel(event.pointerId);
      wasm = performance.now() - t;
      return update;
    });
    if (kind === 'move') return;
    if (kind === 'up') {
      stats.taps.push({ wasmMs: wasm, handlerMs: performance.now() - started });
      if (stats.taps.length > 500) stats.taps.shift();
    }
  }

  screen.addEventListener('pointerdown', (e) => onPointer(e, 'down'), { passive: false });
  screen.addEventListener('pointerup', (e) => onPointer(e, 'up'), { passive: false });
  screen.addEventListener('pointercancel', (e) => onPointer(e, 'cancel'), { passive: false });
  screen.addEventListener(
    'pointermove',
    (e) => {
      if (e.buttons || e.pointerType === 'touch') onPointer(e, 'move');
    },
    { passive: false },
  );
  for (const type of ['contextmenu', 'dblclick'])
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  // One finger never scrolls the page; two may zoom it.
  document.addEventListener(
    'touchmove',
    (e) => {
      if (e.touches.length < 2) e.preventDefault();
    },
    { passive: false },
  );

  window.addEventListener('keydown', (e) => {
    if (paused() || e.repeat || e.ctrlKey || e.metaKey || e.altKey || !KEYS.has(e.key)) return;
    if (e.target.id === 'codeField') return; // typed into the code field
    unlock();
    const update = input(() => api.key(e.key));
    if (update.keyUsed || e.key === 'Backspace') e.preventDefault();
  });
}

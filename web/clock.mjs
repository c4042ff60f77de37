// The game's clock on the page: brought up to now before every input, and woken for the game's
// next delayed call, the next frame of a clip, or the house card's countdown. It stops while the
// page is hidden, while a phone is on its side and while another window has the game.
export class GameClock {
  // `advance(ms)` runs the game that far on; `animating()` tells whether a clip still moves.
  constructor({ advance, animating }) {
    this.advance = advance;
    this.animating = animating;
    this.next = null; // ms until the game's next delayed call
    this.adShowing = false;
    this.hidden = document.visibilityState === 'hidden';
    this.turned = false; // a phone on its side
    this.passive = false; // another window has the game: this one is paused and writes nothing
    this.last = performance.now();
    this.timer = 0;
    this.frame = 0;
  }

  // What an update says of the clock's next wake.
  heard(update) {
    this.next = update.next;
    this.adShowing = !!update.ad;
  }

  // Time stood still until now (the clock was stopped, or the game launched again).
  restart() {
    this.last = performance.now();
  }

  // Brings the game's clock up to now, so that calls due before an input run before it.
  catchUp() {
    const now = performance.now();
    const elapsed = now - this.last;
    this.last = now;
    if (!this.hidden && !this.turned && elapsed > 0) this.advance(elapsed);
  }

  wake() {
    clearTimeout(this.timer);
    cancelAnimationFrame(this.frame);
    if (this.hidden || this.turned || this.passive) return;
    const tick = () => {
      this.catchUp();
      this.wake();
    };
    if (this.animating()) this.frame = requestAnimationFrame(tick);
    else if (this.adShowing) this.timer = setTimeout(tick, Math.min(this.next ?? 250, 250));
    else if (this.next !== null && this.next !== undefined)
      this.timer = setTimeout(tick, Math.max(0, this.next));
  }
}

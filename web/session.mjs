// The game as it plays on the page: every update the game answers carried out (stored, drawn,
// played, told), the clock kept, and the page's own events (hidden, turned, resized, another
// window saving) handed to the game.
import { Access, PHONE_ON_ITS_SIDE } from './access.mjs';
import { GameClock } from './clock.mjs';
import { listenToInput } from './input.mjs';
import { CodeField, copyText, listenForLinkedCodes } from './move.mjs';
import { NoticeView } from './notices.mjs';
import { Sound } from './sound.mjs';
import { Stage } from './stage.mjs';
import { VERSION_KEY } from './storage.mjs';

const FINGERTIP_PX = 44; // the least side of a target a finger taps, in CSS px

export class Session {
  // `api`: the game (game.mjs); `started`: what its launch answered; `saves` (storage.mjs) and
  // `tab` (tabs.mjs): the save and whether this window writes it.
  constructor({ api, assets, started, saves, tab, screen, stageElement, stats }) {
    this.api = api;
    this.saves = saves;
    this.tab = tab;
    this.screen = screen;
    this.stats = stats;
    this.started = started;
    this.language = started.update.lang;
    this.onLanguage = () => {}; // told the player's new language
    this.stage = new Stage(stageElement, started.layout, assets);
    this.sound = new Sound(
      started.layout.channels,
      assets.sounds,
      assets.soundOrder,
      assets.probe,
      assets.openingSounds,
    );
    stats.sounds = this.sound.heard;
    this.sound.ready.then((format) => {
      window.knobless.audio = format;
    });
    this.notices = new NoticeView(stageElement);
    this.codeField = new CodeField(stageElement, started.layout, api, (step) => this.input(step));
    this.access = new Access(
      this.stage,
      screen,
      (index) => {
        this.sound.unlock();
        this.input(() => api.activate(index));
      },
      () => this.input(() => api.key('Escape')),
    );
    this.clock = new GameClock({
      advance: (ms) => this.carryOut(api.advance(ms)),
      animating: () => this.stage.animating,
    });
    // A phone on its side stops the clock and the sound under the turn picture; unlike a hidden
    // page it is no trip away from the game, so coming back shows no house card.
    this.sideways = window.matchMedia(PHONE_ON_ITS_SIDE);
    this.clock.turned = this.sideways.matches;
    this.access.showTurn(this.clock.turned);
  }

  // Listens to the player and the page, and draws the launch's update; `writing`: whether this
  // window has the save.
  begin(writing) {
    const { api, clock, sound, stage, screen } = this;
    listenToInput({
      screen,
      stage,
      api,
      input: (step) => this.input(step),
      paused: () => clock.turned,
      unlock: () => sound.unlock(),
      stats: this.stats,
    });
    document.addEventListener('visibilitychange', () => {
      const hidden = document.visibilityState === 'hidden';
      if (hidden === clock.hidden) return;
      if (hidden) clock.catchUp();
      clock.hidden = hidden;
      sound.setHidden(hidden || clock.turned);
      clock.restart();
      this.carryOut(api.hidden(hidden || clock.passive));
      clock.wake();
    });
    window.addEventListener('storage', (e) => {
      if (e.key === VERSION_KEY && this.saves.newerElsewhere(e.newValue)) this.tab.lose();
    });
    this.sideways.addEventListener('change', () => {
      if (this.sideways.matches === clock.turned) return;
      if (!clock.turned) clock.catchUp();
      clock.turned = this.sideways.matches;
      this.access.showTurn(clock.turned);
      sound.setHidden(clock.hidden || clock.turned);
      clock.restart();
      clock.wake();
    });
    const online = () => api.online(navigator.onLine);
    window.addEventListener('online', online);
    window.addEventListener('offline', online);

    const place = () => {
      stage.resize(screen);
      this.fitHits();
    };
    window.addEventListener('resize', place);
    window.visualViewport?.addEventListener('resize', place);
    stage.resize(screen);

    document.fonts.addEventListener?.('loadingdone', () => stage.refitLabels());
    this.carryOut(this.started.update);
    this.fitHits();
    if (!writing) this.standBy();
    clock.wake();
    listenForLinkedCodes((code) => this.input(() => api.offerCode(code)));
  }

  carryOut(update) {
    if (update.fatal) throw new Error(update.fatal);
    let aside = null;
    if (this.tab.writer) {
      aside = this.saves.keepAside(update);
      const kept = this.saves.keep(update);
      if (kept === 'lost') this.tab.lose();
      else if (kept) this.carryOut(this.api.stored(kept.refused));
    }
    if (update.lang !== undefined && update.lang !== this.language) {
      this.language = update.lang;
      this.onLanguage(update.lang);
    }
    this.stage.apply(update);
    this.access.apply(update);
    this.sound.apply(update);
    this.notices.apply(update);
    this.codeField.apply(update);
    if (update.copy !== undefined) copyText(update.copy);
    for (const url of update.links ?? []) window.open(url, '_blank', 'noopener');
    for (const error of update.errors ?? []) console.error(`knobless: ${error}`);
    this.clock.heard(update);
    // Told now what became of the damaged save, the game tells the player and writes again.
    if (aside) this.carryOut(this.api.keptAside(aside.refused));
    return update;
  }

  // Another window has the game: this one stops and writes nothing.
  standBy() {
    if (this.clock.passive) return;
    this.clock.catchUp();
    this.clock.passive = true;
    this.carryOut(this.api.hidden(true));
    this.tab.show(this.language);
    this.clock.wake();
  }

  // Takes the game over from the other window, starting again from the newest save.
  async takeOver() {
    if (!this.clock.passive || !(await this.tab.acquire(true))) return;
    const again = this.api.launch(this.saves.read());
    if (again.fatal) throw new Error(again.fatal);
    this.clock.passive = false;
    this.tab.hide();
    this.clock.restart();
    this.carryOut(again.update);
    this.hitSide = null; // the game launched again knows only its own
    this.fitHits();
    if (this.clock.hidden) this.carryOut(this.api.hidden(true));
    this.clock.wake();
  }

  // A fingertip (44 CSS px) at the size the stage is drawn: the game's hit areas grow to it on a
  // narrow phone (never below their own).
  fitHits() {
    const side = Math.ceil(FINGERTIP_PX / this.stage.fit.scale);
    if (side === this.hitSide) return;
    this.hitSide = side;
    this.input(() => this.api.hitSide(side));
  }

  input(step) {
    this.clock.catchUp();
    const update = this.carryOut(step());
    this.clock.wake();
    return update;
  }
}

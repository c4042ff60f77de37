// What the page offers beyond the picture: a button for every tappable object (at its hit
// area, in draw order, named in the player's language) for keyboards and screen readers, a
// polite live region reading captions aloud, the hotspot aid's outlines, and the "turn your
// phone" notice shown over the paused game in landscape on a phone.

const CLOSE_WORDS = { ja: '閉じる', en: 'Close', zh: '关闭', ko: '닫기' };

const TURN_LINES = {
  ja: '縦向きにしてあそんでね',
  en: 'Turn your phone upright to play',
  zh: '请把手机竖过来玩',
  ko: '휴대폰을 세로로 돌려 주세요',
};

// A phone on its side: a short landscape screen with a coarse pointer. Tablets and desktop
// windows in landscape keep playing, the stage fitted to the height.
export const PHONE_ON_ITS_SIDE = '(orientation: landscape) and (max-height: 500px) and (pointer: coarse)';

export class Access {
  // `activate(index)` taps the object of that layout index for the keyboard or a reader;
  // `closeAd()` closes the house card once it can be closed.
  constructor(stage, screen, activate, closeAd) {
    this.stage = stage;
    // The picture is for the eyes; readers get the buttons below and the lines read out.
    for (const node of stage.nodes) node.setAttribute('aria-hidden', 'true');
    this.close = stage.ad.querySelector('.close');
    this.close.setAttribute('role', 'button');
    this.close.addEventListener('click', closeAd);
    this.close.addEventListener('keydown', (e) => {
      if (e.key === 'Enter' || e.key === ' ') closeAd();
    });
    this.layer = document.createElement('div');
    this.layer.id = 'hits';
    this.layer.setAttribute('role', 'group');
    this.layer.setAttribute('aria-label', 'Knobless');
    this.aid = document.createElement('div');
    this.aid.id = 'aid';
    this.aid.setAttribute('aria-hidden', 'true');
    stage.element.append(this.aid, this.layer);
    this.say = document.createElement('div');
    this.say.id = 'say';
    this.say.setAttribute('aria-live', 'polite');
    this.say.setAttribute('role', 'status');
    this.turn = document.createElement('div');
    this.turn.id = 'turn';
    this.turn.setAttribute('role', 'alert');
    this.turn.innerHTML =
      '<svg viewBox="0 0 120 120" aria-hidden="true">' +
      '<rect x="34" y="14" width="52" height="92" rx="8" fill="none" stroke="#fffaf0" stroke-width="6"/>' +
      '<circle cx="60" cy="94" r="4" fill="#fffaf0"/>' +
      '<path d="M14 60 A46 46 0 0 1 40 18" fill="none" stroke="#e9765b" stroke-width="6"/>' +
      '<path d="M32 10 L44 18 L32 28" fill="none" stroke="#e9765b" stroke-width="6"/></svg><p></p>';
    screen.append(this.say);
    document.querySelector('main').append(this.turn);
    this.activate = activate;
    this.buttons = new Map(); // layout index -> button
    this.hits = [];
  }

  // The turn picture shows exactly while the game is paused for a phone on its side.
  showTurn(on) {
    document.documentElement.classList.toggle('sideways', on);
  }

  // Carries out the parts of an update about input: hit areas, focus, the aid, lines to read.
  apply(update) {
    if (update.hits) this.rebuild(update.hits, update.focus);
    if (update.aid !== undefined) this.aid.classList.toggle('showing', update.aid);
    if (update.say?.length) this.say.textContent = update.say.join(' ');
    if (update.ad !== undefined) {
      this.layer.hidden = !!update.ad;
      // The card's close button joins the keyboard's round once it is up.
      const ready = !!update.ad && update.ad.left <= 0;
      if (ready !== this.close.hasAttribute('tabindex')) {
        if (ready) this.close.setAttribute('tabindex', '0');
        else this.close.removeAttribute('tabindex');
      }
      this.close.setAttribute('aria-label', CLOSE_WORDS[this.stage.lang] ?? CLOSE_WORDS.en);
      this.close.setAttribute('aria-disabled', ready ? 'false' : 'true');
    }
    this.turn.querySelector('p').textContent = TURN_LINES[this.stage.lang] ?? TURN_LINES.en;
  }

  rebuild(hits, focus) {
    const hadFocus = this.layer.contains(document.activeElement);
    const keep = new Set();
    let previous = null;
    for (const [index, x, y, w, h, name] of hits) {
      let button = this.buttons.get(index);
      if (!button) {
        button = document.createElement('button');
        button.type = 'button';
        button.className = 'hit';
        button.dataset.for = this.stage.objects[index]?.n ?? '';
        button.addEventListener('click', () => this.activate(index));
        this.buttons.set(index, button);
      }
      button.style.cssText = `left:${x}px;top:${y}px;width:${w}px;height:${h}px`;
      if (button.getAttribute('aria-label') !== name) button.setAttribute('aria-label', name);
      // Draw order is reading order: each button follows the one before it.
      const next = previous ? previous.nextSibling : this.layer.firstChild;
      if (next !== button) this.layer.insertBefore(button, next);
      previous = button;
      keep.add(index);
    }
    for (const [index, button] of this.buttons)
      if (!keep.has(index)) {
        button.remove();
        this.buttons.delete(index);
      }
    this.aid.replaceChildren(
      ...hits.map(([, x, y, w, h]) => {
        const outline = document.createElement('div');
        outline.style.cssText = `left:${x}px;top:${y}px;width:${w}px;height:${h}px`;
        return outline;
      }),
    );
    // After a view change the focus goes to the new view's first object, for a player who is
    // playing by the keyboard or a reader (a finger player's focus is never moved).
    if (hadFocus && focus !== null && focus !== undefined) this.buttons.get(focus)?.focus();
  }
}

// One window writes the save: the one holding the writer lock (Web Locks), or, where a browser
// has none, the one that wrote last. Any other window of the game waits behind a card until the
// player taps it, and then takes the game over with the newest save.
// The card's words in two halves, each wrapping on its own so that a line breaks between them.
const TAKE_OVER = {
  0: ['ゲームは別のウィンドウで開いています。', 'タップするとこちらで遊べます。'],
  1: ['The game is open in another window —', 'tap to play here'],
  2: ['游戏已在另一个窗口中打开，', '点击即可在此窗口继续玩'],
  3: ['게임이 다른 창에서 열려 있습니다.', '이 창에서 계속하려면 탭하세요.'],
};
// The languages that put a space between words, and so between the halves.
const SPACED = [1, 3];

// The card's two halves in a language, with what stands between them.
export function takeOverWords(language) {
  const known = language in TAKE_OVER ? language : 1;
  return [TAKE_OVER[known][0], SPACED.includes(known) ? ' ' : '', TAKE_OVER[known][1]];
}

export class WriterTab {
  // `onLost`: another window took the game; `onTap`: the player wants it back here.
  constructor(name, { onLost, onTap }) {
    this.name = name;
    this.onLost = onLost;
    this.writer = false;
    this.requests = 0; // the lock request now holding, so a window taking its own lock back stays
    this.holding = 0;
    this.card = document.createElement('div');
    this.card.id = 'elsewhere';
    this.card.innerHTML = '<p></p>';
    this.card.addEventListener('pointerup', (e) => {
      e.preventDefault();
      onTap();
    });
    this.card.addEventListener('pointerdown', (e) => e.preventDefault());
    (document.querySelector('main') ?? document.body).appendChild(this.card);
  }

  // Resolves whether this window now writes; `steal` takes the lock from another window.
  acquire(steal = false) {
    if (!navigator.locks?.request) {
      this.writer = true;
      return Promise.resolve(true);
    }
    const request = ++this.requests;
    return new Promise((resolve) => {
      navigator.locks
        .request(this.name, steal ? { steal: true } : { ifAvailable: true }, (lock) => {
          if (!lock) {
            resolve(false);
            return undefined;
          }
          this.holding = request;
          this.writer = true;
          resolve(true);
          return new Promise(() => {}); // held for as long as the page lives
        })
        .catch((e) => {
          // Stolen by another window: the request that held the lock ends with AbortError.
          if (e.name === 'AbortError' && this.holding === request) this.lose();
        });
    });
  }

  lose() {
    if (!this.writer) return;
    this.writer = false;
    this.onLost();
  }

  show(language) {
    const [said, between, asked] = takeOverWords(language);
    const half = (text) => Object.assign(document.createElement('span'), { textContent: text });
    this.card.querySelector('p').replaceChildren(half(said), between, half(asked));
    this.card.classList.add('showing');
  }

  hide() {
    this.card.classList.remove('showing');
  }
}

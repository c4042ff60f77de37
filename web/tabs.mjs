// One window writes the save: the one holding the writer lock (Web Locks), or, where a browser
// has none, the one that wrote last. Any other window of the game waits behind a card until the
// player taps it, and then takes the game over with the newest save.
const TAKE_OVER = {
  0: 'ゲームは別のウィンドウで開いています。タップするとこちらで遊べます。',
  1: 'The game is open in another window — tap to play here',
  2: '游戏已在另一个窗口中打开，点击即可在此窗口继续玩',
  3: '게임이 다른 창에서 열려 있습니다. 이 창에서 계속하려면 탭하세요.',
};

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
    // Each half of the sentence wraps on its own, so the break falls at the dash.
    const [said, asked] = (TAKE_OVER[language] ?? TAKE_OVER[1]).split(' — ');
    const half = (text) => Object.assign(document.createElement('span'), { textContent: text });
    this.card.querySelector('p').replaceChildren(half(`${said} —`), ' ', half(asked));
    this.card.classList.add('showing');
  }

  hide() {
    this.card.classList.remove('showing');
  }
}

// Moving the game on the page: the move screen's QR picture (drawn by the qrcode-generator
// package), the code panel's text field over the stage, the copy button's clipboard, and a link
// opened with a code in its fragment, which the game checks and asks about before it takes it.
import qrcode from './qrcode.mjs';

const QR_PREFIX = 'qr:';
const FIELD_NAMES = ['引き継ぎコード', 'Move code', '转移码', '이전 코드'];

export const isQrPicture = (picture) => typeof picture === 'string' && picture.startsWith(QR_PREFIX);

// The picture's text as a QR code: an SVG address, black modules on white with the standard
// quiet zone of four modules, drawn crisp at any size.
const drawn = new Map();
export function qrPictureUrl(picture) {
  if (drawn.has(picture)) return drawn.get(picture);
  const qr = qrcode(0, 'M');
  qr.addData(picture.slice(QR_PREFIX.length), 'Byte');
  qr.make();
  const n = qr.getModuleCount();
  const side = n + 8;
  let path = '';
  for (let y = 0; y < n; ++y)
    for (let x = 0; x < n; ++x) if (qr.isDark(y, x)) path += `M${x + 4} ${y + 4}h1v1h-1z`;
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${side} ${side}" shape-rendering="crispEdges">` +
    `<rect width="${side}" height="${side}" fill="#fff"/><path d="${path}" fill="#000"/></svg>`;
  const url = `data:image/svg+xml,${encodeURIComponent(svg)}`;
  drawn.clear(); // one code shows at a time
  drawn.set(picture, url);
  return url;
}

// Past this a text is no code: what is longer never reaches the game.
const LONGEST_CODE = 4096;

// The code in a link's fragment ("#move=CODE"), or null.
export function linkedCode(hash = location.hash) {
  const at = hash.indexOf('move=');
  return at < 0 ? null : hash.slice(at + 'move='.length, at + 'move='.length + LONGEST_CODE);
}

// The code panel's text field: a real text area over the stage's field, so that a phone shows its
// keyboard and the browser's paste works; what the player types goes to the game, which checks it.
export class CodeField {
  // `layout`: the stage's objects; `input(step)` runs a game step; `api`: the game.
  constructor(stageElement, layout, api, input) {
    this.api = api;
    this.input = input;
    this.index = (name) => layout.objects.findIndex((o) => o.n === name);
    const field = layout.objects[this.index('codeFIELD')];
    // A text area, so that a whole code shows on two lines as the game's own field shows it.
    this.element = document.createElement('textarea');
    Object.assign(this.element, {
      id: 'codeField',
      rows: 2,
      autocomplete: 'off',
      spellcheck: false,
      maxLength: 1400,
    });
    this.element.setAttribute('autocapitalize', 'characters');
    this.element.setAttribute('autocorrect', 'off');
    this.element.setAttribute('enterkeyhint', 'go');
    const [x, y, w, h] = field.r;
    Object.assign(this.element.style, { left: `${x}px`, top: `${y}px`, width: `${w}px`, height: `${h}px` });
    stageElement.appendChild(this.element);
    this.element.addEventListener('input', () => this.input(() => this.api.codeText(this.element.value)));
    this.element.addEventListener('keydown', (e) => {
      if (e.key !== 'Enter') return;
      e.preventDefault();
      // Enter checks the code, or takes it once it is checked.
      this.input(() => this.api.activate(this.index(this.confirming ? 'codeYES' : 'codeOK')));
    });
  }

  apply(update) {
    if (update.lang !== undefined)
      this.element.setAttribute('aria-label', FIELD_NAMES[update.lang] ?? FIELD_NAMES[1]);
    const f = update.codeField;
    if (!f) return;
    this.confirming = f.confirming;
    const showing = this.element.classList.contains('showing');
    this.element.classList.toggle('showing', f.shown);
    if (!f.shown) {
      this.element.blur();
      this.element.value = '';
      return;
    }
    if (this.element.value.replace(/[\s-]/g, '').toUpperCase() !== f.text) this.element.value = f.text;
    this.element.placeholder = f.placeholder;
    if (!showing && !f.offered) this.element.focus({ preventScroll: true });
  }
}

// The copy button's text to the clipboard: the page's own API, or a selected text field where
// that is refused.
export function copyText(text) {
  const fallback = () => {
    const area = document.createElement('textarea');
    area.value = text;
    document.body.appendChild(area);
    area.select();
    try {
      document.execCommand('copy');
    } catch {
      /* the link stays on screen to copy by hand */
    }
    area.remove();
  };
  if (navigator.clipboard?.writeText) navigator.clipboard.writeText(text).catch(fallback);
  else fallback();
}

// A link with a code, opened in this window at start or while it plays: the game checks it and
// asks; the fragment goes from the address so that a reload does not ask again.
export function listenForLinkedCodes(offer) {
  const take = () => {
    const code = linkedCode();
    if (code === null) return;
    history.replaceState(null, '', location.pathname + location.search);
    offer(code);
  };
  window.addEventListener('hashchange', take);
  take();
}

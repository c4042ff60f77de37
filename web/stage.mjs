// The scene drawn as one absolutely positioned element per object on the 720 x 1280 stage, the
// clips that move and fade that drawing on the game's clock, and the house advertisement card.
import { LabelFitter, canvasWidths } from './label_fit.mjs';
import { languageCode, pageLanguage } from './language.mjs';
import { isQrPicture, qrPictureUrl } from './move.mjs';

const INK = '#3b2a20';
// The ripple: how long it is drawn (kRippleMs), its radius from and to (canvas points), and the
// side of the element it is drawn on.
const RIPPLE_MS = 450;
const RIPPLE_FROM = 30;
const RIPPLE_TO = 74;
const RIPPLE_SIDE = 160;

function rgba(hex) {
  const v = (i) => parseInt(hex.slice(i, i + 2), 16);
  return { r: v(0), g: v(2), b: v(4), a: v(6) / 255, css: `rgba(${v(0)},${v(2)},${v(4)},${v(6) / 255})` };
}

// A soft pastel from the name, so neighbouring placeholders are told apart.
function pastel(name) {
  let h = 0;
  for (const c of name) h = (h * 31 + c.codePointAt(0)) >>> 0;
  const channel = (offset) =>
    Math.round(150 + 80 * (0.5 + 0.5 * Math.cos((((h % 360) + offset) * Math.PI) / 180)));
  return `rgb(${channel(0)},${channel(120)},${channel(240)})`;
}

// The canvas edges an object carries on past the canvas on a screen taller than it: those of an
// object as wide as the canvas that reaches its top or its bottom (a backdrop or a bar).
function edgesOf(o) {
  const [x, y, w, h] = o.r;
  if (x > 0 || x + w < 720) return [];
  return [...(y <= 0 ? ['top'] : []), ...(y + h >= 1280 ? ['bottom'] : [])];
}

// A clip's keys as one track per property, each a list of [seconds, value].
export function compileClip(clip) {
  const tracks = { x: [], y: [], scale: [], opacity: [] };
  for (const key of clip.keys)
    for (const p of Object.keys(tracks)) if (typeof key[p] === 'number') tracks[p].push([key.t, key[p]]);
  return { duration: clip.duration, hold: clip.after !== 'reset', tracks };
}

function sample(track, t, rest) {
  if (!track.length) return rest;
  if (t <= track[0][0]) return track[0][1];
  for (let i = 1; i < track.length; ++i) {
    const [t1, v1] = track[i];
    if (t <= t1) {
      const [t0, v0] = track[i - 1];
      return t1 > t0 ? v0 + ((v1 - v0) * (t - t0)) / (t1 - t0) : v1;
    }
  }
  return track[track.length - 1][1];
}

// The pose `seconds` into a clip: null at rest (before it starts, or after a resetting clip).
export function clipPose(clip, seconds) {
  if (!clip) return null;
  let t = Math.max(0, seconds);
  if (t >= clip.duration) {
    if (!clip.hold) return null;
    t = clip.duration;
  }
  const k = clip.tracks;
  return {
    x: sample(k.x, t, 0),
    y: sample(k.y, t, 0),
    scale: sample(k.scale, t, 1),
    opacity: sample(k.opacity, t, 1),
  };
}

export class Stage {
  constructor(element, layout, assets) {
    this.element = element;
    this.objects = layout.objects;
    this.pictures = new Map(Object.entries(assets.pictures)); // name -> address
    this.requested = new Set(); // every picture address the page has asked for
    this.clips = {};
    for (const [name, clip] of Object.entries(assets.clips)) this.clips[name] = compileClip(clip);
    this.warned = new Set();
    this.running = new Map(); // object index -> { clip, start }
    this.posed = new Set(); // objects drawn away from rest
    this.now = 0;
    this.lang = 'ja';
    this.fit = { scale: 1, left: 0, top: 0 };
    this.fitter = new LabelFitter(canvasWidths());
    this.families = new Map(); // language -> the stage's font-family there
    this.state = this.objects.map(() => ({ visible: false, alpha: 1 }));
    const fragment = document.createDocumentFragment();
    this.edges = new Map(); // object index -> the elements that carry its edges past the canvas
    this.nodes = this.objects.map((o, i) => {
      const el = document.createElement('div');
      el.className = 'o';
      el.dataset.name = o.n;
      el.style.cssText = `left:${o.r[0]}px;top:${o.r[1]}px;width:${o.r[2]}px;height:${o.r[3]}px;display:none`;
      const edges = edgesOf(o).map((side) => {
        const edge = document.createElement('div');
        edge.className = `edge ${side}`;
        el.append(edge);
        return edge;
      });
      if (edges.length) this.edges.set(i, edges);
      fragment.append(el);
      return el;
    });
    // The ring a tap that answered nothing leaves where it landed, drawn on the game's clock.
    this.rippleEl = document.createElement('div');
    this.rippleEl.className = 'ripple';
    this.ripple = null;
    fragment.append(this.rippleEl);
    // The house card: its picture, its words and its close button, placed and coloured from the
    // look the game sends with it (engine/house_ads.cpp), as the desktop draws it.
    this.ad = document.createElement('div');
    this.ad.id = 'ad';
    this.ad.innerHTML =
      '<div class="card"><img alt="" draggable="false"></div>' +
      '<div class="close"><img class="wait" alt="" draggable="false">' +
      '<img class="ready" alt="" draggable="false"><span></span></div>';
    fragment.append(this.ad);
    this.element.append(fragment);
  }

  // Scales the stage into the screen's safe area, so that nothing tappable lies under a notch
  // or a home bar; a screen taller than the canvas shows the scene's top and bottom edges carried
  // on to the screen's (the bands, in canvas points). Answers the placement used for input.
  resize(screen) {
    const style = getComputedStyle(screen);
    const padL = parseFloat(style.paddingLeft) || 0,
      padT = parseFloat(style.paddingTop) || 0;
    const w = screen.clientWidth - padL - (parseFloat(style.paddingRight) || 0);
    const h = screen.clientHeight - padT - (parseFloat(style.paddingBottom) || 0);
    const scale = Math.max(0.01, Math.min(w / 720, h / 1280));
    const left = padL + (w - 720 * scale) / 2,
      top = padT + (h - 1280 * scale) / 2;
    this.fit = { scale, left, top };
    this.element.style.transform = `translate(${left}px,${top}px) scale(${scale})`;
    // A point more than the screen's, so that no hairline of black shows where the bands end.
    const band = (px) => `${Math.max(0, Math.ceil(px / scale) + 1)}px`;
    this.element.style.setProperty('--band-top', band(top));
    this.element.style.setProperty('--band-bottom', band(screen.clientHeight - top - 1280 * scale));
    return this.fit;
  }

  // A point of the page (CSS pixels) on the canvas.
  toCanvas(clientX, clientY) {
    const { scale, left, top } = this.fit;
    return [(clientX - left) / scale, (clientY - top) / scale];
  }

  apply(update) {
    this.now = update.now;
    const lang = languageCode(update.lang);
    if (lang !== this.lang) {
      this.lang = lang;
      this.element.dataset.lang = lang;
      document.documentElement.lang = pageLanguage(update.lang);
      this.refitLabels();
    }
    for (const change of update.objects ?? []) this.change(...change);
    for (const [index, name, start] of update.animations ?? []) this.play(index, name, start);
    if (update.ripple) {
      const [x, y, start, index] = update.ripple;
      this.ripple = { x, y, start, object: this.objects[index]?.n ?? '' };
    }
    this.drawRipple();
    this.drawAd(update.ad);
    if (this.posed.size || this.running.size) this.pose();
  }

  change(index, visible, picture, colour, text, tappable, order) {
    const el = this.nodes[index];
    const st = this.state[index];
    if (!el) return;
    st.visible = !!visible;
    el.style.display = visible ? '' : 'none';
    el.style.zIndex = String(order * 1024 + index);
    el.dataset.tappable = tappable ? '1' : '0';
    el.classList.toggle('dimmed', !!this.objects[index].b && !tappable);
    if (st.picture !== picture || st.colour !== colour) this.drawImage(el, st, picture, colour);
    else if (visible) this.showSource(el.querySelector(':scope > img'));
    if (st.text !== text) this.drawText(index, text);
    else if (visible && st.unfit) this.fitLabel(index);
  }

  // A hidden object's picture is fetched once the page has warmed them (after the first frame and
  // the opening's first sound, which they would hold up on a slow line), or when it shows.
  setSource(img, src, visible) {
    if (visible || this.warmed) {
      delete img.dataset.src;
      this.requested.add(src);
      if (img.getAttribute('src') !== src) img.src = src;
      this.drawEdges(img.parentElement, src);
    } else {
      img.dataset.src = src;
    }
  }

  // An edge carries on the picture's outermost row, stretched (a colour it carries as it is).
  drawEdges(el, src) {
    for (const edge of el.querySelectorAll(':scope > .edge'))
      edge.style.borderImageSource = src ? `url("${src}")` : '';
  }

  showSource(img) {
    if (img?.dataset.src) this.setSource(img, img.dataset.src, true);
  }

  warmPictures() {
    this.warmed = true;
    for (const img of this.element.querySelectorAll(':scope > .o > img[data-src]')) this.showSource(img);
  }

  drawImage(el, st, picture, colour) {
    st.picture = picture;
    st.colour = colour;
    el.classList.remove('tint', 'placeholder');
    el.style.backgroundColor = '';
    el.style.webkitMaskImage = el.style.maskImage = '';
    let img = el.querySelector(':scope > img');
    const c = colour ? rgba(colour) : null;
    st.alpha = 1;
    el.dataset.picture = picture ?? '';
    const qr = isQrPicture(picture);
    if (picture && (qr || this.pictures.has(picture))) {
      const src = qr ? qrPictureUrl(picture) : this.pictures.get(picture);
      if (!img) {
        img = document.createElement('img');
        img.alt = '';
        img.draggable = false;
        img.decoding = 'async';
        el.prepend(img);
      }
      this.setSource(img, src, st.visible);
      if (c && (c.r !== 255 || c.g !== 255 || c.b !== 255)) {
        el.classList.add('tint');
        el.style.backgroundColor = `rgb(${c.r},${c.g},${c.b})`;
        this.requested.add(src);
        el.style.webkitMaskImage = el.style.maskImage = `url("${src}")`;
      }
      st.alpha = c ? c.a : 1;
    } else {
      img?.remove();
      this.drawEdges(el, null);
      if (picture) {
        el.classList.add('placeholder');
        el.style.backgroundColor = pastel(picture);
        st.alpha = c ? c.a : 1;
        if (!this.warned.has(picture)) {
          this.warned.add(picture);
          console.info(`knobless: no picture ${picture}.svg; drawing its name`);
        }
      } else if (c) {
        el.style.backgroundColor = c.css;
      }
    }
    this.drawPlaceholderName(el, picture && !qr && !this.pictures.has(picture) ? picture : null);
    this.applyOpacity(el, st, 1);
  }

  drawPlaceholderName(el, name) {
    let tag = el.querySelector(':scope > .name');
    if (!name) return tag?.remove();
    if (!tag) {
      tag = document.createElement('span');
      tag.className = 'name';
      el.prepend(tag);
    }
    tag.textContent = name;
  }

  drawText(index, text) {
    const el = this.nodes[index];
    const st = this.state[index];
    st.text = text;
    let box = el.querySelector(':scope > .label');
    if (text == null || text === '') return box?.remove();
    if (!box) {
      box = document.createElement('div');
      box.className = 'label';
      box.append(document.createElement('span'));
      const style = this.objects[index].l ?? {};
      box.style.color = style.c ? rgba(style.c).css : INK;
      el.append(box);
    }
    box.firstChild.textContent = text;
    this.fitLabel(index);
  }

  // The largest size up to the scene's that fits the box, so no text ever spills out; measured
  // apart from the page's layout, so it forces no reflow.
  fitLabel(index) {
    const box = this.nodes[index].querySelector(':scope > .label');
    if (!box) return;
    // A hidden label is fitted when it shows: measuring it would fetch its face before it is needed.
    this.state[index].unfit = !this.state[index].visible;
    if (this.state[index].unfit) return;
    const span = box.firstChild;
    const [, , w, h] = this.objects[index].r;
    const size = `${this.fitter.fit(span.textContent, this.objects[index].l?.s ?? 36, w, h, this.family())}px`;
    if (span.style.fontSize !== size) span.style.fontSize = size;
  }

  family() {
    if (!this.families.has(this.lang))
      this.families.set(this.lang, getComputedStyle(this.element).fontFamily);
    return this.families.get(this.lang);
  }

  // Fits every label again with fresh measurements (the language or the faces changed).
  refitLabels() {
    this.fitter.reset();
    this.nodes.forEach((_, i) => this.fitLabel(i));
  }

  play(index, name, start) {
    const clip = this.clips[name];
    if (!clip && !this.warned.has(name)) {
      this.warned.add(name);
      console.info(`knobless: no clip ${name}.json; it plays as nothing`);
    }
    this.running.set(index, { clip: clip ?? null, start });
  }

  // Whether some clip still has frames to show.
  get animating() {
    for (const { clip, start } of this.running.values())
      if (clip && this.now - start < clip.duration * 1000) return true;
    return !!this.ripple;
  }

  // The ring grows from a fingertip's radius to twice that as it fades, as on the desktop.
  drawRipple() {
    const r = this.ripple;
    const t = r ? (this.now - r.start) / RIPPLE_MS : 1;
    const el = this.rippleEl;
    if (t >= 1 || t < 0) {
      this.ripple = null;
      if (el.dataset.object) {
        el.style.display = 'none';
        el.dataset.object = '';
      }
      return;
    }
    const radius = RIPPLE_FROM + (RIPPLE_TO - RIPPLE_FROM) * (1 - (1 - t) * (1 - t));
    el.dataset.object = r.object;
    el.style.display = 'block';
    el.style.transform = `translate(${r.x - RIPPLE_SIDE / 2}px,${r.y - RIPPLE_SIDE / 2}px) scale(${
      (2 * radius) / RIPPLE_SIDE
    })`;
    el.style.opacity = String(0.9 * (1 - t));
  }

  poseOf(index) {
    const r = this.running.get(index);
    if (!r) return null;
    const p = clipPose(r.clip, (this.now - r.start) / 1000);
    if (!p && r.clip && !r.clip.hold && this.now - r.start >= r.clip.duration * 1000)
      this.running.delete(index);
    return p;
  }

  // Draws every object with its own and its parents' clips (offsets and scales compose,
  // opacities multiply), as the desktop does.
  pose() {
    const poses = new Map();
    for (const i of this.running.keys()) poses.set(i, this.poseOf(i));
    const next = new Set();
    this.objects.forEach((o, i) => {
      if (!this.state[i].visible && !this.posed.has(i)) return;
      let s = 1,
        tx = 0,
        ty = 0,
        opacity = 1,
        moved = false;
      for (let a = i; a >= 0; a = this.objects[a].p) {
        const p = poses.get(a);
        if (!p) continue;
        moved = true;
        const r = this.objects[a].r;
        const cx = r[0] + r[2] / 2,
          cy = r[1] + r[3] / 2;
        tx = p.scale * tx + cx * (1 - p.scale) + p.x;
        ty = p.scale * ty + cy * (1 - p.scale) + p.y;
        s *= p.scale;
        opacity *= p.opacity;
      }
      const el = this.nodes[i];
      if (moved) {
        const r = o.r;
        el.style.transform = `translate(${r[0] * s + tx - r[0]}px,${r[1] * s + ty - r[1]}px) scale(${s})`;
        next.add(i);
      } else if (this.posed.has(i)) {
        el.style.transform = '';
      }
      this.applyOpacity(el, this.state[i], moved ? opacity : 1);
    });
    this.posed = next;
  }

  applyOpacity(el, st, clipOpacity) {
    const o = st.alpha * clipOpacity;
    el.style.opacity = o >= 1 ? '' : String(Math.max(0, o));
  }

  drawAd(ad) {
    const showing = !!ad;
    this.ad.classList.toggle('showing', showing);
    if (!showing) return;
    const look = ad.look;
    const place = (node, [x, y, w, h]) => {
      const css = `left:${x}px;top:${y}px;width:${w}px;height:${h}px`;
      if (node.dataset.box !== css) {
        node.dataset.box = css;
        node.style.cssText += `;${css}`;
      }
    };
    const picture = (img, name) => {
      const src = this.pictures.get(name);
      if (src && img.getAttribute('src') !== src) {
        this.requested.add(src);
        img.src = src;
      }
    };
    this.ad.style.background = rgba(look.backdrop).css;
    this.ad.style.setProperty('--dim', rgba(look.backdrop).css); // and in the bands
    const card = this.ad.querySelector('.card');
    place(card, look.card);
    picture(card.firstChild, look.picture);
    for (const words of look.words) {
      let node = this.ad.querySelector(`:scope > .${words.name}`);
      if (!node) {
        node = document.createElement('div');
        node.className = `words ${words.name}`;
        node.append(document.createElement('span'));
        this.ad.insertBefore(node, this.ad.querySelector('.close'));
      }
      place(node, words.box);
      node.style.color = rgba(words.ink).css;
      const span = node.firstChild;
      if (span.textContent !== words.text || node.dataset.lang !== this.lang) {
        span.textContent = words.text;
        node.dataset.lang = this.lang;
        const [, , w, h] = words.box;
        span.style.fontSize = `${this.fitter.fit(words.text, words.size, w, h, this.family())}px`;
      }
    }
    const close = this.ad.querySelector('.close');
    place(close, look.close);
    const ready = ad.left <= 0;
    // Both faces are fetched with the card, so the close button shows the moment it is up.
    picture(close.querySelector('.wait'), look.waitPicture);
    picture(close.querySelector('.ready'), look.closePicture);
    const count = close.querySelector('span');
    const seconds = ready ? '' : String(ad.left);
    if (count.textContent !== seconds) count.textContent = seconds;
    count.style.color = rgba(look.countInk).css;
    count.style.fontSize = `${look.countSize}px`;
    close.classList.toggle('ready', ready);
    this.ad.dataset.kind = ad.kind;
  }

  // Resolves once the faces that the labels on show take are loaded (or failed): those whose
  // characters the labels hold, not every face of the family.
  textFaces() {
    const family = this.family();
    const labels = [...this.element.querySelectorAll(':scope > .o:not([style*="display: none"]) > .label')];
    return Promise.all(
      labels.map((l) => document.fonts.load(`36px ${family}`, l.textContent).catch(() => [])),
    );
  }

  // Resolves once every picture on show has been decoded (or failed), for the first frame.
  async pictured() {
    const images = [...this.element.querySelectorAll('.o:not([style*="display: none"]) > img')];
    await Promise.all(images.map((img) => img.decode().catch(() => {})));
  }
}

// The stage's faces, cut at build time to the game's own characters: each language's text takes
// the faces of its script only (language.mjs), so a player downloads only their language's.
// Japanese text takes a Latin face, a face of the launch screen's few characters and a Japanese
// face of the rest, in one family whose faces share no character; English text takes the Latin
// face alone.
const FAMILIES = {
  latin: ['Knobless JP', 'Noto Sans CJK JP'],
  first: ['Knobless JP', 'Noto Sans CJK JP'],
  jp: ['Knobless JP', 'Noto Sans CJK JP'],
  kr: ['Knobless KR', 'Noto Sans CJK KR'],
  sc: ['Knobless SC', 'Noto Sans CJK SC'],
};

export class Faces {
  // `fonts`: face -> address; `ranges`: face -> the characters it is used for (all when unnamed);
  // `first`: the faces of the launch language, declared at once (the browser fetches a declared
  // face as soon as text on show needs it). The others are declared when first loaded.
  constructor(fonts, ranges = {}, first = []) {
    this.fonts = fonts ?? {};
    this.ranges = ranges ?? {};
    this.faces = new Map(); // key -> promise of { face, url, loading }
    for (const key of first) this.declare(key, true);
  }

  // Without a network, a face this device has not kept is declared as the system's face of its
  // script alone, so that nothing asks the network for it; labels are fitted to whichever face
  // draws them. Resolves the declared face (null for a face the build has not).
  declare(key, reachable) {
    if (!this.faces.has(key)) this.faces.set(key, this.declared(key, reachable));
    return this.faces.get(key);
  }

  async declared(key, reachable) {
    const url = this.fonts[key];
    const [family, system] = FAMILIES[key] ?? [];
    if (!url || !family) return null;
    // Declared in this task when reachable is known, so that text drawn next takes the face.
    if (!reachable) reachable = navigator.onLine || !!(await globalThis.caches?.match(url).catch(() => null));
    const src = reachable ? `url("${url}") format("woff2"), local("${system}")` : `local("${system}")`;
    const face = new FontFace(family, src, {
      display: 'block',
      ...(this.ranges[key] ? { unicodeRange: this.ranges[key] } : {}),
    });
    document.fonts.add(face);
    return { face, url, loading: null };
  }

  // Fetches the faces `keys` (once each); resolves when each has loaded or failed.
  load(keys) {
    return Promise.all(
      keys.map(async (key) => {
        const f = await this.declare(key, false);
        if (!f) return;
        await (f.loading ??= f.face
          .load()
          .catch(() => console.warn(`knobless: the font ${f.url} did not load; the system's is used`)));
      }),
    );
  }
}

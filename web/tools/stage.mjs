// Assembles the static web site: the page, the wasm module, pictures, sounds encoded for phones,
// clips, fonts cut to the game's own characters, and assets.json (every file with its content
// hash, which the service worker keeps). Pictures, sounds and fonts are named by their content.
//
// node web/tools/stage.mjs --root REPO --wasm DIR --sounds DIR --font TTC --pyftsubset PATH
//                          [--cli KNOBLESS-CLI] --out DIR
import { createHash } from 'node:crypto';
import { pathToFileURL } from 'node:url';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { precompress, siblingOf } from './compress.mjs';
import { contentName, finishSite } from './site.mjs';
import { FORMATS, encodeClip, encodersMissing, probes } from './sounds.mjs';
import { firstNeeds } from './sound_order.mjs';
import { gameCharacters } from './text_chars.mjs';

function options(argv) {
  const o = {};
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--') || i + 1 >= argv.length) throw new Error(`bad argument ${argv[i]}`);
    o[argv[i].slice(2)] = argv[i + 1];
  }
  for (const need of ['root', 'wasm', 'out']) if (!o[need]) throw new Error(`--${need} is required`);
  return o;
}

const opt = options(process.argv.slice(2));
const root = path.resolve(opt.root);
const out = path.resolve(opt.out);
const staged = new Set(); // paths relative to out

function copy(from, to) {
  const dest = path.join(out, to);
  fs.mkdirSync(path.dirname(dest), { recursive: true });
  const a = fs.statSync(from);
  const b = fs.existsSync(dest) ? fs.statSync(dest) : null;
  if (!b || b.size !== a.size || b.mtimeMs !== a.mtimeMs) {
    fs.copyFileSync(from, dest);
    fs.utimesSync(dest, a.atime, a.mtime);
  }
  staged.add(to);
}

function write(to, text) {
  const dest = path.join(out, to);
  fs.mkdirSync(path.dirname(dest), { recursive: true });
  if (!fs.existsSync(dest) || fs.readFileSync(dest, 'utf8') !== text) fs.writeFileSync(dest, text);
  staged.add(to);
}

function filesIn(dir, ext) {
  if (!dir || !fs.existsSync(dir)) return [];
  return fs
    .readdirSync(dir)
    .filter((f) => f.endsWith(ext))
    .sort();
}

// The page itself: everything in web/ but the tools, the sources of what is made below and the
// service worker template.
const web = path.join(root, 'web');
for (const f of fs.readdirSync(web).sort()) {
  const full = path.join(web, f);
  if (
    f === 'tools' ||
    f === 'sw.js' ||
    f === 'index.html' ||
    f === 'icon-maskable.svg' ||
    f === 'style.css' ||
    f.endsWith('.mjs') ||
    f.startsWith('package') ||
    f.startsWith('.') ||
    !fs.statSync(full).isFile()
  )
    continue;
  copy(full, f);
}
copy(path.join(opt.wasm, 'knobless.wasm'), 'knobless.wasm');

// The page's modules, the wasm module's glue and the QR code library the move screen draws with
// as one minified file, so that a phone asks for one script and not one after another (esbuild
// and the library are installed by `npm ci` in web/). Its source map is served but not listed:
// no copy keeps it.
const installed = (file) => {
  const full = path.join(web, 'node_modules', file);
  if (!fs.existsSync(full)) throw new Error(`stage: ${full} missing: run npm ci in web/`);
  return full;
};
const qrLibrary = installed('qrcode-generator/dist/qrcode.mjs');
const esbuild = await import(pathToFileURL(installed('esbuild/lib/main.js')).href);
const sitePaths = {
  './knobless.mjs': path.join(path.resolve(opt.wasm), 'knobless.mjs'),
  './qrcode.mjs': qrLibrary,
};
const bundle = await esbuild.build({
  entryPoints: [path.join(web, 'main.mjs')],
  bundle: true,
  format: 'esm',
  minify: true,
  sourcemap: 'linked',
  legalComments: 'none',
  write: false,
  outdir: out,
  outExtension: { '.js': '.mjs' },
  logLevel: 'warning',
  plugins: [
    {
      name: 'site',
      setup(build) {
        build.onResolve({ filter: /^\.\/(knobless|qrcode)\.mjs$/ }, (a) => ({ path: sitePaths[a.path] }));
      },
    },
  ],
});
const mapFile = 'main.mjs.map';
for (const file of bundle.outputFiles) write(path.relative(out, file.path), file.text);
staged.delete(mapFile);

// A file under the name of its content, so that a new build changes only the names it changed.
function copyNamed(from, dir, name, ext) {
  const to = `${dir}/${contentName(name, fs.readFileSync(from), ext)}`;
  copy(from, to);
  return to;
}

const pictures = {};
for (const f of filesIn(path.join(root, 'assets/pictures'), '.svg'))
  pictures[f.slice(0, -4)] = copyNamed(
    path.join(root, 'assets/pictures', f),
    'pictures',
    f.slice(0, -4),
    'svg',
  );

// Sounds: each clip in every format; a loop (a channel's clip, marked so in its recipe) carries
// the samples the page cuts it to.
const sounds = {};
const wavs = filesIn(opt.sounds, '.wav');
let probe = null;
if (wavs.length) {
  const missing = encodersMissing();
  if (missing.length)
    throw new Error(`${missing.join(' and ')} missing (Debian: opus-tools, ffmpeg; run scripts/setup.sh)`);
  const cache = path.join(out, '..', 'sound-cache');
  for (const f of wavs) {
    const name = f.slice(0, -4);
    const recipe = path.join(root, 'assets/sounds', `${name}.json`);
    const isLoop = fs.existsSync(recipe) && JSON.parse(fs.readFileSync(recipe, 'utf8')).loop === true;
    const clip = encodeClip(path.join(opt.sounds, f), isLoop, cache);
    const entry = { rate: clip.rate, length: clip.length };
    if (clip.loop) entry.loop = clip.loop;
    for (const [format, file] of Object.entries(clip.files))
      entry[format] = copyNamed(file, 'sounds', name, FORMATS[format].ext);
    sounds[name] = entry;
  }
  probe = probes(cache);
}

// Clips: checked here so that a broken file is a build error naming it, not a silent stop.
const clips = {};
for (const f of filesIn(path.join(root, 'assets/animations'), '.json')) {
  const where = `assets/animations/${f}`;
  const clip = JSON.parse(fs.readFileSync(path.join(root, where), 'utf8'));
  if (!(clip.duration > 0)) throw new Error(`${where}: "duration" must be a number above 0`);
  if (!Array.isArray(clip.keys)) throw new Error(`${where}: "keys" must be an array`);
  if (clip.after !== undefined && clip.after !== 'hold' && clip.after !== 'reset')
    throw new Error(`${where}: "after" must be "hold" or "reset"`);
  let last = -Infinity;
  for (const k of clip.keys) {
    if (!(k.t >= last)) throw new Error(`${where}: keys must be in rising "t"`);
    last = k.t;
  }
  clips[f.slice(0, -5)] = clip;
}

// What the game needs first: the launch screen's pictures and texts in each language it launches
// in (Japanese on a device in Japanese, else English), and the order of its first sounds.
const openingScript = path.join(web, 'tools/opening.txt');
const sceneFile = path.join(root, 'assets/scene.json');
const needs = firstNeeds(opt.cli, openingScript, sceneFile, 'ja');
const needsInEnglish = needs && firstNeeds(opt.cli, openingScript, sceneFile, 'en');
if (!needs)
  console.warn(
    "stage: no knobless-cli (--cli): sounds load in name order, the title's pictures are not preloaded",
  );

// Fonts: the faces of each language's text, cut to the characters the game can show in them, so
// that a player downloads only the faces of their language. Latin text (all an English player
// reads) has a small face of its own, cut from the Japanese one, that the Japanese face leaves
// those characters to; Korean text takes no Han or kana, Chinese no Hangul or kana, and each of
// Japanese and Chinese only the Han characters its own texts may hold (text_chars.mjs). The
// Japanese launch screen's text (beyond Latin) has a face of its own, a few glyphs, so that the
// first frame waits for those only. The faces of a family share none of their characters.
const fonts = {};
const HANGUL = /[\u1100-\u11ff\u3130-\u318f\uac00-\ud7af]/u;
const KANA = /[\u3040-\u30ff]/u;
const HAN = /[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff]/u;
const LATIN_END = 0x2e80; // the Latin face's characters lie below, the Japanese faces' from here
const atLaunch = new Set(
  [...(needs?.texts ?? []).join('')].filter((c) => c.codePointAt(0) >= LATIN_END && !HANGUL.test(c)),
);
const FACES = {
  latin: { family: 'Noto Sans CJK JP', takes: (c) => c.codePointAt(0) < LATIN_END },
  first: { family: 'Noto Sans CJK JP', takes: (c) => atLaunch.has(c) },
  jp: {
    family: 'Noto Sans CJK JP',
    takes: (c, han) =>
      c.codePointAt(0) >= LATIN_END && !atLaunch.has(c) && !HANGUL.test(c) && (!HAN.test(c) || han.ja.has(c)),
  },
  kr: { family: 'Noto Sans CJK KR', takes: (c) => !HAN.test(c) && !KANA.test(c) },
  sc: {
    family: 'Noto Sans CJK SC',
    takes: (c, han) => !HANGUL.test(c) && !KANA.test(c) && (!HAN.test(c) || han.zh.has(c)),
  },
};
if (!atLaunch.size) delete FACES.first;
if (opt.pyftsubset && opt.font && fs.existsSync(opt.font)) {
  const textSources = [];
  for (const dir of ['assets', 'engine', 'core', 'views', 'inventory', 'rooms', 'story', 'web'])
    for (const f of fs.readdirSync(path.join(root, dir)))
      if (/\.(json|cpp|h|mjs)$/.test(f)) textSources.push(path.join(root, dir, f));
  const { all, han } = gameCharacters(textSources);
  const chars = new Set(all);
  for (let c = 0x20; c < 0x7f; ++c) chars.add(String.fromCodePoint(c));
  for (const c of '…・、。，！？「」『』【】（）ー～×←→') chars.add(c);
  const texts = Object.fromEntries(
    Object.entries(FACES).map(([key, face]) => [
      key,
      [...chars]
        .filter((c) => face.takes(c, han))
        .sort()
        .join(''),
    ]),
  );
  const fontDir = path.join(out, 'fonts');
  fs.mkdirSync(fontDir, { recursive: true });
  // The page writes across, each face in its own language: the vertical forms and the forms of
  // the collection's other regions (`locl`), which the subset would otherwise carry for every
  // character, are left out (the Japanese face: 806 glyphs instead of 1344, 109 KB instead of 179).
  const cut = ['--flavor=woff2', '--no-hinting', '--desubroutinize', '--layout-features-=locl,vert,vrt2'];
  const stamp = createHash('sha256')
    .update(JSON.stringify([opt.font, cut, Object.entries(FACES).map(([k, f]) => [k, f.family, texts[k]])]))
    .digest('hex');
  const stampFile = path.join(fontDir, 'chars.stamp');
  const fresh =
    fs.existsSync(stampFile) &&
    fs.readFileSync(stampFile, 'utf8') === stamp &&
    Object.keys(FACES).every((k) => fs.existsSync(path.join(fontDir, `${k}.woff2`)));
  if (!fresh) {
    // The collection's faces by family name, read with the same Python that runs pyftsubset.
    const python = fs
      .readFileSync(opt.pyftsubset, 'utf8')
      .split('\n')[0]
      .replace(/^#!\s*/, '');
    const names = execFileSync(
      python.split(/\s+/)[0],
      [
        '-c',
        'import sys\nfrom fontTools.ttLib import TTCollection\n' +
          'for f in TTCollection(sys.argv[1]).fonts: print(f["name"].getDebugName(1))',
        opt.font,
      ],
      { encoding: 'utf8' },
    )
      .trim()
      .split('\n');
    for (const [key, face] of Object.entries(FACES)) {
      const number = names.indexOf(face.family);
      if (number < 0) throw new Error(`${opt.font} has no face "${face.family}"`);
      const textFile = path.join(fontDir, `${key}.txt`);
      fs.writeFileSync(textFile, texts[key]);
      execFileSync(
        opt.pyftsubset,
        [
          opt.font,
          `--font-number=${number}`,
          `--text-file=${textFile}`,
          ...cut,
          `--output-file=${path.join(fontDir, `${key}.woff2`)}`,
        ],
        { stdio: 'inherit' },
      );
    }
    fs.writeFileSync(stampFile, stamp);
  }
  for (const key of Object.keys(FACES))
    fonts[key] = copyNamed(path.join(fontDir, `${key}.woff2`), 'fonts', key, 'woff2');
}
// The characters each face of the Japanese family is used for, as the page declares them.
const hex = (n) => n.toString(16).toUpperCase();
const firstCodes = [...atLaunch].map((c) => c.codePointAt(0)).sort((a, b) => a - b);
const jpRanges = [];
let from = LATIN_END;
for (const code of [...firstCodes, 0x110000]) {
  if (code > from) jpRanges.push(code - 1 > from ? `U+${hex(from)}-${hex(code - 1)}` : `U+${hex(from)}`);
  from = code + 1;
}
const fontRanges = {
  latin: `U+0-${hex(LATIN_END - 1)}`,
  ...(firstCodes.length ? { first: firstCodes.map((c) => `U+${hex(c)}`).join(',') } : {}),
  jp: jpRanges.join(','),
};
const keep = new Set([
  mapFile,
  'fonts/chars.stamp',
  ...Object.keys(FACES).flatMap((k) => [`fonts/${k}.woff2`, `fonts/${k}.txt`]),
]);

// Home-screen icons drawn from the page's own icon, and from the one drawn for launchers that
// cut it to their own shape (maskable), when rsvg-convert is there.
const icons = [];
try {
  for (const [name, size] of [
    ['icon', 180],
    ['icon', 192],
    ['icon', 512],
    ['icon-maskable', 192],
    ['icon-maskable', 512],
  ]) {
    const to = `${name}-${size}.png`;
    const dest = path.join(out, to);
    const src = path.join(web, `${name}.svg`);
    if (!fs.existsSync(dest) || fs.statSync(dest).mtimeMs < fs.statSync(src).mtimeMs)
      execFileSync('rsvg-convert', ['-w', `${size}`, '-h', `${size}`, '-o', dest, src]);
    staged.add(to);
    icons.push(to);
  }
} catch {
  console.warn('stage: rsvg-convert missing (Debian: librsvg2-bin); only the SVG icon is shipped');
}

// What the first frame needs is asked for with the page itself, before its style, in the order
// a slow line should bring it: the script (the module's glue, which starts compiling it), the
// wasm, compiled as it comes and loaded and launched before the rest is in, then the listing,
// which the stage is built from, the title's pictures and the faces of its text (a few glyphs;
// those of the language the game launches in, chosen by a line of script as the page is read).
const launchScreen = (n) => [
  ...(n?.pictures ?? []).filter((p) => pictures[p]).map((p) => [pictures[p], 'image']),
  ...['latin', 'first']
    .filter((key) => fonts[key] && [...(n?.texts ?? []).join('')].some((c) => FACES[key].takes(c)))
    .map((key) => [fonts[key], 'font']),
];
const byLanguage = { ja: launchScreen(needs), en: launchScreen(needsInEnglish) };
const preloads = [
  '<link rel="modulepreload" href="main.mjs">',
  '<script>',
  "const preload = (link) => document.head.append(Object.assign(document.createElement('link'), link));",
  "preload({ rel: 'preload', as: 'fetch', type: 'application/wasm', crossOrigin: 'anonymous', href: 'knobless.wasm' });",
  "preload({ rel: 'preload', as: 'fetch', type: 'application/json', crossOrigin: 'anonymous', href: 'assets.json' });",
  `for (const [href, as] of ${JSON.stringify(byLanguage)}[/^ja([-_.@]|$)/i.test(navigator.language) ? 'ja' : 'en'])`,
  "  preload({ rel: 'preload', as, href, fetchPriority: 'high', ...(as === 'font' ? { type: 'font/woff2', crossOrigin: 'anonymous' } : {}) });",
  '</script>',
];
// The style and the tab's icon are written into the page: on a slow line each request of its own
// would wait for one of the browser's six connections to a server behind the module.
const style = await esbuild.transform(fs.readFileSync(path.join(web, 'style.css'), 'utf8'), {
  loader: 'css',
  minify: true,
});
const tabIcon = `data:image/svg+xml,${encodeURIComponent(fs.readFileSync(path.join(web, 'icon.svg'), 'utf8').trim())}`;
write(
  'index.html',
  fs
    .readFileSync(path.join(web, 'index.html'), 'utf8')
    .replace('<!-- knobless:preload -->', preloads.join('\n'))
    .replace('<link rel="stylesheet" href="style.css">', `<style>${style.code.trim()}</style>`)
    .replace('<link rel="icon" href="icon.svg" type="image/svg+xml">', `<link rel="icon" href="${tabIcon}">`),
);
staged.add('index.html');

// Whatever an earlier build left that this one did not stage goes, so the list stays true; the
// compressed siblings of the files that stay are checked again at the end.
const kept = (r) => staged.has(r) || keep.has(r) || r === 'assets.json' || r === 'sw.js';
function prune(dir, rel = '') {
  for (const f of fs.readdirSync(dir)) {
    const full = path.join(dir, f);
    const r = rel ? `${rel}/${f}` : f;
    if (fs.statSync(full).isDirectory()) prune(full, r);
    else if (!kept(siblingOf(r) ?? r)) fs.rmSync(full);
  }
}
prune(out);

// Sounds in the order the game first asks for them, the opening's first.
const opening = (needs?.sounds ?? []).filter((n) => sounds[n]);
const order = [...new Set([...opening, ...Object.keys(sounds)])];

// The pictures the page does not fetch at launch, in packs for a first offline copy: a few
// requests instead of a few hundred small ones on a slow line, yet small enough that a picture
// the player reaches while the copy is made comes with its pack at once. What one language
// launches with and the other does not is packed apart: a player's page fetches its own
// language's at launch, and the copy the other's in a pack.
const PACK_PICTURES = 16;
const packs = [];
if (needs) {
  const ja = new Set(needs.atLaunch);
  const en = new Set(needsInEnglish?.atLaunch ?? needs.atLaunch);
  const names = Object.keys(pictures);
  const groups = [
    names.filter((n) => ja.has(n) && !en.has(n)),
    names.filter((n) => en.has(n) && !ja.has(n)),
    names.filter((n) => !ja.has(n) && !en.has(n)),
  ];
  for (const group of groups)
    for (let at = 0; at < group.length; at += PACK_PICTURES) {
      const packed = {};
      for (const name of group.slice(at, at + PACK_PICTURES))
        packed[pictures[name]] = fs.readFileSync(path.join(out, pictures[name]), 'utf8');
      const text = JSON.stringify(packed);
      const file = `pictures/${contentName('pack', Buffer.from(text), 'json')}`;
      write(file, text);
      packs.push({ file, pictures: Object.keys(packed) });
    }
}

const manifest = {
  pictures,
  sounds,
  soundOrder: order,
  openingSounds: opening.length,
  probe,
  clips,
  fonts,
  fontRanges,
  icons,
  packs,
};
const packFiles = new Set(packs.map((p) => p.file));
const listed = [...staged].filter((f) => !packFiles.has(f)).sort();
const { version, bytes, files } = finishSite(
  out,
  manifest,
  listed,
  fs.readFileSync(path.join(web, 'sw.js'), 'utf8'),
);
// Every text file of the site also as brotli and gzip, for a server to send as they are.
const served = [];
(function walk(dir, rel) {
  for (const f of fs.readdirSync(dir)) {
    const r = rel ? `${rel}/${f}` : f;
    if (fs.statSync(path.join(dir, f)).isDirectory()) walk(path.join(dir, f), r);
    else if (!siblingOf(r)) served.push(r);
  }
})(out, '');
const packed = precompress(out, served);
const encoded = Object.values(sounds).reduce((n, s) => n + fs.statSync(path.join(out, s.opus)).size, 0);
console.log(
  `stage: ${files} files, ${(bytes / 1048576).toFixed(1)} MiB in every format, ` +
    `sounds ${(encoded / 1048576).toFixed(2)} MiB as Opus, ` +
    `text ${(packed.stored / 1048576).toFixed(2)} MiB (${(packed.br / 1048576).toFixed(2)} as brotli), version ${version}` +
    (wavs.length ? '' : ' (no sounds: KNOBLESS_WEB_SOUNDS names no folder of WAV files)'),
);

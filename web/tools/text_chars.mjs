// Every character the game can show, read from its sources, and which Han characters each of
// Japanese and Chinese text can take, so that each face carries only its own language's. A text
// counts as a language's when it is that column of a four-language row (ja, en, zh, ko, as the
// game's tables and assets/names.json list them) or is written in kana (Japanese) or Hangul
// (Korean); any other text, and whatever lies outside a string, may be either, so its Han
// characters stay in both faces.
import fs from 'node:fs';
import path from 'node:path';

const COLUMNS = ['ja', 'en', 'zh', 'ko'];
const HAN = /[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff]/u;
const KANA = /[\u3040-\u30ff]/u;
const HANGUL = /[\u1100-\u11ff\u3130-\u318f\uac00-\ud7af]/u;

// A string literal of C++ or JavaScript (double, single or back quotes, escapes kept).
const LITERAL = String.raw`"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'|` + '`(?:[^`\\\\]|\\\\.)*`';
// Four of them as one row of a table: {"ja", "en", "zh", "ko"} or ['ja', 'en', 'zh', 'ko'].
const ROW = new RegExp(
  String.raw`[{\[]\s*(${LITERAL})\s*,\s*(${LITERAL})\s*,\s*(${LITERAL})\s*,\s*(${LITERAL})\s*,?\s*[}\]]`,
  'gu',
);
const ANY = new RegExp(LITERAL, 'gu');

// A row holds the four languages in that order only when its Korean column is Hangul and its
// English column has none of the three scripts; otherwise its texts are taken as unknown.
function rowLanguages(texts) {
  const ordered =
    HANGUL.test(texts[3]) && !HAN.test(texts[1]) && !KANA.test(texts[1]) && !HANGUL.test(texts[1]);
  return ordered ? COLUMNS : texts.map(byScript);
}

function byScript(text) {
  if (KANA.test(text)) return 'ja';
  if (HANGUL.test(text)) return 'ko';
  return null;
}

export function gameCharacters(sources) {
  const all = new Set();
  const han = { ja: new Set(), zh: new Set() };
  const take = (text, lang) => {
    for (const c of text) {
      if (c.codePointAt(0) < 0xa0) continue;
      all.add(c);
      if (!HAN.test(c)) continue;
      if (lang === 'ja' || lang === null) han.ja.add(c);
      if (lang === 'zh' || lang === null) han.zh.add(c);
    }
  };
  for (const file of sources) {
    const text = fs.readFileSync(file, 'utf8');
    if (path.extname(file) === '.json') {
      (function walk(value) {
        if (Array.isArray(value) && value.length === 4 && value.every((v) => typeof v === 'string')) {
          const langs = rowLanguages(value);
          value.forEach((v, i) => take(v, langs[i]));
        } else if (typeof value === 'string') take(value, byScript(value));
        else if (value && typeof value === 'object') Object.values(value).forEach(walk);
      })(JSON.parse(text));
      continue;
    }
    // Rows first; then every other literal by its script; whatever is left may be either.
    let rest = text.replace(ROW, (...m) => {
      const texts = m.slice(1, 5).map((literal) => literal.slice(1, -1));
      const langs = rowLanguages(texts);
      texts.forEach((t, i) => take(t, langs[i]));
      return ' ';
    });
    rest = rest.replace(ANY, (literal) => {
      take(literal.slice(1, -1), byScript(literal));
      return ' ';
    });
    take(rest, null);
  }
  return { all, han };
}

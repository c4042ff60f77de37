// The game's languages as the page names them: the game's language index (0 Japanese,
// 1 English, 2 Chinese, 3 Korean) to the page's language code and to the faces its text takes.
const CODES = ['ja', 'en', 'zh', 'ko'];
// Keys of assets.json's `fonts`; `first` holds the Japanese launch screen's few characters.
const FACES = [['latin', 'first', 'jp'], ['latin'], ['sc'], ['kr']];

// The code of a language index; any index the page does not know is English.
export function languageCode(index) {
  return CODES[index] ?? 'en';
}

// The language tag of the page for a language index: the script is named for Chinese, so that
// a screen reader picks a Simplified Chinese voice and the browser its face.
export function pageLanguage(index) {
  const code = languageCode(index);
  return code === 'zh' ? 'zh-Hans' : code;
}

// The faces the text of a language index takes.
export function facesOf(index) {
  return FACES[index] ?? FACES[1];
}

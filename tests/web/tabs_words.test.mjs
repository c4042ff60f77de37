// The second window's card in each language: two halves that each say something, with a space
// between them only where the language spaces its words, and no dash left hanging.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { takeOverWords } from '../../web/tabs.mjs';

test("the second window's card reads whole in every language", () => {
  const cases = [
    [0, 'ゲームは別のウィンドウで開いています。タップするとこちらで遊べます。'],
    [1, 'The game is open in another window — tap to play here'],
    [2, '游戏已在另一个窗口中打开，点击即可在此窗口继续玩'],
    [3, '게임이 다른 창에서 열려 있습니다. 이 창에서 계속하려면 탭하세요.'],
    [7, 'The game is open in another window — tap to play here'],
  ];
  for (const [language, whole] of cases) {
    const [said, between, asked] = takeOverWords(language);
    assert.ok(said.trim() && asked.trim(), `language ${language}: a half is empty`);
    assert.equal(said + between + asked, whole, `language ${language}`);
  }
});

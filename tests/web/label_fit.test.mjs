// Label sizes worked out from text widths: lines broken as the label's CSS breaks them.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { LabelFitter, lineCount } from '../../web/label_fit.mjs';

// Every character 10 px wide at any size given as the width's scale.
const mono = (s) => [...s].length * 10;

test('lines break at spaces, between Chinese and Japanese characters, and inside a word too long for the line', () => {
  const cases = [
    ['', 100, 1],
    ['hello world', 200, 1],
    ['hello world', 60, 2], // "hello " / "world"
    ['hello\nworld', 200, 2],
    ['ドアノブが無くて', 40, 2], // four to a line
    ['ドアノブが無くて外', 40, 3],
    ['abcdefghij', 40, 3], // a word wider than the line breaks anywhere
    ['ab ドア', 50, 1],
    ['가나다 라마바 사아자', 60, 3], // a Korean word stays whole: "가나다" / "라마바" / "사아자"
    ['가나다라마바사아', 40, 2], // and breaks anywhere only when wider than the line
  ];
  for (const [text, w, lines] of cases)
    assert.equal(lineCount(text, w, mono), lines, JSON.stringify([text, w]));
});

test('the size steps down until the lines fit the box, and each text and size is measured once', () => {
  let measured = 0;
  const fitter = new LabelFitter((s, size) => {
    measured += 1;
    return [...s].length * size * 0.5;
  });
  // At 36 px "ab cd ef gh" takes 198 px: two lines of 45 px in a 100 x 60 box do not fit; at
  // 24 px it is 132 px, two lines of 30 px, which do.
  assert.equal(fitter.fit('ab cd ef gh', 36, 100, 60, 'f'), 24);
  const once = measured;
  assert.equal(fitter.fit('ab cd ef gh', 36, 100, 60, 'f'), 24);
  assert.equal(measured, once);
  assert.equal(fitter.fit('ab', 36, 100, 60, 'f'), 36);
  assert.equal(fitter.fit('a very long line of text that cannot fit at all', 36, 10, 10, 'f'), 8);
});

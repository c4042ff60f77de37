// The largest font size at which a label's text fits its box, worked out from text widths measured
// on a canvas (which lays nothing out), so fitting a screen of labels forces no reflow. The lines
// break as the label's CSS breaks them: at spaces and newlines, between Chinese and Japanese
// characters (a Korean word stays whole: style.css keeps it so), and anywhere inside a word too
// long for the line.

const LINE_HEIGHT = 1.25; // as .label > span in style.css
const SLACK = 0.98; // room for the browser's own rounding and kerning
const MIN_SIZE = 8;

// Lines of `text` at the width `w` for `width(s)`, the width of a string at one size.
export function lineCount(text, w, width) {
  let lines = 0;
  for (const paragraph of text.split('\n')) {
    lines += 1;
    // Pieces that stay together: a run of other characters (a Korean word among them) with the
    // spaces after it, or one CJK ideograph, kana or full-width character (a line may break after
    // any of those).
    const pieces =
      paragraph.match(/[^\s\u2e80-\u9fff\uf900-\ufaff\uff00-\uffef]+\s*|\s+|[\s\S]/gu)?.filter(Boolean) ?? [];
    let line = '';
    for (const piece of pieces) {
      const next = line + piece;
      if (width(next.trimEnd()) <= w) {
        line = next;
        continue;
      }
      if (line) lines += 1;
      line = '';
      // A piece wider than the line breaks anywhere.
      for (const c of piece) {
        if (line && width((line + c).trimEnd()) > w) {
          lines += 1;
          line = '';
        }
        line += c;
      }
    }
  }
  return lines;
}

export class LabelFitter {
  constructor(measureWidth) {
    this.measureWidth = measureWidth; // (text, sizePx, family) -> px
    this.sizes = new Map();
  }

  // Forgets what was measured: the faces changed (a web font came in).
  reset() {
    this.sizes.clear();
  }

  // Steps down by 2 px from `size` until the text fits `w` x `h`, as the stage always has.
  fit(text, size, w, h, family) {
    const key = `${family}\u0000${size}\u0000${w}\u0000${h}\u0000${text}`;
    let fitted = this.sizes.get(key);
    if (fitted === undefined) {
      fitted = size;
      while (fitted > MIN_SIZE && !this.fits(text, fitted, w * SLACK, h, family)) fitted -= 2;
      this.sizes.set(key, fitted);
    }
    return fitted;
  }

  fits(text, size, w, h, family) {
    const lines = lineCount(text, w, (s) => this.measureWidth(s, size, family));
    return lines * size * LINE_HEIGHT <= h;
  }
}

// Widths from a canvas of its own, with the label's face at the asked size.
export function canvasWidths() {
  const canvas =
    typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(1, 1) : document.createElement('canvas');
  const context = canvas.getContext('2d');
  let last = '';
  return (text, size, family) => {
    const font = `${size}px ${family}`;
    if (last !== font) context.font = last = font;
    return context.measureText(text).width;
  };
}

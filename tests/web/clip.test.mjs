// Cutting decoded clips to the samples the build wrote beside them, and where a late clip starts.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { LATE_MS, cutClip, startOffset } from '../../web/clip_cut.mjs';

// An AudioBuffer stand-in holding 0, 1, 2, … so a cut shows which samples it took.
function ramp(length, sampleRate = 44100) {
  const data = Float32Array.from({ length }, (_, i) => i);
  return { length, sampleRate, getChannelData: () => data };
}
const make = (length, sampleRate) => ({
  length,
  sampleRate,
  data: new Float32Array(length),
  getChannelData() {
    return this.data;
  },
});

test('a loop is cut to exactly one period from its margin, whatever the encoder added around it', () => {
  const cut = cutClip(
    ramp(4096 + 1000 + 4096 + 700),
    { rate: 44100, length: 1000, loop: { offset: 4096, period: 1000 } },
    make,
  );
  assert.equal(cut.length, 1000);
  assert.equal(cut.getChannelData(0)[0], 4096);
  assert.equal(cut.getChannelData(0)[999], 5095);
});

test('a clip decoded at another rate is cut at the same moments', () => {
  const cut = cutClip(
    ramp(20000, 88200),
    { rate: 44100, length: 1000, loop: { offset: 4096, period: 1000 } },
    make,
  );
  assert.equal(cut.length, 2000);
  assert.equal(cut.getChannelData(0)[0], 8192);
});

test('a one-shot loses the padding past its length, and one decoded short is played whole', () => {
  const cases = [
    { decoded: 1500, length: 1200, want: 1200 },
    { decoded: 1200, length: 1200, want: 1200 },
    { decoded: 1100, length: 1200, want: 1100 },
  ];
  for (const { decoded, length, want } of cases) {
    const buffer = ramp(decoded);
    const cut = cutClip(buffer, { rate: 44100, length }, make);
    assert.equal(cut.length, want, `decoded ${decoded}, written ${length}`);
    assert.equal(cut.getChannelData(0)[0], 0);
  }
  const loopShort = ramp(3000);
  assert.equal(
    cutClip(loopShort, { rate: 44100, length: 1000, loop: { offset: 4096, period: 1000 } }, make),
    loopShort,
  );
});

test('a late one-shot starts from its position on the clock until it is too late or over', () => {
  const cases = [
    [0, 2, false, 0],
    [250, 2, false, 0.25],
    [LATE_MS, 2, false, LATE_MS / 1000],
    [LATE_MS + 1, 2, false, null],
    [400, 0.3, false, null], // already over
    [-20, 2, false, 0],
    [2500, 2, true, 0.5], // a loop comes round
    [2500, 0, true, 0],
  ];
  for (const [late, duration, loop, want] of cases) {
    const got = startOffset(late, duration, loop);
    if (want === null) assert.equal(got, null, `late ${late} ms`);
    else assert.ok(Math.abs(got - want) < 1e-9, `late ${late} ms: ${got}, not ${want}`);
  }
});

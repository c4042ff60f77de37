// How loud a clip sounds and how close it comes to full scale: K-weighted loudness of its
// loudest moment and gated over its length, peaks, and a check that a loop's seam is inaudible.
#pragma once

#include <cstddef>
#include <vector>

namespace knobless::sound {

// Loudness of the sounding part of a clip in LUFS: K-weighted mean square over 100 ms blocks
// (25 ms apart), gated at -70 LUFS and 10 dB under the ungated mean, as the broadcast
// meters do with 400 ms blocks. Short blocks let a 0.2 s effect be measured on its own
// terms; a clip shorter than one block counts as padded with silence, as the ear integrates.
// A silent clip reads -100.
double activeLoudness(const std::vector<float>& samples, int rate);

// Loudness of a clip's loudest moment in LUFS: the highest K-weighted mean square over any
// 100 ms window (10 ms apart). What a one-shot effect is levelled by: a knock followed by a
// quiet creak sounds as loud as its knock, however long the creak.
double loudestMoment(const std::vector<float>& samples, int rate);

// Largest absolute sample value.
double peak(const std::vector<float>& samples);

// dBFS of a linear level (-100 for zero).
double toDb(double linear);

// A loop's seam, compared with the rest of the loop.
struct SeamReport {
  double jump = 0;           // |first - last| sample across the seam
  double typicalJump = 0;    // 99.9th percentile of sample-to-sample steps inside the loop
  double seamStepDb = 0;     // level step across the seam, between 20 ms windows either side
  double largestStepDb = 0;  // the largest such step between any two windows inside the loop
};
SeamReport measureSeam(const std::vector<float>& samples, int rate);

}  // namespace knobless::sound

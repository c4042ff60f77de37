// K-weighted short-block loudness, peaks and loop seams.
// The K filter is the two-stage pre-filter of the broadcast loudness meters, derived for any rate.
#include "tools/sound/loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace knobless::sound {
namespace {

// The loudness measures share one path: samples run through the two weighting filters, are squared
// and averaged over 100 ms blocks, and the block powers are then either gated and averaged or
// searched for their maximum. The peak and the seam check read the raw samples instead. Silence is
// reported as -100 because a logarithm of zero has no finite value. Filter state lives in locals
// made per call, so calls do not influence one another.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  // Transposed form with two stored values. z1 has to be updated before z2, because it needs the
  // z2 of the previous sample. The coefficients are already divided by a0.
  double step(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// High shelf of about +4 dB above 1.5 kHz: the head's effect on what reaches the ear.
Biquad shelfStage(int rate) {
  const double f0 = 1681.974450955533;
  const double gainDb = 3.999843853973347;
  const double q = 0.7071752369554196;
  // The tangent warps the frequency so that the corner lands on f0 at whatever rate is used.
  const double k = std::tan(std::numbers::pi * f0 / rate);
  // About 1.58 as a plain factor. With the coefficients below a constant signal passes at gain 1,
  // and the gain climbs to vh at half the sample rate.
  const double vh = std::pow(10.0, gainDb / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// High pass near 38 Hz: rumble counts for little.
Biquad highPassStage(int rate) {
  const double f0 = 38.13547087602444;
  const double q = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double a0 = 1.0 + k / q + k * k;
  // The numerator 1, -2, 1 cancels a constant signal completely, so an offset in the clip adds no
  // lasting loudness.
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double lufs(double meanSquare) {
  // Needs a mean square above zero, which the callers check first. For example 0.01 gives -20.691.
  return -0.691 + 10.0 * std::log10(meanSquare);
}

// The K-weighted signal, padded with silence to at least one 100 ms block.
std::vector<double> kWeighted(const std::vector<float>& samples, int rate) {
  std::vector<double> weighted(std::max(samples.size(), static_cast<std::size_t>(rate / 10)), 0.0);
  Biquad shelf = shelfStage(rate);
  Biquad hp = highPassStage(rate);
  for (std::size_t i = 0; i < samples.size(); ++i) weighted[i] = hp.step(shelf.step(samples[i]));
  return weighted;
}

// Mean squares of 100 ms blocks starting every `hop` samples.
std::vector<double> blockPowers(const std::vector<double>& weighted, std::size_t block,
                                std::size_t hop) {
  std::vector<double> blocks;
  // The hop must be at least 1 or the loop would not advance, so rates below 100 Hz do not work. A
  // tail shorter than a block is left out: 10000 samples with block 4800 and hop 1200 give five
  // blocks, ending at 9600.
  for (std::size_t start = 0; start + block <= weighted.size(); start += hop) {
    double sum = 0;
    for (std::size_t i = start; i < start + block; ++i) sum += weighted[i] * weighted[i];
    blocks.push_back(sum / static_cast<double>(block));
  }
  return blocks;
}

}  // namespace

double toDb(double linear) {
  return linear > 0 ? 20.0 * std::log10(linear) : -100.0;
}

double peak(const std::vector<float>& samples) {
  double p = 0;
  for (float s : samples) p = std::max(p, static_cast<double>(std::fabs(s)));
  return p;
}

double activeLoudness(const std::vector<float>& samples, int rate) {
  const auto block = static_cast<std::size_t>(rate / 10);
  const std::vector<double> blocks =
      blockPowers(kWeighted(samples, rate), block, static_cast<std::size_t>(rate / 40));
  // Averages powers, not decibels, over the blocks louder than the gate; 0 means that no block
  // passed.
  const auto gatedMean = [&](double gate) {
    double sum = 0;
    std::size_t n = 0;
    for (double ms : blocks) {
      if (ms > 0 && lufs(ms) > gate) {
        sum += ms;
        ++n;
      }
    }
    return n > 0 ? sum / static_cast<double>(n) : 0.0;
  };
  const double absolute = gatedMean(-70.0);
  if (absolute <= 0) return -100.0;
  // A first mean of -20 LUFS puts this gate at -30. At least one block is as loud as the mean
  // itself, so this second pass cannot come back empty.
  const double relative = gatedMean(lufs(absolute) - 10.0);
  return lufs(relative);
}

double loudestMoment(const std::vector<float>& samples, int rate) {
  const std::vector<double> blocks =
      blockPowers(kWeighted(samples, rate), static_cast<std::size_t>(rate / 10),
                  static_cast<std::size_t>(rate / 100));
  const double most = blocks.empty() ? 0.0 : *std::max_element(blocks.begin(), blocks.end());
  return most > 0 ? lufs(most) : -100.0;
}

SeamReport measureSeam(const std::vector<float>& samples, int rate) {
  SeamReport r;
  if (samples.size() < 4) return r;
  std::vector<double> steps;
  steps.reserve(samples.size());
  for (std::size_t i = 1; i < samples.size(); ++i)
    steps.push_back(std::fabs(static_cast<double>(samples[i]) - samples[i - 1]));
  // Stays below the size for any non-empty list: 48000 steps give index 47952. nth_element puts
  // that one value in its sorted place without sorting the rest.
  const auto at = static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
  std::nth_element(steps.begin(), steps.begin() + at, steps.end());
  r.typicalJump = steps[static_cast<std::size_t>(at)];
  r.jump = std::fabs(static_cast<double>(samples.front()) - samples.back());

  // Level steps between neighbouring 20 ms windows; the seam is the step from the last window
  // back to the first.
  const auto window = static_cast<std::size_t>(rate / 50);
  std::vector<double> levels;
  for (std::size_t start = 0; start + window <= samples.size(); start += window) {
    double sum = 0;
    for (std::size_t i = start; i < start + window; ++i)
      sum += static_cast<double>(samples[i]) * samples[i];
    levels.push_back(toDb(std::sqrt(sum / static_cast<double>(window))));
  }
  // With fewer than three windows there are not two inner steps to compare the seam with, so both
  // level fields stay 0.
  if (levels.size() < 3) return r;
  double tailSum = 0;
  // Taken from the very end and not from the last window of the grid, which may stop up to a
  // window short of the seam.
  for (std::size_t i = samples.size() - window; i < samples.size(); ++i)
    tailSum += static_cast<double>(samples[i]) * samples[i];
  const double last = toDb(std::sqrt(tailSum / static_cast<double>(window)));
  r.seamStepDb = std::fabs(levels.front() - last);
  for (std::size_t i = 1; i < levels.size(); ++i)
    r.largestStepDb = std::max(r.largestStepDb, std::fabs(levels[i] - levels[i - 1]));
  return r;
}

}  // namespace knobless::sound

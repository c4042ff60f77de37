// Mono 16-bit PCM WAV files: what the synthesiser writes and what the checks read back.
// Samples are floats in [-1, 1]; reading mixes any channels down to one.
#pragma once

#include <filesystem>
#include <vector>

namespace knobless::sound {

struct Pcm {
  int rate = 44100;
  std::vector<float> samples;
  double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};

// Writes 16-bit mono; samples beyond full scale are clamped. Throws on I/O failure.
void writeWav(const std::filesystem::path& path, const Pcm& pcm);

// Reads 16-bit PCM of any channel count; throws naming the file when it is not one.
Pcm readWav(const std::filesystem::path& path);

}  // namespace knobless::sound

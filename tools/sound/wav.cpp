// Mono 16-bit PCM WAV writing and reading.
// Only the chunks a plain PCM file needs; unknown chunks are skipped on reading.
#include "tools/sound/wav.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace knobless::sound {
namespace {

// Emits the low byte first whatever the host's byte order, as RIFF requires: 0x1234 goes out as 34
// 12.
void put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Builds the value from the highest byte down. The unsigned char cast stops bytes of 0x80 and
// above from being sign-extended into the upper bits. The caller must ensure that four bytes exist
// at this offset.
std::uint32_t get32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

std::uint16_t get16(const std::string& s, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) |
                                    (static_cast<unsigned char>(s[at + 1]) << 8));
}

}  // namespace

void writeWav(const std::filesystem::path& path, const Pcm& pcm) {
  const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out its own 8-byte prefix, so it is the 44-byte header less 8 plus the
  // data: 100 samples give 36 + 200 = 236.
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<std::uint32_t>(pcm.rate));
  put32(out, static_cast<std::uint32_t>(pcm.rate * 2));
  put16(out, 2);
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  for (float s : pcm.samples) {
    const double clamped = std::clamp(static_cast<double>(s), -1.0, 1.0);
    // Scaling by 32767 keeps both ends inside int16: 1.0 becomes 32767 and -1.0 becomes -32767.
    // Without the clamp above, louder samples would not fit the cast.
    const auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0));
    put16(out, static_cast<std::uint16_t>(v));
  }
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(out.data(), static_cast<std::streamsize>(out.size()));
  // A failed open also ends up here, because writing to a failed stream leaves it failed.
  if (!f) throw std::runtime_error("cannot write " + path.string());
}

Pcm readWav(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot open " + path.string());
  const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The length test comes first so that both compares start inside the string.
  if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0)
    throw std::runtime_error(path.string() + ": not a RIFF WAVE file");
  Pcm pcm;
  int channels = 0;
  int bits = 0;
  std::size_t at = 12;
  while (at + 8 <= s.size()) {
    const std::string id = s.substr(at, 4);
    const std::size_t size = get32(s, at + 4);
    const std::size_t body = at + 8;
    if (body + size > s.size()) throw std::runtime_error(path.string() + ": truncated chunk " + id);
    if (id == "fmt ") {
      if (get16(s, body) != 1) throw std::runtime_error(path.string() + ": not PCM");
      channels = get16(s, body + 2);
      pcm.rate = static_cast<int>(get32(s, body + 4));
      bits = get16(s, body + 14);
    } else if (id == "data") {
      // Both values start at 0, so a data chunk that precedes the fmt chunk is rejected here too.
      if (bits != 16 || channels < 1)
        throw std::runtime_error(path.string() + ": expected 16-bit PCM before the data chunk");
      // Integer division drops an incomplete last frame: 10 bytes of stereo give 2 frames.
      const std::size_t frames = size / (2 * static_cast<std::size_t>(channels));
      pcm.samples.resize(frames);
      for (std::size_t i = 0; i < frames; ++i) {
        double sum = 0;
        for (int c = 0; c < channels; ++c) {
          const auto v = static_cast<std::int16_t>(get16(s, body + 2 * (i * channels + c)));
          sum += v / 32767.0;
        }
        pcm.samples[i] = static_cast<float>(sum / channels);
      }
      return pcm;
    }
    // Chunks are padded to even length and the size field omits the pad byte: a 5-byte body at 20
    // puts the next header at 26.
    at = body + size + (size & 1);
  }
  throw std::runtime_error(path.string() + ": no data chunk");
}

}  // namespace knobless::sound

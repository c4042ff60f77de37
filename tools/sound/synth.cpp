// Recipe interpretation and rendering: layers become instances (repeats and notes expanded),
// each instance is synthesised into the mix, then reverb, levelling and trimming.
#include "tools/sound/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <numbers>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "tools/sound/loudness.h"

namespace knobless::sound {
namespace {

using nlohmann::json;
// render() reads the whole recipe before it computes any sound: layers are parsed into Layer
// objects, and expandLayer() turns them into Instances, one per note, repeat and unison voice.
// synthesise() adds the instances into one buffer of doubles, which then passes the reverb and a
// low cut before the wanted part is copied out and, for a one-shot, trimmed and faded. level() is
// a separate later step that brings the clip to its loudness and uses the limiter. All random
// values descend from the recipe's seed, so changing the order of draws changes the sound of
// existing recipes.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Marked as not returning so that functions with a result can end on it. The place comes first in
// the message, as in "layers[2].filter: q must be positive".
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

// Deterministic noise, so the same recipe always gives the same file.
struct Rng {
  std::uint64_t state;
  // The multiplication spreads neighbouring seeds far apart, and the added constant keeps seed 0
  // from starting at state 0.
  explicit Rng(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL) {}
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Keeps the top 53 bits, as many as a double holds exactly, so the result cannot round up to 1.
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }  // [0, 1)
  double signedUnit() { return 2.0 * uniform() - 1.0; }                       // [-1, 1)
};

// A value over time: a constant or breakpoints [[t, v], ...], held outside them.
struct Curve {
  // Must hold at least one point, since at() and end() read the first and last without asking. The
  // default point makes an unset curve read 0 at any time.
  std::vector<std::pair<double, double>> pts{{0.0, 0.0}};
  bool logScale = false;  // interpolate in the logarithm (frequencies)

  double at(double t) const {
    if (pts.size() == 1 || t <= pts.front().first) return pts.front().second;
    if (t >= pts.back().first) return pts.back().second;
    // Finds the first point later than t, so t1 is greater than t0 and the division below is sound
    // even with repeated times. Two points at the same time make a jump: in
    // [[0,1],[1,2],[1,5],[2,5]] the value nears 2 before t = 1 and is 5 from there on.
    const auto it = std::upper_bound(pts.begin(), pts.end(), t,
                                     [](double x, const auto& p) { return x < p.first; });
    const auto& [t1, v1] = *it;
    const auto& [t0, v0] = *(it - 1);
    const double u = (t - t0) / (t1 - t0);
    // Equal times give equal musical intervals: halfway from 100 to 400 Hz is 200 Hz, where a
    // straight line would give 250.
    if (logScale) return v0 * std::pow(v1 / v0, u);
    return v0 + (v1 - v0) * u;
  }
  double end() const { return pts.back().first; }
};

Curve parseCurve(const json& j, bool logScale, const std::string& where) {
  Curve c;
  c.logScale = logScale;
  if (j.is_number()) {
    c.pts = {{0.0, j.get<double>()}};
  } else if (j.is_array() && !j.empty()) {
    c.pts.clear();
    for (const auto& p : j) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        fail(where, "breakpoints are [time, value] pairs");
      const double t = p[0].get<double>();
      // Equal times pass, because they are how a recipe writes a sudden jump.
      if (!c.pts.empty() && t < c.pts.back().first) fail(where, "breakpoint times must not fall");
      c.pts.emplace_back(t, p[1].get<double>());
    }
  } else {
    fail(where, "expected a number or a list of [time, value]");
  }
  // Interpolation takes the ratio of two values to a power, which needs both to be above zero.
  if (logScale) {
    for (const auto& p : c.pts)
      if (p.second <= 0) fail(where, "frequencies must be positive");
  }
  return c;
}

// A missing key gives the fallback, but a present key of the wrong type stops the render with the
// key's name in the message.
double number(const json& j, const char* key, double fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number()) fail(where, std::string(key) + " must be a number");
  return j[key].get<double>();
}

// An unknown key is an error, so a misspelt setting is reported and does not silently fall back to
// its default.
void checkKeys(const json& j, const std::set<std::string>& allowed, const std::string& where) {
  if (!j.is_object()) fail(where, "expected an object");
  for (const auto& [k, v] : j.items())
    if (!allowed.contains(k)) fail(where, "unknown key \"" + k + "\"");
}

// "C4", "F#3", "Bb2" -> Hz, A4 = 440.
double noteFrequency(const std::string& name, const std::string& where) {
  static const std::map<char, int> kSteps{{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                          {'G', -2}, {'A', 0},  {'B', 2}};
  if (name.size() < 2 || !kSteps.contains(name[0])) fail(where, "bad note \"" + name + "\"");
  // Counts semitones from the A of the same octave, and octaves begin at C. For "Bb2" this is 2,
  // the flat makes it 1, and octave 2 brings it to 1 - 24 = -23, which is about 116.5 Hz.
  int semis = kSteps.at(name[0]);
  std::size_t i = 1;
  if (name[i] == '#')
    semis += 1, ++i;
  else if (name[i] == 'b')
    semis -= 1, ++i;
  if (i >= name.size()) fail(where, "bad note \"" + name + "\"");
  int octave = 0;
  try {
    octave = std::stoi(name.substr(i));
  } catch (const std::exception&) {
    fail(where, "bad note \"" + name + "\"");
  }
  return 440.0 * std::pow(2.0, (semis + 12 * (octave - 4)) / 12.0);
}

enum class Source { Sine, Triangle, Square, Saw, Noise, Fm, Partials, Pluck };
enum class FilterType { LowPass, HighPass, BandPass };

struct FilterSpec {
  FilterType type = FilterType::LowPass;
  Curve freq;
  double follow = 0;  // > 0: cutoff is the note's frequency times this
  // One over the square root of two: the response stays flat up to the cutoff, with no resonant
  // bump.
  double q = 0.7071;
};

struct Partial {
  double ratio = 1, amp = 1, tau = 0;  // tau 0: no decay of its own
};

struct Repeat {
  int count = 1;
  double every = 0, accel = 1, jitter = 0, gainJitterDb = 0, pitchJitterCents = 0;
  double stepDb = 0, stepCents = 0;
};

// Holds what the recipe says about a sound, independent of when it is played; one layer can serve
// many instances. Zero or a negative number stands for "not given" in follow, tau, release, drive
// and dur, and the code tests for that.
struct Layer {
  std::string where;
  Source source = Source::Sine;
  Curve freq;
  double follow = 0;  // > 0: frequency is the note's times this
  Curve bend;         // semitones over time, added to any frequency
  bool hasBend = false;
  double width = 0.5;
  int colour = 0;  // noise: 0 white, 1 pink, 2 brown
  double fmRatio = 1;
  Curve fmIndex;
  std::vector<Partial> partials;
  double pluckDecay = 0.996, pluckBright = 0.5;
  Curve env;
  bool hasEnv = false;
  double tau = 0, release = 0;
  double gain = 1;
  std::vector<FilterSpec> filters;
  double drive = 0;
  double vibRate = 0, vibCents = 0, tremRate = 0, tremDepth = 0;
  // Detunes in cents, one voice for each entry. The single 0 is one plain voice.
  std::vector<double> unison{0.0};
  double at = 0, dur = -1;
  bool wholeLoop = false;  // sounds through the whole loop, its noise and curves periodic
  Repeat repeat;

  // Natural length of one instance, given the note length (or -1 outside notes).
  double length(double noteLength) const {
    // The order decides which setting wins. A note held 0.5 s with a release of 0.2 s lasts 0.7 s
    // even if "dur" is given; without a release, "dur" wins over the envelope, and the envelope
    // over "tau". The held length alone counts last.
    if (noteLength >= 0 && release > 0) return noteLength + release;
    if (dur > 0) return dur;
    if (hasEnv) return env.end();
    // After seven time constants the decay is down to about 0.0009, some 61 dB below its start, so
    // cutting there is hardly audible.
    if (tau > 0) return 7.0 * tau;
    if (noteLength >= 0) return noteLength;
    fail(where, "needs \"dur\", \"env\" or \"tau\" to know how long it sounds");
  }
};

Source parseSource(const std::string& s, const std::string& where) {
  static const std::map<std::string, Source> kSources{
      {"sine", Source::Sine},         {"tri", Source::Triangle}, {"square", Source::Square},
      {"saw", Source::Saw},           {"noise", Source::Noise},  {"fm", Source::Fm},
      {"partials", Source::Partials}, {"pluck", Source::Pluck}};
  const auto it = kSources.find(s);
  if (it == kSources.end()) fail(where, "unknown source \"" + s + "\"");
  return it->second;
}

FilterSpec parseFilter(const json& j, const std::string& where) {
  checkKeys(j, {"type", "freq", "follow", "q"}, where);
  FilterSpec f;
  static const std::map<std::string, FilterType> kTypes{
      {"lp", FilterType::LowPass}, {"hp", FilterType::HighPass}, {"bp", FilterType::BandPass}};
  const std::string type = j.value("type", "lp");
  if (!kTypes.contains(type)) fail(where, "filter type is lp, hp or bp");
  f.type = kTypes.at(type);
  f.follow = number(j, "follow", 0, where);
  // A filter that follows the note takes its cutoff from there, so "freq" is neither required nor
  // read.
  if (f.follow <= 0) {
    if (!j.contains("freq")) fail(where, "filter needs \"freq\" or \"follow\"");
    f.freq = parseCurve(j["freq"], true, where + ".freq");
  }
  f.q = number(j, "q", 0.7071, where);
  // The filter divides by q.
  if (f.q <= 0) fail(where, "q must be positive");
  return f;
}

Layer parseLayer(const json& j, const std::string& where) {
  checkKeys(
      j, {"src",   "freq",   "follow", "bend", "width",   "colour", "ratio",  "index", "partials",
          "decay", "bright", "env",    "tau",  "release", "db",     "filter", "drive", "vib",
          "trem",  "unison", "at",     "dur",  "repeat",  "note",   "span"},
      where);
  Layer l;
  l.where = where;
  l.source = parseSource(j.value("src", "sine"), where);
  l.follow = number(j, "follow", 0, where);
  // "note" wins over "freq", and with neither the layer sounds at 440 Hz. A positive "follow"
  // overrides all of them at synthesis time.
  if (j.contains("note")) {
    l.freq = Curve{{{0.0, noteFrequency(j["note"].get<std::string>(), where)}}, true};
  } else if (j.contains("freq")) {
    l.freq = parseCurve(j["freq"], true, where + ".freq");
  } else {
    l.freq = Curve{{{0.0, 440.0}}, true};
  }
  if (j.contains("bend")) {
    l.bend = parseCurve(j["bend"], false, where + ".bend");
    l.hasBend = true;
  }
  l.width = number(j, "width", 0.5, where);
  if (j.contains("colour")) {
    static const std::map<std::string, int> kColours{{"white", 0}, {"pink", 1}, {"brown", 2}};
    const std::string c = j["colour"].get<std::string>();
    if (!kColours.contains(c)) fail(where, "noise colour is white, pink or brown");
    l.colour = kColours.at(c);
  }
  l.fmRatio = number(j, "ratio", 1, where);
  // Without an index the curve reads 0, so an "fm" source without one is a plain sine.
  l.fmIndex = j.contains("index") ? parseCurve(j["index"], false, where + ".index") : Curve{};
  if (j.contains("partials")) {
    for (const auto& p : j["partials"]) {
      if (!p.is_array() || p.size() < 2) fail(where, "partials are [ratio, amp, tau?]");
      l.partials.push_back(
          {p[0].get<double>(), p[1].get<double>(), p.size() > 2 ? p[2].get<double>() : 0.0});
    }
  }
  if (l.source == Source::Partials && l.partials.empty())
    fail(where, "partials source needs a list");
  l.pluckDecay = number(j, "decay", 0.996, where);
  l.pluckBright = number(j, "bright", 0.5, where);
  if (j.contains("env")) {
    l.env = parseCurve(j["env"], false, where + ".env");
    l.hasEnv = true;
  }
  l.tau = number(j, "tau", 0, where);
  l.release = number(j, "release", 0, where);
  l.gain = std::pow(10.0, number(j, "db", 0, where) / 20.0);
  if (j.contains("filter")) {
    const json& fj = j["filter"];
    // A single filter or a list is accepted; a list runs in series in the order written, and the
    // index goes into the error text.
    if (fj.is_array()) {
      for (std::size_t i = 0; i < fj.size(); ++i)
        l.filters.push_back(parseFilter(fj[i], where + ".filter[" + std::to_string(i) + "]"));
    } else {
      l.filters.push_back(parseFilter(fj, where + ".filter"));
    }
  }
  l.drive = number(j, "drive", 0, where);
  if (j.contains("vib")) {
    if (!j["vib"].is_array() || j["vib"].size() != 2) fail(where, "vib is [rate Hz, depth cents]");
    l.vibRate = j["vib"][0].get<double>();
    l.vibCents = j["vib"][1].get<double>();
  }
  if (j.contains("trem")) {
    if (!j["trem"].is_array() || j["trem"].size() != 2) fail(where, "trem is [rate Hz, depth 0-1]");
    l.tremRate = j["trem"][0].get<double>();
    l.tremDepth = j["trem"][1].get<double>();
  }
  if (j.contains("unison")) l.unison = j["unison"].get<std::vector<double>>();
  // The instances are made per voice, so an empty list would silence the layer without a word.
  if (l.unison.empty()) fail(where, "unison needs at least one detune");
  l.at = number(j, "at", 0, where);
  l.dur = number(j, "dur", -1, where);
  if (j.contains("span")) {
    if (j["span"] != "loop") fail(where, "span can only be \"loop\"");
    l.wholeLoop = true;
  }
  if (j.contains("repeat")) {
    const json& r = j["repeat"];
    checkKeys(
        r,
        {"count", "every", "accel", "jitter", "gainJitter", "pitchJitter", "stepDb", "stepCents"},
        where + ".repeat");
    l.repeat.count = r.value("count", 1);
    l.repeat.every = number(r, "every", 0, where);
    l.repeat.accel = number(r, "accel", 1, where);
    l.repeat.jitter = number(r, "jitter", 0, where);
    l.repeat.gainJitterDb = number(r, "gainJitter", 0, where);
    l.repeat.pitchJitterCents = number(r, "pitchJitter", 0, where);
    l.repeat.stepDb = number(r, "stepDb", 0, where);
    l.repeat.stepCents = number(r, "stepCents", 0, where);
    if (l.repeat.count < 1) fail(where, "repeat count must be at least 1");
  }
  return l;
}

// One sounding copy of a layer.
struct Instance {
  const Layer* layer = nullptr;
  double start = 0;        // seconds into the clip
  double pitch = 1;        // frequency multiplier
  double noteFreq = 0;     // the note's frequency for following layers
  double noteLength = -1;  // seconds the note is held, -1 outside notes
  double gain = 1;
  double detuneCents = 0;
  std::uint64_t seed = 0;
  double period = 0;  // > 0: a whole-loop layer; time folds back every period seconds
};

// Zavalishin's trapezoidal state-variable filter: stable while its cutoff moves.
struct Svf {
  double ic1 = 0, ic2 = 0;
  double lastCutoff = -1, lastQ = -1, k = 0, a1 = 0, a2 = 0, a3 = 0;
  double process(double x, double cutoff, double q, FilterType type, int rate) {
    // The tangent is costly, so coefficients are computed again only when cutoff or q moves. The
    // comparison uses the cutoff as passed in, before clamping, so a steady out-of-range value is
    // not recomputed each sample.
    if (cutoff != lastCutoff || q != lastQ) {
      // The tangent grows without bound towards half the sample rate, so the cutoff stops at 0.45
      // of the rate, 21600 Hz at 48 kHz.
      const double fc = std::clamp(cutoff, 10.0, 0.45 * rate);
      const double g = std::tan(std::numbers::pi * fc / rate);
      k = 1.0 / q;
      a1 = 1.0 / (1.0 + g * (g + k));
      a2 = g * a1;
      a3 = g * a2;
      lastCutoff = cutoff;
      lastQ = q;
    }
    const double v3 = x - ic2;
    // v1 is the band-pass part and v2 the low-pass part. Both must be computed from the old state
    // before it moves on below, and the high pass is what remains of the input without them.
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    switch (type) {
      case FilterType::LowPass:
        return v2;
      case FilterType::HighPass:
        return x - k * v1 - v2;
      case FilterType::BandPass:
        return k * v1;  // unity gain at the centre
    }
    return v2;
  }
};

// sin(2 pi phase) for a phase in [0, 1), from a table: the synthesiser's inner loop is mostly
// sines, and interpolating 4096 points is exact to -130 dB.
class SineTable {
 public:
  SineTable() {
    // One point more than the table's size, repeating the start of the wave, so interpolation can
    // read the next entry without wrapping.
    for (std::size_t i = 0; i <= kSize; ++i)
      table_[i] = std::sin(kTwoPi * static_cast<double>(i) / static_cast<double>(kSize));
  }
  double operator()(double phase) const {
    const double pos = phase * static_cast<double>(kSize);
    // A phase just under 1 can round to position 4096 in the product; the limit keeps i + 1 inside
    // the table.
    const auto i = std::min(static_cast<std::size_t>(pos), kSize - 1);
    const double frac = pos - static_cast<double>(i);
    return table_[i] + (table_[i + 1] - table_[i]) * frac;
  }

 private:
  static constexpr std::size_t kSize = 4096;
  std::array<double, kSize + 1> table_{};
};

const SineTable& sineTable() {
  // Built on first use and only read afterwards. C++ guarantees that a local static is initialised
  // once even if several threads render at the same time.
  static const SineTable table;
  return table;
}

double wrap(double phase) {
  // Rounding down also brings negative phases into range: -0.25 becomes 0.75, where fmod would
  // keep it negative and the table would be read out of bounds.
  return phase - std::floor(phase);
}

// Smooths the jump of a saw or square wave at phase 0 to reduce aliasing. It is zero except within
// one sample step dt on either side of the jump. At phase 0 it gives -1, so a saw's raw -1 becomes
// 0, the middle of its jump.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

void synthesise(const Instance& in, std::vector<double>& out, int rate) {
  const Layer& l = *in.layer;
  // A whole-loop layer fills both turns of the render buffer in one go, and render() therefore
  // starts it once.
  const double length = in.period > 0 ? 2.0 * in.period : l.length(in.noteLength);
  const auto first = static_cast<std::ptrdiff_t>(std::llround(in.start * rate));
  const auto count = static_cast<std::ptrdiff_t>(std::ceil(length * rate));
  Rng rng(in.seed);
  std::vector<Svf> filters(l.filters.size());
  std::vector<double> phases(std::max<std::size_t>(1, l.partials.size()));
  // Partials begin at random phases so that their peaks do not pile up at the onset; the generator
  // is seeded per instance, so the result repeats.
  for (auto& p : phases) p = l.source == Source::Partials ? rng.uniform() : 0.0;
  // Exponential decays kept as running products, one step per sample.
  std::vector<double> partialAmp, partialStep;
  // Multiplying by exp(-1 / (tau * rate)) at each sample brings the level to 1/e after tau
  // seconds. A tau of 0 gives a factor of 1, which means no decay.
  for (const Partial& p : l.partials) {
    partialAmp.push_back(p.amp);
    partialStep.push_back(p.tau > 0 ? std::exp(-1.0 / (p.tau * rate)) : 1.0);
  }
  const double decayStep = l.tau > 0 ? std::exp(-1.0 / (l.tau * rate)) : 1.0;
  double decay = 1.0;
  const SineTable& wave = sineTable();
  double phase = 0, modPhase = 0;
  double pink[7] = {0, 0, 0, 0, 0, 0, 0};
  double brown = 0;
  const double detune = std::pow(2.0, in.detuneCents / 1200.0);
  // A whole-loop layer draws its noise from one loop's worth, so the second turn repeats the
  // first exactly and the filters settle into the same cycle.
  std::vector<double> periodicNoise;
  if (in.period > 0 && l.source == Source::Noise) {
    periodicNoise.resize(static_cast<std::size_t>(std::llround(in.period * rate)));
    for (double& v : periodicNoise) v = rng.signedUnit();
  }

  // Plucked string: a delay line one period long, excited by a burst of noise.
  std::vector<double> line;
  std::size_t write = 0;
  double pluckDelay = 0, lastOut = 0;
  if (l.source == Source::Pluck) {
    // Read once at time 0, because the pitch of a string is fixed by the length of its delay line.
    // A frequency curve, bend or vibrato does not move it afterwards.
    const double f = (l.follow > 0 ? in.noteFreq * l.follow : l.freq.at(0)) * in.pitch * detune;
    // The averaging in the loop adds up to half a sample of delay, which is taken off to keep the
    // pitch true. At 48 kHz, 440 Hz and brightness 0.5 this is 109.09 - 0.25 = 108.84 samples.
    pluckDelay = std::max(2.0, rate / f - 0.5 * (1.0 - l.pluckBright));
    line.assign(static_cast<std::size_t>(pluckDelay) + 3, 0.0);
    double smooth = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      // A low brightness smooths the noise burst more, so the string starts duller as well as
      // fading duller.
      smooth += (rng.signedUnit() - smooth) * (0.2 + 0.8 * l.pluckBright);
      line[i] = smooth;
    }
    write = line.size() - 1;
  }

  for (std::ptrdiff_t n = 0; n < count; ++n) {
    const std::ptrdiff_t idx = first + n;
    // Jitter can move a start before zero. Those samples are left out, and the running decay
    // begins with the first sample that is written.
    if (idx < 0) continue;
    if (idx >= static_cast<std::ptrdiff_t>(out.size())) break;
    // Folding the time makes the curves repeat with the loop, so the second turn matches the
    // first.
    const double t = in.period > 0 ? std::fmod(static_cast<double>(n) / rate, in.period)
                                   : static_cast<double>(n) / rate;

    double e;
    if (in.noteLength >= 0 && l.release > 0 && t > in.noteLength) {
      // Fades from the level the envelope had when the note ended, falling as a square: halfway
      // through the release a quarter of it is left.
      const double r = 1.0 - (t - in.noteLength) / l.release;
      e = (l.hasEnv ? l.env.at(in.noteLength) : 1.0) * std::max(0.0, r) * std::max(0.0, r);
    } else {
      e = l.hasEnv ? l.env.at(t) : 1.0;
    }
    if (!l.hasEnv && in.period <= 0) {
      // No envelope given: ramp 3 ms in and out so the layer does not click.
      const double ramp = 0.003;
      e *= std::min({1.0, t / ramp, std::max(0.0, (length - t) / ramp)});
    }
    // The decays advance before silent samples are skipped, so a gap in the envelope does not hold
    // them up.
    e *= decay;
    decay *= decayStep;
    for (std::size_t k = 0; k < partialAmp.size(); ++k) partialAmp[k] *= partialStep[k];
    // Silent samples save the work of the source, except for the pluck: its delay line has to keep
    // turning while it is muted.
    if (e == 0.0 && l.source != Source::Pluck) continue;

    double f = (l.follow > 0 ? in.noteFreq * l.follow : l.freq.at(t)) * in.pitch * detune;
    if (l.hasBend) f *= std::pow(2.0, l.bend.at(t) / 12.0);
    if (l.vibCents != 0) f *= std::exp2(l.vibCents / 1200.0 * wave(wrap(l.vibRate * t)));
    // The step stays below half a cycle per sample, the highest frequency the rate can carry.
    const double dt = std::min(0.49, f / rate);

    double s = 0;
    switch (l.source) {
      case Source::Sine:
        s = wave(phase);
        break;
      case Source::Triangle:
        // The offset of 0.75 makes the wave begin at 0 and rise like a sine: phase 0 gives 0 and
        // phase 0.25 gives 1.
        s = 4.0 * std::fabs(std::fmod(phase + 0.75, 1.0) - 0.5) - 1.0;
        break;
      case Source::Saw:
        s = 2.0 * phase - 1.0 - polyBlep(phase, dt);
        break;
      case Source::Square:
        // The wave jumps up at phase 0 and down at phase width, so each of the two edges gets its
        // own correction.
        s = (phase < l.width ? 1.0 : -1.0) + polyBlep(phase, dt) -
            polyBlep(std::fmod(phase + 1.0 - l.width, 1.0), dt);
        break;
      case Source::Fm:
        // The index is in radians and is divided by two pi to count in cycles. The sum can leave
        // [0, 1), so it is wrapped before the table lookup.
        s = wave(wrap(phase + l.fmIndex.at(t) / kTwoPi * wave(modPhase)));
        modPhase = wrap(modPhase + dt * l.fmRatio);
        break;
      case Source::Partials:
        for (std::size_t k = 0; k < l.partials.size(); ++k) {
          s += partialAmp[k] * wave(phases[k]);
          phases[k] = wrap(phases[k] + f * l.partials[k].ratio / rate);
        }
        break;
      case Source::Noise: {
        const double w = periodicNoise.empty()
                             ? rng.signedUnit()
                             : periodicNoise[static_cast<std::size_t>(n) % periodicNoise.size()];
        if (l.colour == 0) {
          s = w;
        } else if (l.colour == 1) {
          // A bank of leaky sums with staggered speeds adds up to noise that falls by about 3 dB
          // per octave. They have to run for every sample, since each one builds on its previous
          // value.
          pink[0] = 0.99886 * pink[0] + w * 0.0555179;
          pink[1] = 0.99332 * pink[1] + w * 0.0750759;
          pink[2] = 0.96900 * pink[2] + w * 0.1538520;
          pink[3] = 0.86650 * pink[3] + w * 0.3104856;
          pink[4] = 0.55000 * pink[4] + w * 0.5329522;
          pink[5] = -0.7616 * pink[5] - w * 0.0168980;
          s = (pink[0] + pink[1] + pink[2] + pink[3] + pink[4] + pink[5] + pink[6] + w * 0.5362) *
              0.11;
          // Set after the sum is taken, so this share of the noise arrives one sample late.
          pink[6] = w * 0.115926;
        } else {
          // Summing the noise tilts it towards the lows; the factor just below 1 leaks the sum
          // away so that it cannot drift off.
          brown = 0.996 * brown + 0.06 * w;
          s = brown;
        }
        break;
      }
      case Source::Pluck: {
        // Looks back one string period from the newest sample. The delay is rarely a whole number,
        // so the two neighbouring samples are blended below.
        double readPos = static_cast<double>(write) - pluckDelay;
        while (readPos < 0) readPos += static_cast<double>(line.size());
        const auto i0 = static_cast<std::size_t>(readPos);
        const double frac = readPos - static_cast<double>(i0);
        const double y =
            line[i0 % line.size()] * (1.0 - frac) + line[(i0 + 1) % line.size()] * frac;
        // Brightness 1 returns the sample unchanged; lower values mix in the average with the
        // previous output, which takes away highs on every trip round the line.
        const double filtered = l.pluckBright * y + (1.0 - l.pluckBright) * 0.5 * (y + lastOut);
        lastOut = y;
        write = (write + 1) % line.size();
        line[write] = filtered * l.pluckDecay;
        s = y;
        break;
      }
    }
    if (l.source != Source::Partials && l.source != Source::Pluck) phase = wrap(phase + dt);

    // The quarter cycle turns the sine into a cosine, so tremolo starts at full level. With a
    // depth of 0.4 the gain swings between 1 and 0.6.
    if (l.tremDepth > 0) s *= 1.0 - l.tremDepth * (0.5 - 0.5 * wave(wrap(l.tremRate * t + 0.25)));
    for (std::size_t k = 0; k < l.filters.size(); ++k) {
      const FilterSpec& fs = l.filters[k];
      // A following cutoff uses the note and its pitch changes but not the unison detune, so
      // detuned voices share one cutoff.
      const double cutoff = fs.follow > 0 ? in.noteFreq * in.pitch * fs.follow : fs.freq.at(t);
      s = filters[k].process(s, cutoff, fs.q, fs.type, rate);
    }
    // Dividing by tanh(drive) keeps full scale at full scale while quieter parts come up. This
    // happens before the envelope, so the amount of distortion does not change as the sound fades.
    if (l.drive > 0) s = std::tanh(l.drive * s) / std::tanh(l.drive);
    out[static_cast<std::size_t>(idx)] += s * e * l.gain * in.gain;
  }
}

// Freeverb's eight combs and four all-passes, mono: a room around the dry sound.
class Reverb {
 public:
  Reverb(double room, double damp, int rate) {
    static constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int kPasses[] = {556, 441, 341, 225};
    // The delays are counted in samples at 44.1 kHz and are stretched to keep the same room at
    // other rates: 1116 becomes 1215 at 48 kHz. The added 1 also prevents an empty buffer.
    const double scale = rate / 44100.0;
    for (int c : kCombs)
      combs_.push_back({std::vector<double>(static_cast<std::size_t>(c * scale) + 1)});
    for (int a : kPasses)
      passes_.push_back({std::vector<double>(static_cast<std::size_t>(a * scale) + 1)});
    // A room from 0 to 1 gives a feedback of 0.7 to 0.98. It must stay below 1 or the tail would
    // not die away.
    feedback_ = 0.7 + 0.28 * room;
    damp_ = 0.4 * damp;
  }
  double process(double x) {
    double out = 0;
    const double in = x * 0.015;
    // The combs work side by side on the same input and are summed, while the all-passes below run
    // one after another on that sum. The store inside each comb is a low pass in its feedback, so
    // highs fade sooner than lows.
    for (auto& c : combs_) {
      const double y = c.buf[c.pos];
      c.store = y * (1.0 - damp_) + c.store * damp_;
      c.buf[c.pos] = in + c.store * feedback_;
      c.pos = (c.pos + 1) % c.buf.size();
      out += y;
    }
    for (auto& a : passes_) {
      const double b = a.buf[a.pos];
      a.buf[a.pos] = out + b * 0.5;
      a.pos = (a.pos + 1) % a.buf.size();
      out = b - out;
    }
    return out;
  }

 private:
  struct Line {
    std::vector<double> buf;
    std::size_t pos = 0;
    double store = 0;
  };
  std::vector<Line> combs_, passes_;
  double feedback_, damp_;
};

// Note layers: sequences of pitched events for an instrument.
struct NoteEvent {
  // Times are in beats and become seconds in render(). vel multiplies the gain, and several
  // frequencies in one event form a chord.
  double beat = 0, beats = 1, vel = 1;
  std::vector<double> freqs;
};

std::vector<double> parsePitches(const std::string& text, int transpose, const std::string& where) {
  // Pitches are separated by blanks. Empty text gives an empty list, and an event with no pitches
  // produces no instances.
  std::vector<double> out;
  std::istringstream in(text);
  std::string tok;
  while (in >> tok) out.push_back(noteFrequency(tok, where) * std::pow(2.0, transpose / 12.0));
  return out;
}

std::vector<NoteEvent> parseNotes(const json& j, const std::string& where) {
  checkKeys(j,
            {"inst", "tempo", "start", "vel", "transpose", "seq", "melody", "legato", "chords",
             "pattern", "comp", "step", "len", "rhythm", "pitch", "repeat", "every"},
            where);
  const int transpose = j.value("transpose", 0);
  const double start = number(j, "start", 0, where);
  const double vel = number(j, "vel", 1, where);
  std::vector<NoteEvent> ev;
  // The first of the four forms that is present is used and the others are ignored. All of them
  // fill the same event list, and the common start and velocity are applied at the end.
  if (j.contains("seq")) {
    for (const auto& n : j["seq"]) {
      if (!n.is_array() || n.size() < 3)
        fail(where, "seq entries are [beat, \"pitches\", beats, vel?]");
      ev.push_back({n[0].get<double>(), n[2].get<double>(), n.size() > 3 ? n[3].get<double>() : 1.0,
                    parsePitches(n[1].get<std::string>(), transpose, where)});
    }
  } else if (j.contains("melody")) {
    // "C5:1 E5:.5 r:.5 G5:2!" -- pitch:beats, r a rest, a trailing ! an accent, ~ softer.
    const double legato = number(j, "legato", 0.9, where);
    std::istringstream in(j["melody"].get<std::string>());
    std::string tok;
    // "C5:1 E5:.5 r:.5 G5:2!" puts notes at beats 0, 1 and 2, the last with velocity 1.25. With
    // the default legato they are held 0.9, 0.45 and 1.8 beats; the rest moves the beat on without
    // an event.
    double beat = 0;
    while (in >> tok) {
      double v = 1.0;
      if (tok.back() == '!')
        v = 1.25, tok.pop_back();
      else if (tok.back() == '~')
        v = 0.7, tok.pop_back();
      const auto colon = tok.find(':');
      if (colon == std::string::npos) fail(where, "melody token \"" + tok + "\" needs :beats");
      const double beats = std::stod(tok.substr(colon + 1));
      const std::string pitch = tok.substr(0, colon);
      if (pitch != "r") {
        std::string p = pitch;
        // Blanks already separate the tokens, so a chord is written with plus signs, as in
        // "C4+E4:2".
        std::replace(p.begin(), p.end(), '+', ' ');
        ev.push_back({beat, beats * legato, v, parsePitches(p, transpose, where)});
      }
      beat += beats;
    }
  } else if (j.contains("chords")) {
    // [["F3 A3 C4 E4", beats], ...]; with a pattern the chord is broken into steps.
    double beat = 0;
    const double step = number(j, "step", 0.5, where);
    const double len = number(j, "len", step * 0.9, where);
    for (const auto& c : j["chords"]) {
      if (!c.is_array() || c.size() < 2) fail(where, "chords are [\"pitches\", beats]");
      const auto pitches = parsePitches(c[0].get<std::string>(), transpose, where);
      const double beats = c[1].get<double>();
      const double cv = c.size() > 2 ? c[2].get<double>() : 1.0;
      if (j.contains("comp")) {
        // The whole chord struck on the pattern's hits: x, X accented, o softly.
        const std::string comp = j["comp"].get<std::string>();
        std::size_t k = 0;
        // The small margin stops rounding in the repeated addition from adding a hit at the very
        // end. k starts at 0 for each chord, so the pattern begins anew with every change.
        for (double b = 0; b < beats - 1e-9; b += step, ++k) {
          const char ch = comp[k % comp.size()];
          if (ch != 'x' && ch != 'X' && ch != 'o') continue;
          ev.push_back({beat + b, len, cv * (ch == 'X' ? 1.25 : ch == 'o' ? 0.6 : 1.0), pitches});
        }
      } else if (!j.contains("pattern")) {
        ev.push_back({beat, beats, cv, pitches});
      } else {
        const auto& pat = j["pattern"];
        std::size_t k = 0;
        for (double b = 0; b < beats - 1e-9; b += step, ++k) {
          const json& p = pat[k % pat.size()];
          if (p.is_null()) continue;
          const int idx = p.get<int>();
          const auto n = static_cast<int>(pitches.size());
          // Steps beyond the chord move on into the next octave. With four pitches, 5 is the
          // second pitch an octave up, and -1 is the fourth pitch an octave down.
          const double f = pitches[static_cast<std::size_t>(((idx % n) + n) % n)] *
                           std::pow(2.0, std::floor(static_cast<double>(idx) / n));
          ev.push_back({beat + b, len, cv, {f}});
        }
      }
      beat += beats;
    }
  } else if (j.contains("rhythm")) {
    // "x..xX.x." one step each; x a hit, X an accent, o a ghost note, . a rest.
    const std::string pat = j["rhythm"].get<std::string>();
    const double step = number(j, "step", 0.5, where);
    const int repeat = j.value("repeat", 1);
    // By default a repeat follows directly on the pattern before it: 8 characters of 0.5 beats
    // give 4 beats.
    const double every = number(j, "every", step * static_cast<double>(pat.size()), where);
    const std::vector<double> pitch =
        parsePitches(j.value("pitch", std::string("C4")), transpose, where);
    for (int r = 0; r < repeat; ++r) {
      for (std::size_t k = 0; k < pat.size(); ++k) {
        const char c = pat[k];
        // Each character takes up one step, blanks and bars included, because the position k
        // counts them all.
        if (c == '.' || c == ' ' || c == '|') continue;
        const double v = c == 'X' ? 1.3 : c == 'o' ? 0.5 : 1.0;
        ev.push_back({r * every + static_cast<double>(k) * step, step, v, pitch});
      }
    }
  } else {
    fail(where, "notes need \"seq\", \"melody\", \"chords\" or \"rhythm\"");
  }
  for (auto& e : ev) {
    e.beat += start;
    e.vel *= vel;
  }
  return ev;
}

// Instances point at layers, so each layer has an allocation of its own: its address holds while
// the vector grows.
struct Program {
  std::vector<std::unique_ptr<Layer>> layers;
  std::vector<Instance> instances;
};

std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
  // Derives a new seed from two numbers. The multiplication makes their order count, so swapping
  // the two gives a different seed.
  return Rng(a ^ (b * 0x100000001B3ULL)).next();
}

void expandLayer(const Layer& l, Instance base, std::vector<Instance>& out) {
  Rng rng(mix(base.seed, 77));
  // Holds the regular time of each repeat, and jitter is added to a copy, so deviations do not add
  // up. With every 0.1 and accel 0.5, three repeats fall at 0, 0.1 and 0.15 s.
  double t = base.start + l.at;
  double interval = l.repeat.every;
  const double voices = static_cast<double>(l.unison.size());
  for (int k = 0; k < l.repeat.count; ++k) {
    // The three random draws are made for each repeat even where their amount is 0, so setting one
    // kind of jitter leaves the values of the others as they were.
    const double start = t + l.repeat.jitter * rng.signedUnit();
    const double db = l.repeat.stepDb * k + l.repeat.gainJitterDb * rng.signedUnit();
    const double cents = l.repeat.stepCents * k + l.repeat.pitchJitterCents * rng.signedUnit();
    for (std::size_t u = 0; u < l.unison.size(); ++u) {
      Instance in = base;
      in.layer = &l;
      in.start = start;
      // Detuned voices add up in power, so dividing by the root of their number keeps the layer
      // about as loud: two voices get 0.707 each.
      in.gain = base.gain * std::pow(10.0, db / 20.0) / std::sqrt(voices);
      in.pitch = base.pitch * std::pow(2.0, cents / 1200.0);
      in.detuneCents = l.unison[u];
      // Gives each repeat and voice its own noise. The numbers stay distinct as long as a layer
      // has no more than 131 voices.
      in.seed = mix(base.seed, static_cast<std::uint64_t>(k) * 131 + u + 1);
      out.push_back(in);
    }
    t += interval;
    interval *= l.repeat.accel;
  }
}

const json& instrument(const std::string& name, const json& recipe, const json& instruments,
                       const std::string& where) {
  // A recipe's own instrument takes precedence over a shared one of the same name. The result
  // refers into the JSON passed in, which must outlive its use.
  if (recipe.contains("instruments") && recipe["instruments"].contains(name))
    return recipe["instruments"][name];
  if (instruments.is_object() && instruments.contains(name)) return instruments[name];
  fail(where, "unknown instrument \"" + name + "\"");
}

}  // namespace

Clip render(const json& recipe, const json& instruments, int rate) {
  const std::string top = "recipe";
  checkKeys(recipe,
            {"comment", "loop", "length", "tempo", "beats", "loudness", "ceiling", "seed", "reverb",
             "layers", "instruments"},
            top);
  Clip clip;
  clip.loop = recipe.value("loop", false);
  clip.loudness = number(recipe, "loudness", -20, top);
  clip.ceilingDb = number(recipe, "ceiling", clip.loop ? -3.0 : -6.0, top);
  const double tempo = number(recipe, "tempo", 120, top);
  double length = number(recipe, "length", -1, top);
  // "beats" overrides "length": 16 beats at tempo 120 make 8 s.
  if (recipe.contains("beats")) length = number(recipe, "beats", 0, top) * 60.0 / tempo;
  if (clip.loop && length <= 0) fail(top, "a loop needs \"length\" or \"beats\"");
  const auto seed = static_cast<std::uint64_t>(recipe.value("seed", 1));

  Program prog;
  if (!recipe.contains("layers") || !recipe["layers"].is_array())
    fail(top, "needs a list of \"layers\"");
  const json& layers = recipe["layers"];
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const json& lj = layers[i];
    const std::string where = "layers[" + std::to_string(i) + "]";
    if (lj.contains("notes")) {
      checkKeys(lj, {"notes", "db", "comment"}, where);
      const json& nj = lj["notes"];
      const double layerGain = std::pow(10.0, number(lj, "db", 0, where) / 20.0);
      const double noteTempo = number(nj, "tempo", tempo, where);
      const std::string inst = nj.value("inst", std::string());
      const json& ij = instrument(inst, recipe, instruments, where);
      std::vector<const Layer*> voice;
      for (std::size_t k = 0; k < ij.size(); ++k) {
        // The instrument is parsed again for each notes layer that uses it. The plain pointers
        // kept in voice remain good because the Program owns the layers until render() returns.
        prog.layers.push_back(std::make_unique<Layer>(
            parseLayer(ij[k], "instrument " + inst + "[" + std::to_string(k) + "]")));
        voice.push_back(prog.layers.back().get());
      }
      const auto events = parseNotes(nj, where + ".notes");
      for (std::size_t e = 0; e < events.size(); ++e) {
        const NoteEvent& ev = events[e];
        for (std::size_t p = 0; p < ev.freqs.size(); ++p) {
          for (const Layer* l : voice) {
            Instance base;
            base.start = ev.beat * 60.0 / noteTempo;
            base.noteFreq = ev.freqs[p];
            base.noteLength = ev.beats * 60.0 / noteTempo;
            base.gain = ev.vel * layerGain;
            // Depends on layer, event and pitch, so equal notes still differ in their noise. The
            // factor 16 keeps the numbers apart for chords of up to 16 pitches; the layers of one
            // instrument share the seed.
            base.seed = mix(mix(seed, i + 1), e * 16 + p);
            expandLayer(*l, base, prog.instances);
          }
        }
      }
    } else {
      prog.layers.push_back(std::make_unique<Layer>(parseLayer(lj, where)));
      Instance base;
      base.seed = mix(seed, i + 1);
      if (prog.layers.back()->wholeLoop) {
        if (!clip.loop) fail(where, "\"span\": \"loop\" belongs to loops");
        // The length is above zero here, since a loop without one was refused earlier; a period of
        // 0 would mean an ordinary instance.
        base.period = length;
      }
      expandLayer(*prog.layers.back(), base, prog.instances);
    }
  }

  double reverbWet = 0, room = 0.5, damp = 0.5;
  if (recipe.contains("reverb")) {
    const json& r = recipe["reverb"];
    checkKeys(r, {"wet", "room", "damp"}, "reverb");
    reverbWet = number(r, "wet", 0.2, "reverb");
    room = number(r, "room", 0.5, "reverb");
    damp = number(r, "damp", 0.5, "reverb");
  }

  double end = 0;
  for (const Instance& in : prog.instances) {
    // Whole-loop layers need no length of their own, and asking for it could fail for want of
    // "dur", "env" or "tau".
    if (in.period > 0) continue;
    end = std::max(end, in.start + in.layer->length(in.noteLength));
    if (clip.loop && in.start >= length)
      fail(in.layer->where, "starts after the loop ends; fold it into the loop");
  }
  // A loop is rendered twice over and the second turn kept: what spills past the end of the
  // first turn lands at the start of the second, just as it will when the loop plays.
  const double tail = reverbWet > 0 ? 1.0 + 3.0 * room : 0.05;
  // A loop of 8 s gets a buffer of 16 s. A one-shot uses its given length, or else the end of its
  // last sound plus the tail, which is 2.5 s for a reverb with room 0.5.
  const double total = clip.loop ? 2.0 * length : (length > 0 ? length : end + tail);
  std::vector<double> mixBuf(static_cast<std::size_t>(std::ceil(total * rate)), 0.0);
  const int turns = clip.loop ? 2 : 1;
  for (int turn = 0; turn < turns; ++turn) {
    // Copied on purpose: the start is shifted below, and the stored instance has to be unchanged
    // for the second turn.
    for (Instance in : prog.instances) {
      if (in.period > 0 && turn > 0) continue;  // already sounds through both turns
      // Of the first turn only what rings on into the second matters.
      if (clip.loop && turn == 0 && in.period <= 0 &&
          in.start + in.layer->length(in.noteLength) < length - tail)
        continue;
      in.start += turn * length;
      synthesise(in, mixBuf, rate);
    }
  }
  if (reverbWet > 0) {
    Reverb rv(room, damp, rate);
    for (double& s : mixBuf) s = s * (1.0 - 0.5 * reverbWet) + reverbWet * rv.process(s);
  }
  // Nothing below 20 Hz: it only eats headroom.
  Svf dcBlock;
  // Runs over the whole buffer before it is cut, so that for a loop the filter, like the reverb,
  // has settled by the second turn.
  for (double& s : mixBuf) s = dcBlock.process(s, 20.0, 0.7071, FilterType::HighPass, rate);

  std::size_t from = 0;
  std::size_t to = mixBuf.size();
  if (clip.loop) {
    from = static_cast<std::size_t>(std::llround(length * rate));
    // Rounding can ask for a sample too many: at 100.5 samples per loop, from is 101 and twice
    // that is 202, while the buffer holds 201.
    to = std::min(to, 2 * from);
  }
  clip.samples.reserve(to - from);
  for (std::size_t i = from; i < to; ++i) clip.samples.push_back(static_cast<float>(mixBuf[i]));
  if (!clip.loop && length <= 0) {
    // Trim what is 60 dB under the peak at the end, then fade the last 10 ms.
    const double p = peak(clip.samples);
    // The comparison is strict, so an entirely silent clip, whose peak is 0, is not trimmed at
    // all.
    std::size_t last = clip.samples.size();
    while (last > 0 && std::fabs(clip.samples[last - 1]) < p * 1e-3) --last;
    clip.samples.resize(std::max<std::size_t>(last, 1));
  }
  if (!clip.loop) {
    // The last sample is multiplied by 0, so a one-shot ends in silence even when a fixed length
    // cuts it off. Loops are left alone, since a fade would leave a dip at the seam.
    const std::size_t fade = std::min(clip.samples.size(), static_cast<std::size_t>(rate / 100));
    for (std::size_t i = 0; i < fade; ++i)
      clip.samples[clip.samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
  return clip;
}

namespace {

// Look-ahead peak limiter: the gain dips ahead of each peak that would pass `ceiling` (over a
// 2 ms ramp) and recovers over about 60 ms, so impacts keep their shape while the body of the
// sound comes up.
void limit(std::vector<float>& x, double ceiling, int rate) {
  const auto ahead = static_cast<std::size_t>(rate / 500);
  const double recover = 1.0 - std::exp(-1.0 / (0.06 * rate));
  const std::size_t n = x.size();
  std::vector<double> need(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double a = std::fabs(static_cast<double>(x[i]));
    // The gain this one sample needs: a peak of 1.0 under a ceiling of 0.5 needs 0.5, and anything
    // within the ceiling needs 1.
    need[i] = a > ceiling ? ceiling / a : 1.0;
  }
  std::vector<double> env(n);
  double g = 1.0;
  for (std::size_t i = 0; i < n; ++i) {
    double m = 1.0;
    for (std::size_t k = i; k < std::min(n, i + ahead + 1); ++k) m = std::min(m, need[k]);
    // Drops at once to the lowest gain needed within the look-ahead, but climbs back only by a
    // small share of the missing gain per sample.
    g = std::min(m, g + (1.0 - g) * recover);
    env[i] = g;
  }
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sum += env[i];
    if (i > ahead) sum -= env[i - ahead - 1];
    // Averages the last ahead + 1 gains, which turns the sudden drop into a ramp. Each gain in
    // that window already looked as far as this sample, so the average stays at or below what it
    // needs, apart from rounding.
    const double avg = sum / static_cast<double>(std::min(i + 1, ahead + 1));
    x[i] = static_cast<float>(x[i] * avg);
  }
}

}  // namespace

double level(Clip& clip, int rate) {
  // A loop is judged by its mean over time and a one-shot by its loudest moment, so both the start
  // and the corrections below must use the same measure.
  const auto measure = [&](const std::vector<float>& s) {
    return clip.loop ? activeLoudness(s, rate) : loudestMoment(s, rate);
  };
  const double now = measure(clip.samples);
  // Silence has no loudness to correct, and a zero peak would be divided by below. The clip is
  // left unchanged with a gain of 1.
  if (now <= -99.0 || peak(clip.samples) <= 0) return 1.0;
  const double ceiling = std::pow(10.0, clip.ceilingDb / 20.0);
  const std::vector<float> dry = clip.samples;
  // The limiter may take at most this much off a peak; a recipe needing more is out of balance
  // and shows up in the levels report and the loudness checks.
  constexpr double kMostLimitingDb = 6.0;
  // For a peak of 0.5 and a ceiling of -3 dB this is 0.708 / 0.5 * 1.995, about 2.8. A quiet clip
  // may therefore end below its target loudness.
  const double most = ceiling / peak(dry) * std::pow(10.0, kMostLimitingDb / 20.0);
  double gain = std::min(most, std::pow(10.0, (clip.loudness - now) / 20.0));
  for (int pass = 0; pass < 4; ++pass) {
    // Each pass starts again from the untouched copy, so the limiter's effect does not build up
    // from pass to pass.
    clip.samples = dry;
    for (float& s : clip.samples) s = static_cast<float>(s * gain);
    if (peak(clip.samples) > ceiling) limit(clip.samples, ceiling, rate);
    const double reached = measure(clip.samples);
    if (std::fabs(reached - clip.loudness) < 0.1) break;
    // Limiting takes some loudness away, so the gain is corrected by what is missing: 2 dB short
    // means a factor of about 1.26, still held to the maximum.
    gain = std::min(most, gain * std::pow(10.0, (clip.loudness - reached) / 20.0));
  }
  // The limiter's ramp is averaged, so make the ceiling exact.
  const double p = peak(clip.samples);
  // Scales the whole clip by one factor, which leaves its shape as it is.
  if (p > ceiling)
    for (float& s : clip.samples) s = static_cast<float>(s * ceiling / p);
  return gain;
}

}  // namespace knobless::sound

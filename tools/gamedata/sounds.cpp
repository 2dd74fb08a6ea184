// The game's sounds, synthesised: a gong, a burst of pops, a bugle reveille and seven pair pops.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "gamedata/art.h"

namespace gamedata {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

std::vector<double> Silence(double seconds) {
  return std::vector<double>(static_cast<size_t>(seconds * kSampleRate), 0.0);
}

// Scales to a peak of `peak` (of full scale) and rounds to 16 bits.
std::vector<int16_t> ToPcm(const std::vector<double>& signal, double peak) {
  double top = 1e-9;
  for (double s : signal) top = std::max(top, std::abs(s));
  std::vector<int16_t> out(signal.size());
  for (size_t i = 0; i < signal.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(signal[i] / top * peak, -1.0, 1.0) * 32767));
  return out;
}

// A struck metal plate: inharmonic partials, the high ones dying first, a slow beat between
// near-twin partials, and a soft mallet attack.
std::vector<double> Gong() {
  std::vector<double> s = Silence(2.2);
  constexpr double kBase = 98.0;
  constexpr double kPartials[][3] = {// ratio, level, decay per second
                                     {1.0, 1.0, 1.6},  {1.007, 0.6, 1.7}, {1.52, 0.7, 2.2},  {2.31, 0.55, 2.8},
                                     {2.74, 0.4, 3.4}, {3.41, 0.3, 4.2},  {4.18, 0.22, 5.0}, {5.33, 0.15, 6.5}};
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double attack = std::min(1.0, t / 0.006);
    double v = 0;
    for (const auto& p : kPartials)
      v += p[1] * std::exp(-p[2] * t) * std::sin(kTwoPi * kBase * p[0] * t * (1 + 0.004 * std::exp(-3 * t)));
    s[i] = v * attack;
  }
  const size_t fade = kSampleRate / 10;  // end in silence, not with a click
  for (size_t k = 0; k < fade; ++k) s[s.size() - 1 - k] *= static_cast<double>(k) / fade;
  return s;
}

// One pop: a falling sine blip with a touch of noise, its timbre set by `colour`: 0 pure,
// 1 hollow (odd harmonics), 2 bright (a bell-like FM), 3 woody (noise-led).
void AddPop(std::vector<double>& s, double start, double pitch, double length, int32_t colour, double level,
            Noise& noise) {
  const size_t first = static_cast<size_t>(start * kSampleRate);
  const size_t count = static_cast<size_t>(length * kSampleRate);
  double phase = 0;
  for (size_t k = 0; k < count && first + k < s.size(); ++k) {
    const double t = static_cast<double>(k) / kSampleRate;
    const double env = std::min(1.0, t / 0.002) * std::exp(-t / (length * 0.25));
    const double f = pitch * (1 + 1.2 * std::exp(-t / 0.012));
    phase += kTwoPi * f / kSampleRate;
    double v = std::sin(phase);
    if (colour == 1) v = v + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5;
    if (colour == 2) v = std::sin(phase + 2.2 * std::exp(-t / 0.03) * std::sin(2.76 * phase));
    if (colour == 3) v = 0.5 * v + 0.8 * noise.Signed() * std::exp(-t / 0.015);
    s[first + k] += level * env * (v + 0.15 * noise.Signed() * std::exp(-t / 0.004));
  }
}

std::vector<double> MultiPop() {
  std::vector<double> s = Silence(0.5);
  Noise noise{0x51ED2701u};
  const double pitches[] = {520, 660, 590, 780, 880};
  for (int32_t k = 0; k < 5; ++k) AddPop(s, 0.07 * k + 0.01 * (k % 2), pitches[k], 0.12, k % 3, 1.0 - 0.1 * k, noise);
  return s;
}

// A bugle plays only the natural harmonics of its tube: the reveille call on C (G4, C5, E5, G5).
std::vector<double> Reveille() {
  constexpr double kG4 = 392.0, kC5 = 523.25, kE5 = 659.25, kG5 = 783.99;
  struct Note {
    double pitch, beats;
  };
  const Note call[] = {{kG4, 0.5},  {kC5, 0.5},  {kE5, 0.25}, {kC5, 0.25}, {kG4, 0.5},  {kC5, 0.5},
                       {kE5, 0.25}, {kC5, 0.25}, {kG4, 0.5},  {kC5, 0.5},  {kE5, 0.25}, {kC5, 0.25},
                       {kG4, 0.5},  {kE5, 0.5},  {kG5, 0.5},  {kC5, 1.5}};
  constexpr double kBeat = 0.27;
  double total = 0;
  for (const Note& n : call) total += n.beats * kBeat;
  std::vector<double> s = Silence(total + 0.4);
  double start = 0;
  for (const Note& n : call) {
    const double length = n.beats * kBeat;
    const size_t first = static_cast<size_t>(start * kSampleRate);
    const size_t count = static_cast<size_t>((length + 0.05) * kSampleRate);
    double phase = 0;
    for (size_t k = 0; k < count && first + k < s.size(); ++k) {
      const double t = static_cast<double>(k) / kSampleRate;
      const double attack = std::min(1.0, t / 0.025), release = std::clamp((length + 0.05 - t) / 0.05, 0.0, 1.0);
      const double vibrato = 1 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.2);
      phase += kTwoPi * n.pitch * vibrato / kSampleRate;
      // Brass: strong low harmonics, brighter as the note swells.
      const double bright = 0.5 + 0.5 * attack;
      double v = 0;
      for (int32_t h = 1; h <= 8; ++h) v += std::sin(h * phase) * std::pow(bright * 0.72, h - 1) / (h == 1 ? 1.0 : 0.8);
      s[first + k] += v * attack * release;
    }
    start += length;
  }
  return s;
}

}  // namespace

std::vector<Sound> MakeSounds() {
  std::vector<Sound> sounds;
  sounds.push_back({"gong.wav", ToPcm(Gong(), 0.85)});
  sounds.push_back({"multipop.wav", ToPcm(MultiPop(), 0.8)});
  sounds.push_back({"reville.wav", ToPcm(Reveille(), 0.8)});
  // Seven pair pops, each with its own pitch, length and timbre.
  constexpr double kPitch[] = {330, 440, 520, 620, 740, 880, 1040};
  constexpr double kLength[] = {0.22, 0.16, 0.2, 0.14, 0.18, 0.12, 0.15};
  constexpr int32_t kColour[] = {0, 1, 2, 3, 1, 2, 0};
  for (int32_t k = 0; k < 7; ++k) {
    std::vector<double> s = Silence(kLength[k] + 0.02);
    Noise noise{0x2545F491u + static_cast<uint32_t>(k) * 7919u};
    AddPop(s, 0.0, kPitch[k], kLength[k], kColour[k], 1.0, noise);
    sounds.push_back({"pop" + std::to_string(k + 1) + ".wav", ToPcm(s, 0.75)});
  }
  return sounds;
}

}  // namespace gamedata

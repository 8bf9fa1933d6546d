/*
 * Builds single notes from a fixed table of instruments. A note is a sum of decaying sine partials
 * and a band of filtered noise, both steered by one list of frequencies worked out per block of
 * samples. RenderNote adds them into one buffer and then shapes the whole with attack, ring and
 * swell. The result depends on the arguments alone, noise included, which lets the mixer reuse a
 * rendered note.
 */
#include "tools/synth/instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

namespace quellin::synth {

// RenderNote divides by `attack` and `ring`, so both must be above zero in each entry. The table
// names its fields, and designated initializers have to keep the order of declaration here.
struct Instrument {
  struct Partial {
    float ratio, gain;
    float decay = 0;  // seconds to fall to a third; 0 holds the level
  };
  // Noise through a band-pass filter that follows the note.
  struct Breath {
    // The band is centred on the note's frequency times `ratio`, and a higher `sharpness` narrows
    // it. A gain of 0 leaves the breath out.
    float gain = 0, ratio = 1, sharpness = 1, decay = 0;
  };

  std::string_view name;
  std::vector<Partial> partials;
  Breath breath;
  float attack = 0.003f;
  float ring = 0.1f;  // seconds of fading after the note's end
  // A negative value starts below the note and rises to it, as brass and hum do.
  float drop = 0;     // semitones above the note from which a drum skin falls
  float vibrato = 0;  // semitones
  bool swells = false;
};

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// 13440 Hz, under the 16000 Hz that this rate can carry. Partials above it are left out, as beyond
// 16000 they would fold back as false tones. The breath filter is held to it because its tangent
// grows without bound near 16000.
constexpr float kHighestFrequency = 0.42f * kSampleRate;
// Pitch is worked out once per block.
constexpr size_t kBlock = 32;

// clang-format off
const Instrument kInstruments[] = {
    {.name = "bell", .partials = {{1, 1, .7f}, {2, .35f, .4f}, {3.01f, .15f, .22f}, {4.2f, .08f, .1f}}, .ring = 1.1f},
    {.name = "chime", .partials = {{1, 1, .35f}, {2.76f, .25f, .12f}, {5.4f, .08f, .05f}}, .ring = .7f},
    {.name = "coin", .partials = {{1, 1, .11f}, {1.51f, .5f, .08f}, {2.32f, .35f, .05f}, {3.1f, .15f, .03f}},
     .breath = {.4f, 2, 2, .004f}, .attack = .001f, .ring = .3f},
    {.name = "marimba", .partials = {{1, 1, .22f}, {4, .22f, .04f}, {9.9f, .04f, .015f}}, .ring = .4f},
    {.name = "vibes", .partials = {{1, .7f, .9f}, {1.004f, .3f, .9f}, {4, .16f, .18f}}, .ring = .5f},
    {.name = "piano", .partials = {{1, 1, 1.1f}, {2, .42f, .55f}, {3, .16f, .3f}, {4, .08f, .2f}, {7, .03f, .05f}},
     .attack = .005f, .ring = .18f},
    {.name = "pluck", .partials = {{1, 1, .4f}, {2, .55f, .22f}, {3, .35f, .13f}, {4, .2f, .08f}, {5, .12f, .05f}},
     .ring = .3f},
    {.name = "bass", .partials = {{1, 1, .8f}, {2, .45f, .35f}, {3, .2f, .16f}, {4, .07f, .1f}}, .attack = .008f,
     .ring = .06f},
    {.name = "pad", .partials = {{.997f, .5f}, {1.003f, .5f}, {1.995f, .2f}, {2.006f, .2f}, {3.002f, .08f}},
     .attack = .45f, .ring = .7f},
    {.name = "flute", .partials = {{1, 1}, {2, .2f}, {3, .06f}}, .breath = {.08f, 2, 4, .2f}, .attack = .05f,
     .ring = .12f, .vibrato = .12f},
    {.name = "brass", .partials = {{1, .7f}, {1.003f, .3f}, {2, .6f}, {3, .45f}, {4, .3f, 1.5f}, {5, .2f, .8f}, {6, .1f, .5f}},
     .attack = .03f, .ring = .12f, .drop = -.6f, .vibrato = .06f},
    {.name = "hum", .partials = {{1, 1}, {2, .55f}, {3, .3f}, {4, .08f}, {5, .03f}}, .attack = .03f, .ring = .07f,
     .drop = -1.5f, .vibrato = .2f},
    {.name = "blip", .partials = {{1, 1, .09f}, {2, .15f, .04f}}, .attack = .002f, .ring = .06f},
    {.name = "tone", .partials = {{1, 1}, {2, .12f}}, .attack = .01f, .ring = .05f},
    {.name = "tick", .partials = {{1, 1, .008f}, {2.4f, .4f, .004f}}, .breath = {.8f, 2, 1.5f, .003f},
     .attack = .0004f, .ring = .04f},
    {.name = "chip", .partials = {{1, .8f, .012f}, {1.73f, .6f, .009f}, {2.6f, .35f, .006f}},
     .breath = {1.2f, 1.5f, 2, .005f}, .attack = .0003f, .ring = .05f},
    {.name = "card", .breath = {2, 1, .7f, .025f}, .attack = .008f, .ring = .08f},
    {.name = "whoosh", .breath = {2, 1, 1.6f}, .ring = .02f, .swells = true},
    {.name = "kick", .partials = {{1, 1, .11f}}, .attack = .001f, .ring = .25f, .drop = 18},
    {.name = "drum", .partials = {{1, 1, .25f}, {1.5f, .4f, .15f}, {2, .2f, .1f}}, .breath = {.5f, 4, .8f, .02f},
     .attack = .001f, .ring = .6f, .drop = 4},
    {.name = "snare", .partials = {{1, .5f, .04f}}, .breath = {1.6f, 14, .6f, .06f}, .attack = .001f, .ring = .2f,
     .drop = 5},
    {.name = "hat", .breath = {1.2f, 1, 1.2f, .022f}, .attack = .001f, .ring = .08f},
    {.name = "cymbal", .breath = {1, 1, .7f, .45f}, .attack = .002f, .ring = 1.4f},
};
// clang-format on

float Sine(uint32_t phase) {
  // The full 32-bit range is one turn, so overflow wraps the wave by itself. The top 13 bits pick
  // one of 8192 entries: a phase of 0x40000000 picks entry 2048, a quarter turn, where the sine is
  // 1.
  static constexpr int kBits = 13;
  static const auto table = [] {
    std::array<float, 1 << kBits> values{};
    for (size_t i = 0; i < values.size(); ++i) values[i] = std::sin(2 * kPi * i / values.size());
    return values;
  }();
  return table[phase >> (32 - kBits)];
}

// Applied once per sample, the factor leaves 1/e, about 0.37, after `seconds`.
float DecayPerSample(float seconds) { return seconds > 0 ? std::exp(-1 / (seconds * kSampleRate)) : 1; }

// The note's frequency at the start of each block.
std::vector<float> Frequencies(const Instrument& instrument, float pitch, float endPitch, float seconds, size_t count) {
  // The extra entry covers a last, partial block, so 100 samples get 4 entries. It also keeps the
  // list from being empty, which AddBreath's front() needs.
  std::vector<float> frequencies(count / kBlock + 1);
  for (size_t block = 0; block < frequencies.size(); ++block) {
    const float time = static_cast<float>(block * kBlock) / kSampleRate;
    // The glide ends with the note, and the ring stays on `endPitch`. The division needs `seconds`
    // above zero. A kick starts 18 semitones high and is about 6.6 high after 25 ms; vibrato takes
    // a third of a second to reach full depth.
    const float now = std::lerp(pitch, endPitch, std::min(time / seconds, 1.f)) +
                      instrument.drop * std::exp(-time / 0.025f) +
                      instrument.vibrato * std::min(time * 3, 1.f) * std::sin(2 * kPi * 5.2f * time);
    frequencies[block] = 440 * std::exp2((now - 69) / 12);
  }
  return frequencies;
}

// Once a level falls this low, the loops below stop early. A partial with gain 1 and a decay of
// 0.09 gets there after about 0.83 seconds.
constexpr float kInaudible = 1e-4f;

void AddPartial(const Instrument::Partial& partial, const std::vector<float>& frequencies, std::vector<float>& out) {
  const float decay = DecayPerSample(partial.decay);
  float level = partial.gain;
  uint32_t phase = 0;
  for (size_t start = 0; start < out.size() && level > kInaudible; start += kBlock) {
    const float frequency = frequencies[start / kBlock] * partial.ratio;
    // Skips only this block: phase and level stand still, and a falling note brings the partial in
    // once it is low enough.
    if (frequency > kHighestFrequency) continue;
    // A fraction of a turn in 32 bits: 8000 Hz is a quarter turn per sample, or 2^30.
    const auto step = static_cast<uint32_t>(frequency / kSampleRate * 0x1p32);
    for (size_t i = start; i < std::min(start + kBlock, out.size()); ++i) {
      out[i] += level * Sine(phase += step);
      level *= decay;
    }
  }
}

void AddBreath(const Instrument::Breath& breath, const std::vector<float>& frequencies, std::vector<float>& out) {
  const float decay = DecayPerSample(breath.decay), damping = 1 / breath.sharpness;
  // Seeded from the starting frequency, so equal notes get equal noise.
  std::minstd_rand noise(1 + static_cast<unsigned>(frequencies.front()));
  float level = breath.gain, bandState = 0, lowState = 0;
  for (size_t start = 0; start < out.size() && level > kInaudible; start += kBlock) {
    const float frequency = std::min(frequencies[start / kBlock] * breath.ratio, kHighestFrequency);
    // Coefficients of a state-variable filter, renewed per block. Its two states carry on across
    // blocks, so a moving band does not restart the filter.
    const float tuning = std::tan(kPi * frequency / kSampleRate), scale = 1 / (1 + tuning * (tuning + damping));
    for (size_t i = start; i < std::min(start + kBlock, out.size()); ++i) {
      // The generator gives 1 to 2^31 - 2, which becomes about -1 to 1.
      const float input = static_cast<float>(noise()) * 0x1p-30f - 1;
      // Needs both states as the previous sample left them, so it comes before their updates.
      const float band = scale * (bandState + tuning * (input - lowState));
      bandState = 2 * band - bandState;
      lowState += 2 * tuning * band;
      // The damping cancels the filter's gain at its centre, so sharpness changes the width of the
      // band and not the level there.
      out[i] += level * damping * band;
      level *= decay;
    }
  }
}

}  // namespace

// The pointer leads into the static table, so notes can keep it and Mix can use it as part of a
// key.
const Instrument* FindInstrument(std::string_view name) {
  const auto found = std::ranges::find(kInstruments, name, &Instrument::name);
  return found == std::end(kInstruments) ? nullptr : found;
}

std::vector<float> RenderNote(const Instrument& instrument, float pitch, float endPitch, float seconds) {
  std::vector<float> out(static_cast<size_t>((seconds + instrument.ring) * kSampleRate));
  const auto frequencies = Frequencies(instrument, pitch, endPitch, seconds, out.size());
  for (const auto& partial : instrument.partials) AddPartial(partial, frequencies, out);
  AddBreath(instrument.breath, frequencies, out);

  // Shapes the finished sum, so it has to follow the partials and breath. The ring falls as a
  // square: halfway through it, a quarter is left.
  for (size_t i = 0; i < out.size(); ++i) {
    const float time = static_cast<float>(i) / kSampleRate;
    const float fade = std::clamp(1 - (time - seconds) / instrument.ring, 0.f, 1.f);
    out[i] *= std::min(time / instrument.attack, 1.f) * fade * fade;
    // Loudest in the middle of the note and back to about zero at its end, which leaves the ring
    // silent.
    if (instrument.swells) out[i] *= std::pow(std::sin(kPi * std::min(time / seconds, 1.f)), 2.f);
  }
  return out;
}

}  // namespace quellin::synth

/*
 * Renders a score to a WAV file in memory. Notes are mixed into two channels of equal length,
 * reverb lengthens both, and then they are cut or folded to the final length. Reverb comes before
 * the cut so that a loop's echoes fold onto its start too. The level is measured last, because
 * folding and cutting can change the loudest sample.
 */
#include "tools/synth/score.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

namespace quellin::synth {
namespace {

using Stereo = std::array<std::vector<float>, 2>;

// In seconds. The longest echo line takes about 38 ms a pass, so 42 passes at 0.8 fit in and leave
// under a ten-thousandth.
constexpr float kReverbTail = 1.6f;

// Negative times become 0 before the conversion to an unsigned type; 0.1 seconds is 3200 samples.
size_t Samples(float seconds) { return static_cast<size_t>(std::lround(std::max(seconds, 0.f) * kSampleRate)); }

Stereo Mix(const std::vector<Note>& notes) {
  Stereo out;
  // Music repeats a few dozen notes hundreds of times.
  std::map<std::tuple<const Instrument*, float, float, size_t>, std::vector<float>> rendered;
  for (const Note& note : notes) {
    // Gain, pan and start stay out of the key, as they are applied below. A new key gives an empty
    // wave; a rendered one has samples because each instrument rings.
    auto& wave = rendered[{note.instrument, note.pitch, note.endPitch, Samples(note.seconds)}];
    if (wave.empty()) wave = RenderNote(*note.instrument, note.pitch, note.endPitch, note.seconds);
    const size_t start = Samples(note.start);
    for (int side = 0; side < 2; ++side) {
      // Keeps the power equal across the pan: the centre gives each side 0.707, full left gives 1
      // and 0.
      const float gain = note.gain * std::sqrt((1 + std::clamp(side ? note.pan : -note.pan, -1.f, 1.f)) / 2);
      // Both sides grow alike, which AudibleLength and EncodeWav rely on. This comes before
      // data(), since resizing can move the samples.
      if (out[side].size() < start + wave.size()) out[side].resize(start + wave.size());
      float* target = out[side].data() + start;
      for (const float sample : wave) *target++ += gain * sample;
    }
  }
  return out;
}

// Damped echoes in parallel, smeared by two all-pass filters. `spread` makes the two ears differ.
void AddReverb(std::vector<float>& samples, float amount, size_t spread) {
  samples.resize(samples.size() + Samples(kReverbTail));
  std::vector<float> wet(samples.size());
  for (const size_t delay : {809, 929, 1031, 1129, 1213}) {
    std::vector<float> line(delay + spread);
    float damped = 0;
    for (size_t i = 0, at = 0; i < samples.size(); ++i, at = at + 1 == line.size() ? 0 : at + 1) {
      // `at` is the oldest entry, read before it is overwritten, so an echo returns one full line
      // later.
      wet[i] += line[at];
      damped += 0.6f * (line[at] - damped);
      line[at] = samples[i] + 0.8f * damped + 1e-12f;  // the offset keeps slow subnormal numbers away
    }
  }
  for (const size_t delay : {401, 163}) {
    std::vector<float> line(delay + spread);
    for (size_t i = 0, at = 0; i < wet.size(); ++i, at = at + 1 == line.size() ? 0 : at + 1) {
      const float delayed = line[at];
      // The output below needs this new value as well as the delayed one, so the order matters.
      line[at] = wet[i] + 0.5f * delayed;
      wet[i] = delayed - 0.5f * line[at];
    }
  }
  for (size_t i = 0; i < samples.size(); ++i) samples[i] += 0.25f * amount * wet[i];
}

float Peak(const Stereo& sound) {
  // Above zero, so that RenderWav can divide by the peak of a silent sound.
  float peak = 1e-6f;
  for (const auto& side : sound) {
    for (const float sample : side) peak = std::max(peak, std::abs(sample));
  }
  return peak;
}

size_t AudibleLength(const Stereo& sound) {
  const float floor = Peak(sound) * 0.002f;
  size_t length = sound[0].size();
  while (length > 1 && std::abs(sound[0][length - 1]) < floor && std::abs(sound[1][length - 1]) < floor) --length;
  return length;
}

void CutTo(std::vector<float>& samples, size_t length, bool loops) {
  // The remainder wraps a tail longer than the loop: with a length of 100, sample 250 lands on 50.
  // It needs a length of at least 1 and must run before resize drops the tail.
  for (size_t i = length; loops && i < samples.size(); ++i) samples[i % length] += samples[i];
  samples.resize(length);
  // The last 20 ms, 640 samples, fall to zero to avoid a click. A loop skips this, as the dip
  // would be heard at the seam.
  const size_t fade = loops ? 0 : std::min(length, Samples(0.02f));
  for (size_t i = 0; i < fade; ++i) samples[length - 1 - i] *= static_cast<float>(i) / fade;
}

void AppendNumber(std::string& out, uint32_t value, int bytes) {
  // Lowest byte first, as WAV needs. A negative sample arrives as its two's complement, so -2
  // becomes FE FF.
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
}

std::string EncodeWav(const Stereo& sound, float gain) {
  constexpr uint32_t kFrameBytes = 4;
  const auto dataBytes = static_cast<uint32_t>(sound[0].size()) * kFrameBytes;
  std::string out = "RIFF";
  // Counts the bytes after this field: the 44-byte header less 8, plus the samples.
  AppendNumber(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  AppendNumber(out, 16, 4);
  AppendNumber(out, 1, 2);  // uncompressed
  AppendNumber(out, 2, 2);  // channels
  AppendNumber(out, kSampleRate, 4);
  AppendNumber(out, kSampleRate * kFrameBytes, 4);
  AppendNumber(out, kFrameBytes, 2);
  AppendNumber(out, 16, 2);
  out += "data";
  AppendNumber(out, dataBytes, 4);
  out.reserve(out.size() + dataBytes);
  for (size_t i = 0; i < sound[0].size(); ++i) {
    for (const auto& side : sound) AppendNumber(out, static_cast<int>(side[i] * gain * INT16_MAX), 2);
  }
  return out;
}

}  // namespace

std::optional<float> ParsePitch(std::string_view text) {
  if (text.size() < 2 || text.size() > 3 || text.back() < '0' || text.back() > '9') return std::nullopt;
  // The index in this string is the semitone above C, with spaces for the black keys; the next
  // line rejects a space as a name.
  const size_t semitone = std::string_view("C D EF G A B").find(text[0]);
  if (semitone == std::string_view::npos || text[0] == ' ') return std::nullopt;
  if (text.size() == 3 && text[1] != '#' && text[1] != 'b') return std::nullopt;
  const int accidental = text[1] == '#' ? 1 : text[1] == 'b' ? -1 : 0;
  // "A4" gives 12 * 5 + 9 = 69, and "Cb4" gives 59, the same as "B3".
  return static_cast<float>(12 * (text.back() - '0' + 1) + static_cast<int>(semitone) + accidental);
}

std::string RenderWav(const Score& score) {
  Stereo sound = Mix(score.notes);
  if (score.reverb > 0) {
    AddReverb(sound[0], score.reverb, 0);
    AddReverb(sound[1], score.reverb, 19);
  }
  const size_t length = std::max<size_t>(score.length > 0 ? Samples(score.length) : AudibleLength(sound), 1);
  for (auto& side : sound) CutTo(side, length, score.loops);
  // With the peak held to 1, the scaled samples fit in 16 bits.
  return EncodeWav(sound, std::min(score.peak, 1.f) / Peak(sound));
}

}  // namespace quellin::synth

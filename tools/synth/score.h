#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/synth/instruments.h"

namespace quellin::synth {

struct Note {
  const Instrument* instrument = nullptr;
  float start = 0, seconds = 0;
  float pitch = 69, endPitch = 69;
  float gain = 1;
  float pan = 0;  // -1 left to 1 right
};

struct Score {
  std::vector<Note> notes;
  // Zero lets the sound ring out.
  float length = 0;
  // What rings past the end is folded onto the start, so that the seam cannot be heard.
  bool loops = false;
  float reverb = 0.1f;
  // The loudest sample.
  float peak = 0.6f;
};

// Reads "C4", "F#5" or "Bb2".
std::optional<float> ParsePitch(std::string_view text);

// The score as a 16-bit stereo WAV file.
std::string RenderWav(const Score& score);

}  // namespace quellin::synth

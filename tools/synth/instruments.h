#pragma once

#include <string_view>
#include <vector>

namespace quellin::synth {

// The client mixes at this rate too, and so plays these sounds without converting them.
inline constexpr int kSampleRate = 32000;

struct Instrument;

// Null when no instrument has that name.
const Instrument* FindInstrument(std::string_view name);

// One note, with its ring after `seconds`. Pitches count semitones, 69 being the A at 440 Hz; the note glides from
// `pitch` to `endPitch`.
std::vector<float> RenderNote(const Instrument& instrument, float pitch, float endPitch, float seconds);

}  // namespace quellin::synth

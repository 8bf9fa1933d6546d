#pragma once

#include <string>

#include "tools/synth/score.h"

namespace quellin::synth {

struct Tune {
  std::string style;
  // One chord to a bar, such as "Dm7 G7 Cmaj7 A7".
  std::string chords;
  // Zero and null take the style's own.
  float tempo = 0;
  const Instrument* lead = nullptr;
  // Chooses the melody.
  unsigned seed = 1;
};

// A loop that goes through the chords twice: drums, bass and harmony, under a melody that fills out the second time.
// Throws a DataError for an unknown style or chord.
Score Arrange(const Tune& tune);

}  // namespace quellin::synth

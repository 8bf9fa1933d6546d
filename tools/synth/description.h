#pragma once

#include <string>

#include "tools/synth/score.h"

namespace quellin::synth {

// Reads one sound's description, in YAML or JSON, as docs/animation.md explains it. Throws a DataError.
Score ReadDescription(const std::string& text);

}  // namespace quellin::synth

#pragma once

#include <string>

#include "data/csv/emotion_scripts.h"
#include "engine/base/event.h"
#include "engine/scene/engine.h"

namespace quellin {

struct EmotionEvents {
  static EmotionEvents& Get() { return Service<EmotionEvents>(); }

  // The player has equipped other emotions of a kind; the text lists them. A table passes it on to the other seats.
  Event<EmotionScriptData::Kind, const std::string&> OnEmotionChangeAction;
};

}  // namespace quellin

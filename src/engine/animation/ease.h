#pragma once

#include "engine/base/enum.h"

namespace quellin {

// `Step` holds the start until the very end.
// clang-format off
NAMED_ENUM(Ease, Linear,
           InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
           InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo,
           InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack,
           InBounce, OutBounce, InOutBounce, Step);
// clang-format on

// Exactly 0 up to a `t` of 0, and exactly 1 from 1 on. In between some eases overshoot.
float Evaluate(Ease ease, float t);

}  // namespace quellin

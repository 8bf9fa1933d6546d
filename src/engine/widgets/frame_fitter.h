#pragma once

#include "engine/scene/component.h"

namespace quellin {

// Keeps its rectangle to the middle of its parent in the shape `aspect`, width over height: what a camera of the same
// `fitAspect` shows whole, on any screen. A narrower parent leaves bands above and below, a wider one at the sides,
// so that what is placed inside stays on the same part of the 3D picture.
class FrameFitter final : public Component {
 public:
  void Describe(Fields& fields) override;

  float aspect = 16.f / 9;

 private:
  void OnEnable() override { OnUpdate(); }
  void OnUpdate() override;
};

}  // namespace quellin

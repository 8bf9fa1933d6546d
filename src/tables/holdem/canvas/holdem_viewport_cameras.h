#pragma once

#include "engine/scene/component.h"

namespace quellin {

// Gives the camera on its object a viewport of as many pixels as `defaultViewportSize` (shares of the reference
// screen) covers on the reference screen, centred at the top and `ViewportTopMargen` (a share) below it, whatever the
// screen's size. It sets it as it is created, and keeps the screen size it set it for.
class HoldemCenterCamera final : public Component {
 public:
  void Describe(Fields& fields) override;
  void SetCamera();

  Vec2 defaultViewportSize{1, 1};
  float ViewportTopMargen = 0;
  Vec2 defaultScreenSize{1920, 1080};
  Vec2 resolution{0, 0};

 private:
  void OnCreate() override;
};

// Gives the camera on its object the squeeze view's box of `defaultViewportSize` reference pixels, `margen` reference
// pixels left of the middle and above the bottom, kept in proportion on a screen wider or narrower than the reference.
// Nothing sets it by itself.
class HoldemSqueezeCamera final : public Component {
 public:
  void Describe(Fields& fields) override;
  void SetCamera();

  Vec2 defaultViewportSize{480, 270};
  Vec2 margen{0, 0};
  Vec2 defaultScreenSize{1920, 1080};
  Vec2 resolution{0, 0};
};

}  // namespace quellin

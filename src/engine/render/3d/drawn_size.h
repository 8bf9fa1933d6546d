#pragma once

#include "engine/scene/component.h"

namespace quellin {

// Scales a flat thing standing in the world, such as a canvas in world space, so that the main camera neither blows it
// up as it comes near nor shrinks it past reading far off. At its object's own scale, one of its units is a design
// pixel of a view `lines` high: it is drawn between `smallest` and `largest` of that, whatever its distance.
class DrawnSize final : public Component {
 public:
  void Describe(Fields& fields) override;

  // Scales it for where it stands and where the main camera stands now, as each late update does. A thing that its
  // owner moves far after that, as a name plate that comes back into sight is placed over its head once the cameras
  // have moved, is fitted again there: else that frame draws it at the size it had where it stood, and paints its
  // pictures for that size alone.
  void Fit();

  // Its scale now against its own: below 1 where it is drawn smaller than the world would draw it.
  float Share() const { return m_designScale > 0 ? Object()->LocalScale().y / m_designScale : 1; }

  float smallest = 0.75f, largest = 1;
  float lines = 1080;

 private:
  void OnLateUpdate() override { Fit(); }

  float m_designScale = 0;  // the object's own, before any of this
};

}  // namespace quellin

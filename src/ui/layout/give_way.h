#pragma once

#include "engine/scene/component.h"

namespace quellin {

// Keeps a bar in its place unless what stands at its sides reaches into it: then it moves over as far as it must, and
// when there is no room between them at all, it goes to its place aside. There it takes that place's width, and a row
// of buttons wraps into as many lines as it needs below the place's top.
class GiveWay final : public Component {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnStart() override;
  void OnLateUpdate() override;
  // The bar's size for a width: at home its own, aside as tall as its wrapped lines.
  void Shape(bool isAside, float width);

  // The bar may come no nearer than `m_margin` to the right side of `m_left`, nor to the first shown child of
  // `m_right`.
  Ref<RectTransform> m_left, m_right, m_aside;
  float m_margin = 16;

  Vec2 m_home{0}, m_homeSize{0};
};

}  // namespace quellin

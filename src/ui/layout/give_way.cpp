#include "ui/layout/give_way.h"

#include <algorithm>
#include <limits>

#include "engine/scene/rect_transform.h"

namespace quellin {
namespace {

// In world units: the lower left and the upper right corner.
std::pair<Vec2, Vec2> Extent(const RectTransform& rect) {
  const std::array<Vec3, 4> corners = rect.WorldCorners();
  return {Vec2(corners[0]), Vec2(corners[2])};
}

}  // namespace

REGISTER_COMPONENT(GiveWay);

void GiveWay::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_left, m_right, m_aside);
  OPTIONAL_FIELDS(m_margin);
}

void GiveWay::OnStart() { m_home = Rectangle()->AnchoredPosition(); }

void GiveWay::OnLateUpdate() {
  const Ref<RectTransform> rect = Rectangle();
  auto [low, high] = Extent(*rect);
  const float scale = rect->Size().x > 0 ? (high.x - low.x) / rect->Size().x : 1;
  // Where it would be at home.
  const Vec2 shift = (m_home - rect->AnchoredPosition()) * scale;
  low += shift;
  high += shift;

  const float margin = m_margin * scale;
  const float left = Extent(*m_left).second.x + margin;
  float right = std::numeric_limits<float>::max();
  for (const Ref<SceneObject>& child : m_right->Object()->Children()) {
    if (child->IsActive() && child->Rectangle()) right = std::min(right, Extent(*child->Rectangle()).first.x);
  }
  right -= margin;

  const float width = high.x - low.x;
  Vec2 place = m_home;
  if (low.x < left || high.x > right) {
    if (right - left >= width) {
      const float centre = (low.x + high.x) / 2;
      place.x += (std::clamp(centre, left + width / 2, right - width / 2) - centre) / scale;
    } else {
      const auto [asideLow, asideHigh] = Extent(*m_aside);
      place += (Vec2(asideLow.x, asideHigh.y) - Vec2(low.x, high.y)) / scale;
    }
  }
  if (place != rect->AnchoredPosition()) rect->SetAnchoredPosition(place);
}

}  // namespace quellin

/*
 * Each late update works out where the bar would stand at home, compares that with the free span
 * between its neighbours, then leaves it home, slides it sideways or sends it to the aside
 * rectangle. Comparisons are made in world units, and the result goes back to the bar's own units
 * through one scale. The home position and size come from OnStart.
 */
#include "ui/layout/give_way.h"

#include <algorithm>
#include <limits>

#include "engine/scene/rect_transform.h"
#include "engine/widgets/layout.h"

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

void GiveWay::OnStart() {
  m_home = Rectangle()->AnchoredPosition();
  m_homeSize = Rectangle()->Size();
}

void GiveWay::OnLateUpdate() {
  const Ref<RectTransform> rect = Rectangle();
  const auto [nowLow, nowHigh] = Extent(*rect);
  const float scale = rect->Size().x > 0 ? (nowHigh.x - nowLow.x) / rect->Size().x : 1;
  // Where it would be at home, at its own size.
  const Vec2 pivot = rect->Pivot();
  // Adding the way back to m_home to the present pivot gives the same home spot wherever the last
  // frame put the bar, so a pushed bar returns once there is room.
  const Vec2 homePivot = nowLow + (nowHigh - nowLow) * pivot + (m_home - rect->AnchoredPosition()) * scale;
  const Vec2 low = homePivot - pivot * m_homeSize * scale, high = low + m_homeSize * scale;

  const float margin = m_margin * scale;
  const float left = Extent(*m_left).second.x + margin;
  float right = std::numeric_limits<float>::max();
  for (const Ref<SceneObject>& child : m_right->Object()->Children()) {
    if (child->IsActive() && child->Rectangle()) right = std::min(right, Extent(*child->Rectangle()).first.x);
  }
  right -= margin;

  const float width = high.x - low.x;
  Vec2 place = m_home;
  const bool isAside = (low.x < left || high.x > right) && right - left < width;
  Shape(isAside, m_aside->Size().x);
  if (isAside) {
    // Its top left on the place's.
    const auto [asideLow, asideHigh] = Extent(*m_aside);
    // The pivot's offset from the top left corner uses the size that Shape has just set, so Shape
    // has to run first.
    const Vec2 asidePivot = Vec2(asideLow.x, asideHigh.y) + (pivot - Vec2(0, 1)) * rect->Size() * scale;
    place += (asidePivot - homePivot) / scale;
  } else if (low.x < left || high.x > right) {
    const float centre = (low.x + high.x) / 2;
    // With a gap from 100 to 500 and a bar 200 wide centred on 150, the centre is held within 200
    // to 400 and so moves by 50.
    place.x += (std::clamp(centre, left + width / 2, right - width / 2) - centre) / scale;
  }
  if (place != rect->AnchoredPosition()) rect->SetAnchoredPosition(place);
}

void GiveWay::Shape(bool isAside, float width) {
  const Ref<RectTransform> rect = Rectangle();
  const Ref<RowLayout> row = GetComponent<RowLayout>();
  // Wrapping and width are set before the height is measured, because the number of lines depends
  // on both.
  if (row) row->SetWrapping(isAside);
  Vec2 size = m_homeSize;
  if (isAside) {
    if (rect->Size().x != width) rect->SetWidth(width);
    size = {width, row ? Layout::PreferredSize(*Object(), kVertical) : rect->Size().y};
  }
  if (size != rect->Size()) rect->SetSize(size);
}

}  // namespace quellin

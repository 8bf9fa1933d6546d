#include <algorithm>
#include <array>
#include <cmath>

#include "app/game_data.h"
#include "engine/render/canvas.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "tables/common/hud/table_game_hud.h"

namespace quellin {
namespace {

// The rectangle's corners in the canvas's space.
Rect WorldArea(const RectTransform& rect) {
  Vec2 min(std::numeric_limits<float>::max()), max = -min;
  for (const Vec3& corner : rect.WorldCorners()) {
    min = glm::min(min, Vec2(corner));
    max = glm::max(max, Vec2(corner));
  }
  return {min, max - min};
}

Rect Union(const Rect& a, const Rect& b) {
  const Vec2 min = glm::min(a.min, b.min);
  return {min, glm::max(a.Max(), b.Max()) - min};
}

// A part faded out, as the betting bar is while it is put away, is not in a box's way.
bool IsFadedOut(const SceneObject& part) {
  for (const Ref<CanvasGroup>& group : part.GetComponentsInParent<CanvasGroup>()) {
    if (group->Alpha() <= 0) return true;
    if (group->IgnoresParentGroups()) break;
  }
  return false;
}

// Where a part is drawn, if it is: a line of text only as wide as its words, about its middle.
std::optional<Rect> DrawnArea(const Ref<SceneObject>& part) {
  const Ref<RectTransform> rect = part && part->IsActiveInHierarchy() ? part->Rectangle() : nullptr;
  if (!rect) return std::nullopt;
  Rect area = WorldArea(*rect);
  if (const Ref<Text> text = part->GetComponent<Text>()) {
    if (text->GetText().empty()) return std::nullopt;
    const float width = std::min(area.size.x, text->PreferredWidth() * area.size.x / std::max(rect->Size().x, 1.f));
    area.min.x += (area.size.x - width) / 2;
    area.size.x = width;
  }
  return area;
}

}  // namespace

void TableGameHUD::Placed(Vec2 local, Vec2 parentSize) {
  if (!MyRT()) return;
  m_placedAt = Object()->LocalPosition();
  const Vec2 box = MyRT()->Size();
  // A box whose top lies in the top quarter of the screen sits at the far side of the table.
  const bool farSide = local.y + box.y * (1 - MyRT()->Pivot().y) > parentSize.y / 4;
  const bool leftHalf = local.x < 0;
  // The box across the middle of the near side is the seat's before the lenses, whose stack lies beyond the box's top
  // left corner and its bets beyond its top right one.
  const bool middle = !farSide && std::abs(local.x) < box.x / 2;
  if (farSide == m_isFarSide && leftHalf == m_isLeftHalf && middle == m_isMiddle) return KeepClear();
  m_isFarSide = farSide;
  m_isLeftHalf = leftHalf;
  m_isMiddle = middle;
  // The bet stands over the box; at the far side it hangs under the box's end nearer the middle, clear of the club's
  // strip between the far seats, and grows from there towards the other end.
  if (m_betPill && m_betPill->Rectangle()) {
    const Ref<RectTransform> bet = m_betPill->Rectangle();
    constexpr float kGap = 4;
    bet->SetPivot(farSide ? Vec2(leftHalf ? 1.f : 0.f, 1.f) : Vec2(0.5f));
    bet->SetAnchoredPosition(farSide ? Vec2(box.x / 2 * (leftHalf ? 1 : -1), -box.y - kGap) : m_betPillOripos);
  }
  // The crown stands on the box's top corner; at the far side on its bottom corner nearer the edge of the screen; on
  // the box across the middle, whose bet stands over its top, across the box's right end half-way up, clear of the
  // stack and the bets, and from just past the end of the room for the name and the amount, which a long amount fills.
  if (const Ref<RectTransform> crown = m_crown ? m_crown->Rectangle() : nullptr) {
    const float words = m_slideHUD ? box.x + m_slideHUD->OffsetMax().x : box.x - crown->Size().x / 2;
    crown->SetAnchoredPosition(
        farSide  ? Vec2(leftHalf ? m_crownOripos.x : box.x - m_crownOripos.x, -box.y - m_crownOripos.y)
        : middle ? Vec2(words, -box.y / 2) + (crown->Pivot() - Vec2(0, 0.5f)) * crown->Size()
                 : m_crownOripos);
  }
  KeepClear();
}

// The box follows its seat's point wherever it can, but the middle of the table stays readable: where the box, or the
// place of its bet or crown, would stand over the pot, the turn's line or the board, it steps aside: out to its own
// side when it stands beside that part, down under it otherwise. The places of the bet and the crown count whether they
// show or not, so that a bet made does not move the box. The player's own bar, its row of actions and the bet buttons
// over it, stands low, under the boxes of the seats beside the player's: a box that reaches it steps up off it. The
// screen's buttons round the table are stepped off as the middle is. Nor do the boxes, with the places of their bets
// and crowns, stand over one another: each keeps clear of those placed before it.
void TableGameHUD::KeepClear() {
  if (!m_mainHUD || !MyRT()) return;
  std::vector<std::pair<Ref<SceneObject>, bool>> parts;
  for (const Ref<SceneObject>& part : m_mainHUD->keepClearOf()) parts.emplace_back(part, false);
  for (const Ref<SceneObject>& bar : m_mainHUD->barToKeepClearOf()) {
    if (bar && !IsFadedOut(*bar)) parts.emplace_back(bar, true);
  }
  for (const Ref<SceneObject>& control : m_mainHUD->controlsToKeepClearOf()) {
    if (control && !IsFadedOut(*control)) parts.emplace_back(control, false);
  }
  // The boxes that come before this one, as they stand: those whose seats put them higher on the screen, and of two
  // as high, the one first in the list.
  std::vector<Rect> seats;
  bool after = false;
  for (const Ref<PlayerHUD>& hud : m_mainHUD->hudList()) {
    if (hud.Get() == this) {
      after = true;
      continue;
    }
    const Ref<TableGameHUD> other = hud.As<TableGameHUD>();
    if (!other || other->IsMyHUD() || !other->Object()->IsActiveInHierarchy() || !other->Object()->Rectangle() ||
        !other->m_placedAt || !m_placedAt)
      continue;
    const float higher = other->m_placedAt->y - m_placedAt->y;
    if (higher > 0 || (higher == 0 && !after)) seats.push_back(other->TakenArea());
  }
  if (parts.empty() && seats.empty()) return;
  // The places of a seated player's own cards, dealt or not: a box that stepped into them between hands would leap out
  // at the deal. One who watches has none.
  std::vector<Rect> own;
  if (!GameData::Instance()->IsInGamePlayerState(GameData::InGamePlayerState::Observer_Mode)) {
    for (const Ref<SceneObject>& card : m_mainHUD->stepClearOf()) {
      if (card && card->Rectangle()) own.push_back(WorldArea(*card->Rectangle()));
    }
  }
  const Rect extent = TakenArea();
  const std::optional<Rect> screen = ParentsRT() ? std::optional(WorldArea(*ParentsRT())) : std::nullopt;
  constexpr float kGap = 6;
  const float gap = kGap * Object()->WorldScale().x;
  Vec2 moved{0};
  // A step aside can bring the box onto another part; a few rounds settle it.
  for (int round = 0; round < 3; ++round) {
    bool clear = true;
    for (const auto& [part, below] : parts) {
      const std::optional<Rect> area = DrawnArea(part);
      if (!area) continue;
      const Rect at{extent.min + moved, extent.size};
      if (!at.Overlaps(*area)) continue;
      clear = false;
      // The bar lies below the boxes that reach it, with the pot beside them: the box steps up off it. Beside another
      // part, the box steps out to its own side; under or over it, down, clear of the seats beside.
      const float middle = at.Center().x;
      if (below) {
        moved.y += area->Max().y - at.min.y + gap;
      } else if (middle < area->min.x) {
        moved.x -= at.Max().x - area->min.x + gap;
      } else if (middle > area->Max().x) {
        moved.x += area->Max().x - at.min.x + gap;
      } else {
        moved.y -= at.Max().y - area->min.y + gap;
      }
    }
    // Against another seat's box, the box steps off it out to its own side or towards the middle of the screen, the
    // shorter way that lands clear of everything else; a near box may then step down or inwards; where none does, it
    // stays. A far box takes no other way: over the far seats the notices pass under the top bar, and between them
    // stands a club's text. Between the near seats lie the player's own cards.
    for (const Rect& seat : seats) {
      const Rect at{extent.min + moved, extent.size};
      if (!at.Overlaps(seat)) continue;
      clear = false;
      const Vec2 beyond = seat.Max() - at.min + gap, before = at.Max() - seat.min + gap;
      std::array<Vec2, 4> steps{Vec2(m_isLeftHalf ? -before.x : beyond.x, 0),
                                Vec2(0, m_isFarSide ? -before.y : beyond.y), Vec2(0, -before.y),
                                Vec2(m_isLeftHalf ? beyond.x : -before.x, 0)};
      const auto length = [](Vec2 step) { return std::abs(step.x) + std::abs(step.y); };
      std::ranges::sort(steps.begin(), steps.begin() + 2, {}, length);
      std::ranges::sort(steps.begin() + 2, steps.end(), {}, length);
      const auto tried = m_isFarSide ? steps.begin() + 2 : steps.end();
      const auto landsClear = [&](Vec2 step) {
        const Rect there{at.min + step, at.size};
        if (screen &&
            (glm::any(glm::lessThan(there.min, screen->min)) || glm::any(glm::greaterThan(there.Max(), screen->Max()))))
          return false;
        for (const auto& [part, below] : parts) {
          if (const std::optional<Rect> area = DrawnArea(part); area && there.Overlaps(*area)) return false;
        }
        const auto overlaps = [&](const Rect& other) { return there.Overlaps(other); };
        return std::ranges::none_of(own, overlaps) && std::ranges::none_of(seats, overlaps);
      };
      const auto step = std::find_if(steps.begin(), tried, landsClear);
      if (step != tried) moved += *step;
    }
    if (clear) break;
  }
  if (moved == Vec2(0)) return;
  Vec3 position = Object()->Position();
  position.x += moved.x;
  position.y += moved.y;
  Object()->SetPosition(position);
}

Rect TableGameHUD::TakenArea() const {
  Rect extent = WorldArea(*Object()->Rectangle());
  for (const Ref<SceneObject>& mark : {m_betPill, m_crown}) {
    if (mark && mark->Rectangle()) extent = Union(extent, WorldArea(*mark->Rectangle()));
  }
  return extent;
}

// Placed once, the box still keeps clear of the middle as it changes: the board's cards come, the panel moves. Its
// place is kept about the middle of the screen, which a new shape of the window keeps; the sides of its bet and crown
// follow the new shape, as the boxes beside keep clear of them.
void TableGameHUD::StayPlaced() {
  if (!m_placedAt || !ParentsRT()) return;
  Object()->SetLocalPosition(*m_placedAt);
  Placed({m_placedAt->x, m_placedAt->y}, ParentsRT()->Size());
}

}  // namespace quellin

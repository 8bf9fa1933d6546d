/*
 * Every update fits the largest box of the wanted shape into the parent and expresses it as
 * anchors, which are written only when they differ.
 */
#include "engine/widgets/frame_fitter.h"

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace quellin {

REGISTER_COMPONENT(FrameFitter);

void FrameFitter::Describe(Fields& fields) { OPTIONAL_FIELDS(aspect); }

void FrameFitter::OnUpdate() {
  const Ref<SceneObject> parent = Object()->Parent();
  if (!parent || !parent->Rectangle()) return;
  const Vec2 room = glm::max(parent->Rectangle()->Size(), 1.f);
  const Vec2 shown = room.x / room.y > aspect ? Vec2(room.y * aspect, room.y) : Vec2(room.x, room.x / aspect);
  // At an aspect of 1.6, a parent of 1200 by 1000 shows 1200 by 750: no band at the sides, 0.125
  // above and below.
  const Vec2 band = (1.f - shown / room) / 2.f;
  if (Rectangle()->AnchorMin() != band || Rectangle()->AnchorMax() != 1.f - band)
    Rectangle()->SetAnchors(band, 1.f - band);
  if (Rectangle()->OffsetMin() != Vec2(0) || Rectangle()->OffsetMax() != Vec2(0))
    Rectangle()->SetOffsets(Vec2(0), Vec2(0));
}

}  // namespace quellin

/*
 * Takes the smaller of the two width and height ratios, from unscaled sizes, and writes the scale
 * only on a change.
 */
#include "engine/widgets/scale_fitter.h"

#include <algorithm>

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace quellin {

REGISTER_COMPONENT(ScaleFitter);

void ScaleFitter::OnUpdate() {
  const Ref<SceneObject> parent = Object()->Parent();
  if (!parent || !parent->Rectangle()) return;
  const Vec2 room = parent->Rectangle()->Size(), own = Rectangle()->Size();
  if (own.x <= 0 || own.y <= 0) return;
  // Room of 800 by 300 for 400 by 200 gives min(2, 1.5) = 1.5.
  const float scale = std::max(std::min(room.x / own.x, room.y / own.y), 0.f);
  if (Object()->LocalScale() != Vec3(scale, scale, 1)) Object()->SetLocalScale({scale, scale, 1});
}

}  // namespace quellin

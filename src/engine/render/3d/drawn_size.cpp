/*
 * Rescales an object by its depth in front of the main camera, to keep its drawn size within
 * limits.
 */
#include "engine/render/3d/drawn_size.h"

#include <algorithm>

#include "engine/render/3d/camera.h"

namespace quellin {

REGISTER_COMPONENT(DrawnSize);

void DrawnSize::Describe(Fields& fields) { OPTIONAL_FIELDS(smallest, largest, lines); }

void DrawnSize::Fit() {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  SceneObject& object = *Object();
  // Taken once, before the first rescale: later the local scale is this method's own result.
  if (m_designScale == 0) m_designScale = object.LocalScale().y;
  const SceneObject& eye = *camera->Object();
  const float depth = glm::dot(object.Position() - eye.Position(), eye.Forward());
  const Ref<SceneObject> parent = object.Parent();
  const float outer = parent ? parent->WorldScale().y : 1, perLine = camera->ViewHeightAt(depth) / lines;
  if (depth <= 0 || perLine <= 0 || outer <= 0 || m_designScale <= 0) return;
  // With 0.01 units a line and no parent, a design scale of 0.02 gives 2, held to 1: the scale
  // becomes 0.01.
  const float drawn = std::clamp(m_designScale * outer / perLine, smallest, largest);
  object.SetLocalScale(drawn * perLine / outer);
}

}  // namespace quellin

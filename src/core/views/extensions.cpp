/*
 * Small helpers that empty, reset and move scene objects; each uses the given object without a
 * null check, so it must exist.
 */
#include "core/views/extensions.h"

namespace quellin::Extensions {
namespace {

// Rewrites the whole position with one axis replaced, so the other two keep their values. From (1,
// 2, 3), SetXPosition with 5 gives (5, 2, 3), whereas AddXPosition gives (6, 2, 3).
void SetAxis(SceneObject& object, int axis, float value) {
  Vec3 position = object.Position();
  position[axis] = value;
  object.SetPosition(position);
}

}  // namespace

Ref<SceneObject> Clear(Ref<SceneObject> object) {
  for (const Ref<SceneObject> child : object->Children()) child->Destroy();
  return object;
}

void Reset(Ref<SceneObject> object) {
  object->SetLocalPosition(Vec3(0));
  object->SetLocalRotation(kNoRotation);
  object->SetLocalScale(1);
}

void SetXPosition(Ref<SceneObject> object, float x) { SetAxis(*object, 0, x); }
void SetYPosition(Ref<SceneObject> object, float y) { SetAxis(*object, 1, y); }
void SetZPosition(Ref<SceneObject> object, float z) { SetAxis(*object, 2, z); }
void AddXPosition(Ref<SceneObject> object, float x) { object->SetPosition(object->Position() + kRight * x); }
void AddYPosition(Ref<SceneObject> object, float y) { object->SetPosition(object->Position() + kUp * y); }
void AddZPosition(Ref<SceneObject> object, float z) { object->SetPosition(object->Position() + kForward * z); }

}  // namespace quellin::Extensions

#pragma once

#include "engine/scene/scene_object.h"

namespace quellin::Extensions {

// Destroys the children at the end of the frame, and gives `object`.
Ref<SceneObject> Clear(Ref<SceneObject> object);
// To the parent's origin, unturned and unscaled.
void Reset(Ref<SceneObject> object);

// In the world.
void SetXPosition(Ref<SceneObject> object, float x);
void SetYPosition(Ref<SceneObject> object, float y);
void SetZPosition(Ref<SceneObject> object, float z);
void AddXPosition(Ref<SceneObject> object, float x);
void AddYPosition(Ref<SceneObject> object, float y);
void AddZPosition(Ref<SceneObject> object, float z);

// Of the nearest ancestor that has one; the object itself does not count.
template <class T>
Ref<T> FindParentWithType(Ref<SceneObject> object) {
  const Ref<SceneObject> parent = object->Parent();
  return parent ? parent->GetComponentInParent<T>(Inactive::Include) : nullptr;
}

}  // namespace quellin::Extensions

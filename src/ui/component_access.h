#pragma once

#include <stdexcept>

#include "engine/scene/component.h"

// For code that holds either an object or one of its components.
namespace quellin::ComponentAccess {

// The way to all of the object's searches. Throws for anything that is neither.
inline Ref<SceneObject> ObjectOf(AnyRef uo) {
  if (auto* object = dynamic_cast<SceneObject*>(uo.Target())) return object;
  if (auto* component = dynamic_cast<Component*>(uo.Target())) return component->Object();
  throw std::invalid_argument("neither a scene object nor a component");
}

template <class T>
Ref<T> AddComponent(AnyRef uo) {
  return ObjectOf(uo)->AddComponent<T>();
}

template <class T>
Ref<T> GetOrAddComponent(AnyRef uo) {
  return ObjectOf(uo)->GetOrAddComponent<T>();
}

}  // namespace quellin::ComponentAccess

#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/event.h"
#include "engine/base/factory.h"
#include "engine/base/fields.h"
#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/routine.h"
#include "engine/tasks/task.h"
#include "engine/tasks/wait.h"

// In the class's source file: lets templates name the component.
#define REGISTER_COMPONENT(Class) AT_START_UP(::quellin::RegisterComponent(#Class, &::quellin::NewComponent<Class>))

namespace quellin {

void RegisterComponent(std::string name, ComponentCreator create);
// Null for an unknown name.
ComponentCreator FindComponentCreator(std::string_view name);

// A piece of behaviour on a scene object. An exception ends only the hook that threw it, and is logged.
// A constructor does nothing but set defaults: components are also made for templates, which never run.
class Component : public RoutineHost {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Components of one size are kept side by side in the order they are made, so that a frame's hooks walk memory
  // forwards rather than all over it.
  static void* operator new(size_t size);
  static void operator delete(void* memory, size_t size);

  // Names what a template sets and a copy inherits. Everything else starts afresh in a copy.
  virtual void Describe(Fields&) {}
  // To be called by whoever has written fields through `Describe`: a template, a copy, a clip.
  void FieldsChanged() { OnFieldsChanged(); }

  Ref<SceneObject> Object() const { return m_object; }
  Ref<RectTransform> Rectangle() const { return m_object->Rectangle(); }

  // Of the object.
  void SetActive(bool active) { m_object->SetActive(active); }
  bool IsActive() const { return m_object->IsActive(); }
  bool IsActiveInHierarchy() const { return m_object && m_object->IsActiveInHierarchy(); }

  // A disabled component gets no updates, but its routines go on.
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return m_enabled; }
  // True between `OnEnable` and `OnDisable`.
  bool IsActiveAndEnabled() const { return m_live; }

  template <class T>
  Ref<T> GetComponent() const {
    return m_object->GetComponent<T>();
  }
  template <class T>
  Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
    return m_object->GetComponentInChildren<T>(inactive);
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
    return m_object->GetComponentsInChildren<T>(inactive);
  }
  template <class T>
  Ref<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const {
    return m_object->GetComponentInParent<T>(inactive);
  }

  // Cancelled when the component is destroyed: for the waits of a task that must not outlive it.
  CancelToken DestroyToken() const { return m_destruction.Token(); }

  void DestroyComponentNow();

 private:
  friend class Engine;
  friend class SceneObject;
  friend class UpdateLists;

  enum Hook : uint8_t { kStart, kFixedUpdate, kUpdate, kLateUpdate, kHookCount };

  // Once, when the object is first active, even if the component is disabled.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  // Once, before the first update.
  virtual void OnStart() {}
  // A component that does not override one of these is taken off that list at its first call.
  virtual void OnFixedUpdate();
  virtual void OnUpdate();
  virtual void OnLateUpdate();
  virtual void OnDisable() {}
  // Only after `OnCreate`. References into the dying tree still hold.
  virtual void OnDestroy() {}

  // These three reach every created component of an active object.
  virtual void OnPause() {}
  virtual void OnResume() {}
  virtual void OnQuit() {}

  // These three come between `OnEnable` and `OnDisable` only.
  // The object or one of its ancestors has another parent.
  virtual void OnParentChanged() {}
  // A child came, went, moved among its siblings, or was switched on or off.
  virtual void OnChildrenChanged() {}
  // The size or pivot of the object's rectangle changed.
  virtual void OnRectChanged() {}

  // May come before `OnCreate`, and in a template.
  virtual void OnFieldsChanged() {}

  bool CanRunRoutines() const final { return IsActiveInHierarchy() && !m_destroying; }

  void Call(void (Component::*hook)(), const char* name);
  // Calls whichever of `OnCreate`, `OnEnable` and `OnDisable` are due.
  void Refresh();
  void NotifyDestroyed();

  // In this order the flags fill what the bases leave over, so that a frame's walk over the components reads fewer
  // bytes of each.
  uint8_t m_unusedHooks = 0;
  bool m_enabled = true;
  bool m_created = false;
  bool m_creating = false;
  Ref<SceneObject> m_object;
  ComponentCreator m_creator = nullptr;
  [[no_unique_address]] CancelSource m_destruction;
  bool m_live = false;
  bool m_destroying = false;
  std::array<int32_t, kHookCount> m_listIndex{-1, -1, -1, -1};
};

// Copies the component's object, as `Instantiate` does, and gives the component's counterpart.
template <class T>
  requires std::is_base_of_v<Component, T>
Ref<T> Instantiate(Ref<T> original, Ref<SceneObject> parent = nullptr) {
  return static_cast<T*>(SceneObject::Copy(*original->Object(), parent, nullptr, original).Target());
}

}  // namespace quellin

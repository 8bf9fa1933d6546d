#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

// The scene model's shared state. Not for use outside this folder.
namespace quellin {

// The components that each per-frame hook has to reach, in the order they were enabled. Inactive objects cost nothing.
class UpdateLists {
 public:
  void Add(Component& component);
  void Remove(Component& component);
  // The component has no use for this hook, now or later.
  void Drop(Component& component, Component::Hook hook);

  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();

 private:
  struct List {
    std::vector<Component*> components;  // null where one has left
    bool hasGaps = false;
  };

  void Leave(Component& component, Component::Hook hook);
  void CloseGaps(Component::Hook hook);
  template <void (Component::*kMethod)()>
  void Run(Component::Hook hook, const char* name);

  std::array<List, Component::kHookCount> m_lists;
};

struct World {
  World();
  ~World();

  static World& Get();

  // Destroys what was put off to the end of the frame, then frees what is dead and not held by a task.
  void Sweep();

  UpdateLists updates;
  // Used as a stack by the nested calls that walk a tree and then run its hooks.
  std::vector<Component*> pendingHooks;

  std::vector<std::unique_ptr<Scene>> scenes;
  std::vector<Ref<Scene>> activated;
  Ref<Scene> active, persistent, dormant;
  Event<Ref<Scene>, LoadMode> loaded;

  std::vector<Ref<SceneObject>> doomedObjects;
  std::vector<Ref<Component>> doomedComponents;
  std::vector<std::unique_ptr<Scene>> deadScenes;
  std::vector<std::unique_ptr<SceneObject>> deadObjects;
  std::vector<std::unique_ptr<Component>> deadComponents;
};

}  // namespace quellin

/*
 * Carries each scene through its life: created with an inactive hidden holder, filled, activated
 * and unloaded. A scene's objects all hang below its holder, so switching that on or destroying it
 * reaches them as one tree. World keeps the shared lists, and searches see the activated scenes
 * and then the persistent one. Hooks run inside Activate and Unload and may call back in, so state
 * is updated before they run.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace quellin {

Scene::Scene(std::string name, std::string path)
    : m_name(std::move(name)), m_path(std::move(path)), m_holder(new SceneObject(m_name)) {
  m_holder->m_scene = this;
  // Objects created below take over this inactivity, and Wake later has a real change to spread.
  m_holder->m_active = false;
}

Scene::~Scene() = default;

Ref<SceneObject> Scene::CreateRoot(std::string name) { return SceneObject::Create(std::move(name), Holder()); }

void Scene::Take(Ref<SceneObject> object) { object->MoveUnder(*m_holder, Keep::World); }

void Scene::Wake() { m_holder->SetActive(true); }

void Scene::DestroyObjects() {
  // As one tree, so that every `OnDisable` and `OnDestroy` still finds the rest of the scene.
  m_holder->DestroyNow();
  Expire();
}

Ref<Scene> Scenes::Create(std::string name, std::string path) {
  return World::Get().scenes.emplace_back(std::make_unique<Scene>(std::move(name), std::move(path))).get();
}

void Scenes::Activate(Ref<Scene> scene, LoadMode mode) {
  World& world = World::Get();
  if (mode == LoadMode::Single) {
    // A copy, since Unload erases from the activated list.
    const std::vector<Ref<Scene>> earlier = All();
    world.active = scene;  // first, so that what the old scenes' hooks create has somewhere to go
    for (const Ref<Scene> old : earlier) {
      if (old != scene) Unload(old);
    }
  }
  // Listed before Wake, so that searches made by the creation hooks already find this scene. A
  // scene activated again is not listed twice.
  if (!scene->IsActivated()) world.activated.push_back(scene);
  scene->Wake();
  Guarded("A listener for loaded scenes", [&] { world.loaded(scene, mode); });
}

void Scenes::Unload(Ref<Scene> scene) {
  World& world = World::Get();
  // The flag also turns away a hook that unloads the same scene while its objects are being
  // destroyed.
  if (!scene || std::exchange(scene->m_unloading, true)) return;
  std::erase(world.activated, scene);
  if (world.active == scene) world.active = world.activated.empty() ? world.persistent : world.activated.front();
  // The raw pointer is taken before the scene expires, but the entry is looked up only after the
  // hooks, which may add scenes and shift the list.
  const auto owner = [&, target = scene.Get()] {
    return std::ranges::find(world.scenes, target, &std::unique_ptr<Scene>::get);
  };
  scene->DestroyObjects();
  world.deadScenes.push_back(std::move(*owner()));
  std::erase(world.scenes, nullptr);
}

Ref<Scene> Scenes::Active() { return World::Get().active; }
void Scenes::SetActive(Ref<Scene> scene) { World::Get().active = &*scene; }
std::vector<Ref<Scene>> Scenes::All() { return World::Get().activated; }
Ref<Scene> Scenes::Persistent() { return World::Get().persistent; }
void Scenes::KeepAcrossLoads(Ref<SceneObject> object) { Persistent()->Take(object->Root()); }
Ref<Scene> Scenes::Dormant() { return World::Get().dormant; }
Event<Ref<Scene>, LoadMode>& Scenes::Loaded() { return World::Get().loaded; }

Ref<SceneObject> Scenes::Find(std::string_view path) {
  const bool fromRoot = path.starts_with('/');
  if (fromRoot) path.remove_prefix(1);
  const size_t slash = path.find('/');
  Ref<SceneObject> found;
  const auto leadsThere = [&](SceneObject& object) {
    if (object.Name() != path.substr(0, slash)) return false;
    // For "Door/Handle", an object named Door is asked for its child Handle. If that is absent or
    // inactive, the search goes on to the next Door.
    found = slash == std::string_view::npos ? &object : object.Find(path.substr(slash + 1));
    return found && found->IsActiveInHierarchy();
  };
  for (const Ref<SceneObject> holder : Holders()) {
    for (const auto& root : holder->OwnedChildren()) {
      // Search returns the object where the path begins, so the result is taken from `found`,
      // where it ends.
      if (fromRoot ? leadsThere(*root) : root->Search(leadsThere, Inactive::Skip) != nullptr) return found;
    }
  }
  return nullptr;
}

Ref<SceneObject> Scenes::FindWithTag(std::string_view tag) {
  const std::vector<Ref<SceneObject>> all = FindAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<Ref<SceneObject>> Scenes::FindAllWithTag(std::string_view tag) {
  std::vector<Ref<SceneObject>> all;
  const auto collect = [&](SceneObject& object) {
    if (object.Tag() == tag) all.emplace_back(&object);
    // Never accepting makes Search walk on through the whole tree.
    return false;
  };
  for (const Ref<SceneObject> holder : Holders()) holder->Search(collect, Inactive::Skip);
  return all;
}

std::vector<Ref<SceneObject>> Scenes::Holders() {
  std::vector<Ref<SceneObject>> holders;
  for (const Ref<Scene> scene : World::Get().activated) holders.push_back(scene->Holder());
  if (Persistent()) holders.push_back(Persistent()->Holder());
  return holders;
}

void Scenes::DestroyAll() {
  World& world = World::Get();
  for (const Ref<Scene> scene : All()) Unload(scene);
  // What the last hooks create goes to a scene that never runs.
  world.active = world.dormant;
  // Swapped before the unloading starts, so hooks that ask for the persistent scene get the
  // dormant one.
  Unload(std::exchange(world.persistent, world.dormant));
  while (!world.scenes.empty()) Unload(world.scenes.back().get());
}

}  // namespace quellin

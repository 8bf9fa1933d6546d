#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/scene_object.h"

namespace quellin {

enum class LoadMode { Single, Additive };

// A set of root objects that are loaded and unloaded together. Its objects are dormant, and get no hooks, until
// `Scenes::Activate`.
class Scene final : public Tracked {
 public:
  Scene(std::string name, std::string path);
  ~Scene() override;

  const std::string& Name() const { return m_name; }
  const std::string& Path() const { return m_path; }
  bool IsActivated() const { return m_holder->IsActiveInHierarchy(); }

  Ref<SceneObject> CreateRoot(std::string name);
  std::vector<Ref<SceneObject>> Roots() const { return m_holder->Children(); }
  // Makes the object a root of this scene, keeping its place in the world.
  void Take(Ref<SceneObject> object);

  // The hidden object above the roots: for searching the whole scene, or copying a template in as a root.
  Ref<SceneObject> Holder() const { return m_holder.get(); }

 private:
  friend class Scenes;

  void Wake();
  void DestroyObjects();

  std::string m_name;
  std::string m_path;
  std::unique_ptr<SceneObject> m_holder;
  bool m_unloading = false;
};

// The live scenes. Loading them from content is in engine/assets.
class Scenes {
 public:
  // A dormant scene, to be filled and then activated.
  static Ref<Scene> Create(std::string name, std::string path = {});
  // Runs the scene's creation hooks, then raises `Loaded`. `Single` first unloads the other activated scenes and makes
  // this the active one.
  static void Activate(Ref<Scene> scene, LoadMode mode);
  static void Unload(Ref<Scene> scene);

  // Where new root objects go.
  static Ref<Scene> Active();
  static void SetActive(Ref<Scene> scene);
  // In the order of activation, without the persistent scene.
  static std::vector<Ref<Scene>> All();

  // Holds the objects that are kept across loads.
  static Ref<Scene> Persistent();
  // Moves the object's whole tree, from its root, to the persistent scene.
  static void KeepAcrossLoads(Ref<SceneObject> object);
  // Holds templates. It is never activated.
  static Ref<Scene> Dormant();

  static Event<Ref<Scene>, LoadMode>& Loaded();

  // Searches of the activated scenes and the persistent one.

  // An active object by name or "Parent/Child", at any depth; with a leading slash, from a root only.
  static Ref<SceneObject> Find(std::string_view path);
  static Ref<SceneObject> FindWithTag(std::string_view tag);
  static std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag);

  template <class T>
  static Ref<T> FindComponent(Inactive inactive = Inactive::Skip) {
    for (const Ref<SceneObject> holder : Holders()) {
      if (const Ref<T> found = holder->GetComponentInChildren<T>(inactive)) return found;
    }
    return nullptr;
  }

  template <class T>
  static std::vector<Ref<T>> FindComponents(Inactive inactive = Inactive::Skip) {
    std::vector<Ref<T>> all;
    for (const Ref<SceneObject> holder : Holders()) {
      for (const Ref<T> found : holder->GetComponentsInChildren<T>(inactive)) all.push_back(found);
    }
    return all;
  }

  // The holders of the scenes that are searched.
  static std::vector<Ref<SceneObject>> Holders();

  // For the engine's shutdown.
  static void DestroyAll();
};

}  // namespace quellin

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/function_ref.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace quellin {

class Component;
class RectTransform;
class Scene;

using ComponentCreator = std::unique_ptr<Component> (*)();

template <class T>
std::unique_ptr<Component> NewComponent() {
  return std::unique_ptr<Component>(new T);
}

// Whether a search looks at inactive objects.
enum class Inactive { Skip, Include };

// Which placement an object keeps under a new parent.
enum class Keep { World, Local };

struct Pose {
  Vec3 position{0};
  Quat rotation = kNoRotation;
};

// A named, placed node of a scene. It owns its children and components; everyone else holds a `Ref`.
class SceneObject final : public Tracked {
 public:
  // Without a parent, a root of the active scene.
  static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = nullptr);
  ~SceneObject() override;
  // How many have been made since the program started, those destroyed since among them. Main thread only.
  static uint64_t MadeSoFar();

  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  // The names from the root down, between slashes.
  std::string Path() const;
  const std::string& Tag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }
  // 0..31; see layers.h.
  int Layer() const { return m_layer; }
  void SetLayer(int layer);
  Ref<Scene> GetScene() const;

  bool IsActive() const { return m_active; }
  bool IsActiveInHierarchy() const { return m_activeInHierarchy; }
  // The hooks of the tree run inside the call: parents first, components in their order.
  void SetActive(bool active);

  // At the end of the frame; after a scaled delay; at once. The memory always lasts to the end of the frame.
  void Destroy();
  void Destroy(Seconds delay);
  void DestroyNow();

  // Hierarchy

  // Empty for a root.
  Ref<SceneObject> Parent() const { return m_parent && m_parent->m_parent ? m_parent : nullptr; }
  Ref<SceneObject> Root();
  // Becomes the last child, or without a parent a root of its scene.
  void SetParent(Ref<SceneObject> parent, Keep keep = Keep::World);
  // True also for the object itself.
  bool IsWithin(Ref<SceneObject> ancestor) const;

  int ChildCount() const { return static_cast<int>(m_children.size()); }
  // Empty when out of range.
  Ref<SceneObject> Child(int index) const;
  // A snapshot, so the loop over it may change the hierarchy.
  std::vector<Ref<SceneObject>> Children() const;
  int SiblingIndex() const;
  // Clamped to the siblings there are. On a canvas, later siblings draw on top.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // These three find inactive objects too. A child, or a deeper object by "Child/Grandchild".
  Ref<SceneObject> Find(std::string_view path) const;
  // The first descendant of that name, depth first.
  Ref<SceneObject> FindDescendant(std::string_view name) const;
  // Visits the object and its descendants depth first, until `test` accepts one.
  Ref<SceneObject> Search(FunctionRef<bool(SceneObject&)> test, Inactive inactive = Inactive::Include) const;

  // For the engine's own traversals, which change nothing: no snapshots, no reference checks.
  const std::vector<std::unique_ptr<SceneObject>>& OwnedChildren() const { return m_children; }
  const std::vector<std::unique_ptr<Component>>& OwnedComponents() const { return m_components; }

  // Components. `T` may be a base class or an interface. Searches go depth first and begin with the object itself,
  // active or not.

  // On an active object, `OnCreate` and `OnEnable` run inside the call.
  template <class T>
  Ref<T> AddComponent() {
    return static_cast<T*>(AddComponent(&NewComponent<T>).Target());
  }
  Ref<Component> AddComponent(ComponentCreator create);

  template <class T>
  Ref<T> GetOrAddComponent() {
    const Ref<T> found = GetComponent<T>();
    return found ? found : AddComponent<T>();
  }
  template <class T>
  Ref<T> GetComponent() const {
    return First<T>(Reach::Own, Inactive::Include);
  }
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    return All<T>(Reach::Own, Inactive::Include);
  }
  template <class T>
  Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
    return First<T>(Reach::Down, inactive);
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
    return All<T>(Reach::Down, inactive);
  }
  template <class T>
  Ref<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const {
    return First<T>(Reach::Up, inactive);
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInParent(Inactive inactive = Inactive::Skip) const {
    return All<T>(Reach::Up, inactive);
  }

  // Empty unless the object has a `RectTransform`.
  Ref<RectTransform> Rectangle() const { return m_rectangle; }

  // Placement, within the parent and in the world

  Vec3 LocalPosition() const { return m_position; }
  void SetLocalPosition(Vec3 position);
  Quat LocalRotation() const { return m_rotation; }
  void SetLocalRotation(Quat rotation);
  Vec3 LocalEuler() const { return ToEuler(m_rotation); }
  void SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
  Vec3 LocalScale() const { return m_scale; }
  void SetLocalScale(Vec3 scale);
  void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }

  Vec3 Position() const { return Vec3(WorldMatrix()[3]); }
  void SetPosition(Vec3 position);
  Quat Rotation() const;
  void SetRotation(Quat rotation);
  Vec3 Euler() const { return ToEuler(Rotation()); }
  void SetEuler(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
  // The product of the local scales.
  Vec3 WorldScale() const;

  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  void LookAt(Vec3 target, Vec3 up = kUp) { SetRotation(LookRotation(target - Position(), up)); }

  Vec3 ToWorld(Vec3 localPoint) const { return Vec3(WorldMatrix() * Vec4(localPoint, 1)); }
  // Along an axis scaled to nothing, the result is 0.
  Vec3 ToLocal(Vec3 worldPoint) const;
  const Mat4& WorldMatrix() const;

  // What the `Instantiate` functions share. Gives the counterpart of `wanted`, an object or component of the original.
  static AnyRef Copy(const SceneObject& original, Ref<SceneObject> parent, const Pose* pose, AnyRef wanted);

 private:
  friend class Component;
  friend class RectTransform;
  friend class Scene;

  enum class Reach { Own, Down, Up };
  class Copier;

  explicit SceneObject(std::string name);

  // Visits components until `accept` gives true.
  bool VisitComponents(Reach reach, Inactive inactive, FunctionRef<bool(Tracked&)> accept) const;

  template <class T>
  Ref<T> First(Reach reach, Inactive inactive) const {
    T* found = nullptr;
    VisitComponents(reach, inactive, [&](Tracked& each) { return (found = dynamic_cast<T*>(&each)) != nullptr; });
    return found;
  }

  template <class T>
  std::vector<Ref<T>> All(Reach reach, Inactive inactive) const {
    std::vector<Ref<T>> all;
    VisitComponents(reach, inactive, [&](Tracked& each) {
      if (T* found = dynamic_cast<T*>(&each)) all.emplace_back(found);
      return false;
    });
    return all;
  }

  SceneObject& Adopt(std::unique_ptr<SceneObject> child);
  std::unique_ptr<SceneObject> Disown(SceneObject& child);
  Component& Attach(ComponentCreator create);
  void MoveUnder(SceneObject& parent, Keep keep);
  void RefreshActivity();
  void MarkActivity(bool active, std::vector<Component*>& affected);
  void Notify(void (Component::*hook)(), const char* name);
  void NotifyChildrenChanged();
  void NotifyRectChanged();
  void NotifyParentChanged();
  void MarkDestroying(std::vector<Component*>& affected);
  void ExpireTree();
  void Moved();

  std::string m_name;
  std::string m_tag;
  SceneObject* m_parent = nullptr;  // for a root, its scene's hidden holder
  Ref<Scene> m_scene;               // of a holder only
  std::vector<std::unique_ptr<SceneObject>> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
  Ref<RectTransform> m_rectangle;
  Vec3 m_position{0};
  Quat m_rotation = kNoRotation;
  Vec3 m_scale{1};
  mutable Mat4 m_world;
  mutable bool m_worldStale = true;
  uint8_t m_layer = 0;
  bool m_active = true;
  bool m_activeInHierarchy = false;
  bool m_destroying = false;
};

// What `Instantiate` appends to the name of a copy's root.
inline constexpr std::string_view kCopySuffix = "(Clone)";

// Copies a template or any other tree, keeping its local placement. References within the tree point into the copy,
// others stay. If the copy is active, its `OnCreate` and `OnEnable` hooks run inside the call.
Ref<SceneObject> Instantiate(Ref<SceneObject> original, Ref<SceneObject> parent = nullptr);
// The same, placed in the world before any hook runs.
Ref<SceneObject> Instantiate(Ref<SceneObject> original, const Pose& pose, Ref<SceneObject> parent = nullptr);

}  // namespace quellin

#pragma once

#include <unordered_map>
#include <vector>

#include "core/singleton.h"

namespace quellin {

class Scene;
enum class LoadMode;

// Hands out copies of templates, such as chips, and takes them back. Loading a single scene destroys them all.
class ObjectPool final : public SingletonMono<ObjectPool> {
 public:
  // Destroys every instance and prepares the parking place.
  void init();

  // Each gives an active instance, or nothing without a template or with pooling off.
  // A new one is at the origin; a reused one is where it last was.
  Ref<SceneObject> doInstantiate(Ref<SceneObject> original);
  Ref<SceneObject> doInstantiate(Ref<SceneObject> original, Vec3 position, Quat rotation);
  // At the parent's origin.
  Ref<SceneObject> doInstantiate(Ref<SceneObject> original, Ref<SceneObject> parent);

  template <class T>
  Ref<T> InstantiateByAddressable(Ref<SceneObject> original, Ref<SceneObject> parent) {
    const Ref<SceneObject> instance = doInstantiate(original, parent);
    return instance ? instance->GetComponent<T>() : nullptr;
  }

  // Parks an instance. An object that is not the pool's is destroyed.
  void doDestroy(Ref<SceneObject> instance);
  void doDestroyImmediate(Ref<SceneObject> instance) { doDestroy(instance); }
  // After that much scaled time.
  void doDestroy(Ref<SceneObject> instance, Seconds delay);
  // Takes back all that is handed out.
  void ClearReuse();

  bool isPooling = true;

 private:
  struct Record {
    Ref<SceneObject> original;
    bool parked = false;
  };
  struct TimeEvent {
    double time;
    Ref<SceneObject> instance;
  };

  void OnCreate() override;
  void OnUpdate() override { ReturnDue(Time::Now()); }
  void OnQuit() override { Dispose(); }
  void OnSceneLoaded(Ref<Scene> scene, LoadMode mode);

  Ref<SceneObject> Take(Ref<SceneObject> original, Ref<SceneObject> parent, const Pose& pose);
  Ref<SceneObject> PoolRoot();
  void ReturnDue(double now);
  void DestroyInstances();
  void Dispose();

  std::unordered_map<Ref<SceneObject>, Record> m_instances;
  std::vector<Ref<SceneObject>> createList;
  // By template.
  std::unordered_map<Ref<SceneObject>, std::vector<Ref<SceneObject>>> unusedItemList;
  std::vector<TimeEvent> usedEventList;
  Ref<SceneObject> m_poolRootObject;
  int usingCount = 0;
  int m_newCount = 0;
};

// Copies of one template, made ahead and switched on and off.
class MemoryPool final : public Component {
 public:
  // Destroys any earlier copies.
  void Create(Ref<SceneObject> original, int count, Ref<SceneObject> parent);
  // Switches on a free copy, or makes another. Nothing before `Create`.
  Ref<SceneObject> NewItem();
  Ref<SceneObject> AddItem(Ref<SceneObject> original);
  // False for an object that is not the pool's.
  bool RemoveItem(Ref<SceneObject> copy);
  void ClearItem();
  void Dispose();

  // The copies that are switched on, in the order they were made.
  std::vector<Ref<SceneObject>> GetEnumerator() const;

 private:
  struct Item {
    Ref<SceneObject> copy;
    bool active;
  };

  void OnQuit() override { Dispose(); }

  std::vector<Item> m_table;
  Ref<SceneObject> m_original;
  Ref<SceneObject> m_parent;
};

}  // namespace quellin

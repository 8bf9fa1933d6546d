#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace quellin {

struct PoolDefine {
  // Copies made at a time when the caller knows no better figure.
  static constexpr int createCount = 5;
};

// The copies of one template. A copy is handed out active and put away inactive; none is ever destroyed.
class SlotPool {
 public:
  void Init(Ref<SceneObject> original, int count, Ref<SceneObject> root);
  // Makes another batch first when no copy is free.
  Ref<SceneObject> Spawn();
  // A copy already put away is left alone.
  void Despawn(Ref<SceneObject> copy, bool isCreate);
  // Puts away the oldest copy handed out; none when none is out or it is gone.
  Ref<SceneObject> Despawn();
  bool IsActive() const { return !_poolQueue.empty(); }
  Ref<SceneObject> Root() const { return m_root; }
  int CopyCount() const { return m_copies; }
  // Handed out and not put back.
  int CopiesOut() const { return m_copies - static_cast<int>(_poolStack.size()); }
  // The batches made so far, its first among them, and the scene objects in them.
  int BatchCount() const { return m_batches; }
  uint64_t ObjectsMade() const { return m_objects; }

 private:
  void Create();

  Ref<SceneObject> Original;
  Ref<SceneObject> m_root;
  std::vector<Ref<SceneObject>> _poolStack;
  std::deque<Ref<SceneObject>> _poolQueue;
  int _count = PoolDefine::createCount;
  int m_copies = 0;
  int m_batches = 0;
  uint64_t m_objects = 0;
};

// The pools of the templates that one manager shows over and over, by template name. A copy carries its template's
// name, so it goes back to its pool by that alone.
class SlotMemoryPool final : public Component {
 public:
  // Nothing changes when a pool of that name exists. Without `root`, the copies go under this object, which is then
  // put at the origin of its parent.
  void CreatePool(Ref<SceneObject> original, int count, Ref<SceneObject> root = nullptr);
  Ref<SceneObject> Spawner(Ref<SceneObject> original, int createPoolCount);
  void Despawner(Ref<SceneObject> copy);
  void Despawner(const std::string& key);
  bool IsActive(const std::string& key) const;
  bool IsContain(const std::string& key) const { return _pool.contains(key); }
  Ref<SceneObject> Root(const std::string& key) const;
  // Copies made so far, of all templates.
  int CopyCount() const;
  const std::map<std::string, SlotPool, std::less<>>& Pools() const { return _pool; }

 private:
  std::map<std::string, SlotPool, std::less<>> _pool;
};

// The base of the managers whose objects come from pools: they use the pool on their own object.
class MemoryPoolObject : public Component {
 public:
  Ref<SlotMemoryPool> Pool();

 protected:
  void OnCreate() override { Pool(); }

 private:
  Ref<SlotMemoryPool> m_pool;
};

}  // namespace quellin

/*
 * Reuses copies of template objects instead of making new ones each time. SlotMemoryPool finds a
 * SlotPool by the template's name; that pool keeps its free copies in _poolStack and those handed
 * out, oldest first, in _poolQueue. Spawn takes the copy put away last, while Despawn without
 * arguments takes back the one that has been out longest.
 */
#include "slots/engine/symbols/slot_memory_pool.h"

namespace quellin {

void SlotPool::Init(Ref<SceneObject> original, int count, Ref<SceneObject> root) {
  Original = original;
  m_root = root;
  // At least 1, because Spawn takes the last free copy right after Create and needs one to be
  // there. Later batches have this size too.
  _count = std::max(count, 1);
  Create();
}

void SlotPool::Create() {
  const uint64_t made = SceneObject::MadeSoFar();
  for (int i = 0; i < _count; ++i) {
    const Ref<SceneObject> copy = Instantiate(Original, m_root);
    copy->SetLocalPosition(Original->LocalPosition());
    copy->SetLocalRotation(Original->LocalRotation());
    copy->SetLocalScale(Original->LocalScale());
    copy->SetName(Original->Name());
    ++m_copies;
    // With isCreate the copy goes straight to the free ones; it was never in the queue, so nothing
    // may be popped there.
    Despawn(copy, true);
  }
  ++m_batches;
  m_objects += SceneObject::MadeSoFar() - made;
}

Ref<SceneObject> SlotPool::Spawn() {
  // References to copies destroyed elsewhere test false and are dropped, so that none is handed
  // out.
  std::erase_if(_poolStack, [](const Ref<SceneObject>& each) { return !each; });
  if (_poolStack.empty()) Create();
  const Ref<SceneObject> copy = _poolStack.back();
  _poolStack.pop_back();
  _poolQueue.push_back(copy);
  copy->SetActive(true);
  return copy;
}

void SlotPool::Despawn(Ref<SceneObject> copy, bool isCreate) {
  if (!copy || (!isCreate && !copy->IsActive())) return;
  copy->SetActive(false);
  if (!isCreate && !_poolQueue.empty()) _poolQueue.pop_front();
  _poolStack.push_back(copy);
}

Ref<SceneObject> SlotPool::Despawn() {
  if (_poolQueue.empty()) return nullptr;
  const Ref<SceneObject> copy = _poolQueue.front();
  _poolQueue.pop_front();
  if (!copy) return nullptr;
  copy->SetActive(false);
  _poolStack.push_back(copy);
  return copy;
}

void SlotMemoryPool::CreatePool(Ref<SceneObject> original, int count, Ref<SceneObject> root) {
  // The name decides, not the object: a second template of the same name is served by the first
  // one's pool.
  if (!original || _pool.contains(original->Name())) return;
  const Ref<SceneObject> parent = root ? root : Object();
  SlotPool& pool = _pool[original->Name()];
  pool.Init(original, count, parent);
  parent->SetLocalPosition(Vec3(0));
  parent->SetLocalScale(1);
}

// createPoolCount counts only on the call that makes the pool: after a first call with 5, a later
// one with 20 still grows it by 5. The lookup cannot miss, as CreatePool has just made sure of the
// name.
Ref<SceneObject> SlotMemoryPool::Spawner(Ref<SceneObject> original, int createPoolCount) {
  if (!original) return nullptr;
  CreatePool(original, createPoolCount);
  return _pool.find(original->Name())->second.Spawn();
}

void SlotMemoryPool::Despawner(Ref<SceneObject> copy) {
  if (!copy) return;
  if (const auto found = _pool.find(copy->Name()); found != _pool.end()) found->second.Despawn(copy, false);
}

void SlotMemoryPool::Despawner(const std::string& key) {
  if (const auto found = _pool.find(key); found != _pool.end()) found->second.Despawn();
}

bool SlotMemoryPool::IsActive(const std::string& key) const {
  const auto found = _pool.find(key);
  return found != _pool.end() && found->second.IsActive();
}

Ref<SceneObject> SlotMemoryPool::Root(const std::string& key) const {
  const auto found = _pool.find(key);
  return found == _pool.end() ? nullptr : found->second.Root();
}

int SlotMemoryPool::CopyCount() const {
  int count = 0;
  for (const auto& [name, pool] : _pool) count += pool.CopyCount();
  return count;
}

REGISTER_COMPONENT(SlotMemoryPool);

Ref<SlotMemoryPool> MemoryPoolObject::Pool() {
  // Made on first use, so a derived class that overrides OnCreate without calling this one still
  // gets its pool.
  if (!m_pool) m_pool = Object()->GetOrAddComponent<SlotMemoryPool>();
  return m_pool;
}

}  // namespace quellin

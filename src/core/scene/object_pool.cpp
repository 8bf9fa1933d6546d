/*
 * Reuses scene objects instead of destroying them, in two ways. ObjectPool keeps a record for each
 * instance it made and a stack of parked ones for each template; Take pops from that stack or
 * instantiates, and doDestroy pushes back, at once or when a timed event falls due in an update.
 * The record's parked flag and the stack must change together. MemoryPool serves a single template
 * from a flat table, where an entry stays in place and only its active flag changes.
 */
#include "core/scene/object_pool.h"

#include <algorithm>
#include <limits>

#include "core/debug.h"
#include "core/scene/game_util.h"
#include "engine/scene/scene.h"

namespace quellin {
namespace {

void LogAndDestroy(std::string_view prefix, Ref<SceneObject> object) {
  if (!object) return;
  Debug::Log("{}{}", prefix, object->Name());
  object->Destroy();
}

}  // namespace

REGISTER_COMPONENT(ObjectPool);
REGISTER_COMPONENT(MemoryPool);

void ObjectPool::OnCreate() { Scenes::Loaded().AddOnce(this, &ObjectPool::OnSceneLoaded); }

void ObjectPool::OnSceneLoaded(Ref<Scene>, LoadMode mode) {
  // An additive load leaves the instances alone.
  if (mode == LoadMode::Single) DestroyInstances();
}

void ObjectPool::init() {
  Dispose();
  PoolRoot();
}

// Also made on demand, as a pool that `ClearAllSingleton` has replaced gets no `init`.
Ref<SceneObject> ObjectPool::PoolRoot() {
  if (!m_poolRootObject) {
    m_poolRootObject = SceneObject::Create("poolRootObject", Object());
    m_poolRootObject->SetActive(false);
  }
  return m_poolRootObject;
}

// The pose matters only for a new instance without a parent. A reused one keeps its old transform
// and is still inactive, so the callers place it and switch it on.
Ref<SceneObject> ObjectPool::Take(Ref<SceneObject> original, Ref<SceneObject> parent, const Pose& pose) {
  if (!isPooling || !original) return nullptr;
  if (std::vector<Ref<SceneObject>>& parked = unusedItemList[original]; !parked.empty()) {
    const Ref<SceneObject> reused = parked.back();
    parked.pop_back();
    // A parked object may have been destroyed elsewhere in the meantime. Its entry is then used up
    // and a new instance is made instead.
    if (reused) {
      m_instances.at(reused).parked = false;
      ++usingCount;
      reused->SetParent(parent);
      return reused;
    }
  }
  const Ref<SceneObject> made = parent ? Instantiate(original, parent) : Instantiate(original, pose);
  m_instances[made] = {original};
  createList.push_back(made);
  ++m_newCount;
  return made;
}

Ref<SceneObject> ObjectPool::doInstantiate(Ref<SceneObject> original) {
  const Ref<SceneObject> instance = Take(original, nullptr, {});
  GameUtil::SafeActive(instance, true);
  return instance;
}

Ref<SceneObject> ObjectPool::doInstantiate(Ref<SceneObject> original, Vec3 position, Quat rotation) {
  const Ref<SceneObject> instance = Take(original, nullptr, {position, rotation});
  if (!instance) return nullptr;
  // Repeated for the sake of a reused instance, which Take does not move. It is placed before it
  // is switched on, so it does not become active at its old position.
  instance->SetPosition(position);
  instance->SetRotation(rotation);
  instance->SetActive(true);
  return instance;
}

Ref<SceneObject> ObjectPool::doInstantiate(Ref<SceneObject> original, Ref<SceneObject> parent) {
  const Ref<SceneObject> instance = Take(original, parent, {});
  if (!instance) return nullptr;
  instance->SetActive(true);
  instance->SetLocalPosition(Vec3(0));
  instance->SetLocalRotation(kNoRotation);
  return instance;
}

void ObjectPool::doDestroy(Ref<SceneObject> instance) {
  if (!instance) return Debug::Log("doDestroy");
  const auto found = m_instances.find(instance);
  if (found == m_instances.end()) {
    Debug::Log("realDestory");
    return instance->DestroyNow();
  }
  // Parked twice, it would be handed to two users; and a timed return that is left would take it from the next one.
  if (std::exchange(found->second.parked, true)) return;
  std::erase_if(usedEventList, [instance](const TimeEvent& event) { return event.instance == instance; });
  unusedItemList[found->second.original].push_back(instance);
  instance->SetActive(false);
  instance->SetParent(PoolRoot());
}

void ObjectPool::doDestroy(Ref<SceneObject> instance, Seconds delay) {
  if (isPooling) usedEventList.push_back({Time::Now() + delay.value, instance});
}

void ObjectPool::ReturnDue(double now) {
  // Runs backwards, so erasing an entry does not shift those still to be visited. doDestroy may
  // erase more events of the same instance, hence the clamp: if all 3 events belong to one
  // instance, the first return empties the list and the count drops from 3 to 0.
  for (size_t left = usedEventList.size(); left > 0; left = std::min(left - 1, usedEventList.size())) {
    // A copy, since the erase below would invalidate a reference.
    const TimeEvent event = usedEventList[left - 1];
    if (event.time > now) continue;
    usedEventList.erase(usedEventList.begin() + (left - 1));
    doDestroy(event.instance);
  }
}

void ObjectPool::ClearReuse() {
  // With infinity as the time, every pending event is due.
  ReturnDue(std::numeric_limits<double>::infinity());
  // Newest first, so that the oldest ends on top of its template's stack: A, B and C are parked as
  // C, B, A, and the next request gets A. The loop walks a copy of the list.
  for (const Ref<SceneObject> instance : std::vector(createList.rbegin(), createList.rend())) {
    if (instance) doDestroy(instance);
  }
}

void ObjectPool::DestroyInstances() {
  // The list is emptied before the first object is destroyed, so the loop runs over its own copy.
  // The records go as well, and from then on doDestroy treats a leftover instance as foreign.
  for (const Ref<SceneObject> instance : std::exchange(createList, {})) LogAndDestroy("destroy:", instance);
  m_instances.clear();
  unusedItemList.clear();
  usedEventList.clear();
}

void ObjectPool::Dispose() {
  DestroyInstances();
  LogAndDestroy("destroy:", std::exchange(m_poolRootObject, nullptr));
}

void MemoryPool::Create(Ref<SceneObject> original, int count, Ref<SceneObject> parent) {
  // Must come before the assignments, because Dispose resets the template.
  Dispose();
  m_original = original;
  m_parent = parent;
  for (int i = 0; i < count; ++i) {
    const Ref<SceneObject> copy = Instantiate(original, parent);
    copy->SetActive(false);
    m_table.push_back({copy, false});
  }
}

Ref<SceneObject> MemoryPool::NewItem() {
  const auto free = std::ranges::find_if(m_table, [](const Item& item) { return item.copy && !item.active; });
  if (free == m_table.end()) {
    // Growth prefers the first copy as its model and falls back to the template when the table is
    // empty or that copy is gone.
    const Ref<SceneObject> model = !m_table.empty() && m_table.front().copy ? m_table.front().copy : m_original;
    return model ? AddItem(model) : nullptr;
  }
  free->active = true;
  const Ref<SceneObject> copy = free->copy;
  copy->SetActive(true);
  return copy;
}

Ref<SceneObject> MemoryPool::AddItem(Ref<SceneObject> original) {
  const Ref<SceneObject> copy = Instantiate(original, m_parent);
  m_table.push_back({copy, true});
  copy->SetActive(true);
  return copy;
}

bool MemoryPool::RemoveItem(Ref<SceneObject> copy) {
  const auto found = std::ranges::find(m_table, copy, &Item::copy);
  // The null test matters even after a match: a null argument would equal an entry whose copy has
  // been destroyed.
  if (!copy || found == m_table.end()) return false;
  found->active = false;
  copy->SetActive(false);
  return true;
}

void MemoryPool::ClearItem() {
  // GetEnumerator returns a separate list, so switching copies off does not disturb the loop.
  for (const Ref<SceneObject> copy : GetEnumerator()) RemoveItem(copy);
}

void MemoryPool::Dispose() {
  for (const Item& item : std::exchange(m_table, {})) LogAndDestroy("destory:", item.copy);
  m_original = nullptr;
}

std::vector<Ref<SceneObject>> MemoryPool::GetEnumerator() const {
  std::vector<Ref<SceneObject>> active;
  for (const Item& item : m_table) {
    if (item.active && item.copy) active.push_back(item.copy);
  }
  return active;
}

}  // namespace quellin

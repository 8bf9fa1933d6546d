#include "tests/support/objects_made_in_play.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "slots/engine/symbols/slot_memory_pool.h"

namespace quellin {

namespace {

uint64_t ObjectsAtAndBelow(const SceneObject& object) {
  uint64_t count = 1;
  for (const auto& child : object.OwnedChildren()) count += ObjectsAtAndBelow(*child);
  return count;
}

}  // namespace

ObjectsMadeInPlay::ObjectsMadeInPlay() : m_made(SceneObject::MadeSoFar()), m_pools(PoolsNow()) {
  for (const Ref<SlotMemoryPool>& owner : Scenes::FindComponents<SlotMemoryPool>(Inactive::Include)) {
    m_owners.insert(AnyRef(owner.Get()).Id());
  }
  for (const auto& loaded : Scenes::Dormant()->Holder()->OwnedChildren()) {
    m_templates.insert(AnyRef(loaded.get()).Id());
    m_templateNames.insert(loaded->Name());
  }
}

ObjectsMadeInPlay::Pools ObjectsMadeInPlay::PoolsNow() {
  Pools pools;
  for (const Ref<SlotMemoryPool>& owner : Scenes::FindComponents<SlotMemoryPool>(Inactive::Include)) {
    for (const auto& [name, pool] : owner->Pools()) {
      pools[{AnyRef(owner.Get()).Id(), name}] = {pool.BatchCount(), pool.ObjectsMade(), pool.CopiesOut()};
    }
  }
  return pools;
}

uint64_t ObjectsMadeInPlay::NotKept() const {
  uint64_t made = SceneObject::MadeSoFar() - m_made;
  // A template loaded as it is first shown stays for the copies after, as long as its scene does; one loaded under a
  // name already loaded is not kept.
  std::set<std::string, std::less<>> names = m_templateNames;
  for (const auto& loaded : Scenes::Dormant()->Holder()->OwnedChildren()) {
    if (!m_templates.contains(AnyRef(loaded.get()).Id()) && names.insert(loaded->Name()).second) {
      made -= ObjectsAtAndBelow(*loaded);
    }
  }
  // One batch of each template's copies, however many pools hold them.
  std::map<std::string, uint64_t, std::less<>> batches;
  for (const auto& [key, now] : PoolsNow()) {
    const auto before = m_pools.find(key);
    Grown since = before == m_pools.end()
                      ? now
                      : Grown{now.batches - before->second.batches, now.objects - before->second.objects, 0};
    if (since.batches == 0) continue;
    // The batches of one pool are alike.
    const uint64_t batch = since.objects / static_cast<uint64_t>(since.batches);
    // A pool that a manager there at the look first filled: its first batch is what its first use makes.
    if (before == m_pools.end() && m_owners.contains(key.first)) {
      made -= batch;
      if (--since.batches == 0) continue;
    }
    const auto [known, added] = batches.try_emplace(key.second, batch);
    if (!added) known->second = std::min(known->second, batch);
  }
  for (const auto& [name, batch] : batches) made -= batch;
  return made;
}

int ObjectsMadeInPlay::CopiesNotPutBack() const {
  std::map<uint64_t, int> more;
  for (const auto& [key, now] : PoolsNow()) more[key.first] += now.out;
  for (const auto& [key, then] : m_pools) more[key.first] -= then.out;
  int notPutBack = 0;
  for (const auto& [owner, count] : more) notPutBack += std::max(count, 0);
  return notPutBack;
}

}  // namespace quellin

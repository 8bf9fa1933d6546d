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

std::map<uint64_t, int> ObjectsMadeInPlay::OutByOwner(const Pools& pools) {
  std::map<uint64_t, int> out;
  for (const auto& [key, now] : pools) out[key.first] += now.out;
  return out;
}

ObjectsMadeInPlay::Ended ObjectsMadeInPlay::Now() const {
  Ended now{SceneObject::MadeSoFar() - m_made, PoolsNow()};
  // A template loaded as it is first shown stays for the copies after, as long as its scene does; one loaded under a
  // name already loaded is not kept.
  std::set<std::string, std::less<>> names = m_templateNames;
  for (const auto& loaded : Scenes::Dormant()->Holder()->OwnedChildren()) {
    if (!m_templates.contains(AnyRef(loaded.get()).Id()) && names.insert(loaded->Name()).second) {
      now.made -= ObjectsAtAndBelow(*loaded);
    }
  }
  return now;
}

void ObjectsMadeInPlay::Spin() {
  if (m_end) return;
  for (const auto& [key, now] : PoolsNow()) {
    const auto known = m_batchesAtSpin.find(key);
    const auto looked = m_pools.find(key);
    const int then = known != m_batchesAtSpin.end() ? known->second
                     : looked != m_pools.end()      ? looked->second.batches
                                                    : 0;
    // A pool first made within the play: its first batch is its first use.
    const int grown = now.batches - then - (then == 0 && looked == m_pools.end() ? 1 : 0);
    if (grown > 0) ++m_spinsGrown[key];
    m_batchesAtSpin[key] = now.batches;
  }
}

void ObjectsMadeInPlay::End() {
  Spin();
  m_end = Now();
}

uint64_t ObjectsMadeInPlay::NotKept(const ObjectsMadeInPlay& atRest) const {
  const Ended end = m_end ? *m_end : Now();
  uint64_t made = end.made;
  // Managers there at the look that have no more copies out now than at the look at rest, none if they had no pool
  // then: all that they grew by came back.
  std::set<uint64_t> allBack;
  const std::map<uint64_t, int> before = OutByOwner(atRest.m_pools);
  for (const auto& [owner, out] : OutByOwner(PoolsNow())) {
    const auto then = before.find(owner);
    if (m_owners.contains(owner) && out <= (then == before.end() ? 0 : then->second)) allBack.insert(owner);
  }
  // One batch of each template's copies, however many pools hold them.
  std::map<std::string, uint64_t, std::less<>> batches;
  for (const auto& [key, now] : end.pools) {
    const auto before = m_pools.find(key);
    Grown since = before == m_pools.end()
                      ? now
                      : Grown{now.batches - before->second.batches, now.objects - before->second.objects, 0};
    if (since.batches == 0) continue;
    const auto spins = m_spinsGrown.find(key);
    if (allBack.contains(key.first) && (spins == m_spinsGrown.end() || spins->second <= 1)) {
      made -= since.objects;
      continue;
    }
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
  std::map<uint64_t, int> more = OutByOwner(PoolsNow());
  for (const auto& [owner, then] : OutByOwner(m_pools)) more[owner] -= then;
  int notPutBack = 0;
  for (const auto& [owner, count] : more) notPutBack += std::max(count, 0);
  return notPutBack;
}

}  // namespace quellin

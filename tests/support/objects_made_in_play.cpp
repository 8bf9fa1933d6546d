#include "tests/support/objects_made_in_play.h"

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

ObjectsMadeInPlay::ObjectsMadeInPlay()
    : m_made(SceneObject::MadeSoFar()), m_templates(TemplatesNow()), m_pools(PoolsNow()) {}

uint64_t ObjectsMadeInPlay::TemplatesNow() { return ObjectsAtAndBelow(*Scenes::Dormant()->Holder()); }

ObjectsMadeInPlay::Pools ObjectsMadeInPlay::PoolsNow() {
  Pools pools;
  for (const Ref<SlotMemoryPool>& owner : Scenes::FindComponents<SlotMemoryPool>(Inactive::Include)) {
    for (const auto& [name, pool] : owner->Pools()) {
      pools[{AnyRef(owner.Get()).Id(), name}] = {pool.BatchCount(), pool.ObjectsMade()};
    }
  }
  return pools;
}

uint64_t ObjectsMadeInPlay::NotKept() const {
  uint64_t made = SceneObject::MadeSoFar() - m_made;
  // A template loaded as it is first shown stays for the copies after, as long as its scene does.
  if (const uint64_t templates = TemplatesNow(); templates > m_templates) made -= templates - m_templates;
  for (const auto& [key, now] : PoolsNow()) {
    const auto before = m_pools.find(key);
    const Grown since = before == m_pools.end()
                            ? now
                            : Grown{now.batches - before->second.batches, now.objects - before->second.objects};
    // The batches of one pool are alike.
    if (since.batches > 0) made -= since.objects / static_cast<uint64_t>(since.batches);
  }
  return made;
}

}  // namespace quellin

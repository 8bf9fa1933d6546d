/*
 * Pools enlist themselves when constructed, and one call empties them all; references to destroyed
 * pools read as null and are swept or skipped.
 */
#include "core/pool.h"

#include "engine/scene/engine.h"

namespace quellin {

IPool::IPool() { PoolManager::Instance().Push(this); }

PoolManager& PoolManager::Instance() { return Service<PoolManager>(); }

void PoolManager::Push(Ref<IPool> pool) {
  std::erase(m_pools, nullptr);
  m_pools.push_back(pool);
}

void PoolManager::Dispose() {
  for (const Ref<IPool> pool : std::exchange(m_pools, {})) {
    if (pool) pool->Dispose();
  }
}

}  // namespace quellin

#pragma once

#include <memory>
#include <vector>

#include "core/debug.h"
#include "engine/base/ref.h"
#include "engine/base/type_name.h"

namespace quellin {

// Registers itself with the `PoolManager`.
class IPool : public Tracked {
 public:
  IPool();

  virtual void Report() const = 0;
  // Frees the parked objects and zeroes the counts.
  virtual void Dispose() = 0;

  // How many requests made an object, and how many were served with a parked one.
  int GetNewCount() const { return m_newCount; }
  int GetUsedCount() const { return m_usedCount; }

 protected:
  int m_newCount = 0;
  int m_usedCount = 0;
};

// A stack of plain objects for reuse. An object comes back as it was left.
template <class T>
class Pool final : public IPool {
 public:
  std::unique_ptr<T> NEW() {
    if (m_parked.empty()) {
      ++m_newCount;
      return std::make_unique<T>();
    }
    ++m_usedCount;
    std::unique_ptr<T> item = std::move(m_parked.back());
    m_parked.pop_back();
    return item;
  }

  void DELETE(std::unique_ptr<T> item) { m_parked.push_back(std::move(item)); }

  void Report() const override {
    if (m_newCount != 0) Debug::Log("{}:used:{}:new:{}", TypeName<Pool>(), m_usedCount, m_newCount);
  }

  void Dispose() override {
    m_newCount = m_usedCount = 0;
    m_parked.clear();
  }

 private:
  std::vector<std::unique_ptr<T>> m_parked;
};

class PoolManager {
 public:
  static PoolManager& Instance();

  void Push(Ref<IPool> pool);
  // Disposes of every pool, and forgets them.
  void Dispose();

 private:
  std::vector<Ref<IPool>> m_pools;
};

}  // namespace quellin

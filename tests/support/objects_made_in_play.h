#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace quellin {

// What a slot machine's play has made since a look at it that it does not keep to use again: every scene object made,
// those destroyed since among them, less one batch of each of its pools and the templates loaded and kept. A pool grows
// by a batch the first time a spin shows more of its copies at once than any before, and keeps them for the spins
// after; a pool that grows again within the play has handed copies out that never came back, and its later batches
// count.
class ObjectsMadeInPlay {
 public:
  // Looks at the pools of the scenes now.
  ObjectsMadeInPlay();

  uint64_t NotKept() const;

 private:
  struct Grown {
    int batches = 0;
    uint64_t objects = 0;
  };
  // By the pool's owner and its template's name.
  using Pools = std::map<std::pair<uint64_t, std::string>, Grown>;
  static Pools PoolsNow();

  static uint64_t TemplatesNow();

  uint64_t m_made, m_templates;
  Pools m_pools;
};

}  // namespace quellin

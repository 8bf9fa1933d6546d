#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace quellin {

// What a slot machine's play has made since a look at it that it does not keep to use again: every scene object made,
// those destroyed since among them, less the first batch of each pool that a manager there at the look first fills,
// one more batch of each template's pooled copies and each template first loaded and kept. A pool is made with its
// first batch when its manager first shows its template, as a feature's window that first plays, or first lands a
// symbol on one of its reels, within the look does; it grows by a batch the first time a spin shows more of its copies
// at once than any before, and keeps them for the spins after; a template's copies that grow again within the play, in
// one pool or in pools of managers made anew, were handed out and never came back, and a template loaded again was not
// kept, so those count.
class ObjectsMadeInPlay {
 public:
  // Looks at the pools and templates of the scenes now.
  ObjectsMadeInPlay();

  uint64_t NotKept() const;
  // The pools' copies out now beyond those out at the look, both taken at rest, summed by the pool's owner, since a
  // reel's pools hand out other symbols at each spin but always as many: copies handed out and never put back. A pool
  // given back too little to grow more than once in a while passes `NotKept`, but never this.
  int CopiesNotPutBack() const;

 private:
  struct Grown {
    int batches = 0;
    uint64_t objects = 0;
    int out = 0;
  };
  // By the pool's owner and its template's name.
  using Pools = std::map<std::pair<uint64_t, std::string>, Grown>;
  static Pools PoolsNow();

  uint64_t m_made;
  std::set<uint64_t> m_owners;
  std::set<uint64_t> m_templates;
  std::set<std::string, std::less<>> m_templateNames;
  Pools m_pools;
};

}  // namespace quellin

#pragma once

#include <cstdint>
#include <map>
#include <optional>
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
// kept, so those count. A pool whose batches are smaller than a spin's new most at once grows more than once to reach
// it: once the play has come to rest, a manager there at the look that has no more copies out than at a look at rest
// before it (none if it held no pool then) has put back all that it grew by, and the growth of its pools that grew in
// one spin of the play does not count.
class ObjectsMadeInPlay {
 public:
  // Looks at the pools and templates of the scenes now.
  ObjectsMadeInPlay();

  // Marks the start of a spin within the play. A pool that grows in more than one spin of the play shows more at once
  // spin after spin, as copies held from one spin into the next do, however many come back at rest: its growth counts
  // as any pool's does, one batch of its template left out.
  void Spin();
  // Marks the end of the play: what is made after it does not count.
  void End();
  // At rest, beside a look taken at rest before this one; the play's end, or now when it has not been marked.
  uint64_t NotKept(const ObjectsMadeInPlay& atRest) const;
  // When this look was taken at rest.
  uint64_t NotKept() const { return NotKept(*this); }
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
  // The pools' copies out, summed by their owner.
  static std::map<uint64_t, int> OutByOwner(const Pools& pools);

  uint64_t m_made;
  std::set<uint64_t> m_owners;
  std::set<uint64_t> m_templates;
  std::set<std::string, std::less<>> m_templateNames;
  Pools m_pools;
  struct Ended {
    // Less the templates first loaded and kept.
    uint64_t made = 0;
    Pools pools;
  };
  Ended Now() const;
  std::optional<Ended> m_end;
  // The pools' batches at the last spin's start, and the spins in which each grew, its first batch aside.
  std::map<std::pair<uint64_t, std::string>, int> m_batchesAtSpin;
  std::map<std::pair<uint64_t, std::string>, int> m_spinsGrown;
};

}  // namespace quellin

#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace quellin {

// Keeps something waiting while this or a copy of it lives and has not been released. Given out by `Holds`, which the
// waiting side asks.
class Hold {
 public:
  Hold() = default;
  void Release() { m_held.reset(); }

 private:
  friend class Holds;
  std::shared_ptr<const bool> m_held;
};

// The holds given out for one wait, watched without keeping them alive.
class Holds {
 public:
  [[nodiscard]] Hold Take() {
    std::erase_if(m_holds, [](const auto& held) { return held.expired(); });
    Hold hold;
    hold.m_held = std::make_shared<const bool>(true);
    m_holds.push_back(hold.m_held);
    return hold;
  }
  bool AnyHeld() const {
    return std::ranges::any_of(m_holds, [](const auto& held) { return !held.expired(); });
  }
  // The holds already given out hold nothing more.
  void Forget() { m_holds.clear(); }

 private:
  std::vector<std::weak_ptr<const bool>> m_holds;
};

}  // namespace quellin

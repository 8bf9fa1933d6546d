#pragma once

#include <memory>

namespace quellin {

// Keeps the loading screen over the scene that is arriving while this or a copy of it lives and has not been released.
// See `SceneManager::HoldLoadingScreen`.
class LoadingScreenHold {
 public:
  LoadingScreenHold() = default;
  void Release() { m_held.reset(); }

 private:
  friend class SceneManager;
  std::shared_ptr<const bool> m_held;
};

}  // namespace quellin

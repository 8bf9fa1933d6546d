#pragma once

#include <memory>

#include "engine/base/errors.h"

namespace quellin {

// Tells a task that its work is no longer wanted. A default token is never cancelled.
class CancelToken {
 public:
  bool IsCancelled() const { return m_cancelled && *m_cancelled; }
  void ThrowIfCancelled() const {
    if (IsCancelled()) throw Cancelled();
  }

 private:
  friend class CancelSource;

  std::shared_ptr<const bool> m_cancelled;
};

// Cancels its tokens when asked to, and when it is destroyed.
class CancelSource {
 public:
  CancelSource() = default;
  CancelSource(const CancelSource&) = delete;
  CancelSource& operator=(const CancelSource&) = delete;
  ~CancelSource() { Cancel(); }

  CancelToken Token() const;
  bool IsCancelled() const { return m_isCancelled; }
  void Cancel();
  // Cancels the tokens handed out so far, and gives a fresh one.
  CancelToken Renew();

 private:
  mutable std::shared_ptr<bool> m_shared;  // made for the first token
  bool m_isCancelled = false;
};

}  // namespace quellin

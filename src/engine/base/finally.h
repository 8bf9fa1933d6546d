#pragma once

#include <utility>

#include "engine/base/log.h"

namespace quellin {

// Runs a function on every way out of a scope, the stopping of a routine included.
template <class F>
class [[nodiscard]] Finally {
 public:
  explicit Finally(F function) : m_function(std::move(function)) {}
  Finally(const Finally&) = delete;
  Finally& operator=(const Finally&) = delete;
  ~Finally() { Guarded("A clean-up", m_function); }

 private:
  F m_function;
};

}  // namespace quellin

#pragma once

#include <exception>
#include <stdexcept>

namespace quellin {

// Text or data from outside is not what it should be. The message names the place.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A reference was used although it is empty or its target is destroyed.
class EmptyRefError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Unwinds a task whose wait was cancelled. Never logged.
class Cancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "cancelled"; }
};

}  // namespace quellin

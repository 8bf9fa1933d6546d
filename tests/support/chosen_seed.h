#pragma once

#include <cstdint>
#include <cstdlib>

namespace quellin {

// The seed that the environment `variable` names, else the `usual` one: a seeded run plays another order with it,
// and a failure that names its seed plays again with the same.
inline uint64_t ChosenSeed(const char* variable, uint64_t usual) {
  const char* text = std::getenv(variable);
  return text && *text ? std::strtoull(text, nullptr, 10) : usual;
}

}  // namespace quellin

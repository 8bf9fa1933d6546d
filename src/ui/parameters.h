#pragma once

#include <any>
#include <optional>
#include <vector>

namespace quellin {

// What a screen is started with, and what a popup's button reports. Pass a text as `std::string`.
using Parameters = std::vector<std::any>;

// Nothing when there is no such parameter, or it is not exactly a `T`.
template <class T>
std::optional<T> ParameterAt(const Parameters& parameters, size_t index = 0) {
  const T* value = index < parameters.size() ? std::any_cast<T>(&parameters[index]) : nullptr;
  return value ? std::optional<T>(*value) : std::nullopt;
}

}  // namespace quellin

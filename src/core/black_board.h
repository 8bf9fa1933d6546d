#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/base/decimal.h"

namespace quellin {

// Values that a state machine shares with its states. Each kind has keys of its own, and an enumeration counts as its
// integer. Any other kind does not compile.
class BlackBoard {
 public:
  // A missing key takes the default for good.
  template <class T>
  T Get(int key, T defaultValue = {}) {
    return static_cast<T>(ValuesOf<T>().try_emplace(key, static_cast<Kind<T>>(defaultValue)).first->second);
  }

  template <class T>
  void Set(int key, T value) {
    ValuesOf<T>()[key] = static_cast<Kind<T>>(std::move(value));
  }

  void Clear() { dictGroup = {}; }

 private:
  template <class T>
  using Kind = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
  template <class... T>
  using MapsOf = std::tuple<std::map<int, T>...>;

  template <class T>
  std::map<int, Kind<T>>& ValuesOf() {
    return std::get<std::map<int, Kind<T>>>(dictGroup);
  }

  MapsOf<bool, uint8_t, int32_t, int64_t, float, Decimal, std::string> dictGroup;
};

}  // namespace quellin

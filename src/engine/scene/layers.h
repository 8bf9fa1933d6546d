#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace quellin {

// One bit for each of the 32 layers, by which cameras and rays choose objects.
using LayerMask = uint32_t;

inline constexpr LayerMask kAllLayers = ~LayerMask{0};

namespace Layers {

inline constexpr int kCount = 32;
inline constexpr int kDefault = 0;
inline constexpr int kUi = 5;

// "Default" and "UI" are fixed. Any other name takes the highest free layer at its first use, so never store the
// number.
int Named(std::string_view name);
LayerMask Mask(std::initializer_list<std::string_view> names);

constexpr bool Holds(LayerMask mask, int layer) { return (mask >> layer & 1) != 0; }

}  // namespace Layers
}  // namespace quellin

/*
 * Hands out layer numbers by name from a table that lasts the whole run; building a mask also
 * claims a layer for a new name.
 */
#include "engine/scene/layers.h"

#include <map>
#include <string>

#include "engine/base/errors.h"

namespace quellin::Layers {

int Named(std::string_view name) {
  static std::map<std::string, int, std::less<>> layers{{"Default", kDefault}, {"UI", kUi}};
  static int nextFree = kCount - 1;
  if (const auto found = layers.find(name); found != layers.end()) return found->second;
  // New names get 31 down to 6, so the 27th throws.
  if (nextFree == kUi) throw DataError("no layer is left for the name " + std::string(name));
  return layers[std::string(name)] = nextFree--;
}

LayerMask Mask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  for (const std::string_view name : names) mask |= LayerMask{1} << Named(name);
  return mask;
}

}  // namespace quellin::Layers

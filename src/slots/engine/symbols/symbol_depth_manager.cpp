/*
 * Picks the scene object of a drawing layer from the letters in a symbol's name.
 */
#include "slots/engine/symbols/symbol_depth_manager.h"

#include "engine/base/strings.h"

namespace quellin {

void SymbolDepthManager::Describe(Fields& fields) {
  OPTIONAL_FIELDS(_trNormal, _trHigh, _trHighBig, _trSpecial, _trSpecialBig);
}

Ref<SceneObject> SymbolDepthManager::GetDepth(std::string_view symbol_name) const {
  const auto has = [&](char letter) { return Contains(symbol_name, letter); };
  if (symbol_name.empty() || has('N')) return _trNormal;
  const bool special = has('S') || has('W') || has('J');
  // The order of the tests decides mixed names: with both H and W the high layer wins, and an N
  // has already sent the name to the normal one.
  if (has('x') && has('H')) return _trHighBig;
  if (has('H')) return _trHigh;
  if (has('x') && special) return _trSpecialBig;
  if (special) return _trSpecial;
  return _trNormal;
}

REGISTER_COMPONENT(SymbolDepthManager);

}  // namespace quellin

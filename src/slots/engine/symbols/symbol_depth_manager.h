#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace quellin {

// Five drawing layers of a reel window, chosen by the kind of symbol: normal, high, high big, special (scatters, wilds
// and jackpots) and special big.
class SymbolDepthManager final : public Component {
 public:
  void Describe(Fields& fields) override;

  // By the letters anywhere in the name: "N" first, then "x" for big symbols, "H", and "S", "W" or "J".
  Ref<SceneObject> GetDepth(std::string_view symbol_name) const;

  Ref<SceneObject> _trNormal;
  Ref<SceneObject> _trHigh;
  Ref<SceneObject> _trHighBig;
  Ref<SceneObject> _trSpecial;
  Ref<SceneObject> _trSpecialBig;
};

}  // namespace quellin

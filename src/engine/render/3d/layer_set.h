#pragma once

#include "engine/base/value.h"
#include "engine/scene/layers.h"

namespace quellin {

// A layer mask as a field. Content names the layers: `[Default, UI]`, or `[all, -Hair]` for all but some.
struct LayerSet {
  LayerMask mask = 0;

  LayerSet(LayerMask layers = 0) : mask(layers) {}
  operator LayerMask() const { return mask; }
  bool Holds(int layer) const { return Layers::Holds(mask, layer); }

  void FromValue(const Value& value);
  Value ToValue() const;
};

}  // namespace quellin

/*
 * Takes a mask whole from a number, or builds it from names in order: after `[-UI, all]` UI is
 * set, since later names win.
 */
#include "engine/render/3d/layer_set.h"

namespace quellin {

void LayerSet::FromValue(const Value& value) {
  mask = value.IsNumber() ? value.AsInteger() : 0;
  if (value.IsNumber()) return;
  for (const Value& item : value.IsList() ? value.Items() : std::span(&value, 1)) {
    const std::string_view name = item.AsString();
    if (name.starts_with('-'))
      mask &= ~Layers::Mask({name.substr(1)});
    else
      mask |= name == "all" ? kAllLayers : Layers::Mask({name});
  }
}

Value LayerSet::ToValue() const { return mask; }

}  // namespace quellin

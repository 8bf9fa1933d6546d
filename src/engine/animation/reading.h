/*
 * Helpers for reading parsed `Value` data: walking a mapping, taking one item where a list may
 * stand, falling back on null, and getting an asset by name or from a description in place. Each
 * nested `ForEachEntry` that a `DataError` passes through adds its key in front, so the message
 * ends up as a path to the bad entry.
 */
#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>

#include "engine/animation/animation_clip.h"
#include "engine/assets/asset_loader.h"
#include "engine/base/errors.h"

// What the readers of clips and controllers share.
namespace quellin {

// Visits a mapping's entries, except the `reserved` ones, and puts the key before the message of a `DataError`.
template <class Visit>
void ForEachEntry(const Value& mapping, std::initializer_list<std::string_view> reserved, Visit&& visit) {
  if (!mapping.IsMap() && !mapping.IsNull()) throw DataError("expected a mapping");
  for (size_t i = 0; i < mapping.Size(); ++i) {
    const std::string& key = mapping.Keys()[i];
    if (std::ranges::find(reserved, key) != reserved.end()) continue;
    try {
      visit(key, mapping.Items()[i]);
    } catch (const DataError& error) {
      // A bad number under `time` inside `fade` is reported as "fade: time: ...".
      throw DataError(key + ": " + error.what());
    }
  }
}

inline std::span<const Value> OneOrMany(const Value& value) {
  // A lone value is viewed in place, not copied, so the span must not outlive `value`.
  return value.IsList() || value.IsNull() ? value.Items() : std::span(&value, 1);
}

inline std::string_view TextOr(const Value& value, std::string_view fallback) {
  return value.IsNull() ? fallback : value.Text();
}
inline float NumberOr(const Value& value, float fallback) { return value.IsNull() ? fallback : value.AsFloat(); }
inline bool FlagOr(const Value& value, bool fallback) { return value.IsNull() ? fallback : value.AsBool(); }

template <class T>
AssetRef<T> LoadOrRead(const Value& source, std::string_view name) {
  if (source.IsNull()) return nullptr;
  // Text names an asset to load; any other value is read as the description itself, and only then
  // is `name` used.
  return source.IsString() ? Assets().Load<T>(source.Text()) : T::Read(source, name);
}

template <class T>
AssetRef<Asset> LoadDescribed(AssetSource& source) {
  return T::Read(source.Json(), source.Name());
}

}  // namespace quellin

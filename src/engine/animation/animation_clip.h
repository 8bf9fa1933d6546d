#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/base/asset.h"
#include "engine/base/math.h"
#include "engine/base/value.h"

namespace quellin {

// When playing passes `time`, every component of the player's object that describes an action `name` is called.
struct ClipEvent {
  float time = 0;
  std::string name;
  Value argument;
};

// The keys of one property of one object.
struct Track {
  enum class Property : uint8_t { Position, Rotation, Scale, Size, Active, Alpha, Color, Field };

  struct Key {
    float time = 0;
    Vec4 value{0};
    // Of the way from the key before.
    Ease ease = Ease::Linear;
  };
  // What a key holds in place of numbers: a sprite, a text or an enumeration's member.
  struct Choice {
    Value value;
    AssetRef<Asset> asset;
  };

  Vec4 ValueAt(float time) const;
  const Choice& ChoiceAt(float time) const;

  // From the player's object; each name is looked for anywhere below the one before.
  std::string path;
  Property property = Property::Field;
  std::string component, field;
  // One bit for each of the four numbers that the track sets.
  uint8_t axes = 0xF;
  // The values are added to the resting one.
  bool isRelative = false;
  // At least one, by time.
  std::vector<Key> keys;
  // Empty, or one for each key.
  std::vector<Choice> choices;
};

// Keyframes and events. docs/animation.md has the format.
class AnimationClip final : public Asset {
 public:
  using EventList = std::shared_ptr<const std::vector<ClipEvent>>;

  // Throws `DataError`. A `name` in the description wins over the one given.
  static AssetRef<AnimationClip> Read(const Value& description, std::string_view name = {});

  float Length() const { return m_length; }
  // The length, but safe to divide by.
  double Span() const { return std::max<double>(m_length, 1e-3); }
  bool Loops() const { return m_loops; }
  const std::vector<Track>& Tracks() const { return m_tracks; }
  // The least and the most that the clip scales the object at `path` by, along the larger of its two flat axes, between
  // its keys as well as at them, where an ease overshoots, and only where it does not fade the object out; none where
  // it leaves that scale alone.
  std::optional<std::pair<float, float>> ScalesOf(std::string_view path) const;

  // By time. The list itself never changes, so it can be held while events fire.
  const EventList& Events() const { return m_events; }
  bool HasEvent(std::string_view eventName) const;
  // For every player of the clip. A time outside it counts as its start or end.
  void AddEvent(ClipEvent event);

 private:
  float m_length = 0;
  bool m_loops = false;
  std::vector<Track> m_tracks;
  EventList m_events = std::make_shared<std::vector<ClipEvent>>();
};

// Named clips for a `ClipPlayer`; with skins, the data of a `SkeletalView`.
class ClipSet final : public Asset {
 public:
  struct Entry {
    std::string name;
    AssetRef<AnimationClip> clip;
  };

  static AssetRef<ClipSet> Read(const Value& description, std::string_view name = {});

  // Null when absent.
  AssetRef<AnimationClip> FindClip(std::string_view clipName) const;
  AssetRef<AnimationClip> FindSkin(std::string_view skinName) const;
  bool HasEvent(std::string_view eventName) const;
  std::vector<AssetRef<AnimationClip>> Clips() const;

  std::vector<Entry> clips;
  // A skin is a pose: which parts show, with which sprites and colours.
  std::vector<Entry> skins;
};

// Loads the asset at an address, or reads a description that stands in the address's place. Null for null.
template <class T>
AssetRef<T> LoadOrRead(const Value& source, std::string_view name = {});

// A field that a template fills with an address or with the description itself.
template <class T>
struct InlineAsset {
  void FromValue(const Value& value) { asset = LoadOrRead<T>(value); }
  Value ToValue() const { return asset ? Value(asset->address) : Value(); }

  AssetRef<T> asset;
};

}  // namespace quellin

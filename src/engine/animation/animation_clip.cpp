/*
 * Turns written descriptions into clips and clip sets, and samples their tracks.
 * `AnimationClip::Read` gives each property under each path to a `TrackReader`, which makes one
 * `Track` with its keys in order of time. The clip's length has to be settled before its events
 * are read, since their times may be shares of it and are clamped to it. `ClipSet::Read` gathers
 * clips and skins by name. Malformed keys, times and eases throw `DataError`, so no half-read clip
 * is returned.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/animation/reading.h"
#include "engine/assets/asset_loader.h"
#include "engine/base/strings.h"

namespace quellin {
namespace {

using Property = Track::Property;

// `axes` is a bit mask: 1 for x, 2 for y, 4 for z and 8 for w. A single number under "scale" goes
// to x, y and z by the mask 7, and one under "rotation" to z alone by the mask 4.
struct KnownProperty {
  std::string_view name;
  Property property;
  // Where a single number goes.
  uint8_t axes;
  bool isRelative = false;
};

constexpr KnownProperty kKnownProperties[] = {
    {"position", Property::Position, 7}, {"pos", Property::Position, 7},        {"x", Property::Position, 1},
    {"y", Property::Position, 2},        {"z", Property::Position, 4},          {"move", Property::Position, 7, true},
    {"dx", Property::Position, 1, true}, {"dy", Property::Position, 2, true},   {"dz", Property::Position, 4, true},
    {"rotation", Property::Rotation, 4}, {"turn", Property::Rotation, 4, true}, {"scale", Property::Scale, 7},
    {"size", Property::Size, 3},         {"width", Property::Size, 1},          {"height", Property::Size, 2},
    {"active", Property::Active, 1},     {"alpha", Property::Alpha, 1},         {"color", Property::Color, 0xF},
};

// Also turns away infinities and not-a-number, which would upset the ordering of keys by time.
std::optional<float> ParseFinite(std::string_view text) {
  const std::optional<float> number = ParseNumber<float>(text);
  return number && std::isfinite(*number) ? number : std::nullopt;
}

// Seconds, or a share of the clip's length as "50%" or "end".
float ReadTime(std::string_view text, std::optional<float> length) {
  if (text == "end") text = "100%";
  const bool isShare = text.ends_with('%');
  // `isShare` counts as 1 and cuts off the percent sign. With a length of 2, "50%" gives 1 second
  // and "end" gives 2.
  const auto number = ParseFinite(text.substr(0, text.size() - isShare));
  if (!number || *number < 0) throw DataError(fmt::format("'{}' is not a time", text));
  if (isShare && !length) throw DataError(fmt::format("the time {} needs the clip's length", text));
  return isShare ? *number / 100 * *length : *number;
}

Ease ReadEase(const Value& name, Ease fallback) {
  if (name.IsNull()) return fallback;
  if (const auto ease = ParseEnum<Ease>(name.AsString())) return *ease;
  throw DataError(fmt::format("unknown ease '{}'", name.Text()));
}

class TrackReader {
 public:
  TrackReader(std::string path, std::string_view property, std::optional<float> length, Ease ease)
      : m_length(length), m_ease(ease) {
    m_track.path = std::move(path);
    // "Image.color" gives the component "Image" and the field "color". Without a dot, `npos + 1`
    // wraps to 0 and the whole name becomes the field.
    const size_t dot = property.find('.');
    if (dot != std::string_view::npos) m_track.component = property.substr(0, dot);
    m_track.field = property.substr(dot + 1);
    m_track.axes = 0;
    const auto known = std::ranges::find(kKnownProperties, property, &KnownProperty::name);
    // The whole name is sought, component included, so "Image.color" isn't taken for the plain
    // "color". An unlisted property keeps the track's default kind, and a single number fills all
    // four axes.
    if (known == std::end(kKnownProperties)) return;
    m_track.property = known->property;
    m_track.isRelative = known->isRelative;
    m_numberAxes = known->axes;
  }

  // Moves the track out, so a reader serves for one call; the `&&` makes that plain at the call.
  Track Read(const Value& keys) && {
    // Clips are read by the hundred and kept: each holds its keys without room to spare.
    m_track.keys.reserve(keys.IsMap() || keys.IsList() ? keys.Size() : 1);
    if (keys.IsMap()) {
      ReadTimed(keys);
    } else if (keys.IsList()) {
      ReadEvenlySpaced(keys);
    } else {
      AddKey(0, keys);
    }
    if (m_track.keys.empty()) throw DataError("there are no keys");
    // `ChoiceAt` uses the position of a key as the index of its choice, so either every key has a
    // choice or none has.
    if (!m_track.choices.empty() && m_track.choices.size() != m_track.keys.size()) {
      throw DataError("numbers and names are mixed");
    }
    // A rotation is marked as a whole, whichever axes its keys named.
    if (m_track.property == Property::Rotation) m_track.axes = 0xF;
    return std::move(m_track);
  }

 private:
  void ReadTimed(const Value& keys) {
    // Read before the keys, wherever it stands in the map, because each key without an ease of its
    // own takes this one.
    m_ease = ReadEase(keys["ease"], m_ease);
    for (size_t i = 0; i < keys.Size(); ++i) {
      if (keys.Keys()[i] != "ease") AddKey(ReadTime(keys.Keys()[i], m_length), keys.Items()[i]);
    }
  }

  void ReadEvenlySpaced(const Value& keys) {
    if (keys.Size() > 1 && !m_length) throw DataError("a list of keys needs the clip's length");
    // Frames of a flip-book last equally long; numbers arrive at the last key with the end.
    const size_t steps = keys.Size() - (m_track.field == "sprite" ? 0 : 1);
    // With a length of 2, four sprites start at 0, 0.5, 1 and 1.5, while three numbers fall on 0,
    // 1 and 2. The first key is set apart because a lone number makes `steps` 0 and may come
    // without a length.
    for (size_t i = 0; i < keys.Size(); ++i) AddKey(i == 0 ? 0 : *m_length * i / steps, keys.Items()[i]);
  }

  void AddKey(float time, const Value& written) {
    // Equal times pass: two keys at one moment make a jump.
    if (!m_track.keys.empty() && time < m_track.keys.back().time) throw DataError("the keys are out of order");
    Track::Key key{time, Vec4(0), m_ease};
    std::span<const Value> parts = written.IsList() ? written.Items() : std::span(&written, 1);
    // A string at the end of a list names the ease, so [1, 2, "Step"] is x 1, y 2 and a step. In a
    // list of one, the string is the value itself.
    if (parts.size() > 1 && parts.back().IsString()) {
      key.ease = ReadEase(parts.back(), m_ease);
      parts = parts.first(parts.size() - 1);
    }
    if (parts.empty() || parts.size() > 4) throw DataError("a key holds one to four numbers");
    if (parts.size() == 1) {
      ReadSingle(parts[0], key);
    } else {
      for (size_t i = 0; i < parts.size(); ++i) key.value[i] = parts[i].AsFloat();
      if (m_track.property == Property::Scale && parts.size() == 2) key.value.z = 1;
      // Marks as many axes as there are numbers: two give 3, for x and y, and three give 7. Marks
      // gather over all the keys of the track.
      m_track.axes |= (1 << parts.size()) - 1;
    }
    m_track.keys.push_back(key);
  }

  void ReadSingle(const Value& value, Track::Key& key) {
    if (value.IsString()) {
      // Colours are tried first, so a string that reads as one never becomes a choice.
      if (const auto color = Color::Parse(value.Text())) {
        key.value = {color->r, color->g, color->b, color->a};
        // Opaque colours leave the alpha to whatever fades the object.
        m_track.axes |= color->a == 1 ? 7 : 0xF;
        return;
      }
      if (m_track.property != Property::Field) throw DataError(fmt::format("'{}' is not a value", value.Text()));
      m_track.choices.push_back({value, m_track.field == "sprite" ? Assets().Load<Asset>(value.Text()) : nullptr});
      return;
    }
    // A switch has no halfway value, so it jumps instead of blending. True is stored as 1 and
    // false as 0.
    if (value.IsBool()) key.ease = Ease::Step;
    for (int axis = 0; axis < 4; ++axis) {
      if (m_numberAxes >> axis & 1) key.value[axis] = value.IsBool() ? value.AsBool() : value.AsFloat();
    }
    m_track.axes |= m_numberAxes;
  }

  Track m_track;
  std::optional<float> m_length;
  Ease m_ease;
  uint8_t m_numberAxes = 0xF;
};

// "Name" or "Name(argument)".
ClipEvent ReadEvent(float time, std::string_view text) {
  const size_t open = text.find('(');
  if (open == std::string_view::npos) return {time, std::string(text)};
  if (!text.ends_with(')')) throw DataError(fmt::format("the event '{}' lacks a ')'", text));
  // In "Go(12)" the bracket is at 2 and the length is 6, which leaves 6 - 2 - 2 = 2 characters,
  // "12". That becomes a number, true and false become booleans, and anything else stays a string.
  const std::string argument(text.substr(open + 1, text.size() - open - 2));
  Value value = ParseFinite(argument) ? Value::Number(argument) : Value(argument);
  if (argument == "true" || argument == "false") value = argument == "true";
  return {time, std::string(text.substr(0, open)), std::move(value)};
}

// The number of keys up to `time`.
size_t KeysPassed(const Track& track, float time) {
  // A key exactly at `time` counts as passed. With keys at 0, 1, 1 and 2, time 1 gives 3, so the
  // later of two equal keys wins.
  return std::ranges::upper_bound(track.keys, time, {}, &Track::Key::time) - track.keys.begin();
}

AssetRef<AnimationClip> FindIn(const std::vector<ClipSet::Entry>& entries, std::string_view name) {
  const auto found = std::ranges::find(entries, name, &ClipSet::Entry::name);
  return found == entries.end() ? nullptr : found->clip;
}

const AssetLoader kClipLoader("clip", LoadDescribed<AnimationClip>);
const AssetLoader kSkeletonLoader("skeleton", LoadDescribed<ClipSet>);

}  // namespace

// Holds the first value before the first key and the last one after the last. The ease belongs to
// the key being approached: from 10 at 0 to 20 at 2, a linear ease gives 12.5 at 0.5. The two
// times differ here, since `from` is passed and `to` isn't, so the division is never by zero.
// There must be at least one key, which the reader ensures.
Vec4 Track::ValueAt(float time) const {
  const size_t passed = KeysPassed(*this, time);
  if (passed == 0) return keys.front().value;
  if (passed == keys.size()) return keys.back().value;
  const Key &from = keys[passed - 1], &to = keys[passed];
  return from.value + (to.value - from.value) * Evaluate(to.ease, (time - from.time) / (to.time - from.time));
}

const Track::Choice& Track::ChoiceAt(float time) const {
  // Names don't blend: the last key passed decides, and before the first key its choice already
  // holds. The track must have choices.
  return choices[std::max<size_t>(KeysPassed(*this, time), 1) - 1];
}

// Gives the smallest and largest scale that the clip sets on the object while it can be seen, or
// nothing if it sets none. Relative tracks don't count, as their result depends on the object's
// own scale.
std::optional<std::pair<float, float>> AnimationClip::ScalesOf(std::string_view path) const {
  // Enough to find the top of an ease that overshoots to within a hundredth of the way.
  constexpr int kSamples = 32;
  // Nothing is drawn where the clip fades the object out: a title that bursts in from twice its size, clear, is never
  // seen there.
  const auto alpha = std::ranges::find_if(m_tracks, [&](const Track& track) {
    return track.property == Track::Property::Alpha && !track.isRelative && track.path == path;
  });
  std::optional<std::pair<float, float>> scales;
  const auto take = [&](const Track& track, float time) {
    if (alpha != m_tracks.end() && !(alpha->ValueAt(time).x > 0)) return;
    const Vec4 value = track.ValueAt(time);
    // The larger of the two sides by size, so a mirrored scale of -2 by 1 counts as 2.
    const float scale = std::max(std::abs(value.x), std::abs(value.y));
    scales =
        scales ? std::pair(std::min(scales->first, scale), std::max(scales->second, scale)) : std::pair(scale, scale);
  };
  for (const Track& track : m_tracks) {
    if (track.property != Track::Property::Scale || track.isRelative || track.path != path) continue;
    // The samples of each stretch begin after its first key, so the very first key is taken here.
    // It is also all there is for a track of one key.
    take(track, track.keys.front().time);
    for (size_t at = 1; at < track.keys.size(); ++at) {
      const Track::Key &from = track.keys[at - 1], &to = track.keys[at];
      for (int sample = 1; sample <= kSamples; ++sample) {
        take(track, from.time + (to.time - from.time) * float(sample) / kSamples);
      }
    }
  }
  return scales;
}

AssetRef<AnimationClip> AnimationClip::Read(const Value& description, std::string_view name) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = TextOr(description["name"], name);
  std::optional<float> length;
  // Read with no length to refer to, so a share such as "50%" is refused here.
  if (description.Find("length")) length = ReadTime(description["length"].Text(), {});
  const Ease ease = ReadEase(description["ease"], Ease::Linear);

  ForEachEntry(description, {"name", "length", "loop", "ease", "events"}, [&](const auto& path, const Value& tracks) {
    ForEachEntry(tracks, {}, [&](const auto& property, const Value& keys) {
      const Track& track = clip->m_tracks.emplace_back(TrackReader(path, property, length, ease).Read(keys));
      clip->m_length = std::max(clip->m_length, track.keys.back().time);
    });
  });
  clip->m_tracks.shrink_to_fit();
  if (!length) {
    for (const std::string& time : description["events"].Keys()) {
      // Shares and "end" don't parse as plain numbers and count as 0: they can't lengthen the clip
      // they are measured by. Tracks that end at 1.5 with an event at 2 make a clip of 2 seconds.
      clip->m_length = std::max(clip->m_length, ParseFinite(time).value_or(0));
    }
  }
  // A written length wins even over keys that lie beyond it.
  clip->m_length = length.value_or(clip->m_length);
  // A clip without length never loops, whatever its description says.
  clip->m_loops = FlagOr(description["loop"], false) && clip->m_length > 0;

  ForEachEntry(description["events"], {}, [&](const auto& time, const Value& events) {
    for (const Value& event : OneOrMany(events)) {
      clip->AddEvent(ReadEvent(ReadTime(time, clip->m_length), event.AsString()));
    }
  });
  return clip;
}

bool AnimationClip::HasEvent(std::string_view eventName) const {
  return std::ranges::find(*m_events, eventName, &ClipEvent::name) != m_events->end();
}

void AnimationClip::AddEvent(ClipEvent event) {
  // Changes a copy and then swaps it in, so whoever still holds the former list sees it unchanged.
  auto events = std::make_shared<std::vector<ClipEvent>>(*m_events);
  event.time = std::clamp(event.time, 0.f, m_length);
  // Keeps the list sorted by time, with events of the same moment in the order in which they were
  // added.
  const auto place = std::ranges::upper_bound(*events, event.time, {}, &ClipEvent::time);
  events->insert(place, std::move(event));
  m_events = std::move(events);
}

AssetRef<ClipSet> ClipSet::Read(const Value& description, std::string_view name) {
  auto set = std::make_shared<ClipSet>();
  set->name = TextOr(description["name"], name);
  const auto read = [](const std::string& key, const Value& clip) {
    // An entry with nothing written becomes an empty clip under its key. Others are loaded or read
    // in place.
    return Entry{key, clip.IsNull() ? AnimationClip::Read(clip, key) : LoadOrRead<AnimationClip>(clip, key)};
  };
  // Every key but these two is taken as the name of a clip.
  ForEachEntry(description, {"name", "skins"},
               [&](const auto& key, const Value& clip) { set->clips.push_back(read(key, clip)); });
  ForEachEntry(description["skins"], {},
               [&](const auto& key, const Value& skin) { set->skins.push_back(read(key, skin)); });
  return set;
}

AssetRef<AnimationClip> ClipSet::FindClip(std::string_view clipName) const { return FindIn(clips, clipName); }
AssetRef<AnimationClip> ClipSet::FindSkin(std::string_view skinName) const { return FindIn(skins, skinName); }

bool ClipSet::HasEvent(std::string_view eventName) const {
  // Looks through the clips alone; events in skins aren't found.
  return std::ranges::any_of(clips, [&](const Entry& entry) { return entry.clip->HasEvent(eventName); });
}

std::vector<AssetRef<AnimationClip>> ClipSet::Clips() const {
  std::vector<AssetRef<AnimationClip>> all;
  for (const Entry& entry : clips) all.push_back(entry.clip);
  return all;
}

// Instantiates the template for the two types here, so that other sources can link to it.
template AssetRef<AnimationClip> LoadOrRead(const Value&, std::string_view);
template AssetRef<ClipSet> LoadOrRead(const Value&, std::string_view);

}  // namespace quellin

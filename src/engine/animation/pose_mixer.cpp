/*
 * Adds up weighted clip samples and writes the result to the objects below a root. Add only
 * collects samples; Apply binds each clip's tracks to channels, one per distinct property, lets
 * every sample add to its channels, and then flushes them. A channel remembers the value that it
 * found before its first write, its rest, which fills missing weight, carries relative tracks and
 * is what Restore puts back. Bindings last until Rebind. Writes can run hooks that change the
 * mixer itself, which decides the order of many steps here.
 */
#include "engine/animation/pose_mixer.h"

#include <optional>
#include <ranges>

#include <fmt/format.h>

#include "engine/base/fetch_ahead.h"
#include "engine/base/serialize.h"
#include "engine/base/type_name.h"
#include "engine/render/canvas.h"
#include "engine/render/graphic.h"
#include "engine/scene/rect_transform.h"

namespace quellin {
namespace {

using Property = Track::Property;

Vec4 ToVector(Quat rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }
// The quaternion is built with w first, while the vector keeps it last.
Quat ToQuat(Vec4 value) { return {value.w, value.x, value.y, value.z}; }

// The axes of `value` whose bits are set, and the others of `rest`.
Vec4 Select(uint8_t axes, Vec4 value, Vec4 rest) {
  // Bits 1, 2, 4 and 8 stand for x, y, z and w: a mask of 5 takes x and z from value, y and w from
  // rest.
  return {axes & 1 ? value.x : rest.x, axes & 2 ? value.y : rest.y, axes & 4 ? value.z : rest.z,
          axes & 8 ? value.w : rest.w};
}

// Fields of these kinds are blended as numbers; others can only be switched between choices. A
// kind added here also needs its case in ReadNumbers and WriteNumbers.
bool HoldsNumbers(FieldKind kind) {
  using enum FieldKind;
  constexpr FieldKind kKinds[] = {Bool, Float, Double, Integer, Vec2, Vec3, Vec4, Color};
  return std::ranges::find(kKinds, kind) != std::end(kKinds);
}

Vec4 ReadNumbers(const Field& field) {
  // clang-format off
  switch (field.type->kind) {
    case FieldKind::Bool: return Vec4(field.As<bool>());
    case FieldKind::Float: return Vec4(field.As<float>());
    case FieldKind::Double: return Vec4(field.As<double>());
    case FieldKind::Integer: return Vec4(field.type->getInteger(field.address));
    case FieldKind::Vec2: return Vec4(field.As<Vec2>(), 0, 0);
    case FieldKind::Vec3: return Vec4(field.As<Vec3>(), 0);
    case FieldKind::Vec4: return field.As<Vec4>();
    case FieldKind::Color: return field.As<Color>().ToVec4();
    default: return {};
  }
  // clang-format on
}

void WriteNumbers(const Field& field, Vec4 value) {
  // clang-format off
  switch (field.type->kind) {
    // A blended switch turns on only above one half: false and true at equal weights give 0.5,
    // which is false.
    case FieldKind::Bool: field.As<bool>() = value.x > 0.5f; break;
    case FieldKind::Float: field.As<float>() = value.x; break;
    case FieldKind::Double: field.As<double>() = value.x; break;
    case FieldKind::Integer: field.type->setInteger(field.address, RoundToInt(value.x)); break;
    case FieldKind::Vec2: field.As<Vec2>() = Vec2(value); break;
    case FieldKind::Vec3: field.As<Vec3>() = Vec3(value); break;
    case FieldKind::Vec4: field.As<Vec4>() = value; break;
    case FieldKind::Color: field.As<Color>() = Color::FromVec4(value); break;
    default: break;
  }
  // clang-format on
}

// One property of one object or component.
struct Target {
  enum class Kind : uint8_t {
    Position,
    AnchoredPosition,
    Rotation,
    Scale,
    Size,
    Active,
    GroupAlpha,
    GraphicAlpha,
    GraphicColor,
    Numbers,
    Choice,
  };

  // Makes tracks of different clips, or for different axes, that drive the same property share one
  // channel, without which their weights could not be blended.
  bool operator==(const Target& other) const {
    return kind == other.kind && owner == other.owner && field.address == other.field.address;
  }

  // The cast is unchecked: T must be the type that FindTarget bound for this kind, and the owner
  // must still exist.
  template <class T>
  T& Owner() const {
    return *static_cast<T*>(owner.Target());
  }

  void FetchAhead() const {
    using enum Kind;
    // Only these kinds are owned by a SceneObject; for the others the owner is a component and the
    // cast would be wrong.
    if (kind == Position || kind == Rotation || kind == Scale || kind == Active) {
      quellin::FetchAhead(static_cast<const SceneObject*>(owner.Target()));
    }
  }

  Vec4 Read() const {
    // clang-format off
    switch (kind) {
      case Kind::Position: return Vec4(Owner<SceneObject>().LocalPosition(), 0);
      case Kind::AnchoredPosition: return Vec4(Owner<RectTransform>().AnchoredPosition(), 0, 0);
      case Kind::Rotation: return ToVector(Owner<SceneObject>().LocalRotation());
      case Kind::Scale: return Vec4(Owner<SceneObject>().LocalScale(), 0);
      case Kind::Size: return Vec4(Owner<RectTransform>().SizeDelta(), 0, 0);
      case Kind::Active: return Vec4(Owner<SceneObject>().IsActive());
      case Kind::GroupAlpha: return Vec4(Owner<CanvasGroup>().Alpha());
      case Kind::GraphicAlpha: return Vec4(Owner<Graphic>().Alpha());
      case Kind::GraphicColor: return Owner<Graphic>().GetColor().ToVec4();
      case Kind::Numbers: return ReadNumbers(field);
      case Kind::Choice: break;
    }
    // clang-format on
    return {};
  }

  void Write(Vec4 value) const {
    // clang-format off
    switch (kind) {
      case Kind::Position: return Owner<SceneObject>().SetLocalPosition(Vec3(value));
      case Kind::AnchoredPosition: return Owner<RectTransform>().SetAnchoredPosition(Vec2(value));
      // A weighted sum of quaternions is in general shorter than 1, so it is normalised here.
      case Kind::Rotation: return Owner<SceneObject>().SetLocalRotation(glm::normalize(ToQuat(value)));
      case Kind::Scale: return Owner<SceneObject>().SetLocalScale(Vec3(value));
      case Kind::Size: return Owner<RectTransform>().SetSizeDelta(Vec2(value));
      case Kind::Active: return Owner<SceneObject>().SetActive(value.x > 0.5f);
      case Kind::GroupAlpha: return Owner<CanvasGroup>().SetAlpha(value.x);
      case Kind::GraphicAlpha: return Owner<Graphic>().SetAlpha(Clamp01(value.x));
      case Kind::GraphicColor: return Owner<Graphic>().SetColor(Color::FromVec4(value));
      case Kind::Numbers:
        // Spares the component a FieldsChanged call when the field already has the value.
        if (value == ReadNumbers(field)) return;
        WriteNumbers(field, value);
        return Owner<Component>().FieldsChanged();
      case Kind::Choice: return;
    }
    // clang-format on
  }

  Track::Choice ReadChoice() const {
    // An asset is kept as a reference; a field of another kind is kept in serialised form.
    if (field.type->kind != FieldKind::Asset) return {WriteValue(field.address, *field.type)};
    return {{}, std::const_pointer_cast<Asset>(field.type->getAsset(field.address))};
  }

  void WriteChoice(const Track::Choice& choice) const {
    if (field.type->kind == FieldKind::Asset) {
      field.type->setAsset(field.address, choice.asset);
    } else {
      ReadValue(choice.value, field.address, *field.type);
    }
    Owner<Component>().FieldsChanged();
  }

  Kind kind;
  AnyRef owner;
  Field field{};
};

// Of the components that have the field, the one of the class that the track names, or else the first.
std::optional<Target> FindField(const Track& track, const SceneObject& object) {
  const bool isChoice = !track.choices.empty();
  std::optional<Target> found;
  for (const auto& owned : object.OwnedComponents()) {
    Component& component = *owned;
    ForEachField(component, [&](const Field& field) {
      if (field.name != track.field || HoldsNumbers(field.type->kind) == isChoice) return;
      // The first match stands in until a component of the named class turns up. If several of
      // that class have the field, the last one is taken.
      if (found && TypeName(typeid(component)) != track.component) return;
      found = {isChoice ? Target::Kind::Choice : Target::Kind::Numbers, &component, field};
    });
  }
  return found;
}

// An object fades as a whole, so all but a lone graphic get a group.
Target FindAlpha(SceneObject& object) {
  // This can change the object: without a lone graphic to fade, a missing CanvasGroup is added.
  const auto graphic = object.GetComponent<Graphic>();
  if (graphic && object.ChildCount() == 0 && !object.GetComponent<CanvasGroup>()) {
    return {Target::Kind::GraphicAlpha, graphic};
  }
  return {Target::Kind::GroupAlpha, object.GetOrAddComponent<CanvasGroup>()};
}

std::optional<Target> FindTarget(const Track& track, SceneObject& root) {
  using Kind = Target::Kind;
  const Ref<SceneObject> object = FindBelow(root, track.path);
  if (!object) return std::nullopt;
  const Ref<RectTransform> rectangle = object->Rectangle();
  switch (track.property) {
    case Property::Position:
      // The anchored position has no z, so a track for z alone, with mask 4, drives the local
      // position instead.
      return rectangle && track.axes != 4 ? Target{Kind::AnchoredPosition, rectangle} : Target{Kind::Position, object};
    case Property::Rotation:
      return Target{Kind::Rotation, object};
    case Property::Scale:
      return Target{Kind::Scale, object};
    case Property::Size:
      return rectangle ? std::optional(Target{Kind::Size, rectangle}) : std::nullopt;
    case Property::Active:
      return Target{Kind::Active, object};
    case Property::Alpha:
      return FindAlpha(*object);
    case Property::Color:
      if (const auto graphic = object->GetComponent<Graphic>()) return Target{Kind::GraphicColor, graphic};
      // Without a graphic the colour is looked for as a field of a component, as Property::Field
      // is.
      break;
    case Property::Field:
      break;
  }
  return FindField(track, *object);
}

}  // namespace

// Each step prefers a direct child and falls back to a descendant at any depth, so a path may
// leave out levels. Once a step finds nothing the remaining ones are skipped and the result is
// null.
Ref<SceneObject> FindBelow(SceneObject& root, std::string_view path) {
  Ref<SceneObject> object = &root;
  for (const auto step : std::views::split(path, '/')) {
    const std::string_view name(step.begin(), step.end());
    if (!object || name == ".") continue;
    const Ref<SceneObject> child = object->Find(name);
    object = child ? child : object->FindDescendant(name);
  }
  return object;
}

// What one target needs across frames: its rest, the axes that now differ from it, and the sums of
// the pose being built. Between two calls of Apply the weight is 0, which is how Flush knows that
// no track has reached the channel.
struct PoseMixer::Channel {
  void Add(const Track& track, float time, float share) {
    if (!target.owner) return;
    // The rest is read only while nothing of the mixer's is on the target. Later the target holds
    // an earlier pose, and reading that would make relative tracks drift.
    if (axesWritten == 0 && weight == 0) ReadRest();
    if (target.kind == Target::Kind::Choice) {
      // Choices cannot be mixed, so the largest share wins, and the earlier one in a tie. Here
      // weight holds the largest share so far, not a sum.
      if (share > weight) choice = &track.ChoiceAt(time);
      weight = std::max(weight, share);
      return;
    }
    Vec4 value = track.ValueAt(time);
    if (target.kind == Target::Kind::Rotation) {
      const Quat rotation = FromEuler(Vec3(value));
      value = ToVector(track.isRelative ? ToQuat(rest) * rotation : rotation);
      // A quaternion and its negative are the same rotation. Bringing each to the side of the sum,
      // or of the rest for the first, keeps them from cancelling out.
      if (glm::dot(value, weight > 0 ? sum : rest) < 0) value = -value;
      sum += value * share;
    } else {
      if (track.isRelative) value += rest;
      // Summing differences lets tracks for different axes share the channel, and a missing weight fall to the rest.
      sum += Select(track.axes, value - rest, Vec4(0)) * share;
      last = Select(track.axes, value, last);
    }
    axes |= track.axes;
    weight += share;
    isBlended |= share < 1;
  }

  // Hooks may run inside, and may rebind the mixer, so the write comes last.
  void Flush(Leftovers leftovers) {
    if (weight == 0) return leftovers == Leftovers::Restore ? Restore() : void();
    if (target.kind == Target::Kind::Choice) return FlushChoice();

    Vec4 value = isBlended ? rest + sum : Select(axes, last, rest);
    if (target.kind == Target::Kind::Rotation) {
      // Rest fills what is missing up to a weight of 1: after 0.75 it counts for 0.25, with its
      // sign turned toward the sum. Weights beyond 1 leave it out.
      value = sum + rest * std::copysign(std::max(1 - weight, 0.f), glm::dot(sum, rest));
    }
    // Axes written last time but not now go back to rest. If x and y were written and only x is
    // animated now, the mask is 3 and y gets its rest. With Keep they are left alone, but stay
    // noted for a later Restore.
    const uint8_t written = axes | (leftovers == Leftovers::Restore ? axesWritten : 0);
    axesWritten = leftovers == Leftovers::Restore ? axes : axesWritten | axes;
    sum = Vec4(0);
    weight = 0;
    axes = 0;
    isBlended = false;
    Write(written, value);
  }

  void Restore() {
    // Clearing the mask first makes a second Restore do nothing. Forgetting shownChoice makes the
    // same choice be written again when it next plays.
    const uint8_t written = std::exchange(axesWritten, 0);
    shownChoice = nullptr;
    if (written == 0 || !target.owner) return;
    if (target.kind == Target::Kind::Choice) return Target(target).WriteChoice(restChoice);
    Write(written, rest);
  }

  void ReadRest() {
    if (target.kind == Target::Kind::Choice) {
      restChoice = target.ReadChoice();
    } else {
      rest = target.Read();
    }
  }

  void Write(uint8_t written, Vec4 value) const {
    // The target is copied because a hook run by the write may rebind the mixer and destroy this
    // channel. For a partial mask the other axes are read back, so that what other code has set
    // there is kept.
    if (target.owner) Target(target).Write(written == 0xF ? value : Select(written, value, target.Read()));
  }

  void FlushChoice() {
    weight = 0;
    axesWritten = 0xF;
    // Choices are compared by address: as long as the same one plays, the field is written once
    // and not every frame.
    if (target.owner && std::exchange(shownChoice, choice) != choice) Target(target).WriteChoice(*choice);
  }

  Target target;
  Vec4 rest{0};
  // What differs from `rest` at present.
  uint8_t axesWritten = 0;

  // The pose being added up. One that is not blended is written as `last`, free of rounding.
  uint8_t axes = 0;
  bool isBlended = false;
  float weight = 0;
  Vec4 sum{0}, last{0};

  const Track::Choice *choice = nullptr, *shownChoice = nullptr;
  Track::Choice restChoice;
};

// Defined here because destroying the channels needs the complete Channel.
PoseMixer::PoseMixer() = default;
PoseMixer::~PoseMixer() = default;

void PoseMixer::Add(const AssetRef<AnimationClip>& clip, float time, float weight) {
  // Dropping samples without weight keeps a channel weight of 0 meaning that nothing was added.
  if (weight > 0) m_samples.push_back({clip, time, weight});
}

void PoseMixer::Apply(SceneObject& root, Leftovers leftovers) {
  // The same samples as last time need no writing unless the pose has been marked stale, so an
  // unchanged pose costs only this comparison.
  const bool isShown = !std::exchange(m_isStale, false) && m_samples == m_shown;
  std::swap(m_shown, m_samples);
  m_samples.clear();
  if (isShown) return;

  // A figure's bones lie scattered: their slots and then the bones themselves are fetched all at once, to wait for them
  // once rather than at every channel.
  for (const Channel& channel : m_channels) FetchSlotAhead(channel.target.owner);
  for (const Channel& channel : m_channels) channel.target.FetchAhead();
  for (const Sample& sample : m_shown) {
    const std::vector<int>& channels = ChannelsOf(sample.clip, root);
    const std::vector<Track>& tracks = sample.clip->Tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
      // Channels are referred to by index because binding a further clip may grow m_channels and
      // move them. An index of -1 marks a track without a target.
      if (channels[i] >= 0) m_channels[channels[i]].Add(tracks[i], sample.time, sample.weight);
    }
  }
  // The size is asked for again at each turn, since a hook may clear the channels during a flush.
  for (size_t i = 0; i < m_channels.size(); ++i) m_channels[i].Flush(leftovers);
}

void PoseMixer::Restore() {
  for (size_t i = 0; i < m_channels.size(); ++i) m_channels[i].Restore();
  Invalidate();
}

void PoseMixer::Rebind() {
  // The rests are kept in the channels, so they must be put back before the channels go.
  Restore();
  m_channels.clear();
  m_bindings.clear();
}

const std::vector<int>& PoseMixer::ChannelsOf(const AssetRef<AnimationClip>& clip, SceneObject& root) {
  // The root is not part of the key, so a mixer serves one root until it is rebound. Tracks that
  // found nothing are remembered too: an object added later is not found before Rebind.
  const auto [binding, isNew] = m_bindings.try_emplace(clip);
  if (!isNew) return binding->second;
  for (const Track& track : clip->Tracks()) {
    int index = -1;
    if (const std::optional<Target> target = FindTarget(track, root)) {
      // When no channel has this target the search ends at the size of the list, which is the
      // index that the new channel gets.
      index = static_cast<int>(std::ranges::find(m_channels, *target, &Channel::target) - m_channels.begin());
      if (index == std::ssize(m_channels)) m_channels.push_back({*target});
    }
    binding->second.push_back(index);
  }
  return binding->second;
}

std::vector<std::string> PoseMixer::FindLooseTracks(const AnimationClip& clip, SceneObject& root) {
  std::vector<std::string> loose;
  for (const Track& track : clip.Tracks()) {
    // FindTarget might add a CanvasGroup for an alpha track, and a check must not change the
    // object, so only the object itself is looked for.
    const bool isBound = track.property == Property::Alpha ? static_cast<bool>(FindBelow(root, track.path))
                                                           : FindTarget(track, root).has_value();
    if (!isBound) loose.push_back(fmt::format("the clip {} finds no {} of {}", clip.name, track.field, track.path));
  }
  return loose;
}

void SampleClip(const AssetRef<AnimationClip>& clip, SceneObject& root, float time) {
  // The rests go with this mixer, so the pose cannot be taken back afterwards. A relative track
  // starts from the values present at the call, and repeated calls add up.
  PoseMixer mixer;
  mixer.Add(clip, time);
  mixer.Apply(root, PoseMixer::Leftovers::Keep);
}

}  // namespace quellin

/*
 * Runs the enabled players from one shared list, which the animation phase walks once a frame.
 * `OnEnable` puts a player in the list and starts its clock, and each pass hands it the time since
 * its own last advance. Events that an advance reaches go through `Fire`, first to the object's
 * components and then to listeners. Apart from that, the scales that clips can reach are gathered
 * so that drawing can be readied before they play.
 */
#include "engine/animation/animation_player.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "engine/animation/pose_mixer.h"
#include "engine/base/log.h"
#include "engine/render/frame.h"
#include "engine/scene/action.h"
#include "engine/scene/engine.h"

namespace quellin {

class AnimationPlayer::List final : public Tracked {
 public:
  List() { Engine::On(Phase::Animation).Add(this, &List::Advance); }

  void Add(AnimationPlayer& player) {
    if (!std::exchange(player.m_isListed, true)) m_players.emplace_back(&player);
  }

 private:
  // A player that a clip or an event switches on is posed in the same frame.
  void Advance() {
    const double now = Time::Now();
    // By index and against the live size: an advance may enable other players, and adding them can
    // move the vector's storage.
    for (size_t i = 0; i < m_players.size(); ++i) {
      AnimationPlayer* player = m_players[i].Get();
      if (!player || !player->IsActiveAndEnabled()) continue;
      // The clock moves on before the call, so a `BeginTiming` made during the advance is not
      // overwritten.
      Guarded("An animation", [&] { player->Advance(now - std::exchange(player->m_advancedTo, now)); });
    }
    // Clearing the flag as a player is dropped lets its next `OnEnable` list it again.
    std::erase_if(m_players, [](Ref<AnimationPlayer> player) {
      return !player || !(player->m_isListed = player->IsActiveAndEnabled());
    });
  }

  std::vector<Ref<AnimationPlayer>> m_players;
};

AnimationPlayer::AnimationPlayer() : m_mixer(std::make_unique<PoseMixer>()) {}
AnimationPlayer::~AnimationPlayer() = default;

void AnimationPlayer::OnEnable() {
  Service<List>().Add(*this);
  BeginTiming();
}

void AnimationPlayer::BeginTiming() {
  // At 10.0 with a frame of 0.02 this gives 9.98, so the first advance moves by 0.02 and not by
  // the time spent disabled.
  m_advancedTo = Time::Now() - Time::Delta();
  m_mixer->Invalidate();
}

void AnimationPlayer::ReadyToDrawAsItScales() const {
  std::map<std::string_view, std::pair<float, float>> scales;
  // Held to the end, as the keys of `scales` are views into the paths of these clips' tracks.
  const std::vector<AssetRef<AnimationClip>> clips = Clips();
  for (const AssetRef<AnimationClip>& clip : clips) {
    if (!clip) continue;
    for (const Track& track : clip->Tracks()) {
      const auto each = track.property == Track::Property::Scale ? clip->ScalesOf(track.path) : std::nullopt;
      if (!each) continue;
      const auto [at, isNew] = scales.try_emplace(track.path, *each);
      // Ranges of 0.5 to 1 and 0.8 to 1.2 join into 0.5 to 1.2.
      if (!isNew) at->second = {std::min(at->second.first, each->first), std::max(at->second.second, each->second)};
    }
  }
  for (const auto& [path, range] : scales) {
    const Ref<SceneObject> object = FindBelow(*Object(), path);
    if (!object) continue;
    // The clip sets the scale that the object stands at, which its size on the screen already holds; one that stands
    // at none until its clip brings it in is readied from a scale of one.
    const Vec3 resting = glm::abs(object->LocalScale());
    const float rest = std::max(resting.x, resting.y);
    const float from = rest > 0 ? rest : 1;
    // At rest at 2, a range of 1 to 3 is asked for as 0.5 to 1.5.
    ReadyToDrawScaled(object, range.first / from, range.second / from);
  }
}

void ReadyToDrawAsTheyScale(const SceneObject& root) {
  for (const Ref<AnimationPlayer>& player : root.GetComponentsInChildren<AnimationPlayer>(Inactive::Include)) {
    player->ReadyToDrawAsItScales();
  }
}

void AnimationPlayer::Fire(const ClipEvent& event) {
  const Ref<SceneObject> object = Object();
  // The object and the count are looked at anew each round, since an action may destroy the object
  // or change its components.
  for (size_t i = 0; object && i < object->OwnedComponents().size(); ++i) {
    Guarded("A clip's event", [&] { CallAction(*object->OwnedComponents()[i], event.name, event.argument); });
  }
  Guarded("A clip's event", [&] { EventReached(event); });
}

}  // namespace quellin

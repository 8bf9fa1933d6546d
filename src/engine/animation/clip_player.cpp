/*
 * Plays clips by name, keeping a playhead and a speed for each clip that has been asked for, and
 * shows them through a pose mixer. A name is looked up in the present clip set at each call. While
 * a clip plays, Advance moves its playhead, which fires the events on the way, then writes the
 * pose, and only then ends a clip that is over.
 */
#include "engine/animation/clip_player.h"

#include "engine/animation/pose_mixer.h"

namespace quellin {

REGISTER_COMPONENT(ClipPlayer);

void ClipPlayer::Describe(Fields& fields) {
  fields.Optional("clips", m_clips);
  fields.Optional("start", m_start);
}

void ClipPlayer::SetClipSet(AssetRef<ClipSet> clips) {
  Stop();
  m_clips.asset = std::move(clips);
}

std::vector<AssetRef<AnimationClip>> ClipPlayer::Clips() const {
  return m_clips.asset ? m_clips.asset->Clips() : std::vector<AssetRef<AnimationClip>>();
}

float ClipPlayer::Length(std::string_view clip) const { return HasClip(clip) ? Find(clip)->Length() : 0; }

bool ClipPlayer::Play(std::string_view clip) {
  State* state = StateOf(clip);
  if (!state) return false;
  if (m_playing && m_playing != state) m_playing->playhead.Seek(0);
  m_playing = state;
  BeginTiming();
  return true;
}

void ClipPlayer::Stop() {
  m_playing = nullptr;
  for (auto& [clip, state] : m_states) state.playhead.Seek(0);
}

void ClipPlayer::Sample() {
  if (!m_playing) return;
  const auto& clip = m_playing->clip;
  // The position counts clip lengths: at 2.25 a looping clip of 2 s is sampled at 0.5 s, and one
  // that does not loop at its end.
  Mixer().Add(clip, m_playing->playhead.Fraction(clip->Loops()) * clip->Length());
  Mixer().Apply(*Object(), PoseMixer::Leftovers::Keep);
}

float ClipPlayer::TimeOf(std::string_view clip) {
  const State* state = StateOf(clip);
  return state ? static_cast<float>(state->playhead.Position() * state->clip->Length()) : 0;
}

void ClipPlayer::SetTime(std::string_view clip, float seconds) {
  if (State* state = StateOf(clip)) state->playhead.Seek(seconds / state->clip->Span());
}

void ClipPlayer::SetSpeed(std::string_view clip, float speed) {
  if (State* state = StateOf(clip)) state->speed = speed;
}

void ClipPlayer::OnEnable() {
  AnimationPlayer::OnEnable();
  if (!m_playing) Play(m_start);
}

void ClipPlayer::Advance(double delta) {
  // Events fired during the move may call Play or Stop, so the state that moved is held apart from
  // m_playing.
  State* const state = m_playing;
  if (!state) return;
  const AnimationClip& clip = *state->clip;
  const bool isUndisturbed = state->playhead.Move(delta * state->speed / clip.Span(), clip, clip.Loops(), false,
                                                  [this](const ClipEvent& event) { Fire(event); });
  if (!IsActiveAndEnabled()) return;
  Sample();
  const double position = state->playhead.Position();
  const bool isOver = (state->speed > 0 && position >= 1) || (state->speed < 0 && position <= 0);
  // A clip that an event has sought or replaced is not ended here. The rewind follows Sample, so
  // the end pose stays.
  if (isUndisturbed && isOver && !clip.Loops() && m_playing == state) {
    state->playhead.Seek(0);
    m_playing = nullptr;
  }
}

AssetRef<AnimationClip> ClipPlayer::Find(std::string_view clip) const {
  return m_clips.asset ? m_clips.asset->FindClip(clip) : nullptr;
}

ClipPlayer::State* ClipPlayer::StateOf(std::string_view name) {
  const AssetRef<AnimationClip> clip = Find(name);
  // A known clip keeps its time and speed. Map nodes do not move, so m_playing stays valid as
  // states are added.
  return clip ? &m_states.try_emplace(clip.get(), clip).first->second : nullptr;
}

}  // namespace quellin

/*
 * Forwards actions, sounds and parameters to the object's CharacterAction and moves its idle pose
 * between blend points. Without a CharacterAction the queries give false or null and the commands
 * do nothing, though StartAction also logs an error. The pose is the pair idleX and idleY, and
 * m_lastIdle holds the last one settled on. Setting a pose directly stops a running blend first,
 * which would otherwise overwrite it on its next step.
 */
#include "tables/common/seats/base_object.h"

#include "avatar/animation/character_action.h"
#include "core/debug.h"
#include "core/ease_math.h"
#include "data/json/animation_tables.h"
#include "engine/animation/fade.h"

namespace quellin {
namespace {

// Empty both for an unknown id and for an emotion without a blend; the callers then leave the pose
// alone.
std::optional<Vec2> IdleBlendOf(int id) {
  const EmotionScriptData* emotion = GetScript<EmotionScript>()->GET(EmotionScriptData::Kind::Idle, id);
  const auto blend = emotion ? emotion->IdleBlend() : std::nullopt;
  return blend ? std::optional(Vec2(*blend)) : std::nullopt;
}

}  // namespace

REGISTER_COMPONENT(BaseChair);
REGISTER_COMPONENT(BaseChip);

void BaseObject::StartAction(std::string_view action) {
  if (!m_actionObject) return Debug::LogError("m_actionObject");
  m_actionObject->StartAction(action);
}

void BaseObject::PlaySound(VoicPlayerType type, Seconds audioDelaySec) {
  if (m_actionObject) m_actionObject->PlaySound(type, audioDelaySec);
}

Ref<SceneObject> BaseObject::ActionTr() const { return m_actionObject ? m_actionObject->Object() : nullptr; }
bool BaseObject::IsActionPlay() const { return m_actionObject && m_actionObject->IsActive(); }
bool BaseObject::HasSound(VoicPlayerType type) const { return m_actionObject && m_actionObject->HasSound(type); }
bool BaseObject::IsPlayingAnim() const { return m_actionObject && m_actionObject->IsAnimatorPlaying(); }

bool BaseObject::IsPlayingAnimRatio(float ratio) const {
  return m_actionObject && m_actionObject->IsAnimatorPlayRatio(ratio);
}

void BaseObject::SetData(std::string_view para, float value) {
  if (m_actionObject) m_actionObject->SetData(para, value);
}

void BaseObject::SetAmimationSpeed(float value) {
  if (m_actionObject) m_actionObject->SetAmimationSpeed(value);
}

void BaseObject::ShowIdle(Vec2 blend) {
  SetData("idleX", blend.x);
  SetData("idleY", blend.y);
}

void BaseObject::UpdateBasicIdle() {
  m_blending.Stop();
  m_lastIdleId = 0;
  ShowIdle(m_lastIdle = Vec2(0));
}

// Leaves m_lastIdleId as it was, so the repeat test in UpdateIdle does not see this id.
void BaseObject::DirectUpdateIdle(int id) {
  const auto blend = IdleBlendOf(id);
  if (!blend) return;
  m_blending.Stop();
  ShowIdle(m_lastIdle = *blend);
}

void BaseObject::UpdateIdle(int id, bool isChange, float speed) {
  const auto blend = IdleBlendOf(id);
  if (!blend) return;
  // A repeated id makes a chair (1) or a chip (4) play its return; a player (0) goes on and blends
  // again.
  if (id == m_lastIdleId && GetConnectType() > 0) return StartAction("ReturnIdle");
  if (isChange) {
    const auto table = GamePlayerAnim_Table::Instance();
    StartAction(table->GetAnimName(GamePlayerAnimType::Idle, id));
    if (dynamic_cast<BaseChair*>(this)) HoldIdleFor(table->GetAnimLength(GamePlayerAnimType::Idle, id));
    // A change replaces the caller's speed, so its blend takes one second.
    speed = 1;
  }
  m_lastIdleId = id;
  if (speed > 0 && IsActiveInHierarchy()) {
    Restart(m_blending, BlendIdle(*blend, speed));
  } else if (!m_blending.IsRunning()) {
    ShowIdle(m_lastIdle);
  }
}

void BaseObject::HoldIdleFor(float seconds) {
  constexpr float kRestingClipLength = 0.033f;
  // A length of 3.3 seconds gives a speed of 0.01. The test also keeps a zero length out of the
  // division.
  if (seconds > 0) SetData("Idle-0-Speed", kRestingClipLength / seconds);
}

Routine BaseObject::BlendIdle(Vec2 target, float speed) {
  // The caller passes only speeds above 0; a speed of 2 blends in half a second. m_lastIdle stays
  // fixed until the end because every step interpolates from it.
  co_await RealStepped(
      1 / speed, [this, target](float t) { ShowIdle(Lerp(m_lastIdle, target, EaseMath::easeInOutQuint(0, 1, t))); });
  ShowIdle(m_lastIdle = target);
}

void BaseChair::OnCreate() { m_actionObject = GetComponent<CharacterAction>(); }
void BaseChip::OnCreate() { m_actionObject = GetComponent<CharacterAction>(); }

}  // namespace quellin

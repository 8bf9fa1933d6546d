/*
 * Lets code wait for moments within an action. AttachEvents writes the marker times of the tables
 * into the clips as events; a playing clip then calls AnimationCompletehandler, which lists the
 * marker if it belongs to the last condition started, and IsFinishedLastAnimation reads that list.
 * InitStartAction empties the list before the trigger is set, so that an action begins with no
 * marker reached. A clip can also call for a prop, which is replaced by the next prop or destroyed
 * by the next action.
 */
#include "avatar/animation/character_animation_base.h"

#include <algorithm>

#include "core/debug.h"
#include "data/assets/resource_table.h"
#include "data/json/animation_tables.h"
#include "data/json/state_machine_tables.h"
#include "engine/animation/animator.h"
#include "engine/base/format.h"

namespace quellin {
namespace {

void DestroyProp(Ref<SceneObject> prop) {
  if (!prop) return;
  Debug::Log("destroy:{}", prop->Name());
  prop->Destroy();
}

void AddMarkers(AnimationClip& clip, AnimationStateMachineType type, std::string_view condition) {
  using Handler = CharacterAnmationEventHandler;
  const auto add = [&](float time, int index) {
    clip.AddEvent({time, std::string(Handler::HANDLER_NAME),
                   Value(fmt::format("{}{}{}", condition, Handler::DIVIDE_FRAME, index))});
  };
  const auto times = PlayerAnimTable::GetEventsFrame(type, condition);
  const bool isReversed = PlayerAnimTable::IsReversePlay(type, condition);
  const int count = static_cast<int>(times.size());
  for (int i = 0; i < count; ++i) add(times[i], isReversed ? count - 1 - i : i);
  add(isReversed ? 0 : clip.Length(), CharacterAnimationBase::kEnd);
}

}  // namespace

void CharacterAnimationBase::Describe(Fields& fields) {
  fields.Action(CharacterAnmationEventHandler::HANDLER_NAME, &CharacterAnimationBase::AnimationCompletehandler);
  fields.Action("AnimEventActionChips", &CharacterAnimationBase::AnimEventActionChips);
}

void CharacterAnimationBase::OnCreate() {
  _soundPlayer = GetComponent<SoundPlayer>();
  if (_soundPlayer) _soundPlayer->InitAsync();
}

void CharacterAnimationBase::OnDestroy() {
  for (const auto& [type, prop] : std::exchange(m_eventObject, {})) DestroyProp(prop);
}

void CharacterAnimationBase::SetPosition(Vec3 position, float rotation) {
  Object()->SetPosition(position);
  Object()->SetEuler({0, rotation, 0});
}

void CharacterAnimationBase::SetSoundPack(VOICE_TYPE type, int voicepackID) {
  if (!_soundPlayer) return;
  _soundPlayer->SetVoiceType(type);
  _soundPlayer->VoicePackID = voicepackID;
  _soundPlayer->SetSoundPack(voicepackID, type == VOICE_TYPE::PLAYER_M_0 ? Gender::Man : Gender::Woman);
}

void CharacterAnimationBase::ClearSoundPack() {
  if (_soundPlayer) _soundPlayer->Clear();
}

void CharacterAnimationBase::InitStartAction(std::string_view name) {
  AnimationBase::InitStartAction(name);
  // The markers have to be on the clips, and the list empty, before the trigger starts a clip that
  // can fire them.
  InitCharacterAnimationEventHandler();
  m_completedFrameList.clear();
  DestroyProp(std::exchange(m_currentEventObject, nullptr));
}

void CharacterAnimationBase::InitCharacterAnimationEventHandler(AnimationStateMachineType type) {
  // The virtual StateMachineType decides whether there are markers at all, while `type` picks
  // their table. The two differ for a baccarat dealer who is a man.
  if (StateMachineType() == AnimationStateMachineType::None) return;
  const auto handler = GetComponentInObject<CharacterAnmationEventHandler>();
  handler->StateMachineType = type;
  handler->AttachEvents();
}

// The end stands for every marker, so a wait for one that the clip lacks is over when the action
// is.
bool CharacterAnimationBase::IsFinishedLastAnimation(int index) const {
  return std::ranges::any_of(m_completedFrameList, [&](int frame) { return frame == index || frame == kEnd; });
}

// A count of 2 lists -1, 0 and 1, and 0 lists just the end. A negative count leaves the list
// empty, so nothing counts as reached.
void CharacterAnimationBase::SetCompletedAnimation(int framecount) {
  m_completedFrameList.clear();
  if (framecount < 0) return;
  for (int frame = kEnd; frame < framecount; ++frame) m_completedFrameList.push_back(frame);
}

AnimatorState CharacterAnimationBase::CurrentAnimatorInfo() const {
  return MyAnimator() ? MyAnimator()->CurrentState() : AnimatorState();
}

bool CharacterAnimationBase::IsAnimatorPlaying() const {
  const AnimatorState state = CurrentAnimatorInfo();
  return !state.name.empty() && state.name != kDefaultState && state.normalizedTime < 1;
}

bool CharacterAnimationBase::IsAnimatorPlayRatio(float ratio) const {
  const AnimatorState state = CurrentAnimatorInfo();
  return state.name != kDefaultState && state.normalizedTime >= ratio;
}

bool CharacterAnimationBase::IsAnimatorEnd() const { return CurrentAnimatorInfo().normalizedTime >= 1; }

void CharacterAnimationBase::AnimationCompletehandler(std::string event_parameter) {
  if (StateMachineType() == AnimationStateMachineType::None) return;
  CharacterAnmationEventHandler::ResultAnimationCompletehandler(LastPlayingCondition(), event_parameter,
                                                                m_completedFrameList);
}

void CharacterAnimationBase::AnimEventActionChips(std::string name) {
  const ResourceType type = AnimationEventData_Table::Instance()->GetResourceType(name);
  if (type == ResourceType::None) return;
  m_currentEventObject = ResourceData_ScriptableTable::Instance()->LoadResourcesAsync(type, Object());
  // The map is replaced before the earlier props go, so it holds just the newest one.
  for (const auto& [earlierType, prop] : std::exchange(m_eventObject, {{type, m_currentEventObject}}))
    DestroyProp(prop);
  if (const auto animator = m_currentEventObject ? m_currentEventObject->GetComponent<Animator>() : nullptr) {
    animator->SetTrigger(name);
    animator->SetSpeed(GetAnimationSpeed());
  }
}

// The markers of every condition that shares a clip fire. One that is listed already comes from a clip that loops.
void CharacterAnmationEventHandler::ResultAnimationCompletehandler(std::string_view condition, std::string_view param,
                                                                   std::vector<int>& framelist) {
  // The last divider counts, so a condition may contain one itself. While M_Drop is the last
  // condition, "M_Drop:2" adds 2 and "M_Check:2" is ignored.
  const size_t divide = param.rfind(DIVIDE_FRAME);
  if (condition.empty() || divide == std::string_view::npos || param.substr(0, divide) != condition) return;
  const std::optional<int> frame = TryParse<int>(param.substr(divide + DIVIDE_FRAME.size()));
  if (frame && std::ranges::count(framelist, *frame) == 0) framelist.push_back(*frame);
}

void CharacterAnmationEventHandler::AttachEvents() {
  const auto controller = MyAnimator() ? MyAnimator()->Controller() : nullptr;
  // The weak pointer does not keep the controller alive. Once that is gone it locks to null, which
  // differs from any live controller.
  if (!controller || controller == m_attachedTo.lock()) return;
  m_attachedTo = controller;
  for (const auto& base : controller->BaseClips()) {
    // A clip that stands in for another gets that one's markers.
    AnimationClip& clip = *controller->Resolve(base);
    // Another figure that shares the clip may have marked it already, and a second set would fire
    // each marker twice.
    if (clip.HasEvent(HANDLER_NAME)) continue;
    // One clip can serve several conditions. Each adds its own set, told apart later by the
    // prefix.
    for (const std::string& condition : AnimationStateMachine::GetCondition(StateMachineType, base->name))
      AddMarkers(clip, StateMachineType, condition);
  }
}

}  // namespace quellin

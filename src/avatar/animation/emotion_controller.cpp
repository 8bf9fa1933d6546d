/*
 * Makes a figure and its props, such as a chair and a chip, act out one emotion together. Props
 * are kept by connect type, with the figure itself under Connect::None. PlayerEmotionAction
 * decides whether an action is an emotion at all; PlayAction then fetches its script, makes or
 * removes the chip, and starts the props that join, while the others idle. The last idle index is
 * remembered, so that finishing an emotion brings that idle back. A false result leaves the action
 * to the caller.
 */
#include "avatar/animation/emotion_controller.h"

#include "avatar/animation/character_action.h"
#include "avatar/character_parts.h"
#include "data/assets/resource_table.h"
#include "data/json/animation_tables.h"
#include "data/json/state_machine_tables.h"
#include "tables/common/seats/base_object.h"

namespace quellin {
namespace {

using Kind = EmotionScriptData::Kind;

void StartIdle(Ref<BaseObject> prop) {
  if (prop && prop->ActionTr())
    prop->StartAction(GamePlayerAnim_Table::Instance()->GetAnimName(GamePlayerAnimType::Idle, 0));
}

// Takes the chair by value, as the routine outlives the call that starts it.
Routine ReturnToIdle(Ref<BaseObject> chair, float delay) {
  co_await Delay(delay);
  chair->StartAction("ReturnIdle");
}

}  // namespace

EmotionController::EmotionController(CharacterAction& owner) {
  // Without parts the callback stays empty, and Joins goes by the script's connect bits alone.
  if (const auto parts = owner.MyCharacterParts())
    CheckSpecialItemAniamtion = {parts, &CharacterParts::CheckSpecialItemAnimation};
}

Ref<BaseObject> EmotionController::Prop(Connect connect) const {
  const auto found = m_actionObjList.find(connect);
  return found == m_actionObjList.end() ? nullptr : found->second;
}

void EmotionController::SetData(std::span<const Ref<BaseObject>> baseList) {
  ClearObject();
  for (const Ref<BaseObject> prop : baseList) {
    if (Prop(Connect{prop->GetConnectType()})) throw std::invalid_argument("a seat has two props of one connect type");
    Register(prop);
  }
}

void EmotionController::Register(Ref<BaseObject> prop) {
  m_actionObjList[Connect{prop->GetConnectType()}] = prop;
  if (const auto object = prop->ActionTr())
    EmotionControllerRemover::AddRemover(object, {this, &EmotionController::RemoveData}, prop->GetConnectType());
}

void EmotionController::ClearObject() {
  if (const auto chair = Prop(Connect::Chair)) chair->UpdateBasicIdle();
  if (const auto chip = Prop(Connect::Chip)) chip->Object()->Destroy();
  m_actionObjList.clear();
}

void EmotionController::ClearActionObjectList() {
  // The list is emptied before the first prop goes, so a removal that this sets off cannot disturb
  // the loop.
  for (const auto& [connect, prop] : std::exchange(m_actionObjList, {})) {
    if (prop) prop->Object()->Destroy();
  }
}

void EmotionController::SetAmimationSpeed(float speed) {
  for (const auto& [connect, prop] : m_actionObjList) {
    if (prop && connect != Connect::None) prop->SetAmimationSpeed(speed);
  }
}

void EmotionController::PlayerIdleEmotionSet(int index) {
  for (const auto& [connect, prop] : m_actionObjList) {
    if (!prop || !prop->IsActionPlay()) continue;
    m_lastIdleIndex = index;
    prop->DirectUpdateIdle(index);
  }
}

bool EmotionController::PlayerEmotionAction(const GamePlayerAnim_Property& property, int index, bool isIdle,
                                            bool isClosetMountUI) {
  m_property = &property;
  isIdless = isIdle;
  m_actionIndex = index;
  Kind kind;
  if (!GamePlayerAnim_Table::IsEmotionAnim(property.TYPE, kind)) {
    HideActionObject();
    return false;
  }
  if (m_actionObjList.empty()) return false;
  // A gesture for the table does not interrupt the play.
  const auto player = Prop(Connect::None);
  // True although nothing starts, which keeps the caller from starting the gesture itself.
  if (kind == Kind::TableAct && !isClosetMountUI && player && player->IsPlayingAnim()) return true;
  return PlayAction(kind, false);
}

void EmotionController::HideActionObject() {
  StartIdle(Prop(Connect::Chair));
  StartIdle(Prop(Connect::Chip));
}

bool EmotionController::PlayAction(Kind kind, bool isFinish) {
  // After idle 2 and an emote with index 5, the index goes back to 2.
  if (isFinish) m_actionIndex = m_lastIdleIndex;
  const auto* emotions = GetScript<EmotionScript>();
  const EmotionScriptData* emotion = emotions ? emotions->GET(kind, m_actionIndex) : nullptr;
  if (!emotion) return false;

  InitActionObject(*emotion, isFinish);
  // Walks a copy, so that an entry added or removed by a prop's action cannot break the loop. It
  // is taken after InitActionObject, so a new chip is included.
  for (const auto& [connect, prop] : std::map(m_actionObjList)) {
    if (!prop || !prop->IsActionPlay()) continue;
    if (kind == Kind::Idle) {
      prop->UpdateIdle(m_actionIndex, isIdless, 0);
      m_lastIdleIndex = m_actionIndex;
    } else if (!Joins(connect, *emotion)) {
      SitOut(connect, *prop);
    } else {
      // A return to idle that SitOut left pending would cut into this action.
      if (connect == Connect::Chair) m_currentWaitCrt.Stop();
      prop->StartAction(emotion->AnimName());
      // The line is tied to the figure, or each prop that joins would repeat it.
      if (connect == Connect::None && emotion->type != EmotionScriptData::Type::None)
        prop->PlaySound(emotion->VoiceType());
    }
  }
  isIdless = false;
  return true;
}

// The figure itself passes the first test whatever the bits say. If they name just the chair, the
// chip sits out. The item check can still refuse either of them or the figure, and no answer from
// it means yes.
bool EmotionController::Joins(Connect connect, const EmotionScriptData& emotion) const {
  if (connect != Connect::None && !(emotion.connect & ToInt(connect))) return false;
  return !CheckSpecialItemAniamtion || CheckSpecialItemAniamtion(connect, emotion.id).value_or(true);
}

void EmotionController::SitOut(Connect connect, BaseObject& prop) {
  StartIdle(&prop);
  if (connect != Connect::Chair || !m_property) return;
  const float length = m_property->GetAnimLength(m_actionIndex);
  // For an action of 2.5 s the chair is held for 2.5 s and then gets ReturnIdle. An inactive chair
  // gets the hold but no routine.
  prop.HoldIdleFor(length);
  if (prop.IsActiveInHierarchy()) prop.Restart(m_currentWaitCrt, ReturnToIdle(&prop, length));
}

// At the finish an existing chip goes. Otherwise one that does not join idles, one that joins is
// kept for reuse, and a missing one that is needed is made.
void EmotionController::InitActionObject(const EmotionScriptData& emotion, bool isFinish) {
  const auto chip = Prop(Connect::Chip);
  const bool joins = emotion.connect & ToInt(Connect::Chip);
  if (!chip) m_actionObjList.erase(Connect::Chip);
  if (chip && isFinish) {
    chip->Object()->DestroyNow();
    m_actionObjList.erase(Connect::Chip);
  } else if (chip && !joins) {
    StartIdle(chip);
  } else if (const auto made = !chip && joins ? CreateActionObject(emotion) : nullptr) {
    Register(made);
  }
}

Ref<BaseObject> EmotionController::CreateActionObject(const EmotionScriptData& emotion) const {
  const ResourceType type = AnimationEventData_Table::Instance()->GetResourceType(emotion.AnimName());
  const auto player = Prop(Connect::None);
  if (type == ResourceType::None || !player || !player->ActionTr()) return nullptr;
  return ResourceData_ScriptableTable::Instance()->LoadResourcesAsync<BaseChip>(type, player->ActionTr());
}

void EmotionControllerRemover::AddRemover(Ref<SceneObject> obj, Callback<void(int)> remove, int connecttype) {
  // The first remover on an object stays, with its callback and connect type; a later call changes
  // nothing.
  if (!obj->GetComponent<EmotionControllerRemover>())
    obj->AddComponent<EmotionControllerRemover>()->Init(std::move(remove), connecttype);
}

void EmotionControllerRemover::Init(Callback<void(int)> remove, int connenttype) {
  m_removeFunc = std::move(remove);
  m_connectType = connenttype;
}

}  // namespace quellin

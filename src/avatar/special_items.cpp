/*
 * Lets a worn special item stand in for parts of the avatar, and lets its clips start effects. The
 * controller hides the parts and objects that its property lists and ties the item's bones to the
 * avatar's, then shows them again when the item is hidden or destroyed. Destroying the dummy
 * destroys the controller's object, so clearing a slot ends in the same cleanup. Effects run apart
 * from this: clip events call, by name, the actions registered in Describe.
 */
#include "avatar/special_items.h"

#include "avatar/character_parts.h"
#include "core/scene/game_util.h"
#include "data/assets/persistent_object_manager.h"
#include "data/json/special_item_tables.h"
#include "engine/animation/animator.h"
#include "engine/render/3d/renderer.h"
#include "fx/follow_bone.h"

namespace quellin {
namespace {

void DestroyIfThere(Ref<SceneObject> object) {
  if (object) object->Destroy();
}

}  // namespace

REGISTER_COMPONENT(CharacterPartsAnimation);

void CharacterParts_Controller::InitSpecialPart(Ref<CharacterParts> parts, int id) {
  m_myParts = parts;
  m_property = SpecialItem_Table::Instance()->GetProperty(id);
  CascadePart_Special(false);
}

void CharacterParts_Controller::InitSpecialPartByID(Ref<CharacterParts> parts, int id) {
  m_myParts = parts;
  m_property = SpecialItem_Table::Instance()->GetPropertyByID(id);
  CascadePart_Special(false);
}

void CharacterParts_Controller::CascadePart_Special(bool restore) {
  // OnEnable can run before an Init call has set these, when there is nothing to hide yet. The
  // Init calls come back here themselves.
  if (!m_property || !m_myParts) return;
  for (const auto kind : m_property->DisableList()) m_myParts->SetActiveParts(kind, restore);
  for (const std::string& name : m_property->DisableStrList()) {
    if (const Ref<SceneObject> object = GameUtil::FindObjectInChild(m_myParts->Object(), name))
      object->SetActive(restore);
  }
  if (!restore) FollowAvatar();
}

void CharacterParts_Controller::FollowAvatar() {
  const auto renderer = GetComponentInChildren<SkinnedMeshRenderer>();
  if (!renderer || !renderer->RootBone()) return;
  // The avatar's own skeleton comes before its items, so the search meets it first.
  const Ref<SceneObject> avatarRoot = GameUtil::FindObjectInChild(m_myParts->Object(), renderer->RootBone()->Name());
  // The search covers the item as well, so an avatar without such a bone yields the item's own
  // root, which must not be made to follow itself.
  if (!avatarRoot || avatarRoot == renderer->RootBone()) return;
  renderer->RootBone()->Search([&](SceneObject& bone) {
    // The avatar's bone of the root's name counts too, so that the item's root follows it.
    const Ref<SceneObject> target =
        bone.Name() == avatarRoot->Name() ? avatarRoot : avatarRoot->FindDescendant(bone.Name());
    // A bone with no namesake in the avatar gets no follower and is left to the item's own
    // animation.
    if (target) {
      const Ref<FollowBone> follower = AddFollowBone(&bone);
      follower->SetTarget(target);
      follower->SetUpdateRotate(true);
    }
    return false;
  });
}

Ref<FollowBone> CharacterParts_Controller::AddFollowBone(Ref<SceneObject> obj) {
  return obj->GetOrAddComponent<FollowBone>();
}

void CharacterParts_Controller::SetDefaultValue(std::string name, bool value) {
  if (!name.empty()) MyAnimator()->SetBool(name, value);
  m_defaultValue = {std::move(name), value};
}

void CharacterParts_Controller::OnEnable() {
  CascadePart_Special(false);
  GameUtil::SafeActive(TargetDummy, true);
  SetDefaultValue(m_defaultValue.first, m_defaultValue.second);
}

void CharacterParts_Controller::OnDisable() {
  // While it is only the avatar that is hidden, the item is still worn.
  if (IsActive()) return;
  CascadePart_Special(true);
  GameUtil::SafeActive(TargetDummy, false);
}

void CharacterParts_Controller::OnDestroy() {
  // OnDestoryParents has to be set before the item is destroyed to have an effect here. On this
  // path DestoryFunc is not told either.
  if (IsApplicationQuit() || OnDestoryParents) return;
  CascadePart_Special(true);
  if (m_property) DestoryFunc(m_property->ItemID);
}

void CharacterParts_Dummy::OnDestroy() {
  if (TargetController) TargetController->Object()->DestroyNow();
}

void CharacterPartsAnimation::Describe(Fields& fields) {
  fields.Action("ShowEffect", &CharacterPartsAnimation::ShowEffect);
  fields.Action("RemoveEffect", &CharacterPartsAnimation::RemoveEffect);
  fields.Action("ShowEffectContinue", &CharacterPartsAnimation::ShowEffectContinue);
  // The start event clears as well, because a clip that is cut short does not reach its end event
  // and would leave its effects behind.
  fields.Action(CHARACTER_PARTS_ANIMATION_START, &CharacterPartsAnimation::ClearObject);
  fields.Action(CHARACTER_PARTS_ANIMATION_END, &CharacterPartsAnimation::ClearObject);
}

void CharacterPartsAnimation::OnStart() {
  if (!MyAnimator()) return;
  for (const AssetRef<AnimationClip>& clip : MyAnimator()->Clips()) {
    // The events are written into the clip itself, which other items may share, so each is added
    // only where it is missing. A clip of 1.5 s gets its end event at 1.5 s.
    if (!clip->HasEvent(CHARACTER_PARTS_ANIMATION_START))
      clip->AddEvent({0, std::string(CHARACTER_PARTS_ANIMATION_START)});
    if (!clip->HasEvent(CHARACTER_PARTS_ANIMATION_END))
      clip->AddEvent({clip->Length(), std::string(CHARACTER_PARTS_ANIMATION_END)});
  }
}

void CharacterPartsAnimation::OnDestroy() {
  ClearObject();
  for (const auto& [type, effect] : std::exchange(m_continueobjectList, {})) DestroyIfThere(effect);
}

Ref<SceneObject> CharacterPartsAnimation::MakeEffect(AniamtionEffectType type) {
  const AnimationEffectData* row = PersistentObjectManager::Instance()->GetAnimationEffectData(type);
  if (!row || !row->GetEffectObject()) return nullptr;
  const Ref<SceneObject> anchor = Object()->FindDescendant(row->AttachName);
  const Ref<SceneObject> effect = Instantiate(row->GetEffectObject(), anchor ? anchor : Object());
  GameUtil::SetLayerAll(effect, Object()->Layer());
  return effect;
}

// A null from MakeEffect is queued too, so that a later RemoveEffect takes out that entry and not
// the effect of another call.
void CharacterPartsAnimation::ShowEffect(AniamtionEffectType type) { m_objectList[type].push_back(MakeEffect(type)); }

void CharacterPartsAnimation::RemoveEffect(AniamtionEffectType type) {
  auto& effects = m_objectList[type];
  if (effects.empty()) return;
  DestroyIfThere(effects.front());
  effects.pop_front();
}

void CharacterPartsAnimation::ShowEffectContinue(AniamtionEffectType type) {
  // A null is stored as well, so a type that gave no effect is not tried again.
  if (!m_continueobjectList.contains(type)) m_continueobjectList[type] = MakeEffect(type);
}

void CharacterPartsAnimation::ClearObject() {
  for (const auto& [type, effects] : std::exchange(m_objectList, {})) {
    for (const Ref<SceneObject> effect : effects) DestroyIfThere(effect);
  }
}

}  // namespace quellin

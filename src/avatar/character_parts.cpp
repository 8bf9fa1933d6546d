/*
 * Dresses an avatar slot by slot and keeps its colours, special items and animations in step.
 * `TrySetParts` is the way in: it swaps the part through `SetParts`, lets `CascadePartSetting`
 * renew what depends on it, and then has the special items apply their effects again. Ordinary
 * parts are copied from the assembler's libraries and stay hidden below their slot's holder when
 * replaced, until `DestroyDisabledObjects` or `ResetPartsObject` clears them. Special items are
 * tracked in `m_specialobjectList`, which also feeds the animator controller with their clips.
 * `Init` has to come before parts and voice, since both go by the gender.
 */
#include "avatar/character_parts.h"

#include <algorithm>

#include "avatar/character_assembler.h"
#include "avatar/special_items.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "data/assets/resource_table.h"
#include "data/json/special_item_tables.h"
#include "engine/animation/animator.h"
#include "engine/base/strings.h"
#include "engine/navigation/nav_agent.h"
#include "engine/render/3d/camera_rig.h"
#include "engine/render/3d/flats.h"
#include "engine/scene/layers.h"
#include "world/cameras/player_cameras.h"
#include "world/character_nav.h"

namespace quellin {
namespace {

using Kind = CharacterParts::Kind;

// The view for squeezing a card leaves this layer out.
constexpr std::string_view kHairLayer = "Squeeze_Exclude_Item";
constexpr std::string_view IS_TABLE = "Table";
// Goes to the cascade in place of the id when a slot stays empty; 0 would not do, since it can be
// a part's id.
constexpr int kNothingShown = -1;

const AvatarItemScriptData* ItemRow(Kind kind, int id, Gender gender) {
  return GetScript<AvatarItemScript>()->GET(kind, id, gender);
}

// Special items are listed under the man's row, whoever wears them.
const SpecialItem_Property* SpecialRow(Kind kind, int itemId) {
  const AvatarItemScriptData* item = ItemRow(kind, itemId, Gender::Man);
  return item ? SpecialItem_Table::Instance()->GetProperty(item->id) : nullptr;
}

// An id of 0 or less empties a slot only if its flag says so; without the flag, 0 is looked up
// like any other part. Skates are looked up whatever their id.
bool MeansNothingWorn(const PlayerPartsInfo& slot, int id) {
  return id <= 0 && slot.isIDZeroUnEquipState && slot.kind != Kind::Skate;
}

int DestroyDisabledObject(Ref<SceneObject> root, Ref<SceneObject> keep) {
  if (!root) return 0;
  int count = 0;
  for (const Ref<SceneObject> child : root->Children()) {
    if (child->IsActive() || child == keep) continue;
    child->DestroyNow();
    ++count;
  }
  return count;
}

// The first of the clips for special items whose name holds the title.
AssetRef<AnimationClip> FindSpecialClip(const std::vector<AssetRef<AnimationClip>>& clips, std::string_view title) {
  const auto found = std::ranges::find_if(clips, [&](const auto& clip) {
    return Contains(clip->name, "Body") && Contains(clip->name, "Special") && Contains(clip->name, title);
  });
  return found == clips.end() ? nullptr : *found;
}

}  // namespace

REGISTER_COMPONENT(CharacterParts);

void CharacterParts::Describe(Fields& fields) {
  REQUIRED_FIELDS(playerCachingPartsInfoList, playerAccHolder, playerShadow, miniMapMarker, lookAt);
  OPTIONAL_FIELDS(playerCameras);
  fields.Action("OnDisable_Anim", &CharacterParts::ExitHome);
}

void CharacterParts::OnCreate() { action = GetComponent<CharacterNav>(); }

void CharacterParts::OnEnable() {
  if (!MyNavMeshAgent()->IsEnabled()) return;
  m_isMountAnimRun = false;
  SetCharacterMount(m_isRideMount, mountId, false);
}

void CharacterParts::OnDisable() {
  if (!IsApplicationQuit()) ExitHome();
}

// Parts and props are all below the avatar, and go with it.
void CharacterParts::OnDestroy() {
  // The list is emptied first, so a controller that still calls `Detach_PartsSpecial` finds no
  // entry there. The flag tells each one that its avatar is going as well.
  for (const SpecialItem& item : std::exchange(m_specialobjectList, {})) {
    if (item.controller) item.controller->OnDestoryParents = true;
  }
}

void CharacterParts::Init(std::string newNickname, Gender newGender) {
  nickname = std::move(newNickname);
  gender = newGender;
}

void CharacterParts::SetVoice(int voiceType, int voiceID) {
  const VOICE_TYPE first = gender == Gender::Man ? VOICE_TYPE::PLAYER_M_0 : VOICE_TYPE::PLAYER_W_0;
  action->SetSoundPack(VOICE_TYPE{static_cast<int>(first) + voiceType}, voiceID);
}

void CharacterParts::SetAction(bool table, bool drawHead, const PositionInfo& positionInfo) {
  MyAnimator()->SetController(GetRuntimeAnimatorController(gender, table));
  MyAnimator()->Rebind();
  ActiveHead(drawHead);
  action->SetPosition(positionInfo.position, positionInfo.rotation);
  if (playerCameras) {
    playerCameras->freeLookCamera->horizontal.value = positionInfo.cameraRotationX;
    playerCameras->freeLookCamera->vertical.value = positionInfo.cameraRotationY;
  }
  // Has to come last, because `SetPosition` switches the agent on when it is done.
  action->SetMovable(!table);
}

void CharacterParts::Show(bool) {
  BoardDisable();
  SetActive(true);
}

void CharacterParts::Hide(bool) { SetActive(false); }

PlayerPartsInfo* CharacterParts::GetPartsInfo(Kind kind) {
  const auto found = std::ranges::find(playerCachingPartsInfoList, kind, &PlayerPartsInfo::kind);
  return found == playerCachingPartsInfoList.end() ? nullptr : &*found;
}

std::set<std::pair<Kind, int>> CharacterParts::GetCurrentParts(Kind ignorekind) const {
  std::set<std::pair<Kind, int>> parts;
  for (const PlayerPartsInfo& slot : playerCachingPartsInfoList) {
    if (slot.kind != ignorekind) parts.emplace(slot.kind, slot.id);
  }
  return parts;
}

Vec3 CharacterParts::GetPosBone(Kind kind) {
  const PlayerPartsInfo* slot = GetPartsInfo(kind);
  return slot && slot->tf_Bone ? slot->tf_Bone->Position() : Vec3(0);
}

// False means that the kind has no slot, or its slot no holder. A part that cannot be found still
// counts as set, and a woman's moustache is accepted without effect. Colours skip the holder
// check, as they have no object of their own.
bool CharacterParts::TrySetParts(Kind kind, int newID, bool isDummy) {
  if (kind == Kind::Mustache && gender == Gender::Woman) return true;
  PlayerPartsInfo* slot = GetPartsInfo(kind);
  if (!slot) return false;
  if (!AvatarItemScript::IS_COLOR_BASE(kind)) {
    if (!slot->tf_Parent) {
      Debug::LogError("The slot for {} in playerCachingPartsInfoList has no holder", EnumName(kind));
      return false;
    }
    newID = SetParts(*slot, newID, isDummy);
  }
  CascadePartSetting(*slot, newID, isDummy);
  // From now on `putOnAgain` may dress this slot again when something that it depends on changes.
  slot->isSet = true;
  ApplySpecialItems();
  return true;
}

int CharacterParts::SetParts(PlayerPartsInfo& slot, int newID, bool isDummy) {
  // Trying on touches only `dummyID`, so the stored id survives; a real change clears the preview
  // with -1.
  slot.dummyID = isDummy ? newID : -1;
  if (!isDummy) slot.id = newID;
  // The old part is hidden and not destroyed, so that putting it on again needs no new copy.
  GameUtil::SafeActive(slot.go_MyPartObject, false);
  if (MeansNothingWorn(slot, newID)) return kNothingShown;

  const Ref<SceneObject> part = IsSpecialParts(slot.kind, newID) ? Attach_PartsSpecial(slot.kind, newID, slot.tf_Parent)
                                                                 : FindOrCopyPart(slot, newID, isDummy);
  slot.go_MyPartObject = part;
  if (!part) return kNothingShown;
  part->SetLayer(slot.kind == Kind::Hair ? Layers::Named(kHairLayer) : Object()->Layer());
  part->SetActive(true);
  return newID;
}

// Looks for a copy below the slot's holder before making one. Face 4 on body 2 is named
// "Face-2-4", hair 7 "Hair-7" and skate 1 "Skate-0". The subtraction is done in 64 bits so that
// the lowest int cannot overflow.
Ref<SceneObject> CharacterParts::FindOrCopyPart(const PlayerPartsInfo& slot, int newID, bool isDummy) {
  int bodyID = -1;
  // During a try-on the face fits the previewed body, or the stored one if no body is being tried
  // on.
  if (const PlayerPartsInfo* body = slot.kind == Kind::Face ? GetPartsInfo(Kind::Body) : nullptr)
    bodyID = isDummy && body->dummyID >= 0 ? body->dummyID : body->id;
  const int64_t number = slot.kind == Kind::Skate ? int64_t{newID} - 1 : newID;
  const std::string name = bodyID >= 0 ? fmt::format("{}-{}-{}", EnumName(slot.kind), bodyID, number)
                                       : fmt::format("{}-{}", EnumName(slot.kind), number);
  if (const Ref<SceneObject> known = slot.tf_Parent->Find(name)) return known;

  const Ref<CharacterAssembler> assembler = CharacterAssembler::Instance();
  const Ref<SceneObject> source = assembler ? assembler->GetPartsObject(gender, slot.kind, name, bodyID) : nullptr;
  if (!source) return nullptr;
  const Ref<SceneObject> copy = Instantiate(source, slot.tf_Parent);
  copy->SetName(name);
  // The mesh has to follow this avatar's skeleton instead of the library's, so a library part
  // needs a skinned renderer.
  copy->GetComponent<SkinnedMeshRenderer>()->BindBones(slot.tf_Bone);
  return copy;
}

// Renews what depends on the changed slot. A new body puts the face on again, and that in turn the
// eye colour, since another face object may not have been painted yet. The chain ends at the
// colours, which paint but put nothing on.
void CharacterParts::CascadePartSetting(PlayerPartsInfo& slot, int newID, bool isDummy) {
  const auto putOnAgain = [&](Kind kind) {
    if (const PlayerPartsInfo* other = GetPartsInfo(kind); other && other->isSet) TrySetParts(kind, other->id, isDummy);
  };
  const auto storeColor = [&] {
    // Colours do not pass through `SetParts`, so their ids are stored here. The flag makes the
    // next `DestroyDisabledObjects` count the change.
    slot.dummyID = isDummy ? newID : 0;
    if (isDummy) return;
    slot.id = newID;
    m_changeColor = true;
  };
  const auto coverLegsWith = [&](int top) {
    // A top whose row is marked as a set covers the legs too.
    if (const AvatarItemScriptData* row = ItemRow(Kind::BodyUp, top, gender); row && row->set) SetDisabledBodyDown();
  };

  switch (slot.kind) {
    case Kind::Body:
      putOnAgain(Kind::Face);
      [[fallthrough]];
    case Kind::Face:
      return putOnAgain(Kind::EyeColor);
    case Kind::HairColor:
      storeColor();
      for (const Kind kind : {Kind::Hair, Kind::Eyebrows, Kind::Mustache}) SetColorMPB(kind, newID);
      return;
    case Kind::EyeColor:
      storeColor();
      return SetColorMPB(Kind::Face, newID);
    case Kind::Hair:
    case Kind::Eyebrows:
    case Kind::Mustache:
      if (const PlayerPartsInfo* color = GetPartsInfo(Kind::HairColor); color && slot.go_MyPartObject) {
        SetColorMPB(slot.kind, color->id);
        m_changeColor |= !isDummy;
      }
      return;
    case Kind::BodyUp:
      return coverLegsWith(newID);
    case Kind::BodyDown:
      if (const PlayerPartsInfo* top = GetPartsInfo(Kind::BodyUp)) coverLegsWith(top->id);
      return;
    default:
      return;
  }
}

void CharacterParts::SetColorMPB(Kind kind, int color) {
  const PlayerPartsInfo* slot = GetPartsInfo(kind);
  if (!slot || !slot->go_MyPartObject) return;
  const auto renderer = slot->go_MyPartObject->GetComponent<SkinnedMeshRenderer>();
  if (!renderer) return;
  const auto& materials = renderer->Materials();
  // With the materials "Skin" and "Eyes" the second one is coloured; without a name that holds
  // "Eyes", the first.
  const auto eyes = std::ranges::find_if(materials, [](const auto& each) { return Contains(each->name, "Eyes"); });
  renderer->Overrides(eyes == materials.end() ? 0 : eyes - materials.begin())
      .Set(MaterialKey::kColor, Color::Parse(CharacterAssembler::ColorDecimalToHexaCode(color)).value_or(kWhite));
}

PlayerPartsInfo* CharacterParts::SetActiveParts(Kind kind, bool isActive) {
  PlayerPartsInfo* slot = GetPartsInfo(kind);
  // `go_MyPartObject` may still point to the part that was hidden when the slot was emptied, so
  // the id is checked too. Null tells the caller that nothing was switched.
  if (!slot || !slot->go_MyPartObject || MeansNothingWorn(*slot, slot->id)) return nullptr;
  slot->go_MyPartObject->SetActive(isActive);
  return slot;
}

void CharacterParts::ActiveHead(bool isActive) {
  for (const Kind kind : {Kind::Hair, Kind::Glasses, Kind::Ears, Kind::Face, Kind::Mustache, Kind::Eyebrows})
    SetActiveParts(kind, isActive);
  // Hiding a special item brings back the hair that it covered.
  if (isActive) {
    // The loop has switched on hair that a special item may cover, so the items apply their
    // effects again.
    ApplySpecialItems();
  } else {
    SetActiveParts(Kind::Hair, false);
  }
}

void CharacterParts::SetShowCharacter(bool isActive) {
  std::vector<PlayerPartsInfo*> slots;
  for (const Kind kind : {Kind::Hair, Kind::Body, Kind::BodyDown, Kind::BodyUp, Kind::Feet, Kind::Glasses}) {
    if (PlayerPartsInfo* slot = SetActiveParts(kind, isActive)) slots.push_back(slot);
  }
  if (!isActive) return void(SetActiveParts(Kind::Hair, false));  // as in `ActiveHead`
  // The loop above has also shown legs that a set covers. The cascade hides them again, once all
  // the slots have been switched on.
  for (PlayerPartsInfo* slot : slots) CascadePartSetting(*slot, slot->id, false);
  ApplySpecialItems();
}

int CharacterParts::DestroyDisabledObjects() {
  // A colour change counts as one, so together with two destroyed parts the result is 3.
  int count = std::exchange(m_changeColor, false) ? 1 : 0;
  for (const PlayerPartsInfo& slot : playerCachingPartsInfoList)
    count += DestroyDisabledObject(slot.tf_Parent, nullptr);
  return count;
}

// The current skate survives even while it is hidden, so its slot does not lose its object.
void CharacterParts::ResetPartsObject() {
  for (const PlayerPartsInfo& slot : playerCachingPartsInfoList)
    DestroyDisabledObject(slot.tf_Parent, slot.kind == Kind::Skate ? slot.go_MyPartObject : nullptr);
}

bool CharacterParts::IsSpecialParts(Kind kind, int itemid) const { return SpecialRow(kind, itemid) != nullptr; }

// The item hangs below the avatar itself, while the slot's holder gets a dummy; controller and
// dummy refer to each other. An item that is already attached is returned as it is, so the list
// has one entry for an `ItemID`.
Ref<SceneObject> CharacterParts::Attach_PartsSpecial(Kind kind, int itemid, Ref<SceneObject> dummy_paretns) {
  const SpecialItem_Property* row = SpecialRow(kind, itemid);
  if (!row) return nullptr;
  const auto attached = std::ranges::find(m_specialobjectList, row->ItemID, &SpecialItem::id);
  if (attached != m_specialobjectList.end()) return attached->controller->Object();

  const Ref<SceneObject> item =
      ResourceData_ScriptableTable::Instance()->LoadResourceObjectAsync(row->ItemResourceType, Object());
  if (!item) return nullptr;
  item->SetName(fmt::format("Special_{}", row->ItemID));
  GameUtil::SetLayerAll(item, Object()->Layer());
  const auto controller = item->AddComponent<CharacterParts_Controller>();
  controller->InitSpecialPart(this, row->ItemID);
  controller->DestoryFunc = {this, &CharacterParts::Detach_PartsSpecial};

  const Ref<SceneObject> dummy = SceneObject::Create(item->Name(), dummy_paretns);
  dummy->AddComponent<CharacterParts_Dummy>()->TargetController = controller;
  controller->TargetDummy = dummy;
  m_specialobjectList.push_back({row->ItemID, controller});
  return item;
}

void CharacterParts::Detach_PartsSpecial(int id) {
  const auto attached = std::ranges::find(m_specialobjectList, id, &SpecialItem::id);
  if (attached == m_specialobjectList.end()) return;
  const Ref<CharacterParts_Controller> controller = attached->controller;
  // The entry goes before the object, because destroying the object may lead back here through
  // `DestoryFunc`; that call then finds nothing and returns.
  m_specialobjectList.erase(attached);
  if (controller) controller->Object()->DestroyNow();
  ApplySpecialItems();
}

void CharacterParts::ApplySpecialItems() {
  for (const SpecialItem& item : m_specialobjectList) {
    if (item.controller->IsActive()) item.controller->ResetCascadePart();
  }
}

std::vector<int> CharacterParts::PartsIDList() const {
  std::vector<int> ids;
  for (const SpecialItem& item : m_specialobjectList) {
    if (item.controller->IsActive()) ids.push_back(item.id);
  }
  return ids;
}

// Has three answers. If the rows for an emotion ask for item 12 or 15, wearing 15 gives true and
// wearing neither gives false; without rows the result is empty. Inactive items do not count as
// worn.
std::optional<bool> CharacterParts::CheckSpecialItemAnimation(EmotionScriptData::Connect connecttype,
                                                              int emotionid) const {
  if (connecttype == EmotionScriptData::Connect::None) return std::nullopt;
  const auto rows = SpecialItemAnimation_Table::Instance()->GetPropertyByConnectID(emotionid, connecttype);
  if (rows.empty()) return std::nullopt;
  const std::vector<int> worn = PartsIDList();
  return std::ranges::any_of(rows, [&](const auto* row) { return std::ranges::count(worn, row->ItemID) > 0; });
}

AssetRef<AnimatorController> CharacterParts::GetRuntimeAnimatorController(Gender forGender, bool table) {
  const Ref<CharacterAssembler> assembler = CharacterAssembler::Instance();
  const auto controller = assembler ? assembler->GetRuntimeAnimatorController(forGender, table) : nullptr;
  if (!controller) return nullptr;
  MyAnimator()->SetController(controller);
  AdoptSpecialClips(*controller, table);
  return controller;
}

// Puts the clips of active special items in place of the controller's own with the same title, and
// notes which trigger an item needs for an emotion. `PlayAction_SpecialItem` relies on these
// triggers, so an item attached later has none until a controller is fetched again.
void CharacterParts::AdoptSpecialClips(AnimatorController& controller, bool table) {
  if (m_specialobjectList.empty()) return;
  const auto ownClips = controller.BaseClips();
  const bool hasSpecialClips = FindSpecialClip(ownClips, "") != nullptr;
  for (SpecialItem& item : m_specialobjectList) {
    item.controller->SetDefaultValue(std::string(IS_TABLE), table);
    if (!hasSpecialClips || !item.controller->IsActive()) continue;

    const auto itemClips = item.controller->MyAnimator()->Clips();
    for (const auto* row : SpecialItemAnimation_Table::Instance()->GetProperty(item.id)) {
      const auto replacement = FindSpecialClip(itemClips, row->Item_AnimTitle);
      const auto replaced = FindSpecialClip(ownClips, row->Item_AnimTitle);
      if (replacement && replaced) controller.Override(replaced->name, replacement);
      if (const EmotionScriptData* emotion = GetScript<EmotionScript>()->Find(row->EmotionID))
        item.triggers[emotion->AnimName()] = row->Item_AnimTitle;
    }
  }
}

// Sends each item the trigger noted for the avatar's motion. An item without one returns to
// "Default", so that it does not go on with an earlier motion.
void CharacterParts::PlayAction_SpecialItem(float speed, std::string_view name) {
  for (const SpecialItem& item : m_specialobjectList) {
    const Ref<Animator> animator = item.controller->MyAnimator();
    if (const auto trigger = item.triggers.find(name); trigger != item.triggers.end()) {
      animator->SetSpeed(speed);
      animator->SetTrigger(trigger->second);
    } else {
      animator->Play("Default");
    }
  }
}

}  // namespace quellin

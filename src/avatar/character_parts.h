#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "avatar/position_info.h"
#include "core/cache_object.h"
#include "data/csv/avatar_scripts.h"
#include "data/csv/emotion_scripts.h"
#include "engine/base/asset.h"

namespace quellin {

class AnimatorController;
class CharacterNav;
class CharacterParts_Controller;
class MountScript;
class NavAgent;
class PlayerCameras;
class SpriteRenderer;
struct ResolutionInfo;

// The slot of an avatar for one kind of part.
struct PlayerPartsInfo {
  using Kind = AvatarItemScriptData::Kind;

  Kind kind = Kind::Body;
  Ref<SceneObject> tf_Parent;         // holds the slot's part objects
  Ref<SceneObject> tf_Bone;           // they are bound to the bones at and below it
  bool isIDZeroUnEquipState = false;  // item 0 is "none" instead of an item

  bool isSet = false;
  Ref<SceneObject> go_MyPartObject;
  int id = 0;       // what is worn: an item id, or 0xRRGGBB
  int dummyID = 0;  // what is tried on

  RECORD_FIELDS(kind, tf_Parent, tf_Bone, isIDZeroUnEquipState)
};

// An avatar: what it wears and rides, and how it stands at home. `CharacterAssembler` makes them.
// Whatever the names say, every call finishes at once.
class CharacterParts final : public CacheObject_CheckApplicationQuit {
 public:
  using Kind = AvatarItemScriptData::Kind;

  // Parameters of the walking controller.
  static constexpr std::string_view ENTER_MOUNT = "Mount", EXIT_MOUNT = "MountExit", MOVE_STATE = "MoveState",
                                    CHECK_MOUNT = "IsMounting";
  // Its clips that a mount replaces.
  static constexpr std::string_view IDLE_CLIP = "Orl-CharacterParts-M@Idle-0", RUN_CLIP = "Orl-CharacterParts-M@Run-0",
                                    SET_CLIP = "Orl-CharacterParts-M@Transportation-Board-Set-0",
                                    OUT_CLIP = "Orl-CharacterParts-M@Transportation-Board-Out-0";

  static constexpr Vec3 HomeCharacterPos{1000.65f, 9.283f, 0.71f}, HomeCharacterRotate{0, -160, 0};
  static constexpr Vec3 DefaultFittingRoomCharacterPos{1060.02f, 0, 15.16f},
      TabletFittingRoomCharacterPos{1059.87f, 0, 15.16f};

  void Describe(Fields& fields) override;

  void Init(std::string newNickname, Gender newGender);
  void SetVoice(int voiceType, int voiceID);
  // Readies the avatar for a scene: seated or walking, at that point.
  void SetAction(bool table, bool drawHead, const PositionInfo& positionInfo);
  // Installs the seated or walking controller, with the clips of special items, and gives it. Null without an
  // assembler.
  AssetRef<AnimatorController> GetRuntimeAnimatorController(Gender forGender, bool table);
  void Show(bool effect = false);
  void Hide(bool effect = false);

  // Parts

  // Wears an item or a colour, or with `isDummy` only tries it on. False when the avatar has no slot for it.
  bool TrySetParts(Kind kind, int newID, bool isDummy);
  // Null without such a slot.
  PlayerPartsInfo* GetPartsInfo(Kind kind);
  const std::vector<PlayerPartsInfo>& GetAllPartsInfo() const { return playerCachingPartsInfoList; }
  // Each slot's kind, with what is worn in it.
  std::set<std::pair<Kind, int>> GetCurrentParts(Kind ignorekind) const;
  Vec3 GetPosBone(Kind kind);
  // Null when the slot has nothing to show.
  PlayerPartsInfo* SetActiveParts(Kind kind, bool isActive);
  void ActiveHead(bool isActive);
  void SetShowCharacter(bool isActive);
  void SetDisabledBodyDown() { SetActiveParts(Kind::BodyDown, false); }
  // Destroys the hidden part objects and gives their number, plus one if a colour has changed since the last call.
  int DestroyDisabledObjects();
  // The same, but the skates stay.
  void ResetPartsObject();

  // Special items: props with animations of their own. They go by the row id of the avatar item table.

  bool IsSpecialParts(Kind kind, int itemid) const;
  Ref<SceneObject> Attach_PartsSpecial(Kind kind, int itemid, Ref<SceneObject> dummy_paretns);
  void Detach_PartsSpecial(int id);
  // Those that show.
  std::vector<int> PartsIDList() const;
  // Whether the avatar wears an item that the emotion needs; nothing when it needs none.
  std::optional<bool> CheckSpecialItemAnimation(EmotionScriptData::Connect connecttype, int emotionid) const;
  void PlayAction_SpecialItem(float speed, std::string_view name);

  // Riding. An id that the mount table lacks counts as no mount.

  // Loads the mount holder, unless it is there.
  void PreLoadAsync();
  Ref<NavAgent> MyNavMeshAgent();
  bool isMount() const { return m_isRideMount; }
  bool IsEquipMount() const { return mountId != MountItemScriptData::MOUNT_NONE; }
  // Riding, or getting on or off.
  bool CheckMount() const { return m_isRideMount || m_isMountAnimRun; }
  void SetCharacterMount(bool mount, int newMountId, bool uiEndSequence);
  // The ride button: gets on or off and tells the world server. False while that cannot be done.
  bool Ridding();
  // Gets off without an animation.
  void BoardDisable();
  void UI_EnterMount(int id, bool isDummy);
  void UI_ExitMount(bool isEndGameSequence, int id);
  void DoRiddingAnimation(int index, float time, bool isdefault = false);

  // The start of getting on or off, for the avatar on that object; and their ends.
  void SetNavStop(Ref<SceneObject> instance);
  void SetNavMove();
  void ExitMountEnterAnimation();
  void ExitMountAnimation();

  // Instanced animation, for crowds

  void InitVeltrane(bool isPlayerCharacter, std::string_view targetanimname, bool ignore_condition);
  void RestoreVeltrane();
  void PlayVeltrane(int index);
  void PlayVeltrane(std::string_view condition);

  // Home, fitting room and podium

  void ShowHome();
  void HideHome(bool toScene, Vec3 position);
  void ShowFittingRoom();
  void HideFittingRoom();
  void OnChangeResolution(const ResolutionInfo& device);
  void PlayingIdleAction();
  void PlayingIdleAction_Ranking(int rank);
  void LoadChipAnimatorAsync();
  Ref<Animator> ChipAnimator() const;
  Ref<SceneObject> WinTrophyObject();
  void SetActiveTrophy(bool isActive) { WinTrophyObject()->SetActive(isActive); }

  std::string nickname;
  Gender gender = Gender::Man;
  int mountId = 0, mountIdDummy = 0;  // worn, and tried on

  Ref<CharacterNav> action;
  Ref<PlayerCameras> playerCameras;  // only the player's own avatar has them
  Ref<SceneObject> playerAccHolder, playerShadow, lookAt;
  Ref<SpriteRenderer> miniMapMarker;
  Ref<MountScript> mountScripts;  // empty until `PreLoadAsync`

 private:
  struct SpecialItem {
    int id;
    Ref<CharacterParts_Controller> controller;
    std::map<std::string, std::string, std::less<>> triggers;  // its own, by the avatar's
  };

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override { PreLoadAsync(); }
  void OnDisable() override;
  void OnDestroy() override;

  int SetParts(PlayerPartsInfo& slot, int newID, bool isDummy);
  Ref<SceneObject> FindOrCopyPart(const PlayerPartsInfo& slot, int newID, bool isDummy);
  void CascadePartSetting(PlayerPartsInfo& slot, int newID, bool isDummy);
  void SetColorMPB(Kind kind, int color);
  // Hides again what the special items that show are to cover.
  void ApplySpecialItems();
  void AdoptSpecialClips(AnimatorController& controller, bool table);

  void SetMount(int newMount, bool isDummy);
  void SetMountAnimation(int id);
  void SetMountAnimatorCon();
  void EnterMount(int id, bool isDummy);
  void ExitMount(int id, bool onEffect);
  void EndExitAnimation();
  void ChangeEquiment(bool changeMount);
  void ChangeMountType(int id);
  void CheckUneuipmentItem(bool isAtive, int id, bool isDummy);
  Routine ItemEuipmentDelay(bool isAtive, int id, bool isDummy);

  void ExitHome();
  Routine CoPlayingIdleAction();
  Routine CoPlayingRanking(int rank);
  Routine IsFinishedLastAnimation();
  void HoldInRightHand(Ref<SceneObject> prop) const;

  std::vector<PlayerPartsInfo> playerCachingPartsInfoList;
  bool m_changeColor = false;
  std::vector<SpecialItem> m_specialobjectList;

  bool m_isRideMount = false, m_isMountAnimRun = false;
  float currentSpeed = 0;  // on foot
  int UIEnterID = 0;
  Routine itemEuipmentDelayCo;
  AssetRef<AnimatorController> m_tempController;
  Ref<NavAgent> m_navmeshAgent;

  Vec3 FittingRoomCharacterPos{0}, oriPos{0};
  bool m_isLobby = false;
  Routine m_coIdle;
  Ref<Animator> m_chipAnimator;
  Ref<SceneObject> m_wintrophyObject;
};

}  // namespace quellin

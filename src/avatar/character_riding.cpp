/*
 * Puts the avatar on a mount and takes it off again. EnterMount fills the mount holder, installs a
 * controller with the mount's clips and sets a trigger, while ExitMount sets the opposite trigger
 * and leaves the controller in place until the animation ends. The animator's states then call
 * back into ExitMountEnterAnimation or ExitMountAnimation, which clear m_isMountAnimRun. So
 * m_isRideMount flips at the start of a switch and m_isMountAnimRun spans its animation. Shoes and
 * skates are swapped by a separate delayed routine.
 */
#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "avatar/mounts/mount_animation.h"
#include "avatar/mounts/mount_script.h"
#include "avatar/veltrane_manager.h"
#include "core/debug.h"
#include "data/assets/persistent_object_manager.h"
#include "data/assets/resource_table.h"
#include "engine/animation/animator.h"
#include "engine/base/not_yet.h"
#include "engine/navigation/nav_agent.h"
#include "engine/render/3d/flats.h"
#include "scenes/scene_manager.h"
#include "world/meta_executer.h"

namespace quellin {
namespace {

constexpr float kDefaultSpeed = 6;

// Null for an id without a row, so callers that dereference the result need an id that has passed
// KnownMount.
const MountItemScriptData* MountRow(int id) { return GetScript<MountItemScript>()->Find(id); }

// Other players can send any number.
int KnownMount(int id) { return id != MountItemScriptData::MOUNT_NONE && MountRow(id) ? id : 0; }

bool IsSkate(int id) { return KnownMount(id) && MountScript::IsPartsMount(MountRow(id)->sort); }

}  // namespace

// Can be called repeatedly: OnStart loads the holder early, and SetMount calls this again in case
// a mount is needed sooner.
void CharacterParts::PreLoadAsync() {
  if (mountScripts) return;
  const auto material =
      PersistentObjectManager::Instance()->GetResourceData(ResourceType::Shadow_Material)->GetData<Material>();
  for (const Ref<SpriteRenderer> sprite : GetComponentsInChildren<SpriteRenderer>()) sprite->SetMaterial(material);
  mountScripts = ResourceData_ScriptableTable::Instance()->LoadResourceObjectAsync<MountScript>(
      ResourceType::MountObject, Object());
}

Ref<NavAgent> CharacterParts::MyNavMeshAgent() {
  if (!m_navmeshAgent) {
    m_navmeshAgent = GetComponent<NavAgent>();
    // Read once, when the agent is first looked up, so later changes to the agent's speed don't
    // alter the speed on foot. An agent at speed 0 gives 6.
    currentSpeed = m_navmeshAgent->speed > 0 ? m_navmeshAgent->speed : kDefaultSpeed;
  }
  return m_navmeshAgent;
}

// An unknown id turns `mount` false, so SetCharacterMount(true, unknown, false) makes a riding
// avatar get off.
void CharacterParts::SetCharacterMount(bool mount, int newMountId, bool uiEndSequence) {
  mountId = KnownMount(newMountId);
  mount = mount && IsEquipMount();
  if (uiEndSequence) {
    SetMount(mountId, false);
    // SetMount may just have loaded the holder, so hiding it has to come afterwards.
    if (IsEquipMount() && mountScripts) mountScripts->SetActive(false);
  } else if (mount != m_isRideMount) {
    mount ? EnterMount(mountId, false) : ExitMount(mountId, true);
  } else if (!m_isMountAnimRun) {
    // The avatar is already in the wanted state, so clips and controller are refreshed without a
    // trigger. During a running animation this is skipped, because a new controller would
    // interrupt it.
    if (mountScripts) mountScripts->MountAnimationPlay(mount);
    SetMountAnimation(mountId);
    if (mount) {
      SetMountAnimatorCon();
    } else {
      GetRuntimeAnimatorController(gender, false);
    }
    if (mountScripts && mountScripts->MyPartsMount()) ChangeEquiment(mount);
  }
}

bool CharacterParts::Ridding() {
  // CHECK_MOUNT is true from entering to leaving a mounting state, so a second press during the
  // animation is refused.
  if (!mountScripts || MyAnimator()->GetBool(CHECK_MOUNT)) return false;
  SetCharacterMount(!m_isRideMount, mountId, false);
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting(); master && master->metaExecuter)
    master->metaExecuter->Send_Change();
  return true;
}

void CharacterParts::BoardDisable() {
  if (!mountScripts || !mountScripts->Row()) return;
  EndExitAnimation();
  m_isRideMount = false;
  // ChangeMountType reads m_isRideMount, which must already be false here for the shoes to come
  // back.
  ChangeMountType(mountScripts->Row()->id);
}

void CharacterParts::UI_EnterMount(int id, bool isDummy) {
  ChangeEquiment(false);
  // A swap still waiting from an earlier mount would otherwise change the feet during this one. It
  // must stop before EnterMount, which may start its own.
  itemEuipmentDelayCo.Stop();
  UIEnterID = KnownMount(id);
  EnterMount(UIEnterID, isDummy);
}

// Without the end sequence, `id` is ignored and the mount remembered by UI_EnterMount is left.
// With it, `id` becomes the mount worn and no exit trigger is set.
void CharacterParts::UI_ExitMount(bool isEndGameSequence, int id) {
  if (!isEndGameSequence) {
    if (mountScripts && IsSkate(UIEnterID)) ChangeEquiment(true);
    return ExitMount(UIEnterID, false);
  }
  EndExitAnimation();
  m_isRideMount = false;
  if (!mountScripts) return;
  mountId = KnownMount(id);
  ExitMountEnterAnimation();
  // Stopped first, or a pending swap could show the skates again after the shoes are back.
  itemEuipmentDelayCo.Stop();
  ChangeEquiment(false);
}

void CharacterParts::SetMount(int newMount, bool isDummy) {
  // Compared before mountIdDummy is overwritten. Trying on 7 and then wearing 7 gives true:
  // mountId becomes 7, mountIdDummy 0, and the holder keeps what it has.
  const bool isShownAlready = newMount == mountIdDummy;
  mountIdDummy = isDummy ? newMount : 0;
  if (!isDummy) mountId = newMount;
  if (newMount == MountItemScriptData::MOUNT_NONE || isShownAlready) return;

  PreLoadAsync();
  // MountSet runs only for a different sort of mount; within the same sort, only the item below is
  // exchanged.
  if (!mountScripts->Row() || mountScripts->Row()->sort != MountRow(newMount)->sort) {
    // Fetched in its own statement because MyNavMeshAgent also fills currentSpeed, and C++ doesn't
    // fix the order in which the arguments of MountSet are evaluated.
    const Ref<NavAgent> agent = MyNavMeshAgent();
    mountScripts->MountSet(agent, newMount, currentSpeed, this);
  }
  mountScripts->EquimentMountItemSet(newMount);
  SetMountAnimation(newMount);
}

// Takes the walking controller and replaces its four clips, found by name, with those of the mount
// in the holder. The result waits in m_tempController until SetMountAnimatorCon installs it, so
// the holder's row must be set before this runs.
void CharacterParts::SetMountAnimation(int id) {
  if (!mountScripts || !mountScripts->Row() || !KnownMount(id)) return;
  const AssetRef<AnimatorController> controller = GetRuntimeAnimatorController(gender, false);
  if (!controller) return;

  using Own = MovableAnimationCharacter::Kind;
  using Motion = MountEmotionScriptData::Kind;
  constexpr std::tuple<Own, std::string_view, Motion> kClips[] = {{Own::Idle, IDLE_CLIP, Motion::IdleMotion},
                                                                  {Own::Move, RUN_CLIP, Motion::MoveMotion},
                                                                  {Own::Set, SET_CLIP, Motion::EnterMotion},
                                                                  {Own::Out, OUT_CLIP, Motion::ExitMotion}};
  for (const auto& [own, name, motion] : kClips) {
    const AssetRef<AnimationClip> clip = mountScripts->GetAnimationClip(gender, motion);
    if (!clip) Debug::Log("NoClip {}", EnumName(own));
    controller->Override(name, clip);
  }
  controller->name = "Mount-" + EnumName(mountScripts->Row()->sort);
  MountAnimationManager::Instance()->AddAnimatorCon(MountRow(id)->sort, gender, controller);
  m_tempController = controller;
}

void CharacterParts::SetMountAnimatorCon() {
  if (!m_tempController) return;
  MyAnimator()->SetController(m_tempController);
  mountScripts->SetMountEffectPos();
  MyAnimator()->Rebind();
}

// The order matters: ChangeMountType sees the riding state from before this call, SetMount
// prepares the controller, and the trigger is set only once that controller is installed.
void CharacterParts::EnterMount(int id, bool isDummy) {
  if (id == MountItemScriptData::MOUNT_NONE) return;
  ChangeMountType(id);
  SetMount(id, isDummy);
  SetMountAnimatorCon();
  m_isRideMount = m_isMountAnimRun = true;
  MyAnimator()->SetTrigger(ENTER_MOUNT);
  mountScripts->EnterMount(id);
  // Takes the place of the swap that ChangeMountType may have started above, so that the skates
  // are the ones to appear.
  if (IsSkate(id)) CheckUneuipmentItem(true, id, isDummy);
}

void CharacterParts::ExitMount(int id, bool onEffect) {
  if (!mountScripts) return;
  if (MyNavMeshAgent()->speed == 0) SetNavMove();
  MyAnimator()->SetTrigger(EXIT_MOUNT);
  m_isRideMount = false;
  // From here isMount() is false but CheckMount() stays true until the exit animation ends.
  m_isMountAnimRun = true;
  mountScripts->ExitState(onEffect);
  CheckUneuipmentItem(false, id, false);
}

// The common end of getting off, reached from the animator's exit state and from the calls that
// skip the animation. It brings back the walking controller and clears the flag even when there is
// no holder.
void CharacterParts::EndExitAnimation() {
  if (mountScripts) mountScripts->ExitMountAction();
  GetRuntimeAnimatorController(gender, false);
  MyAnimator()->Rebind();
  m_isMountAnimRun = false;
}

void CharacterParts::SetNavStop(Ref<SceneObject> instance) {
  // The agent's own speed is left alone; only the flag is set, and only for the avatar's own
  // object.
  if (!MyNavMeshAgent()->IsActiveAndEnabled() || instance != Object()) return;
  Debug::Log("Mounting starts at speed {}", MyNavMeshAgent()->speed);
  m_isMountAnimRun = true;
}

void CharacterParts::SetNavMove() {
  if (!MyNavMeshAgent()->IsActiveAndEnabled()) return;
  Debug::Log("Mounting ends; the speed on foot is {}", currentSpeed);
  m_isMountAnimRun = false;
}

void CharacterParts::ExitMountEnterAnimation() {
  SetNavMove();
  if (mountScripts) mountScripts->ExitMountEnterAnimation();
}

void CharacterParts::ExitMountAnimation() {
  // A get-off that was cut short by getting on again has nothing to finish.
  if (!m_isRideMount) EndExitAnimation();
}

void CharacterParts::DoRiddingAnimation(int, float, bool) {
  if (m_isRideMount && mountScripts) mountScripts->RiddingAnimationRun(MyAnimator()->GetFloat(MOVE_STATE));
}

// Toggles visibility only, so the ids in both slots stay as they were. A slot without a part
// object is passed over.
void CharacterParts::ChangeEquiment(bool changeMount) {
  for (const auto& [kind, isShown] : {std::pair(Kind::Feet, !changeMount), std::pair(Kind::Skate, changeMount)}) {
    if (const PlayerPartsInfo* slot = GetPartsInfo(kind); slot && slot->go_MyPartObject)
      slot->go_MyPartObject->SetActive(isShown);
  }
}

void CharacterParts::ChangeMountType(int id) { CheckUneuipmentItem(IsSkate(id) && m_isRideMount, id, false); }

void CharacterParts::CheckUneuipmentItem(bool isAtive, int id, bool isDummy) {
  // An inactive avatar starts no swap. Restarting the one routine keeps a single swap pending at a
  // time.
  if (mountScripts && IsActiveInHierarchy()) Restart(itemEuipmentDelayCo, ItemEuipmentDelay(isAtive, id, isDummy));
}

// Swaps shoes and skates at the moment when the effect hides the feet.
Routine CharacterParts::ItemEuipmentDelay(bool isAtive, int id, bool isDummy) {
  // Other mounts, and id 0, need no wait: the shoes show and the skates hide straight away.
  if (!IsSkate(id)) co_return ChangeEquiment(false);
  co_await RealDelay(isAtive ? mountScripts->enterTime : mountScripts->exitTime);
  // The skate part has to be in its slot before ChangeEquiment, which can only show an object that
  // is already there.
  if (isAtive) TrySetParts(Kind::Skate, MountRow(id)->item_id, isDummy);
  ChangeEquiment(isAtive);
}

void CharacterParts::InitVeltrane(bool, std::string_view, bool ignore_condition) {
  const auto& manager = *VeltraneManager::Instance();
  if (manager.UseAcccCombine) NotYet("CharacterPartsSMRCombine::InitCombineMesh");
  if (ignore_condition || (manager.UseInstancing && SceneManager::Instance()->IsNeededVeltrane()))
    NotYet("Veltrane::InitVeltrane");
}

void CharacterParts::RestoreVeltrane() {
  if (VeltraneManager::Instance()->UseInstancing) NotYet("Veltrane::RestoreVeltrane");
}

void CharacterParts::PlayVeltrane(std::string_view) {
  if (VeltraneManager::Instance()->UseInstancing) NotYet("Veltrane::PlayAnimation");
}

void CharacterParts::PlayVeltrane(int) {
  if (VeltraneManager::Instance()->UseInstancing) NotYet("Veltrane_Special::PlayAnimation");
}

}  // namespace quellin

/*
 * Runs a mount beside its rider: table rows choose the board and the clips, an animator plays the
 * board, and the rider's agent gets the mount's speed. MountSet hands over the agent and the base
 * speed, and EquimentMountItemSet finds the models and the animator, so both come before the
 * riding calls. SetMountEffectPos fills in the times and places that the effects read when they
 * are started. Getting off has two stages: ExitState triggers the exit animation while the mount
 * still counts as ridden, and ExitMountAction hides it and puts the speed back.
 */
#include "avatar/mounts/mount_script.h"

#include <algorithm>

#include "avatar/character_assembler.h"
#include "avatar/character_parts.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "data/assets/persistent_object_manager.h"
#include "data/assets/resource_table.h"
#include "engine/animation/animator.h"
#include "engine/animation/pose_mixer.h"
#include "engine/base/strings.h"
#include "engine/navigation/nav_agent.h"
#include "scenes/scene_manager.h"

namespace quellin {
namespace {

constexpr float kSkateSwapTime = 0.3f, kInstant = 0.01f;
constexpr Vec3 kSkateEffectOffset{0, 0.2f, 0};
constexpr Seconds kEffectLife = 2s;

// The parameters are taken by value because the coroutine outlives the call that starts it. After
// the delay the agent may be gone or the scene changed, so both are looked at only then.
Routine ShowEffect(Ref<NavAgent> agent, Seconds delay, Vec3 offset) {
  co_await Delay(delay);
  if (!agent || !SceneManager::Instance()->IsNeededVeltrane()) co_return;
  const Ref<SceneObject> rider = agent->Object();
  const Ref<SceneObject> effect =
      ResourceData_ScriptableTable::Instance()->LoadResourcesAsync(ResourceType::Effect_Board, rider->Parent());
  // Only the rider's turn about y is applied, so the offset follows the heading but not a tilt.
  // The effect hangs from the rider's parent, so it stays behind as the rider moves on.
  effect->SetPosition(rider->Position() + FromEuler({0, rider->Euler().y, 0}) * offset);
  effect->Destroy(kEffectLife);
}

}  // namespace

REGISTER_COMPONENT(MountScript);

AvatarItemScriptData::Kind MountScript::GetPartsMount(Sort mountkind) {
  return IsPartsMount(mountkind) ? AvatarItemScriptData::Kind::Feet : AvatarItemScriptData::Kind::Count;
}

void MountScript::MountSet(Ref<NavAgent> nav, int mountid, float baseSpeed, Ref<CharacterParts> owner) {
  m_own = owner;
  m_playerNav = nav;
  m_playerBaseSpeed = baseSpeed;
  m_myChildren.clear();
  SetMountInfo(mountid);
}

void MountScript::SetMountInfo(int mountid) {
  mountItemScriptData = GetScript<MountItemScript>()->GET(mountid);
  if (!Row() || Row()->sort == Sort::None) return;
  const MountEmotionScriptData::Sort sort{static_cast<int>(Row()->sort)};
  m_animationClipList = GetScript<MountEmotionScript>()->GetSortList(sort);
}

void MountScript::EquimentMountItemSet(int newid) {
  m_myChildren.clear();
  const MountItemScriptData* row = GetScript<MountItemScript>()->GET(newid);
  if (!row) return;

  // A skate shows nothing here, yet the first child's animator is still taken, since
  // GetAnimationClip searches the clips of its controller.
  Ref<SceneObject> animated = Object()->Child(0);
  if (IsPartsMount(row->sort)) {
    GameUtil::SafeActive(m_myMount, false);
    animated->SetActive(false);
  } else {
    animated = m_myMount = Object()->FindDescendant(fmt::format("Orl-Mount-{}", static_cast<int>(row->sort)));
    if (!m_myMount) return;
    m_myMount->SetActive(true);
    for (const Ref<SceneObject> child : m_myMount->Children()) {
      if (Contains(child->Name(), "Root")) child->SetActive(true);
    }
    for (const std::string& name : GetScript<MountItemScript>()->GET_NAMES_BY_SORT(row->sort)) {
      if (const Ref<SceneObject> model = Object()->FindDescendant(name)) m_myChildren.push_back(model);
    }
  }
  m_animator = animated->GetComponent<Animator>();
  if (!m_animator) return;
  m_animator->SetController(PersistentObjectManager::Instance()
                                ->GetResourceData(ResourceType::Mount_Animation)
                                ->GetData<AnimatorController>());
  m_animator->Rebind();
}

void MountScript::SetRiding(bool isMount) {
  m_isMount = isMount;
  mountExitAnimRun = false;
  // The product starts from the base speed each time, so repeated calls do not add up: base 4 with
  // a row speed of 1.5 gives 6, and getting off gives 4 again.
  if (m_playerNav && Row()) m_playerNav->speed = m_playerBaseSpeed * (isMount ? Row()->speed : 1);
}

void MountScript::EnterMount(int mountid) {
  SetActive(true);
  SetMountInfo(mountid);
  if (!Row()) return;
  SetRiding(true);
  if (!MyPartsMount()) {
    ShowBoard();
  } else if (m_myMount) {
    m_myMount->SetActive(false);
  }
  AddMountApperenceEffect(true);
}

void MountScript::ShowBoard() {
  if (!m_animator) return;
  // Model numbers run one below the item ids, so item 3 of a sort shows the model whose name ends
  // in "-2", and the loop hides the others.
  const std::string sort = EnumName(Row()->sort), wanted = fmt::format("{}-{}", sort, Row()->item_id - 1);
  for (const Ref<SceneObject> model : m_myChildren) {
    model->SetActive(model->Name() == wanted);
    // An animator on the shown model or above it takes over the controller and becomes m_animator,
    // so that the trigger after the loop reaches it. It may still be inactive, hence the wider
    // search.
    const auto animator = model->IsActive() ? model->GetComponentInParent<Animator>(Inactive::Include) : nullptr;
    if (!animator) continue;
    animator->SetActive(true);
    animator->SetController(m_animator->Controller());
    std::exchange(m_animator, animator)->Rebind();
  }
  m_animator->SetEnabled(true);
  m_animator->SetTrigger(sort);
}

void MountScript::MountAnimationPlay(bool isMount) {
  if (!m_animator) return;
  SetRiding(isMount);
  SetActive(isMount);
  if (!isMount || MyPartsMount()) return;
  m_animator->Rebind();
  m_animator->SetTrigger(EnumName(Row()->sort) + "Ative");  // so spelt in the controller
}

void MountScript::ExitState(bool effectOn) {
  if (!m_playerNav || !m_isMount) return;
  if (m_animator) m_animator->SetTrigger("Exit");
  // Until ExitMountEnterAnimation or SetRiding clears this, RiddingAnimationRun leaves the move
  // value alone, so that movement does not disturb the exit animation.
  mountExitAnimRun = true;
  if (effectOn) AddMountApperenceEffect(false);
}

void MountScript::ExitMountAction() {
  SetActive(false);
  SetRiding(false);
  if (!m_playerNav || !m_animator) return;
  m_animator->Rebind();
  ExitStreetScene();
}

void MountScript::ExitStreetScene() {
  const Ref<SceneManager> scenes = SceneManager::Instance();
  if (m_animator && !(scenes && scenes->IsNeededVeltrane())) m_animator->SetEnabled(true);
}

void MountScript::RiddingAnimationRun(float stateValue) {
  if (!MyPartsMount() && m_animator && !mountExitAnimRun) m_animator->SetFloat(CharacterParts::MOVE_STATE, stateValue);
}

AssetRef<AnimationClip> MountScript::GetAnimationClip(Gender gender, MountEmotionScriptData::Kind kind) const {
  if (m_animationClipList.empty() || !m_animator) {
    Debug::LogError(m_animationClipList.empty() ? "_animationClipList null" : "_animator null");
    return nullptr;
  }
  const auto row = std::ranges::find(m_animationClipList, kind, &MountEmotionScriptData::kind);
  if (row == m_animationClipList.end()) return nullptr;
  const std::string fragment = ReplaceAll((*row)->name, "\r", "");

  std::vector<AssetRef<AnimationClip>> clips = m_animator->Clips();
  std::erase_if(clips, [&](const auto& clip) { return !Contains(clip->name, fragment); });
  // A lone match serves both genders. Only among several are the other gender's clips dropped:
  // "W@" for a man, "M@" otherwise.
  if (clips.size() > 1)
    std::erase_if(clips, [&](const auto& clip) { return Contains(clip->name, gender == Gender::Man ? "W@" : "M@"); });
  return clips.empty() ? nullptr : clips.front();
}

void MountScript::SetMountEffectPos() {
  if (!m_animator || !Row() || m_effectPosID == Row()->id) return;
  m_effectPosID = Row()->id;
  const bool isSkate = MyPartsMount();
  const std::string prefix = EnumName(Row()->sort) + (isSkate ? "-" : "@");
  const auto positionAt = [&](const AssetRef<AnimationClip>& clip, float time) {
    if (!isSkate) return BoardPositionAt(clip, time);
    return m_own->GetPartsInfo(GetPartsMount(Row()->sort))->tf_Parent->LocalPosition() + kSkateEffectOffset;
  };
  for (const AssetRef<AnimationClip>& clip : (isSkate ? m_own->MyAnimator() : m_animator)->Clips()) {
    if (Contains(clip->name, prefix + "Out")) {
      // A board's exit effect waits out the whole clip, so 1.2 s gives 1.21 s. A skate has no
      // board to wait for and uses 0.3 s.
      exitTime = isSkate ? kSkateSwapTime : clip->Length() + kInstant;
      exitPos = positionAt(clip, exitTime);
    } else if (Contains(clip->name, prefix + "Set")) {
      // The shorter time wins, so the moment never lies past the clip's end: a skate clip of 0.2 s
      // gives 0.2 s, not 0.3 s.
      enterTime = std::min(isSkate ? kSkateSwapTime : kInstant, clip->Length());
      enterPos = positionAt(clip, enterTime);
    }
  }
}

Vec3 MountScript::BoardPositionAt(const AssetRef<AnimationClip>& clip, float time) const {
  const Ref<SceneObject> root = m_animator->Object()->Find("Root"), deck = root->Child(0);
  // Sampling poses the real object, so the deck's own transform is saved first and written back
  // once the offset is read. Otherwise the deck would be left in the sampled pose.
  const Vec3 position = deck->LocalPosition(), scale = deck->LocalScale();
  const Quat rotation = deck->LocalRotation();
  SampleClip(clip, *m_animator->Object(), time);
  const Vec3 offset = deck->LocalPosition();
  deck->SetLocalPosition(position);
  deck->SetLocalRotation(rotation);
  deck->SetLocalScale(scale);
  // "Root" is turned a quarter about z.
  return root->LocalPosition() + Vec3(-offset.y, offset.x, offset.z);
}

// The assembler runs it, as the mount is hidden by the time its last effect is due.
void MountScript::AddMountApperenceEffect(bool mount) {
  const Ref<CharacterAssembler> host = CharacterAssembler::Instance();
  if (host && m_playerNav && m_playerNav->IsEnabled())
    host->Start(ShowEffect(m_playerNav, mount ? enterTime : exitTime, mount ? enterPos : exitPos));
}

}  // namespace quellin

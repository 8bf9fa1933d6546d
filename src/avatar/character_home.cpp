/*
 * Moves an avatar between the world, the home screen and the fitting room, and plays its idle
 * motions. `ShowHome` stores the place in `oriPos` to which `HideFittingRoom` returns. `m_isLobby`
 * keeps the idle loop going, and `m_coIdle` holds the one routine that may run, shared by that
 * loop and the ranking motion; `ExitHome` stops either.
 */
#include "avatar/character_parts.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "data/assets/resource_table.h"
#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/render/3d/camera.h"
#include "fx/follow_bone.h"
#include "scenes/scene_manager.h"
#include "ui/layout/resolution_controller.h"
#include "ui/stack/game_ui_manager.h"
#include "world/cameras/player_cameras.h"

namespace quellin {
namespace {

constexpr Seconds kIdlePause = 10s;
constexpr int kChipMotion = 1;
constexpr int kLastRankWithMotion = 5;

bool IsHomeScene() { return SceneManager::Instance()->CurrentSceneType() == SceneType::Home; }

void UseLobbyCamera(Ref<PlayerCameras> cameras, bool use) {
  if (!cameras) return;
  cameras->SetActive(!use);
  cameras->lobbyCamera->SetActive(use);
}

}  // namespace

void CharacterParts::ShowHome() {
  oriPos = Object()->Position();
  // The agent goes off before the jump, and `HideHome` moves the avatar before turning it on
  // again, so neither jump is made with it enabled.
  MyNavMeshAgent()->SetEnabled(false);
  Object()->SetPosition(HomeCharacterPos);
  Object()->SetLocalEuler(HomeCharacterRotate);
  UseLobbyCamera(playerCameras, true);
  RestoreVeltrane();
  m_isLobby = true;
  PlayingIdleAction();
  const auto& display = GameUIManager::GetInstance()->GetResolutionController()->currentResolution();
  OnChangeResolution(display.value_or(ResolutionInfo{}));
}

void CharacterParts::OnChangeResolution(const ResolutionInfo& device) {
  const bool isTablet = device.deviceType == DeviceType::Tablet && IsHomeScene();
  FittingRoomCharacterPos = isTablet ? TabletFittingRoomCharacterPos : DefaultFittingRoomCharacterPos;
}

void CharacterParts::ExitHome() {
  m_coIdle.Stop();
  // A routine stopped midway never reaches its own last step, so the chip has to be hidden here.
  GameUtil::SafeActive(m_chipAnimator, false);
  MyAnimator()->Rebind();
}

void CharacterParts::HideHome(bool, Vec3 position) {
  m_isLobby = false;
  ExitHome();
  Object()->SetPosition(position);
  MyNavMeshAgent()->SetEnabled(true);
  UseLobbyCamera(playerCameras, false);
  InitVeltrane(true, "", false);
}

void CharacterParts::ShowFittingRoom() {
  MyAnimator()->SetFloat(MOVE_STATE, 0);
  m_isLobby = false;
  ExitHome();
  Object()->SetPosition(FittingRoomCharacterPos);
  Object()->SetLocalRotation(kNoRotation);
}

void CharacterParts::HideFittingRoom() {
  const bool isHome = IsHomeScene();
  Object()->SetPosition(oriPos);
  // In the home scene the agent stays off, and the idle loop starts again below.
  if (!isHome) MyNavMeshAgent()->SetEnabled(true);
  Object()->SetLocalEuler({0, -90, 0});
  GameUtil::SafeActive(playerCameras, true);
  InitVeltrane(true, "", false);
  SetActive(true);
  if (!isHome) return;
  m_isLobby = true;
  PlayingIdleAction();
}

void CharacterParts::PlayingIdleAction() {
  // A running routine is left alone, so repeated calls do not restart its pause.
  if (m_isLobby && !m_coIdle.IsRunning()) Restart(m_coIdle, CoPlayingIdleAction());
}

Routine CharacterParts::CoPlayingIdleAction() {
  while (m_isLobby) {
    co_await RealDelay(kIdlePause);
    const int motion = Random::Shared().Range(-1, 2);
    // A draw of -1 sits this round out and waits another ten seconds.
    if (motion < 0) continue;
    // Only motion 1 needs the chip. If `LoadChipAnimatorAsync` has not run, an error is logged and
    // the body plays alone.
    const Ref<Animator> chip = motion == kChipMotion ? ChipAnimator() : nullptr;
    if (chip) {
      chip->SetActive(true);
      chip->SetTrigger(fmt::format("LobbyIdle-1-{}", static_cast<int>(gender)));
    }
    MyAnimator()->SetTrigger(fmt::format("WroldIde-{}", motion));  // so spelt in the controller
    co_await IsFinishedLastAnimation();
    GameUtil::SafeActive(chip, false);
  }
}

// Rank 5 still has a motion and rank 6 does nothing, nor does any rank while a routine is running.
void CharacterParts::PlayingIdleAction_Ranking(int rank) {
  if (rank <= kLastRankWithMotion && !m_coIdle.IsRunning()) Restart(m_coIdle, CoPlayingRanking(rank));
}

Routine CharacterParts::CoPlayingRanking(int rank) {
  co_await NextFrame();
  MyAnimator()->SetTrigger(fmt::format("RankingIdle-{}", rank));
  co_await IsFinishedLastAnimation();
}

Routine CharacterParts::IsFinishedLastAnimation() {
  co_await NextFrame();  // by then the animator has taken the trigger
  // During a transition the state being entered counts, otherwise the current one. A state of 4
  // seconds is waited on for 3.6, so callers go on shortly before it ends.
  const AnimatorState state = MyAnimator()->NextState().value_or(MyAnimator()->CurrentState());
  co_await Delay(0.9f * state.length);
}

void CharacterParts::LoadChipAnimatorAsync() {
  if (m_chipAnimator) return;
  m_chipAnimator =
      ResourceData_ScriptableTable::Instance()->LoadResourceObjectAsync<Animator>(ResourceType::Orl_Chip, Object());
  HoldInRightHand(m_chipAnimator->Object());
  m_chipAnimator->SetActive(false);
}

Ref<Animator> CharacterParts::ChipAnimator() const {
  if (!m_chipAnimator) Debug::LogError("null:LoadChipAnimatorAsync 초기화필요");
  return m_chipAnimator;
}

Ref<SceneObject> CharacterParts::WinTrophyObject() {
  if (!m_wintrophyObject) {
    m_wintrophyObject =
        ResourceData_ScriptableTable::Instance()->LoadResourceObjectAsync(ResourceType::Orl_WinsTrophy, Object());
    HoldInRightHand(m_wintrophyObject);
  }
  return m_wintrophyObject;
}

// A prop follows the hand but not its turn, so that it stays upright.
void CharacterParts::HoldInRightHand(Ref<SceneObject> prop) const {
  prop->AddComponent<FollowBone>()->SetTarget(Object()->FindDescendant("Fingers_R"));
}

}  // namespace quellin

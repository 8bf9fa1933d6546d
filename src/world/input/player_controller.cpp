/*
 * Turns input into motion of the player's avatar. Move input goes through OnMove to the avatar's
 * navigation, and OnUpdate switches the keys off while a popup or another screen covers the scene.
 * Pointer drags go through LookInput, which lets through just those that SceneDrag saw begin on
 * the scene, and PlayerRotate turns the avatar by them while the closet is open.
 */
#include "world/input/player_controller.h"

#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "engine/input/pointer.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "ui/stack/game_ui_sequence.h"
#include "world/character_nav.h"

namespace quellin {
namespace {

class SceneDrag final : public Tracked {
 public:
  SceneDrag() { Pointer::Pressed().Add(this, &SceneDrag::OnPress); }

  bool IsUnderWay() const {
    // The frame of the press does not count, so whatever the pointer travelled to reach the press
    // point turns nothing.
    return m_beganOnScene && Input::IsHeld(PointerButton::Left) && !Input::WentDown(PointerButton::Left);
  }

 private:
  void OnPress(const PointerEvent& press) { m_beganOnScene = !press.hit; }

  bool m_beganOnScene = false;
};

}  // namespace

REGISTER_COMPONENT(PlayerController);
REGISTER_COMPONENT(PlayerRotate);

bool IsBehindPopup() { return PopupManager::IsCreateInstance() && PopupManager::Instance()->IsPopupVisible(); }

Vec2 LookInput() {
  if (IsBehindPopup() || !Service<SceneDrag>().IsUnderWay() || Time::Delta() <= 0) return Vec2(0);
  // Both axes are divided by the width, so equal distances count the same either way. On a screen
  // 1920 wide, 192 pixels in a frame of 0.02 s give 192 / (1920 * 0.02) = 5.
  return Input::PointerDelta() / (static_cast<float>(Screen::Width()) * Time::Delta());
}

Ref<CharacterParts> FindPlayerParts() {
  const auto player = Scenes::FindWithTag("Player");
  return player ? player->GetComponent<CharacterParts>() : nullptr;
}

void PlayerController::OnCreate() {
  m_move.Performed.Add(this, &PlayerController::OnMove);
  // Letting go sends a zero direction, so the avatar does not keep the last one.
  m_move.Cancelled.Add(this, [this] { OnMove(Vec2(0)); });
}

// A key held as a popup or a screen comes over the scene lets go, so the avatar stops beneath it; one still held as it
// goes walks on.
void PlayerController::OnUpdate() { m_move.SetEnabled(!IsCovered()); }

bool PlayerController::IsCovered() {
  if (IsBehindPopup()) return true;
  if (!GameUIManager::IsCreateInstance()) return false;
  // The pub's own screen lies over the main menu from its start.
  const Ref<GameUISequence> screen = GameUIManager::Instance()->GetCurrentUISequence();
  return screen && screen->MyGameUIMode != GAME_UI_MODE::UI_Main &&
         screen->MyGameUIMode != GAME_UI_MODE::UI_HoldemPubCanvas;
}

void PlayerController::OnMove(Vec2 input) {
  const auto master = GameMaster::Instance();
  if (!master || !(master->isWorldScene() || GameMaster::IsPubScene())) return;
  if (!_characterParts) _characterParts = FindPlayerParts();
  if (!_characterParts) return;
  const auto nav = _characterParts->action;
  nav->SetMoveDirection({input.x, 0, input.y});
  if (nav->IsAnimatorPlaying()) nav->StartAction(GamePlayerAnimType::IdleAction, -1);
  master->FinishAutoMove();
}

void PlayerRotate::Describe(Fields& fields) { OPTIONAL_FIELDS(characterParts); }

void PlayerRotate::OnLateUpdate() {
  const float look = LookInput().x;
  if (!characterParts && GameMaster::Instance()) characterParts = GameMaster::Instance()->playerParts;
  const auto player = characterParts;
  if (look == 0 || !player || !GameUIManager::IsCreateInstance()) return;
  if (!GameUIManager::Instance()->IsHaveGameSequence(GAME_UI_MODE::UI_ClosetMount)) return;
  const auto avatar = player->Object();
  // The frame time cancels out against the one in LookInput: 5 * 500 * 0.02 = 50 degrees for a
  // tenth of the screen's width, at any frame rate.
  avatar->SetLocalRotation(avatar->LocalRotation() * FromEuler({0, -look * kLookTurnSpeed * Time::Delta(), 0}));
}

}  // namespace quellin

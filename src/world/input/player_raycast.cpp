#include "world/input/player_raycast.h"

#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "core/debug.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/render/3d/camera.h"
#include "net/http/routes/interaction.h"
#include "social/popup_interactions.h"
#include "tables/common/hud/player_hud.h"
#include "ui/popups/popup_manager.h"
#include "world/character_ground_hud.h"
#include "world/character_hud.h"

namespace quellin {
namespace {

bool Exists(Ref<Camera> camera) {
  if (!camera) Debug::Log("Not found camera!");
  return static_cast<bool>(camera);
}

}  // namespace

REGISTER_COMPONENT(PlayerRaycastController);
REGISTER_COMPONENT(PlayerRaycastObject);

void PlayerRaycastInput::SetEnabled(bool enabled) {
  Select.SetEnabled(enabled);
  Pos.SetEnabled(enabled);
}

void PlayerRaycastController::OnCreate() {
  m_raycastInput.Select.Started.Add(this, &PlayerRaycastController::OnPress);
  m_raycastInput.Select.Cancelled.Add(this, &PlayerRaycastController::OnRelease);
  m_raycastInput.Pos.Performed.Add(this, &PlayerRaycastController::OnMove);
}

void PlayerRaycastController::Enable(Ref<Camera> camera) {
  SetCamera(camera);
  if (camera) m_raycastInput.Enable();
}

void PlayerRaycastController::SetCamera(Ref<Camera> camera) {
  if (Exists(camera)) m_camera = camera;
}

void PlayerRaycastController::Disable() {
  m_camera = nullptr;
  m_raycastInput.Disable();
}

Ref<IRaycastObject> PlayerRaycastController::Pick() const {
  constexpr float kReach = 500;
  const Ray ray = m_camera->ScreenRay(Input::PointerPosition());
  const auto hit = Raycast(ray, kReach, Layers::Mask({"EventCollider", "OtherPlayer"}));
  return hit ? hit->collider->GetComponent<IRaycastObject>() : nullptr;
}

void PlayerRaycastController::OnPress() {
  // One element alone is taken for a pad that covers the screen.
  if (!Exists(m_camera) || Pointer::ObjectsAt(Input::PointerPosition()).size() > 1) return;
  m_selectObject = Pick();
  if (m_selectObject) m_selectObject->OnClickDownObject();
}

void PlayerRaycastController::OnMove() {
  if (!m_selectObject || !Exists(m_camera)) return;
  if (!m_selectObject->isMaintain() && Pick() != m_selectObject) m_selectObject = nullptr;
}

void PlayerRaycastController::OnRelease() {
  if (const auto selected = std::exchange(m_selectObject, nullptr)) selected->OnClickUpObject();
}

void PlayerRaycastObject::Describe(Fields& fields) { OPTIONAL_FIELDS(m_hud, characterParts); }

void PlayerRaycastObject::OnClickDownObject() {
  if (m_hud) m_hud->OnNameboxAreaPointerDown();
}

void PlayerRaycastObject::OnClickUpObject() {
  if (!m_hud) return OnClickInteration();
  m_hud->OnNameboxAreaPointerUp();
}

void PlayerRaycastObject::OnClickInteration() {
  if (!characterParts) characterParts = GetComponent<CharacterParts>();
  const auto master = GameMaster::Instance();
  const auto plates = master ? master->characterGroundHUD : nullptr;
  if (!characterParts || !plates) return;
  const std::string& nickname = characterParts->nickname;
  const int symbol = plates->GetCharacterHUDSymbol(nickname);
  if (symbol < 0 || nickname == master->GetPlayerName()) return;

  UserTagInfo info = master->GetUserTagInfo(nickname);
  info.symbol = symbol;
  info.frame = plates->GetCharacterHUDFrame(nickname);
  if (const auto popup = PopupManager::Instance()->ShowPopup<PopupInteractions>(POPUP_TYPE::HUDInteraction))
    popup->InteractionsSetting(info);
}

}  // namespace quellin

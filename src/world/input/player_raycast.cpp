/*
 * Turns mouse and touch input into clicks on objects of the 3D scene. PlayerRaycastInput builds
 * the input actions and passes their events to its receivers, of which PlayerRaycastController is
 * one. The controller casts a ray on a press, remembers the object hit, may drop it as the pointer
 * moves, and completes the click on release. It needs a camera from Enable before a press can pick
 * anything. PlayerRaycastObject answers such a click through its name plate, or by opening the
 * interaction popup.
 */
#include "world/input/player_raycast.h"

#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "core/debug.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/render/3d/camera.h"
#include "engine/widgets/selectable.h"
#include "net/http/routes/interaction.h"
#include "social/popup_interactions.h"
#include "tables/common/hud/player_hud.h"
#include "ui/popups/popup_manager.h"
#include "world/character_ground_hud.h"
#include "world/character_hud.h"
#include "world/input/player_controller.h"

namespace quellin {
namespace {

bool Exists(Ref<Camera> camera) {
  if (!camera) Debug::Log("Not found camera!");
  return static_cast<bool>(camera);
}

// More than one element under the pointer is the interface; one alone is taken for a pad that covers the screen,
// unless it belongs to a control, as another player's name plate does, which takes the press itself.
bool IsOverInterface(Vec2 point) {
  const std::vector<Ref<SceneObject>> under = Pointer::ObjectsAt(point);
  if (under.size() != 1) return under.size() > 1;
  const Ref<Selectable> control = under.front()->GetComponentInParent<Selectable>();
  return control && control->IsUsable();
}

}  // namespace

REGISTER_COMPONENT(PlayerRaycastController);
REGISTER_COMPONENT(PlayerRaycastObject);

// The constructor finds the map and the actions by these names, so a rename must be made in both
// places. Mouse and touch are bound to the same two actions, which is why the controller need not
// tell them apart.
constexpr std::string_view kRaycastInput = R"({
  "name": "PlayerRaycastInput",
  "maps": [{
    "name": "RaycastMap",
    "id": "6c1f0a52-3d4e-4b8a-9f21-7e5d2c8b4a10",
    "actions": [
      {"name": "Select", "type": "Button", "id": "b7e2c941-0f3a-4d6e-8a15-2c9d7f4e6b31"},
      {"name": "Pos", "type": "Value", "id": "e3a8d5f0-6b2c-4e91-a7d4-5f1c0b9e8a72"}
    ],
    "bindings": [
      {"id": "1d9c4e7a-8b3f-4a20-9e65-c2f7b0a5d813", "path": "<Mouse>/leftButton", "action": "Select", "groups": ""},
      {"id": "4f6a2b8d-0e7c-4d13-b5a9-8c3e1f7d2b64", "path": "<Touchscreen>/Press", "action": "Select", "groups": ""},
      {"id": "9a3e7c15-2d8b-4f60-a4c7-e1b5d9f3a026", "path": "<Mouse>/position", "action": "Pos", "groups": ""},
      {"id": "c8b1f4d2-7a6e-4095-8d3b-f2e9a7c5b148", "path": "<Touchscreen>/position", "action": "Pos", "groups": ""}
    ]
  }],
  "controlSchemes": [
    {"name": "Gamepad", "bindingGroup": "Gamepad", "devices": [{"path": "<Gamepad>", "optional": true}]},
    {"name": "Keyboard", "bindingGroup": "Keyboard", "devices": [{"path": "<Keyboard>", "optional": false}]}
  ]
})";

// The map and the actions are looked up in the asset, so the class must declare asset before them:
// members are initialised in order of declaration, whatever the order of this list.
PlayerRaycastInput::PlayerRaycastInput()
    : asset(InputActionAsset::FromJson(kRaycastInput)),
      m_RaycastMap(asset->FindActionMap("RaycastMap", true)),
      m_RaycastMap_Select(asset->FindAction("RaycastMap/Select", true)),
      m_RaycastMap_Pos(asset->FindAction("RaycastMap/Pos", true)) {}

void PlayerRaycastInput::Dispose() {
  // The entries hold subscriptions to the asset's actions, so they go before the asset does.
  m_RaycastMapActionsCallbackInterfaces.clear();
  asset = nullptr;
}

const InputControlScheme& PlayerRaycastInput::Scheme(std::string_view name, int& index) {
  // The caller keeps the index between calls; -1 means not looked up yet, and any other value
  // skips the search by name.
  if (index == -1) index = asset->FindControlSchemeIndex(name);
  return asset->ControlSchemes().at(index);
}

void PlayerRaycastInput::RaycastMapActions::AddCallbacks(Ref<IRaycastMapActions> instance) const {
  auto& receivers = m_Wrapper->m_RaycastMapActionsCallbackInterfaces;
  // A receiver added twice would get each event twice, so a second call for it does nothing.
  if (!instance || std::ranges::find(receivers, instance, &Receiver::instance) != receivers.end()) return;
  const auto sendTo = [&](void (IRaycastMapActions::*method)(const InputContext&)) {
    return Callback<void(const InputContext&)>(
        instance, [instance, method](const InputContext& context) { (instance.Get()->*method)(context); });
  };
  // The subscriptions are stored beside the receiver because RemoveCallbacks needs them to undo
  // exactly these two.
  receivers.push_back({instance, Subscribe(Select(), instance, sendTo(&IRaycastMapActions::OnSelect)),
                       Subscribe(Pos(), instance, sendTo(&IRaycastMapActions::OnPos))});
}

void PlayerRaycastInput::RaycastMapActions::RemoveCallbacks(Ref<IRaycastMapActions> instance) const {
  auto& receivers = m_Wrapper->m_RaycastMapActionsCallbackInterfaces;
  const auto found = std::ranges::find(receivers, instance, &Receiver::instance);
  if (found == receivers.end()) return;
  Unsubscribe(Select(), found->select);
  Unsubscribe(Pos(), found->pos);
  receivers.erase(found);
}

void PlayerRaycastInput::RaycastMapActions::SetCallbacks(Ref<IRaycastMapActions> instance) const {
  // RemoveCallbacks erases the front entry on each pass, so the loop ends. With a null instance
  // the call just clears the list, as AddCallbacks ignores null.
  while (!m_Wrapper->m_RaycastMapActionsCallbackInterfaces.empty())
    RemoveCallbacks(m_Wrapper->m_RaycastMapActionsCallbackInterfaces.front().instance);
  AddCallbacks(instance);
}

void PlayerRaycastController::OnCreate() { m_raycastInput.RaycastMap().AddCallbacks(this); }

void PlayerRaycastController::OnSelect(const InputContext& context) {
  // Performed is passed over, so that one press picks once.
  if (context.phase == InputPhase::Started) OnPress();
  if (context.phase == InputPhase::Cancelled) OnRelease();
}

void PlayerRaycastController::OnPos(const InputContext& context) {
  if (context.phase == InputPhase::Performed) OnMove();
}

void PlayerRaycastController::Enable(Ref<Camera> camera) {
  // A null camera is logged and changes nothing: an earlier camera stays, and the input is not
  // switched on.
  SetCamera(camera);
  if (camera) m_raycastInput.Enable();
}

void PlayerRaycastController::SetCamera(Ref<Camera> camera) {
  if (Exists(camera)) m_camera = camera;
}

void PlayerRaycastController::Disable() {
  // Without a camera, OnPress and OnMove stop at their Exists check.
  m_camera = nullptr;
  m_raycastInput.Disable();
}

Ref<IRaycastObject> PlayerRaycastController::Pick() const {
  constexpr float kReach = 500;
  const Ray ray = m_camera->ScreenRay(Input::PointerPosition());
  // Colliders on other layers are ignored, so they do not block a click on what stands behind
  // them. The component is sought on the collider that was hit; if it has none, the result is
  // null, even with a clickable object further along the ray. Callers check the camera first.
  const auto hit = Raycast(ray, kReach, Layers::Mask({"EventCollider", "OtherPlayer"}));
  return hit ? hit->collider->GetComponent<IRaycastObject>() : nullptr;
}

void PlayerRaycastController::OnPress() {
  // A popup's shade is one element alone too, but the scene behind a popup waits.
  if (!Exists(m_camera) || IsOverInterface(Input::PointerPosition()) || IsBehindPopup()) return;
  // A press on nothing clickable stores null, and the release that follows then does nothing.
  m_selectObject = Pick();
  if (m_selectObject) m_selectObject->OnClickDownObject();
}

void PlayerRaycastController::OnMove() {
  if (!m_selectObject || !Exists(m_camera)) return;
  // Sliding off an object cancels its click, and sliding back does not restore it before the next
  // press. An object whose isMaintain is true keeps the click wherever the pointer goes;
  // IndoorTableWalkTarget returns false, so leaving the table calls off the walk.
  if (!m_selectObject->isMaintain() && Pick() != m_selectObject) m_selectObject = nullptr;
}

void PlayerRaycastController::OnRelease() {
  // The selection is cleared before the handler runs, so one press ends in at most one
  // OnClickUpObject, even if the handler comes back to this controller.
  if (const auto selected = std::exchange(m_selectObject, nullptr)) selected->OnClickUpObject();
}

void PlayerRaycastObject::Describe(Fields& fields) { OPTIONAL_FIELDS(m_hud, characterParts); }

void PlayerRaycastObject::OnClickDownObject() {
  if (m_hud) m_hud->OnNameboxAreaPointerDown();
}

void PlayerRaycastObject::OnClickUpObject() {
  // With no name plate set, the press did nothing and the release alone opens the popup.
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
  // A negative symbol opens no popup, and neither does a click on the player's own avatar.
  if (symbol < 0 || nickname == master->GetPlayerName()) return;

  UserTagInfo info = master->GetUserTagInfo(nickname);
  // The symbol and frame come from the name plates and replace whatever the master's record held,
  // so the popup matches the plate.
  info.symbol = symbol;
  info.frame = plates->GetCharacterHUDFrame(nickname);
  if (const auto popup = PopupManager::Instance()->ShowPopup<PopupInteractions>(POPUP_TYPE::HUDInteraction))
    popup->InteractionsSetting(info);
}

}  // namespace quellin

/*
 * Turns the player's steps in and out of trigger zones into scene changes, or into action objects
 * shown at the zone. Doorways get theirs in Wake, shortly after the start, and the other kinds on
 * entry. Each entry passes through Enter, which makes the action object if it is needed, ends an
 * auto-move to this kind and then branches on the kind. The object lives in m_action and can
 * vanish, so its users check it first. m_isFacing keeps the camera listener from being added twice
 * and tells OnDisable whether there is one to remove.
 */
#include "world/event_collider.h"

#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "engine/physics/collider.h"
#include "engine/scene/timers.h"
#include "scenes/scene_type.h"
#include "ui/stack/world_canvas_manager.h"
#include "world/cameras/player_cameras.h"
#include "world/indoor_table_game_room.h"
#include "world/kx_table_hud.h"

namespace quellin {
namespace {

using enum EVENT_TYPE;

constexpr Seconds kArrowDelay = 0.1s;

bool IsPlayer(const Collider& body) { return body.Object()->Tag() == "Player"; }

// The KX edition and Apple's platform leave out the machines and the cash machine.
bool ShowsMachines() { return !GameMaster::KOR() && !Config::APPLE_PLATFORM_KX(); }

}  // namespace

REGISTER_COMPONENT(EventCollider);

// The base uses neither argument. An override has to call it, as EventActionIcon does, or the
// listeners of the object's previous use stay attached.
void EventColliderAction::Init(EVENT_TYPE, const Parameters&) {
  OnColliderEnter.Clear();
  OnColliderExit.Clear();
}

void EventCollider::Describe(Fields& fields) {
  OPTIONAL_FIELDS(eventType, gateIndex, m_action, m_targetPos, spawnPlace, m_minYAngle, m_maxYAngle);
}

bool EventCollider::IsArrowZone(EVENT_TYPE type) {
  for (const EVENT_TYPE arrow : {Street, Indoor, Stadium, Paradise, Pub, PubStreet, KX_1F, KX_2F, KX_3F}) {
    if (type == arrow) return true;
  }
  return false;
}

// The default arm gives doorways, machines, the shop and the cash machine the common icon, and a
// new kind gets it too unless it has a case here. The object made for TableHUD must be a
// KX_TableHUD, as Enter gives up when that cast fails.
std::optional<ResourceType> EventCollider::ActionKind(EVENT_TYPE type) {
  switch (type) {
    case None:
    case LottoTower:
      return std::nullopt;
    case TableGame:
    case ClubTableGame:
    case TournamentGame:
      return ResourceType::TableHUD;
    case Place:
      return ResourceType::DevelopmentNotice;
    case Club:
      return ResourceType::StreetClubHUD;
    default:
      return ResourceType::ActionIcon;
  }
}

void EventCollider::OnCreate() {
  for (const Ref<Collider> volume : Object()->GetComponents<Collider>()) {
    volume->Entered.Add(this, &EventCollider::OnEntered);
    volume->Stayed.Add(this, &EventCollider::OnStayed);
    volume->Exited.Add(this, &EventCollider::OnExited);
  }
}

void EventCollider::OnDisable() {
  if (!m_isFacing) return;
  PlayerCameraRigPostProcessing::OnPlayerCameraFinalPosAction().Remove(this, &EventCollider::OnCameraMoved);
  m_isFacing = false;
}

// Leaves m_action as it was when the kind shows nothing or there is no canvas, so callers look at
// m_action again afterwards.
Task<> EventCollider::CreateAction() {
  const std::optional<ResourceType> kind = ActionKind(eventType);
  const Ref<WorldCanvasManager> canvas = WorldCanvasManager::GetInstance();
  if (!kind || !canvas) co_return;
  m_action = canvas->AddObject<EventColliderAction>(*kind);
  co_return;
}

void EventCollider::SetPosition() {
  if (m_action && m_targetPos) m_action->SetPosition(m_targetPos->Position());
}

void EventCollider::FaceCamera() {
  if (m_isFacing) return;
  PlayerCameraRigPostProcessing::OnPlayerCameraFinalPosAction().Add(this, &EventCollider::OnCameraMoved);
  m_isFacing = true;
}

void EventCollider::OnCameraMoved(Vec3 camera) {
  if (!m_action || !m_action->IsActiveInHierarchy()) return;
  // The forward axis points away from the camera: an object at (0, 2, 5) seen from (0, 2, 0) looks
  // along (0, 0, 5).
  m_action->SetRotation(LookRotation(m_action->Position() - camera));
}

Task<> EventCollider::Wake() {
  if (!WorldCanvasManager::GetInstance() || !IsArrowZone(eventType)) co_return;
  if (!m_action) co_await CreateAction();
  co_await RealDelay(kArrowDelay, DestroyToken());
  // The object can be destroyed during the delay, which empties m_action, so it is made once more
  // before the doorway gives up.
  if (!m_action) co_await CreateAction();
  if (!m_action) co_return;
  m_action->Init(eventType, {});
  FaceCamera();
  SetPosition();
  m_action->Show();
}

void EventCollider::OnEntered(Collider& body) {
  if (IsPlayer(body)) Start(Enter());
}

void EventCollider::OnStayed(Collider& body) {
  if (IsPlayer(body) && eventType == Pub) GameMaster::Instance()->gateIndex = 0;
}

void EventCollider::OnExited(Collider& body) {
  if (!IsPlayer(body) || !m_action) return;
  // These are the kinds that have an action object and are not doorways. A doorway's arrow stays
  // up when the player leaves.
  for (const EVENT_TYPE hides :
       {TableGame, BigWheel, Lotto, Shop, Slot, Place, Club, ClubTableGame, ATM, TournamentGame}) {
    if (eventType == hides) return m_action->Hide();
  }
}

Task<> EventCollider::Enter() {
  Debug::Log("eventType = {}", EnumName(eventType));
  if (!m_action && ActionKind(eventType)) co_await CreateAction();
  const Ref<GameMaster> master = GameMaster::Instance();
  // Kinds are compared, not zones, so the first zone of the sought kind that the player enters
  // ends the auto-move.
  if (master->lastAutoMoveEvent == eventType) master->FinishAutoMove();
  Enter(eventType);
}

void EventCollider::Enter(EVENT_TYPE type) {
  const Ref<GameMaster> master = GameMaster::Instance();
  // The callback is bound to the master, and the Street case copies its gate index, so a move
  // carried out later reads nothing from this zone.
  const auto move = [&](SceneType scene, auto go) { master->TryMoveWorldMap(scene, {master, go}); };
  switch (type) {
    case Street:
      return move(SceneType::Street_Main, [master, gate = gateIndex] { master->SceneToStreet(gate); });
    case Indoor:
      return move(SceneType::Indoor_Main, [master] { master->SceneToIndoor(); });
    case Stadium:
      return move(SceneType::Indoor_Stadium, [master] { master->SceneToStadium(); });
    case Paradise:
      return move(SceneType::Indoor_Paradise, [master] { master->SceneToParadise(); });
    case PubStreet:
      return move(SceneType::Street_Holdem_Pub, [master] { master->SceneToPubStreet(); });
    case KX_1F:
      return move(SceneType::Indoor_KX_1F, [master] { master->SceneToKX_1F(-1); });
    case KX_3F:
      return move(SceneType::Indoor_KX_3F, [master] { master->SceneToKX_3F(-1, -1); });
    case KX_2F:
      return master->SceneToKX_2F(-1, gateIndex);
    case Pub:
      master->gateIndex = gateIndex;
      return master->SceneToPub(GameMaster::DEFAULT_HOUSE, {}, 0, spawnPlace);
    case TableGame:
    case ClubTableGame:
    case TournamentGame: {
      const Ref<IndoorTableGameRoom> room = GetComponentInParent<IndoorTableGameRoom>();
      if (!room || !m_action) return;
      // The order of TABLE_TYPE matters here: under KOR, tables with a value below
      // SEVEN_HOLDEM_MULTI get no board.
      if (GameMaster::KOR() && room->tableTypeValue() < ToInt(IndoorTableGameRoom::TABLE_TYPE::SEVEN_HOLDEM_MULTI))
        return;
      const Ref<KX_TableHUD> board = m_action.As<KX_TableHUD>();
      if (!board) return;
      room->ShowRoomInfo(board);
      FaceCamera();
      return SetPosition();
    }
    case BigWheel:
    case Lotto:
    case Slot:
    case ATM:
      if (!ShowsMachines()) return;
      [[fallthrough]];
    // The shop joins below the edition check, so it shows even where the machines do not.
    case Shop:
      if (!m_action) return;
      m_action->Init(type, {});
      FaceCamera();
      SetPosition();
      return m_action->Show();
    case Place:
      if (!m_action) return;
      SetPosition();
      // The notice takes the target's angles and does not call FaceCamera, so it stays as the
      // target is turned.
      if (m_targetPos) m_action->SetLocalEulerAngles(m_targetPos->LocalEuler());
      return m_action->Show();
    case Club:
      if (!m_action) return;
      SetPosition();
      if (m_targetPos) m_action->SetLocalEulerAngles(m_targetPos->LocalEuler());
      m_action->minYAngle = m_minYAngle;
      m_action->maxYAngle = m_maxYAngle;
      FaceCamera();
      return m_action->Show();
    case LottoTower:
    case None:
      return;
  }
}

}  // namespace quellin

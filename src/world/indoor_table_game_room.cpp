#include "world/indoor_table_game_room.h"

#include <cmath>
#include <limits>

#include "app/game_master.h"
#include "avatar/animation/dealer_action.h"
#include "avatar/character_assembler.h"
#include "avatar/character_parts.h"
#include "core/scene/game_util.h"
#include "data/assets/persistent_object_manager.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/flats.h"
#include "engine/render/3d/mesh.h"
#include "engine/render/canvas.h"
#include "engine/scene/engine.h"
#include "tables/common/seats/dealer_setting.h"
#include "world/character_ground.h"
#include "world/character_nav.h"
#include "world/kx_table_hud.h"

namespace quellin {
namespace {

constexpr float kSeatHeight = 0.05f;
constexpr int kSignCheckPeriod = 8;  // frames
constexpr float kSignRoom = 0.25f;   // of the sign's height, on every side
constexpr float kSignStill = 1;      // px: a sign that moved no further stands where it was

bool IsAbout(const Rect& box, const Rect& was) {
  const auto near = [](Vec2 a, Vec2 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec2(kSignStill))); };
  return near(box.min, was.min) && near(box.Max(), was.Max());
}

}  // namespace

REGISTER_COMPONENT(IndoorTableGameRoom);
REGISTER_COMPONENT(IndoorTableWalkTarget);

void IndoorTableWalkTarget::OnClickUpObject() {
  const Ref<GameMaster> master = GameMaster::Instance();
  const Ref<IndoorTableGameRoom> table = GetComponentInParent<IndoorTableGameRoom>();
  if (!table || !master->playerParts) return;
  master->FinishAutoMove();
  master->playerParts->action->SetMoveDestination(table->characterSpawn->Position());
}

void IndoorTableGameRoom::Describe(Fields& fields) {
  REQUIRED_FIELDS(table, chairs, dealer, users, characterSpawn, tableGameRooms);
  OPTIONAL_FIELDS(sign, tableType, roomType);
}

void IndoorTableGameRoom::OnCreate() { characterParts.resize(chairs->ChildCount()); }

void IndoorTableGameRoom::OnDestroy() {
  DestoryDelear();
  for (const Ref<CharacterParts> avatar : characterParts) {
    if (avatar) avatar->Object()->Destroy();
  }
}

void IndoorTableGameRoom::OnEnable() { Engine::On(Phase::Layout).Add(this, &IndoorTableGameRoom::ShowSign); }

void IndoorTableGameRoom::OnDisable() { Engine::On(Phase::Layout).Remove(this, &IndoorTableGameRoom::ShowSign); }

void IndoorTableGameRoom::ShowSign() {
  if (!sign) return;
  // The sign stands in for the board wherever the board is not drawn, also where the screen's controls hide it.
  const bool isBoardUp = m_tableHUD && m_tableHUD->IsBoardShown();
  if (isBoardUp) {
    m_signAsked.reset();
  } else {
    // A drag of the view carries the sign across the screen in a few frames, so where it has moved it is asked again
    // at once. Where it stands, only the screen's own panels come and go over it, and every few frames is soon enough.
    const Rect box = SignBox();
    const bool hasMoved = !m_signAsked || !IsAbout(box, *m_signAsked);
    if (hasMoved || (m_signTurn + tableIndex) % kSignCheckPeriod == 0) {
      m_signAsked = box;
      m_isSignUnderControls = Canvas::IsAnyOver(Canvas::OnScreen(), box);
    }
    ++m_signTurn;
  }
  const bool isShown = !isBoardUp && !m_isSignUnderControls;
  if (sign->IsActive() != isShown) sign->SetActive(isShown);
}

Rect IndoorTableGameRoom::SignBox() const {
  const Ref<Camera> camera = Camera::Main();
  const auto glows = sign->GetComponentsInChildren<Glow>(Inactive::Include);
  if (!camera || glows.empty()) return {};
  // The glow faces the camera and is the largest of the sign's pieces: its rectangle is the sign's.
  const Glow& glow = *glows.front();
  const Vec3 scale = glow.Object()->WorldScale();
  const SceneObject& eye = *camera->Object();
  const Vec3 across = eye.Right() * (glow.size.x * scale.x / 2), up = eye.Up() * (glow.size.y * scale.y / 2);
  Vec2 low(std::numeric_limits<float>::max()), high = -low;
  for (const Vec3& corner : {-across - up, -across + up, across - up, across + up}) {
    const Vec3 point = camera->WorldToScreen(glow.Object()->Position() + corner);
    if (point.z <= 0) return {};  // not wholly in front of the camera
    low = glm::min(low, Vec2(point));
    high = glm::max(high, Vec2(point));
  }
  // With room round it: the labels under a row of buttons take no pointer, and the sign is not to glow between them.
  // The glow fades to its rim and the title stands well inside it, so a little room keeps the title clear of a label;
  // more would hide the signs beside the carpet all the way from the entrance on a wide screen, where the top row's
  // middle buttons stand just above them.
  const Vec2 room((high.y - low.y) * kSignRoom);
  return Rect{low - room, high - low + 2.f * room};
}

std::optional<std::array<Vec3, 4>> IndoorTableGameRoom::SignTitleCorners(const Camera& camera) const {
  if (!sign || !sign->IsActiveInHierarchy()) return std::nullopt;
  const Ref<TextMesh> title = sign->GetComponentInChildren<TextMesh>();
  const auto& mesh = title ? title->GetMesh() : nullptr;
  if (!mesh || mesh->LocalBounds().IsEmpty()) return std::nullopt;
  const Bounds& ink = mesh->LocalBounds();
  const Vec3 scale = glm::abs(title->Object()->WorldScale()), at = title->Object()->Position();
  const Vec3 right = camera.Object()->Right(), up = camera.Object()->Up();
  const auto corner = [&](float x, float y) { return at + right * (x * scale.x) + up * (y * scale.y); };
  return std::array{corner(ink.min.x, ink.min.y), corner(ink.min.x, ink.max.y), corner(ink.max.x, ink.max.y),
                    corner(ink.max.x, ink.min.y)};
}

GAMETYPE IndoorTableGameRoom::GameTypeOf(TABLE_TYPE type) {
  switch (type) {
    case TABLE_TYPE::BACCARA_SINGLE:
      return GAMETYPE::BACCARA;
    case TABLE_TYPE::FIVE_BACCARA_MULTI:
      return GAMETYPE::BACCARA_MULTI;
    case TABLE_TYPE::FIVE_BLACKJACK_MULTI:
      return GAMETYPE::BLACKJACK_MULTI;
    case TABLE_TYPE::SEVEN_HOLDEM_MULTI:
    case TABLE_TYPE::NINE_HOLDEM_MULTI:
      return GAMETYPE::TEXASHOLDEM;
  }
  return GAMETYPE::ALL;
}

int IndoorTableGameRoom::tableTypeValue() const { return ToInt(tableType); }

const TableGameRoom& IndoorTableGameRoom::Layout() const {
  const int type = tableTypeValue();
  if (type < 0 || type >= std::ssize(tableGameRooms))
    throw DataError(fmt::format("{}: no layout for the table type {}", Object()->Name(), EnumName(tableType)));
  return tableGameRooms[type];
}

void IndoorTableGameRoom::InitTable() {
  const TableGameRoom& layout = Layout();
  for (int i = 0; i < std::ssize(layout.chairsPosition) && i < chairs->ChildCount(); ++i) {
    const Ref<SceneObject> chair = chairs->Child(i);
    chair->SetLocalPosition(layout.chairsPosition[i]);
    chair->SetLocalEuler({0, i < std::ssize(layout.chairsRotate) ? layout.chairsRotate[i] : 0, 0});
  }
  dealer->SetLocalPosition(layout.dealerPosition);
  if (sign) sign->SetLocalPosition(layout.signPosition);
}

void IndoorTableGameRoom::SetDealer(bool, int index) {
  if (dealerIndex != index) {
    for (const Ref<SceneObject> placeholder : dealer->Children()) placeholder->SetActive(false);
  }
  dealerIndex = index;
  DestoryDelear();
  const Ref<SceneObject> source = PersistentObjectManager::Instance()->GetDealerObject();
  if (!source) return;
  m_dealerObject = Instantiate(source, dealer);
  if (const auto setting = m_dealerObject->GetComponent<DealerSetting>()) setting->SetDealer(index, gameType());
  const bool isHoldem = tableType == TABLE_TYPE::SEVEN_HOLDEM_MULTI || tableType == TABLE_TYPE::NINE_HOLDEM_MULTI;
  m_dealerObject->GetOrAddComponent<DealerAction>()->AutoSetData("idleX", isHoldem ? -0.5f : 0);
}

void IndoorTableGameRoom::DestoryDelear() {
  if (m_dealerObject) m_dealerObject->Destroy();
  m_dealerObject = nullptr;
}

void IndoorTableGameRoom::SetRoomInfo(std::optional<RoomInDoorInfo> value) {
  if (value && m_roomInfo && value->number != m_roomInfo->number) RefreshTable();
  m_roomInfo = std::move(value);
}

void IndoorTableGameRoom::RefreshTable() {
  GameUtil::SafeActive(characterParts, false);
  tableId.clear();
  Hide();
}

void IndoorTableGameRoom::SetGameInfo() {
  if (m_roomInfo && m_roomInfo->GameType != GAMETYPE::BACCARA && m_tableHUD) m_tableHUD->InitTableHUD(m_roomInfo);
}

Ref<CharacterParts> IndoorTableGameRoom::SeatAvatar(int index) const {
  return index >= 0 && index < std::ssize(characterParts) ? characterParts[index] : nullptr;
}

Task<Ref<CharacterParts>> IndoorTableGameRoom::CreateCharacter(int index) {
  // A room with more players than chairs leaves the rest standing.
  if (!m_roomInfo || index < 0 || index >= std::ssize(characterParts)) co_return nullptr;
  const RoomUserInfo user = index < std::ssize(m_roomInfo->users) ? m_roomInfo->users[index] : RoomUserInfo{};
  if (user.nickname.empty()) {
    GameUtil::SafeActive(characterParts[index], false);
    co_return nullptr;
  }
  const Ref<GameMaster> master = GameMaster::Instance();
  if (master->characterGround && master->characterGround->IsGroundExistPlayer(user.nickname)) co_return nullptr;
  if (characterParts[index]) {
    co_await SetCharacter(user, index);
    if (characterParts[index]) co_return characterParts[index];
  }

  const TableGameRoom& layout = Layout();
  if (index >= std::ssize(layout.chairsPosition)) co_return nullptr;
  const auto avatar = CharacterAssembler::Instance()->RefineCreatePlayer(
      false, fmt::format("{}-{}-{}", tableId, index, user.nickname), true, users, user.nickname, Gender{user.gender},
      CharacterAssembler::ConvertPlayerPartsInfo(user));
  // The map shows players by their markers, and a seated player's is hidden.
  PutOnOtherPlayersLayer(*avatar->Object());
  avatar->SetAction(true, true, PositionInfo{.cameraRotationY = 0.25f});
  const Vec3 chair = layout.chairsPosition[index];
  const float facing = index < std::ssize(layout.chairsRotate) ? layout.chairsRotate[index] : 0;
  const float radians = glm::radians(facing);
  avatar->Object()->SetLocalPosition({chair.x + CHARACTER_DISTANCE * std::sin(radians), kSeatHeight,
                                      chair.z + CHARACTER_DISTANCE * std::cos(radians)});
  avatar->Object()->SetLocalEuler({0, facing, 0});
  avatar->InitVeltrane(false, InDoorCharacter_AnimName, false);
  characterParts[index] = avatar;
  co_return avatar;
}

Task<> IndoorTableGameRoom::SetCharacter(RoomUserInfo user, int index) {
  const Ref<CharacterParts> avatar = characterParts[index];
  if (avatar->gender != Gender{user.gender}) {
    avatar->Object()->Destroy();
    characterParts[index] = nullptr;
    co_return;
  }
  avatar->Init(user.nickname, Gender{user.gender});
  avatar->SetVoice(0, 0);
  for (const auto& [kind, part] : CharacterAssembler::ConvertPlayerPartsInfo(user))
    avatar->TrySetParts(kind, part.id, false);
}

int IndoorTableGameRoom::GetCharacterIndex(std::string_view nickname) const {
  for (int i = 0; i < std::ssize(characterParts); ++i) {
    if (characterParts[i] && characterParts[i]->nickname == nickname) return i;
  }
  return -1;
}

void IndoorTableGameRoom::ShowRoomInfo(Ref<KX_TableHUD> hud) {
  if (roomType == ROOM_TYPE::CLUB && !GameMaster::Instance()->GetRuleInfo(tableIndex)) return hud->DirectHide();
  if (!m_tableHUD) {
    m_tableHUD = hud;
    m_tableHUD->InitTableHUD(m_roomInfo);
  }
  if (m_roomInfo) Show();
}

void IndoorTableGameRoom::Show() {
  if (m_tableHUD) m_tableHUD->Show();
}

void IndoorTableGameRoom::Hide() {
  if (m_tableHUD) m_tableHUD->Hide();
}

}  // namespace quellin

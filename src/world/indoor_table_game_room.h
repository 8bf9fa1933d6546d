#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "net/models/game_kinds.h"
#include "net/models/room_info.h"
#include "world/input/player_raycast.h"

namespace quellin {

class Camera;
class CharacterParts;
class KX_TableHUD;

// Where the chairs, dealer and sign of one kind of table stand, in the table's space.
struct TableGameRoom {
  Vec3 dealerPosition{0};
  std::vector<Vec3> chairsPosition;
  std::vector<float> chairsRotate;  // degrees about the vertical axis
  Vec3 signPosition{0};
  RECORD_FIELDS(dealerPosition, chairsPosition, chairsRotate, signPosition)
};

// One card table of a lobby floor: chairs, a dealer, a sign, the avatars of the room that it shows, and its board.
// A room handler lays it out, deals it a room and asks it for each seat's avatar.
class IndoorTableGameRoom final : public Component {
 public:
  NAMED_ENUM(TABLE_TYPE, BACCARA_SINGLE, FIVE_BACCARA_MULTI, FIVE_BLACKJACK_MULTI, SEVEN_HOLDEM_MULTI,
             NINE_HOLDEM_MULTI);
  NAMED_ENUM(ROOM_TYPE, NONE, NORMAL, CLUB, TOURNAMENT_LEVEL_1, TOURNAMENT_LEVEL_2, TOURNAMENT_LEVEL_3,
             TOURNAMENT_LEVEL_4, PRIORITY_MIN_BUYIN_1_OR_10);
  static constexpr const char* InDoorCharacter_AnimName = "Table-Idle-0";
  static constexpr float CHARACTER_DISTANCE = 0.3f;

  void Describe(Fields& fields) override;

  static GAMETYPE GameTypeOf(TABLE_TYPE type);
  GAMETYPE gameType() const { return GameTypeOf(tableType); }
  int tableTypeValue() const;

  void InitTable();
  void SetDealer(bool gen, int index);
  void DestoryDelear();

  const std::optional<RoomInDoorInfo>& roomInfo() const { return m_roomInfo; }
  // A room of another number clears the table first.
  void SetRoomInfo(std::optional<RoomInDoorInfo> value);
  // Hides the avatars and the board, and frees the table.
  void RefreshTable();
  void SetGameInfo();

  // Nothing for an empty seat, or a player who walks in the world.
  Task<Ref<CharacterParts>> CreateCharacter(int index);
  Task<> SetCharacter(RoomUserInfo user, int index);
  int GetCharacterIndex(std::string_view nickname) const;
  Ref<CharacterParts> SeatAvatar(int index) const;

  void ShowRoomInfo(Ref<KX_TableHUD> hud);
  Ref<KX_TableHUD> TableHUD() const { return m_tableHUD; }
  // The corners of the sign's title as the camera sees it drawn, facing it; none while the sign is away.
  std::optional<std::array<Vec3, 4>> SignTitleCorners(const Camera& camera) const;
  void Show();
  void Hide();

  Ref<SceneObject> table, chairs, dealer, sign, users, characterSpawn;
  TABLE_TYPE tableType = TABLE_TYPE::NINE_HOLDEM_MULTI;
  ROOM_TYPE roomType = ROOM_TYPE::NORMAL;
  std::vector<TableGameRoom> tableGameRooms;  // by table type
  int dealerIndex = -1;
  int tableIndex = 0;
  std::string tableId;  // of the room shown; empty while the table is free

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  // While its board is up the sign is away: it would say again what the board says, from behind it. So it is while
  // the screen's own buttons or panels lie over it, between which it would glow through. Asked once the cameras have
  // moved for the frame, so that the sign is judged where it is drawn.
  void ShowSign();
  // The sign's glow on the screen, with room round it; empty where it is not wholly before the camera.
  Rect SignBox() const;
  const TableGameRoom& Layout() const;

  std::vector<Ref<CharacterParts>> characterParts;  // by chair
  Ref<SceneObject> m_dealerObject;
  std::optional<RoomInDoorInfo> m_roomInfo;
  Ref<KX_TableHUD> m_tableHUD;
  int m_signTurn = 0;
  std::optional<Rect> m_signAsked;  // where the screen was last asked about the sign; none since the board was up
  bool m_isSignUnderControls = false;
};

// On a table of the floor: a click on it walks the player's avatar to the table's entry point.
class IndoorTableWalkTarget final : public Component, public IRaycastObject {
 public:
  bool isMaintain() const override { return false; }
  void OnClickDownObject() override {}
  void OnClickUpObject() override;
};

}  // namespace quellin

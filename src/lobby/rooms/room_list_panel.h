#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/widgets/virtual_list.h"
#include "lobby/lobby_kinds.h"
#include "net/models/game_kinds.h"

namespace quellin {

class Button;
class Image;
class Sprite;
class Text;
class UI_TableGameList_NEW;
struct GameServerDataRoomInfoResponse;
struct ROOM;

// The kinds of room that a table list shows.
NAMED_ENUM(TableRoomType, ALL, NORMAL, SPEED, CUSTOM);

// One table of a card game as the room list shows it.
struct RoomData {
  GAMETYPE gameType = GAMETYPE::TEXASHOLDEM;
  bool isFake = false;
  bool isDummy = false;  // shown by the server to fill the list
  std::string roomName;
  int roomNumber = 0;
  int dealerIndex = 0;
  int countNow = 0, countMax = 0;
  std::vector<bool> seats;                  // true where a player sits
  std::vector<std::string> baccaraRecords;  // the shoe's hands, oldest first
  int area = 0;
  bool isSpeedRoom = false;
  bool isDummyPlay = false;  // the player still has a game running here
  bool isClubTable = false;
  RECORD_FIELDS(gameType, isFake, isDummy, roomName, roomNumber, dealerIndex, countNow, countMax, area, isSpeedRoom,
                isDummyPlay, isClubTable)
};

struct RoomListContext_NEW {
  Callback<void(const RoomData&)> OnClickEvent;
};

// One table: its picture with the taken seats, the players, and marks for speed, for a game to continue and for the
// table being played now.
class BaccaraMiniChart_7x5;

class RoomListItem_NEW final : public ListCell<RoomData, RoomListContext_NEW> {
 public:
  static constexpr float CLUB_INFO_HEIGHT = 33;

  void Describe(Fields& fields) override;
  void UpdateContent(const RoomData& itemData) override;
  const RoomData& Data() const { return m_roomData; }
  void SetRoomPlayerList(GAMETYPE gameType, const std::vector<bool>& seats);
  void SetNowPlayingRoom();
  void OnClickRoom();

 private:
  void OnCreate() override;

  Ref<Image> _backgroundImage;
  Ref<Text> _personCountText, m_baccaraCountText;
  Ref<SceneObject> m_blackjackTable, m_holdemTable, m_baccaraTable, m_clubInfoGroup, m_speedRoomObj, m_blockPanel,
      m_replayBtn, m_nowPlaying;
  std::vector<Ref<SceneObject>> m_blackjackSeats, m_holdemSeats;
  std::vector<AssetRef<Sprite>> _backgroundSpr;
  Ref<Button> m_button;
  Ref<BaccaraMiniChart_7x5> m_miniChart;  // the road of a baccarat table
  RoomData m_roomData;
};

class RoomListScrollView_NEW final : public VirtualList<RoomData, RoomListContext_NEW> {
 public:
  void SetData(Callback<void(const RoomData&)> onClick) { GetContext().OnClickEvent = std::move(onClick); }
};

// The rooms of one game and level, from the web list or the room socket, filtered and in order.
class RoomListPanel_NEW final : public Component {
 public:
  using RoomData = quellin::RoomData;
  using RoomType = TableRoomType;

  void Describe(Fields& fields) override;

  void Receive_WebRoom(const GameServerDataRoomInfoResponse& room, RoomType kind);
  void Receive_Room(const ROOM& room, GAMETYPE type, RoomType roomType);
  void CreateRoomByRoomKind();
  void RefreshList() { CreateRoomByRoomKind(); }
  // Negative puts `a` first.
  static int CompareRoomList(const RoomData& a, const RoomData& b);
  std::span<const int> dealerIndexs() const;
  int RandomDealerIndex(GAMETYPE type);
  static int SetCountMax(GAMETYPE type);

  const std::vector<RoomData>& DataList() const { return dataList; }

 private:
  void OnCreate() override;

  Ref<Text> m_singleRoomCountText;
  Ref<RoomListScrollView_NEW> m_roomListScroll;
  Ref<UI_TableGameList_NEW> _tableGameList;
  GAMETYPE m_gameType = GAMETYPE::TEXASHOLDEM;
  std::vector<RoomData> dataList;
};

}  // namespace quellin

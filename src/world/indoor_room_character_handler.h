#pragma once

#include <map>
#include <vector>

#include "net/models/game_kinds.h"
#include "world/room_character_handler.h"

namespace quellin {

class EventCollider;
struct GameServerDataRoomInDoorInfoDetailResponse;
struct GameServerDataRoomInDoorInfoResponse;
struct GetHouseInfoResponse;

// The room handler of an indoor floor with cash tables of several games: tables grouped by game, each game's rooms
// placed as their lists arrive, one table refreshed when its board asks, and the player's own room kept at the table
// through which the player left.
class IndoorRoomCharacterHandler final : public RoomCharacterHandler {
 public:
  void Describe(Fields& fields) override;
  void Init() override;

  // The games whose room lists this call began, in order of game.
  std::vector<GAMETYPE> SetTableGameInfo(std::vector<RoomInDoorInfo> list);
  int GetMyRoomIndex(GAMETYPE type);
  const std::vector<Ref<IndoorTableGameRoom>>& TablesOf(GAMETYPE type) const;

  void Receive_ROOMINDOOR(const GameServerDataRoomInDoorInfoResponse& response);
  void Receive_ROOMINDOORDetail(const GameServerDataRoomInDoorInfoDetailResponse& response);
  void Receive_TableInfo(const GetHouseInfoResponse& response);

  Ref<SceneObject> m_tournamentWinPos;
  Ref<EventCollider> m_clubHUDCollider;

 private:
  void OnCreate() override;
  Task<> Start();
  void DisConnect() override;
  void SetConnect() override;
  void SetPlayerCharacter() override;
  void ResetParameter() override;
  Task<bool> SetPlayingCharacters(Ref<IndoorTableGameRoom> room, int pass) override;
  Task<> SetRoomIndoorPlayer(std::vector<GAMETYPE> types);
  void Listen(bool isListening);

  std::map<GAMETYPE, std::vector<Ref<IndoorTableGameRoom>>> m_indoorTableDic;
  std::map<GAMETYPE, std::vector<RoomInDoorInfo>> m_indoorRoomInfoDic;
  int m_joinRoomNumber = -1;
  GAMETYPE m_joinGameType = GAMETYPE::ALL;
  bool m_isListening = false;
};

}  // namespace quellin

#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "net/models/room_info.h"

namespace quellin {

class IndoorTableGameRoom;

// Seats the players of the rooms being played at a floor's tables: the server's list of rooms is mapped onto the free
// tables each time it arrives. One variant per kind of floor sits on "/CharacterGround"; the game master calls `Init`
// after each scene start.
class RoomCharacterHandler : public Component {
 public:
  void Describe(Fields& fields) override;

  virtual void Init();
  // A seated player who shows up walking in the world leaves the seat.
  void UpdateGroundPlayer(std::string_view nickname);

  // The dealers handed out when the scene starts.
  static std::vector<int> dealerIndexs();
  // The seat key of a name label: the table's id and the seat.
  static std::string SeatKey(const IndoorTableGameRoom& table, int seat);
  static std::string GetSecretNickname(std::string_view nickname);

  const std::vector<Ref<IndoorTableGameRoom>>& Tables() const { return m_tableList; }

  Ref<SceneObject> gameTableTr;

 protected:
  void OnCreate() override { CreateDealer(); }
  void OnDestroy() override;

  virtual void CreateDealer();
  virtual void DisConnect() {}
  virtual void SetConnect();
  virtual void SetPlayerCharacter() {}
  virtual void ResetParameter();
  // Seats one table's room. True when somebody sat down.
  virtual Task<bool> SetPlayingCharacters(Ref<IndoorTableGameRoom> room, int pass);

  // Places a list of rooms on those tables; `roomIndex` is the player's own room in it, or -1. A newer pass over the
  // same tables supersedes this one.
  Task<> CreatePlayingCharacters(std::vector<RoomInDoorInfo> roomList, std::vector<Ref<IndoorTableGameRoom>> tableList,
                                 int roomIndex);
  Ref<IndoorTableGameRoom> GetTableGameRoom(const std::vector<Ref<IndoorTableGameRoom>>& tableList, int index,
                                            int roomSID, int myRoomIndex) const;
  void InitTableList(const std::vector<Ref<IndoorTableGameRoom>>& tableList);
  void DisableCharacterHUD(const IndoorTableGameRoom& room);
  void SetTableInfo(const std::vector<Ref<IndoorTableGameRoom>>& tableList);
  void GetMyTableRoom(const std::vector<Ref<IndoorTableGameRoom>>& tableList);
  // Starts a pass over those tables, superseding any older one there.
  int BeginPass(const std::vector<Ref<IndoorTableGameRoom>>& tableList);
  // Whether a pass is still the newest over that table.
  bool IsCurrentPass(const IndoorTableGameRoom& table, int pass) const;

  Ref<IndoorTableGameRoom> m_myTableRoom;
  std::vector<Ref<IndoorTableGameRoom>> m_tableList;
  std::map<std::string, Ref<IndoorTableGameRoom>, std::less<>> m_tablePlayers;

 private:
  int m_passes = 0;
  std::map<const IndoorTableGameRoom*, int> m_tablePass;
};

}  // namespace quellin

/*
 * Fills a floor's tables with the avatars of rooms being played. CreateDealer puts dealers at the
 * free tables when the component is created, and Init later asks the game master for the room list
 * if it has none. CreatePlayingCharacters then clears the given tables, matches each room to a
 * table and seats its users one by one. Seating suspends between avatars, so a per-table pass
 * number tells a resumed run whether a newer list has taken the table over. An empty tableId marks
 * a table as free, and the same id is part of the key under which name labels are added and
 * disabled.
 */
#include "world/room_character_handler.h"

#include <algorithm>

#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "core/scene/game_util.h"
#include "net/socket/socket_handlers.h"
#include "scenes/scene_manager.h"
#include "tables/common/seats/dealer_setting.h"
#include "world/character_ground_hud.h"
#include "world/indoor_table_game_room.h"

namespace quellin {
namespace {

using TableRoomType = IndoorTableGameRoom::ROOM_TYPE;

}  // namespace

void RoomCharacterHandler::Describe(Fields& fields) { REQUIRED_FIELDS(gameTableTr); }

std::vector<int> RoomCharacterHandler::dealerIndexs() {
  return {DealerSetting::kxDealer.begin(), DealerSetting::kxDealer.end()};
}

// Room "r12", seat 3 gives "r12_3". The key follows the table's current id, so labels have to be
// disabled before that id changes.
std::string RoomCharacterHandler::SeatKey(const IndoorTableGameRoom& table, int seat) {
  return fmt::format("{}_{}", table.tableId, seat);
}

std::string RoomCharacterHandler::GetSecretNickname(std::string_view nickname) {
  return CharacterGroundHUD::GetSecretNickname(nickname, true);
}

void RoomCharacterHandler::Init() {
  SetPlayerCharacter();
  SetConnect();
}

// Does nothing more when the game master or its room socket handler is already gone. OpenAction is
// cleared before Disconnect, so that callbacks registered there are gone by the time the socket
// closes; the variant's own DisConnect comes last.
void RoomCharacterHandler::OnDestroy() {
  const auto master = GameMaster::InstanceUnlessQuitting();
  if (!master || !master->RoomSocketHandler()) return;
  if (master->characterGroundHUD) master->characterGroundHUD->RemoveAllPlayGameCharacterHUD();
  master->RoomSocketHandler()->OpenAction.Clear();
  master->RoomSocketHandler()->Disconnect();
  DisConnect();
}

// Deals the dealers out in turn and starts over when they run out: with three dealers, five free
// tables get dealers 0, 1, 2, 0, 1 of the list. The counter moves on only for a free table, so
// occupied ones leave no gap in the order. The dealer list must not be empty if a table is free,
// since its size is the divisor.
void RoomCharacterHandler::CreateDealer() {
  const std::vector<int> dealers = dealerIndexs();
  int i = 0;
  for (const Ref<IndoorTableGameRoom> table : m_tableList) {
    if (!table->tableId.empty()) continue;
    table->InitTable();
    table->SetDealer(true, dealers[i++ % dealers.size()]);
  }
}

// Requests the list for the current scene only while the game master holds none; a list it already
// has is kept.
void RoomCharacterHandler::SetConnect() {
  const auto master = GameMaster::InstanceUnlessQuitting();
  if (master->playingTableGameList.empty())
    master->GetAllPlayTableGameList(SceneManager::Instance()->CurrentSceneType());
}

// Table 0 is a real entrance, so the test is for zero or more rather than for a non-zero index.
void RoomCharacterHandler::ResetParameter() {
  const auto master = GameMaster::InstanceUnlessQuitting();
  if (master->entranceIndoorTableIndex >= 0) master->entranceIndoorTableIndex = GameMaster::INVALID_VALUE;
}

// Goes through the seats of the room info still on the table, so it has to run before that info is
// cleared. Without room info there are no seats to go through and nothing happens.
void RoomCharacterHandler::DisableCharacterHUD(const IndoorTableGameRoom& room) {
  const auto master = GameMaster::InstanceUnlessQuitting();
  if (!room.roomInfo() || !master->characterGroundHUD) return;
  for (int seat = 0; seat < std::ssize(room.roomInfo()->users); ++seat)
    master->characterGroundHUD->DisablePlayGameCharacterHUD(SeatKey(room, seat));
}

// The labels go first because their keys come from the table's id and its room info, and the last
// step drops that info.
void RoomCharacterHandler::InitTableList(const std::vector<Ref<IndoorTableGameRoom>>& tableList) {
  for (const Ref<IndoorTableGameRoom> table : tableList) {
    DisableCharacterHUD(*table);
    table->RefreshTable();
    table->SetRoomInfo(std::nullopt);
  }
}

// Stamps the new number on the given tables only. If pass 1 covers tables A and B and pass 2
// covers B, A stays at 1 and B moves to 2, so pass 1 is still current for A but not for B.
int RoomCharacterHandler::BeginPass(const std::vector<Ref<IndoorTableGameRoom>>& tableList) {
  const int pass = ++m_passes;
  for (const Ref<IndoorTableGameRoom> table : tableList) m_tablePass[table.Get()] = pass;
  return pass;
}

// A table that no pass has covered is current for none. The pointer serves as a key here and is
// not followed.
bool RoomCharacterHandler::IsCurrentPass(const IndoorTableGameRoom& table, int pass) const {
  const auto found = m_tablePass.find(&table);
  return found != m_tablePass.end() && found->second == pass;
}

// Both lists are taken by value because the coroutine suspends while seating, and the caller's
// vectors may be gone when it resumes.
Task<> RoomCharacterHandler::CreatePlayingCharacters(std::vector<RoomInDoorInfo> roomList,
                                                     std::vector<Ref<IndoorTableGameRoom>> tableList, int roomIndex) {
  const int pass = BeginPass(tableList);
  InitTableList(tableList);
  for (int i = 0; i < std::ssize(roomList); ++i) {
    const RoomInDoorInfo& room = roomList[i];
    // A room with no taken seat is passed over, except the player's own, which is still matched to
    // a table.
    if (i != roomIndex && room.seat == 0) continue;
    const Ref<IndoorTableGameRoom> table = GetTableGameRoom(tableList, i, room.SID, roomIndex);
    // No table means that the room is left out on purpose or that the tables have run out. The own
    // table can be returned although it is occupied, hence the check of its id.
    if (!table || !table->tableId.empty()) continue;
    // The room info has to be on the table before seating, which reads the users from there.
    table->SetRoomInfo(room);
    const bool seated = co_await SetPlayingCharacters(table, pass);
    // A newer pass has these tables now.
    if (!table || !IsCurrentPass(*table, pass)) co_return;
    if (seated) {
      table->SetDealer(true, room.dealer);
    } else {
      table->SetRoomInfo(std::nullopt);
    }
  }
}

// Picks a table for the room at `index`, or null when the room is to be left out. A free table of
// the preferred type comes first, then any free one. The player's own room and table then override
// that choice, so that no other room is shown in the player's place.
Ref<IndoorTableGameRoom> RoomCharacterHandler::GetTableGameRoom(const std::vector<Ref<IndoorTableGameRoom>>& tableList,
                                                                int index, int roomSID, int myRoomIndex) const {
  const auto rule = GameData::Instance()->BetRuleScript.GET(roomSID);
  // An unknown rule counts as a small one, as do least buy-ins of 1 and 10; these prefer the
  // priority tables.
  const bool isSmall = !rule || rule->min_buy_in == 1 || rule->min_buy_in == 10;
  const TableRoomType preferred = isSmall ? TableRoomType::PRIORITY_MIN_BUYIN_1_OR_10 : TableRoomType::NORMAL;

  Ref<IndoorTableGameRoom> candidate;
  for (const Ref<IndoorTableGameRoom> table : tableList) {
    if (table->roomType == preferred && table->tableId.empty()) {
      candidate = table;
      break;
    }
  }
  if (!candidate) {
    const auto free = std::ranges::find_if(tableList, [](const auto& table) { return table->tableId.empty(); });
    if (free != tableList.end()) candidate = *free;
  }

  // Room indexes wrap around the tables: with 4 tables, room 5 falls on slot 1. Without tables the
  // index is used as it is, which avoids a division by zero.
  const int count = static_cast<int>(tableList.size());
  const auto slotOf = [count](int at) { return count == 0 ? at : at % count; };
  const int slot = slotOf(index);
  if (myRoomIndex == -1 && !m_myTableRoom) return candidate;
  // The own table is not known here, so its slot is worked out from the own room. With 4 tables
  // and own room 1, room 5 also falls on slot 1 and is left out, while room 1 itself gets the
  // candidate.
  if (!m_myTableRoom) return index != myRoomIndex && slot == slotOf(myRoomIndex) ? nullptr : candidate;
  // With a known own table, the slot is compared with its tableIndex. Another room that falls on
  // that slot is left out, and the own room is sent to the own table when its index falls
  // elsewhere.
  const bool isOwnSlot = slot == m_myTableRoom->tableIndex;
  if (index == myRoomIndex) return isOwnSlot ? candidate : m_myTableRoom;
  return isOwnSlot ? nullptr : candidate;
}

// Expects room info on the table. Returns false when nobody but the player is in the room, when no
// avatar could be made, or when a newer pass took the table during the wait.
Task<bool> RoomCharacterHandler::SetPlayingCharacters(Ref<IndoorTableGameRoom> room, int pass) {
  bool seated = false;
  const auto master = GameMaster::InstanceUnlessQuitting();
  // A copy, because the table's room info can be replaced or cleared while this coroutine is
  // suspended.
  const RoomInDoorInfo info = *room->roomInfo();
  // Setting the id takes the table, so later rooms of the same pass no longer find it free. The
  // seat keys below need it too.
  room->tableId = info.roomName;
  for (int seat = 0; seat < std::ssize(info.users); ++seat) {
    const RoomUserInfo& user = info.users[seat];
    // The player's own avatar is not seated here, and the seat numbers of the others stay as the
    // server gave them.
    if (user.nickname == master->GetPlayerName()) continue;
    const Ref<CharacterParts> avatar = co_await room->CreateCharacter(seat);
    // The table may have been destroyed or handed to a newer pass during the wait, so this comes
    // before any use of the avatar.
    if (!room || !IsCurrentPass(*room, pass)) co_return false;
    if (!avatar) continue;
    avatar->SetActive(true);
    m_tablePlayers[user.nickname] = room;
    if (master->characterGroundHUD)
      co_await master->characterGroundHUD->AddCharacterHUD(avatar, user, SeatKey(*room, seat), false);
    seated = true;
  }
  co_return seated;
}

// Looks up the table last recorded for the nickname, then asks that table for the seat. The second
// question matters because the record can outlast the seating; a negative seat means that the
// player is no longer there.
void RoomCharacterHandler::UpdateGroundPlayer(std::string_view nickname) {
  const auto found = m_tablePlayers.find(nickname);
  if (found == m_tablePlayers.end() || !found->second) return;
  const Ref<IndoorTableGameRoom> table = found->second;
  const int seat = table->GetCharacterIndex(nickname);
  if (seat < 0) return;
  GameUtil::SafeActive(table->SeatAvatar(seat), false);
  if (const auto master = GameMaster::InstanceUnlessQuitting(); master && master->characterGroundHUD)
    master->characterGroundHUD->DisablePlayGameCharacterHUD(SeatKey(*table, seat));
}

void RoomCharacterHandler::SetTableInfo(const std::vector<Ref<IndoorTableGameRoom>>& tableList) {
  for (const Ref<IndoorTableGameRoom> table : tableList) table->SetGameInfo();
}

// Keeps the earlier own table when there is no entrance index or no table carries it.
void RoomCharacterHandler::GetMyTableRoom(const std::vector<Ref<IndoorTableGameRoom>>& tableList) {
  const int entrance = GameMaster::InstanceUnlessQuitting()->entranceIndoorTableIndex;
  if (tableList.empty() || entrance == GameMaster::INVALID_VALUE) return;
  for (const Ref<IndoorTableGameRoom> table : tableList) {
    if (table->tableIndex == entrance) m_myTableRoom = table;
  }
}

}  // namespace quellin

/*
 * Fills the tables of an indoor scene with the rooms being played and decides where the player
 * walks in. Start takes the room to join from GameData, listens for replies, seats the known rooms
 * and then sets the entry position, which depends on the table found while seating. Later replies
 * go through the same steps: a list replaces the rooms of the games it names, and a detail reply
 * refreshes one table. Rooms and tables are both kept by game type, and the join values are
 * cleared once a seating run has finished.
 */
#include "world/indoor_room_character_handler.h"

#include <algorithm>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/debug.h"
#include "engine/base/random.h"
#include "net/http/routes/club.h"
#include "net/http/routes/room.h"
#include "net/http/web_executer.h"
#include "net/models/house.h"
#include "net/nats/nats_executer.h"
#include "scenes/scene_manager.h"
#include "world/event_collider.h"
#include "world/indoor_table_game_room.h"

namespace quellin {
namespace {

// Compared with a squared length, so it stands for a distance of 0.00001.
constexpr float kNearlyZero = 1e-10f;
constexpr float kEntryCameraHeight = 0.6f;

Ref<GameMaster> Master() { return GameMaster::Instance(); }

// The game whose tables a player coming back from that scene walks in beside.
std::optional<GAMETYPE> ReturningFrom(SceneType scene) {
  using enum SceneType;
  // Variants of a game share its tables: a player back from a Holdem tournament comes in beside a
  // TEXASHOLDEM table.
  switch (scene) {
    case Game_Baccara:
    case Game_Baccara_Paradise:
      return GAMETYPE::BACCARA;
    case Game_Baccara_Multi:
    case Game_Baccara_Multi_Paradise:
      return GAMETYPE::BACCARA_MULTI;
    case Game_Holdem_Multi:
    case Game_Holdem_Tournament:
    case Game_Holdem_Multi_Paradise:
    case Game_Holdem_Pub_1:
      return GAMETYPE::TEXASHOLDEM;
    case Game_Blackjack_Multi:
    case Game_Blackjack_Multi_Paradise:
      return GAMETYPE::BLACKJACK_MULTI;
    default:
      return std::nullopt;
  }
}

}  // namespace

REGISTER_COMPONENT(IndoorRoomCharacterHandler);

void IndoorRoomCharacterHandler::Describe(Fields& fields) {
  RoomCharacterHandler::Describe(fields);
  OPTIONAL_FIELDS(m_tournamentWinPos, m_clubHUDCollider);
}

void IndoorRoomCharacterHandler::OnCreate() {
  m_indoorTableDic.clear();
  int index = 0;
  std::optional<GAMETYPE> current;
  for (const Ref<IndoorTableGameRoom> table : gameTableTr->GetComponentsInChildren<IndoorTableGameRoom>()) {
    if (!table->IsEnabled()) continue;
    const GAMETYPE type = table->gameType();
    // Numbering starts again at 0 for each new game: two Baccara tables followed by a Blackjack
    // table get 0, 1 and 0. The number equals the table's place in m_indoorTableDic as long as the
    // tables of one game stand together.
    if (current != type && !m_indoorTableDic.contains(type)) index = 0;
    current = type;
    m_tableList.push_back(table);
    m_indoorTableDic[type].push_back(table);
    table->tableIndex = index++;
  }
  CreateDealer();
}

const std::vector<Ref<IndoorTableGameRoom>>& IndoorRoomCharacterHandler::TablesOf(GAMETYPE type) const {
  // One shared empty list lets the method return a reference for an unknown game without adding
  // that game to the map.
  static const std::vector<Ref<IndoorTableGameRoom>> none;
  const auto found = m_indoorTableDic.find(type);
  return found == m_indoorTableDic.end() ? none : found->second;
}

// Returns before the seating is done; the rest runs as a routine.
void IndoorRoomCharacterHandler::Init() { RoutineHost::Start(Start()); }

Task<> IndoorRoomCharacterHandler::Start() {
  const Ref<GameData> join = GameData::Instance();
  m_joinRoomNumber = join->JoinRoomNumber;
  m_joinGameType = join->JoinGameType;
  m_indoorRoomInfoDic.clear();
  // The club's reply must find its listener.
  Listen(true);
  // The callback is empty because the reply is handled by Receive_TableInfo, which Listen has just
  // registered.
  if (m_clubHUDCollider)
    Master()->webExecuter->Request(GetHouseInfoRequest{.houseSeq = Master()->GetWalletKind()},
                                   Callback<void(const GetHouseInfoResponse&)>{}, {.wating = true});
  if (!Master()->playingTableGameList.empty())
    co_await SetRoomIndoorPlayer(SetTableGameInfo(Master()->playingTableGameList));
  if (!IsAlive()) co_return;
  // Has to follow the seating, which finds m_myTableRoom. Before that, a returning player would
  // not be placed at their own table.
  SetPlayerCharacter();
  SetConnect();
  Master()->GetAllPlayTableGameList(SceneType::None);
}

// Both branches must name the same replies and handlers, or a handler stays registered after
// DisConnect.
void IndoorRoomCharacterHandler::Listen(bool isListening) {
  const Ref<WebExecuter> web = Master()->webExecuter;
  if (isListening) {
    web->AddNetworkResponse<GameServerDataRoomInDoorInfoResponse>(
        {this, &IndoorRoomCharacterHandler::Receive_ROOMINDOOR});
    web->AddNetworkResponse<GameServerDataRoomInDoorInfoDetailResponse>(
        {this, &IndoorRoomCharacterHandler::Receive_ROOMINDOORDetail});
    web->AddNetworkResponse<GetHouseInfoResponse>({this, &IndoorRoomCharacterHandler::Receive_TableInfo});
  } else {
    web->RemoveNetworkResponse<GameServerDataRoomInDoorInfoResponse>(
        {this, &IndoorRoomCharacterHandler::Receive_ROOMINDOOR});
    web->RemoveNetworkResponse<GameServerDataRoomInDoorInfoDetailResponse>(
        {this, &IndoorRoomCharacterHandler::Receive_ROOMINDOORDetail});
    web->RemoveNetworkResponse<GetHouseInfoResponse>({this, &IndoorRoomCharacterHandler::Receive_TableInfo});
  }
  m_isListening = isListening;
}

void IndoorRoomCharacterHandler::SetConnect() {
  Listen(true);
  RoomCharacterHandler::SetConnect();
}

void IndoorRoomCharacterHandler::DisConnect() {
  Master()->GetAllPlayTableGameList(SceneType::None);
  if (m_isListening) Listen(false);
}

std::vector<GAMETYPE> IndoorRoomCharacterHandler::SetTableGameInfo(std::vector<RoomInDoorInfo> list) {
  // Sorted by room number, so the order of rooms within a game does not depend on the order of the
  // reply.
  std::ranges::stable_sort(list, {}, &RoomInDoorInfo::number);
  std::vector<GAMETYPE> begun;
  for (RoomInDoorInfo& room : list) {
    if (GameMaster::KOR() && room.isDummy) continue;
    // Asked before the next line creates the entry, so each game is reported once. A game that
    // already has rooms is not reported and its list only grows, which is why callers remove the
    // old rooms first.
    if (!m_indoorRoomInfoDic.contains(room.GameType)) begun.push_back(room.GameType);
    m_indoorRoomInfoDic[room.GameType].push_back(std::move(room));
  }
  // Orders the games by their enum value, whatever rooms came first.
  std::ranges::sort(begun, {}, [](GAMETYPE type) { return ToInt(type); });
  return begun;
}

Task<> IndoorRoomCharacterHandler::SetRoomIndoorPlayer(std::vector<GAMETYPE> types) {
  m_myTableRoom = nullptr;
  for (const GAMETYPE type : types) {
    // A copy, so the list stays valid across the wait below.
    const std::vector<Ref<IndoorTableGameRoom>> tables = TablesOf(type);
    if (tables.empty()) continue;
    co_await CreatePlayingCharacters(m_indoorRoomInfoDic[type], tables, GetMyRoomIndex(type));
    // The handler may be gone after the wait, and then none of its members may be touched.
    if (!IsAlive()) co_return;
    SetTableInfo(tables);
  }
  // The join values serve one run only. After it, GetMyRoomIndex gives -1 for the ordinary game
  // types, so a later list does not seek the old room again.
  ResetParameter();
}

void IndoorRoomCharacterHandler::ResetParameter() {
  RoomCharacterHandler::ResetParameter();
  m_joinRoomNumber = -1;
  m_joinGameType = GAMETYPE::ALL;
}

// Gives the place of the player's room in the sorted list, not its number: with rooms 3, 7 and 12
// and a join number of 7 the result is 1. It is -1 for another game or when the room is not
// listed.
int IndoorRoomCharacterHandler::GetMyRoomIndex(GAMETYPE type) {
  if (type != m_joinGameType) return -1;
  GetMyTableRoom(TablesOf(type));
  const std::vector<RoomInDoorInfo>& rooms = m_indoorRoomInfoDic[type];
  const auto own = std::ranges::find(rooms, m_joinRoomNumber, &RoomInDoorInfo::number);
  return own == rooms.end() ? -1 : static_cast<int>(own - rooms.begin());
}

Task<bool> IndoorRoomCharacterHandler::SetPlayingCharacters(Ref<IndoorTableGameRoom> room, int pass) {
  // Noted before the base class does the seating, while m_joinRoomNumber still holds the room to
  // join.
  if (room->roomInfo() && room->roomInfo()->number == m_joinRoomNumber) m_myTableRoom = room;
  co_return co_await RoomCharacterHandler::SetPlayingCharacters(room, pass);
}

void IndoorRoomCharacterHandler::Receive_ROOMINDOOR(const GameServerDataRoomInDoorInfoResponse& response) {
  // A failed reply, or one that names no game, leaves the tables as they are.
  if (!response.IsDone() || response.gameTypes.empty()) return;
  std::vector<GAMETYPE> named;
  for (const GameTypeObj& type : response.gameTypes) {
    // Without this, SetTableGameInfo would add the new rooms to the old ones and not report the
    // game as begun. Games that the reply does not name keep their rooms.
    m_indoorRoomInfoDic.erase(type.gameType);
    named.push_back(type.gameType);
  }
  const std::vector<GAMETYPE> placed = SetTableGameInfo(response.list);
  // A game that the reply names without rooms has none being played: its tables empty.
  for (const GAMETYPE type : named) {
    // If Baccara and Blackjack are named but only Baccara has rooms, the Blackjack tables are
    // emptied here and the Baccara tables are filled below. Under KOR a game with nothing but
    // dummy rooms counts as having none.
    if (std::ranges::count(placed, type) == 0) InitTableList(TablesOf(type));
  }
  RoutineHost::Start(SetRoomIndoorPlayer(placed));
}

void IndoorRoomCharacterHandler::Receive_ROOMINDOORDetail(const GameServerDataRoomInDoorInfoDetailResponse& response) {
  const Ref<GameMaster> master = Master();
  const std::vector<Ref<IndoorTableGameRoom>>& tables = TablesOf(response.gameType);
  const int index = master->refreshIndoorTableIndex;
  if (!response.IsDone()) {
    // When the single table cannot be refreshed, the whole game's list is requested instead.
    master->GetPlayTableGameList(response.gameType, static_cast<int>(tables.size()));
  } else if (tables.empty()) {
    Debug::LogWarning("IndoorRoomCharacterHandler Refresh Check GameType");
  } else if (index >= 0 && index < std::ssize(tables) && response.roomInDoorInfo) {
    const Ref<IndoorTableGameRoom> table = tables[index];
    table->SetRoomInfo(response.roomInDoorInfo);
    table->SetGameInfo();
    // Its own pass: the seats it fills are not taken back by the last list's.
    RoutineHost::Start(SetPlayingCharacters(table, BeginPass({table})));
  }
  // Cleared on each path, failure included, so that a later reply is not applied to this table.
  master->refreshIndoorTableIndex = GameMaster::INVALID_VALUE;
}

void IndoorRoomCharacterHandler::Receive_TableInfo(const GetHouseInfoResponse& response) {
  if (!response.IsDone() || !m_clubHUDCollider) return;
  Master()->clubPRMessage = response.tableContents;
  // The club says so when that text changes.
  Master()->natsExecuter->AddClubTopic(response.houseName);
  HouseInfo club;
  club.houseSeq = response.houseSeq;
  club.emblem = response.emblem;
  club.houseName = response.houseName;
  club.payback = response.payback;
  if (const Ref<EventColliderAction> board = m_clubHUDCollider->action()) board->Init(EVENT_TYPE::Club, {club, true});
}

// Picks the entry by priority: the player's own table, the winner's place after a tournament win,
// then a random table of the game just left. The last is a guess at a fitting place, as the room
// itself was not found.
void IndoorRoomCharacterHandler::SetPlayerCharacter() {
  const Ref<GameMaster> master = Master();
  Vec3 entry{0};
  if (m_myTableRoom) {
    entry = m_myTableRoom->characterSpawn->Position();
  } else if (master->lastScene == SceneType::Game_Holdem_Tournament_WIN) {
    if (m_tournamentWinPos) entry = m_tournamentWinPos->Position();
  } else if (const auto game = ReturningFrom(master->lastScene)) {
    const std::vector<Ref<IndoorTableGameRoom>>& tables = TablesOf(*game);
    if (!tables.empty()) entry = Random::Shared().Pick(tables)->characterSpawn->Position();
  }
  // The origin stands for no entry found, and the stored last position is then kept. A spawn point
  // placed exactly at the origin would be passed over in the same way.
  if (glm::dot(entry, entry) < kNearlyZero) return;
  master->indoorLastPosition = {
      .position = entry, .rotation = 0, .cameraRotationX = 0, .cameraRotationY = kEntryCameraHeight};
}

}  // namespace quellin

/*
 * Holds what the client knows of the table it is joining, has reserved or may continue, and its
 * lists of rooms and invited friends. Joins from a replay or a reservation pass through
 * `SetGameData`, which resolves the bet rule's chips before it changes anything. Recently entered
 * rooms live in memory with the time they were left, while seated and invited rooms are read from
 * the settings and written back whole at each change. `RequsetBettingRule2` fetches the hold'em
 * rules that the look-ups by rule id depend on.
 */
#include "app/game_data.h"

#include <algorithm>

#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "core/scene/game_util.h"
#include "data/csv/tournament_scripts.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "net/http/routes/game_rule.h"
#include "net/models/chips.h"
#include "ui/reddot/reddot_manager.h"

namespace quellin {

// Read from a file at most once by `SetGameDataForTestMaster`, then copied over the join fields at
// each call.
struct TestMaster_GameData {
  int JoinRoomNumber = -1, JoinRoomBetRule = 1;
  bool JoinRoomFake = false, JoinRoomEntry = false;
  int JoinRoomDealer = 0;
  Decimal JoinBuyIN;
  int JoinRoomChipIndex = 0;
  std::vector<Decimal> JoinRoomChips;
  RECORD_FIELDS(JoinRoomNumber, JoinRoomBetRule, JoinRoomFake, JoinRoomEntry, JoinRoomDealer, JoinBuyIN,
                JoinRoomChipIndex, JoinRoomChips)
};

namespace {

constexpr size_t kRecentRoomLimit = 10;
// How long after it was left a room still counts as recent.
constexpr int kRecentRoomMinutes = 30;
// Marks a room that was entered and not yet left; `UpdateEnteredRoom` replaces it with the time of
// leaving.
constexpr DateTime kStillInside;

using SeatedRooms = std::vector<std::string>;
using InviteRooms = OrderedMap<std::string, std::string>;

// Both lists of rooms live in the settings alone, so no change can overwrite what an earlier run has stored.
template <class Rooms>
Rooms Stored(PlayerPrefs::Key key) {
  // Text that cannot be parsed counts as an empty list, so the next `Store` replaces it.
  return TryFromJson<Rooms>(PlayerPrefs::GetString(key)).value_or(Rooms());
}

SeatedRooms StoredSeats() { return Stored<SeatedRooms>(PlayerPrefs::Key::EnterRoomName); }
InviteRooms StoredInvites() { return Stored<InviteRooms>(PlayerPrefs::Key::InviteRoomName); }
void Store(const SeatedRooms& rooms) { PlayerPrefs::SetString(PlayerPrefs::Key::EnterRoomName, ToJson(rooms)); }
void Store(const InviteRooms& rooms) { PlayerPrefs::SetString(PlayerPrefs::Key::InviteRoomName, ToJson(rooms)); }

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::ranges::find(names, name) != names.end();
}

// The hold'em rules are asked first, so an id that both tables know takes its chips from there.
// BACCARA_MULTI skips them and goes straight to the other games' table. An id that neither knows
// gives nullopt, on which `SetGameData` refuses the join.
std::optional<ChipValues> ChipsOfRule(const BetRule2Script& holdemRules, GAMETYPE gameType, int id) {
  if (gameType != GAMETYPE::BACCARA_MULTI && holdemRules.GET(id)) return holdemRules.GetChipsByID(id);
  const auto* tableRules = GetScript<BetRule1Script>();
  if (tableRules && tableRules->Find(id)) return tableRules->GetChipsByID(id);
  return std::nullopt;
}

// Pairs the two lists by position, up to the end of the shorter one; a repeated level keeps its
// last count. Levels 1, 2, 2 with counts 5, 3, 4 give 1 -> 5 and 2 -> 4.
std::map<int, int> CountsByLevel(const std::vector<int>& levels, const std::vector<int>& counts) {
  std::map<int, int> byLevel;
  for (size_t i = 0; i < std::min(levels.size(), counts.size()); ++i) byLevel[levels[i]] = counts[i];
  return byLevel;
}

}  // namespace

// The chips are looked up before any field is written, so a refused join leaves the earlier one
// whole. The game type serves only to choose the chip table here; `JoinGameType` is set by
// `SetJoinGameType`.
bool GameData::SetGameData(const Join& join) {
  const std::optional<ChipValues> chips = ChipsOfRule(BetRuleScript, join.gameType, join.roomBetRule);
  if (!chips) {
    Debug::LogError("Cannot join: there is no bet rule {}", join.roomBetRule);
    return false;
  }
  JoinRoomNumber = join.roomNumber;
  JoinRoomCoinSeq = CoinSeqOfRule(join.roomBetRule);
  JoinRoomCreater = join.roomFake;
  JoinRoomBetRuleID = join.roomBetRule;
  JoinRoomDealer = join.roomDealer;
  JoinRoomEntry = join.roomEntry;
  JoinRoomType = join.roomType;
  JoinRoomIsReplay = join.isReplay;
  JoinGameChannel = join.channel;
  SetBuyInValue(join.buyIN);
  IsFriendRoom = join.isFriendRoom;
  SetChips(*chips);
  // An address set before this call is lost, so `SetJoinHouseRoomServerURL` has to come after it.
  m_joinHouseRoomServerURL.clear();
  // Whether the servers may open a table is told for one join, by the rule list or a reserved seat after this; a later
  // join that asks for a table of its own must not carry an earlier refusal, which would seat it at a public one.
  IsUnableCreateRoom = false;
  isGameResultPlaying = false;
  isKeptRoomAsked = false;
  return true;
}

// An empty result means that no rule was found, not that joining costs nothing; a caller must keep
// it apart from an amount of 0.
std::optional<Decimal> GameData::LeastToJoin(GAMETYPE game, int ruleId) const {
  if (game == GAMETYPE::TEXASHOLDEM) {
    const auto rule = BetRuleScript.GET(ruleId);
    return rule ? std::optional(rule->min_buy_in) : std::nullopt;
  }
  // The other games' table keeps its header line under id 0, which is no rule: a room list whose player can afford
  // none of its levels has chosen none, and asks for that.
  if (ruleId == 0) return std::nullopt;
  const auto* rule = GetScript<BetRule1Script>()->GET(ruleId);
  return rule ? std::optional(rule->holding_amount) : std::nullopt;
}

// The coin is the hold'em rule's `type`. An id known only to the other games' table is not found
// here and gives `kDefaultCoinSeq`.
int GameData::CoinSeqOfRule(int betRuleId) const {
  const auto rule = BetRuleScript.GET(betRuleId);
  return rule ? rule->type : kDefaultCoinSeq;
}

// The index is the place of the set's first chip in `Chips::unit`: if the units ran 10, 50, 100, a
// set beginning with 50 would give 1. A first chip that is no unit gives 0, the same as the first
// unit. The set must not be empty.
void GameData::SetChips(const ChipValues& chips) {
  const auto unit = std::ranges::find_if(Chips::unit, [&](int64_t each) { return chips.front() == each; });
  JoinRoomChipIndex = unit == Chips::unit.end() ? 0 : static_cast<int>(unit - Chips::unit.begin());
  JoinRoomChips.assign(chips.begin(), chips.end());
}

// An amount of 0 leaves the earlier buy-in standing, so a join cannot reset it to nothing this
// way.
void GameData::SetBuyInValue(Decimal buyIN) {
  if (buyIN != 0) JoinBuyIN = buyIN;
}

void GameData::SetJoinGameType(GAMETYPE type, std::string channel, int roomNum, ROOM_LEVEL roomLevel) {
  JoinGameChannel = std::move(channel);
  JoinGameType = type;
  JoinRoomNumber = roomNum;
  LastRoomLevel = roomLevel;
}

void GameData::SetJoinHouseRoomServerURL(std::string_view address) {
  const char* scheme = Config::BUILD() == Config::Build::RELEASE ? "wss" : "ws";
  m_joinHouseRoomServerURL = address.empty() ? "" : fmt::format("{}://{}", scheme, address);
}

void GameData::SetGameDataForTestMaster() {
  if (!m_testMasterGameDataRead) {
    // Set before the file is tried, so a missing or unreadable one is not looked for again, and a
    // change to the file during the run goes unnoticed.
    m_testMasterGameDataRead = true;
    const std::filesystem::path file = GameUtil::GameDataPah();
    if (!is_regular_file(file)) return;
    auto record = TryFromJson<TestMaster_GameData>(ReadFile(file));
    if (!record) return Debug::LogWarning("{} cannot be read", file.string());
    m_testMasterGameData = std::make_shared<const TestMaster_GameData>(std::move(*record));
  }
  if (!m_testMasterGameData) return;
  const TestMaster_GameData& record = *m_testMasterGameData;
  JoinRoomNumber = record.JoinRoomNumber;
  JoinRoomBetRuleID = record.JoinRoomBetRule;
  JoinRoomCreater = record.JoinRoomFake;
  JoinRoomEntry = record.JoinRoomEntry;
  JoinRoomDealer = record.JoinRoomDealer;
  JoinBuyIN = record.JoinBuyIN;
  JoinRoomChipIndex = record.JoinRoomChipIndex;
  JoinRoomChips = record.JoinRoomChips;
}

// One shared bit is enough: with 0b0110 held, asking for 0b0011 gives true. Asking for a state of
// 0 gives false.
bool GameData::IsInGamePlayerState(InGamePlayerState state) const {
  return (ToInt(m_ingame_state) & ToInt(state)) != 0;
}

void GameData::SetInGamePlayerState(InGamePlayerState state) {
  m_ingame_state = static_cast<InGamePlayerState>(ToInt(m_ingame_state) | ToInt(state));
}

// Clears the given bits and keeps the others: 0b0110 without 0b0011 leaves 0b0100.
void GameData::RemoveInGamePlayerState(InGamePlayerState state) {
  m_ingame_state = static_cast<InGamePlayerState>(ToInt(m_ingame_state) & ~ToInt(state));
}

void GameData::SetReserveEntryData(int betRuleId, Decimal buyIn, int roomType) {
  ReserveRoomBetRuleID = betRuleId;
  ReserveRoomCoinSeq = CoinSeqOfRule(betRuleId);
  ReserveBuyIN = buyIn;
  ReserveRoomType = roomType;
  // Listeners are called when the reserved values are in place but before `isReserveEntry` is
  // raised, so they see the new seat with the flag as it was.
  ReserveEntryAction();
  isReserveEntry = true;
}

// The room's `SID` is looked up as a hold'em rule id. Without such a rule the answer is false and
// the join fields stay as they were.
bool GameData::SetReplayGameData(const GameServerData::RoomInfo& room) {
  const std::optional<BetRule2ScriptData> rule = BetRuleScript.GET(room.SID);
  if (!rule) {
    Debug::LogWarning("no rule {} to continue room {}", room.SID, room.roomName);
    return false;
  }
  return SetGameData({.roomNumber = room.number,
                      .roomBetRule = rule->id,
                      .roomFake = room.isDummy,
                      .roomEntry = false,
                      .roomDealer = room.dealer,
                      .gameType = room.GameType,
                      .channel = room.roomName,
                      .isFriendRoom = room.isPrivateChannel,
                      .roomType = 0,
                      .isReplay = true});
}

// Room number, channel and the other fields not named here take the defaults of `Join`, so nothing
// of the previous room is carried into the reserved seat.
bool GameData::SetGameDataFromReserveData() {
  return SetGameData(
      {.roomBetRule = ReserveRoomBetRuleID, .roomEntry = true, .buyIN = ReserveBuyIN, .roomType = ReserveRoomType});
}

// Needs `tournamentData`, as value() throws without it. The chips follow the blind level and not a
// bet rule, so they change only when this is called with the new level.
void GameData::SetTournamentData(int level) {
  SetChips(GetScript<TournamentBlindScript>()->GET_CHIPS_LIST(tournamentData.value().blindType, level));
}

bool GameData::IsTournamentReentry(const TournamentData& data) const {
  return data.IsTournamentReentry(tournamentReentryCount);
}

SceneType GameData::EntranceTournamentSceneByLevel(ROOM_LEVEL roomLevel) {
  using enum ROOM_LEVEL;
  // Tested first, because this build has one scene for every level. In the others, levels 3 and 4
  // have their own scenes, and whatever else comes in, numbers outside the enumeration included,
  // goes to T1.
  if (Config::BRINDLE_BUILD()) return SceneType::Game_Holdem_KR_T1;
  if (roomLevel == READY_3 || roomLevel == START_3) return SceneType::Game_Holdem_T2;
  if (roomLevel == READY_4 || roomLevel == START_4) return SceneType::Game_Holdem_T3;
  return SceneType::Game_Holdem_T1;
}

SceneType GameData::EntranceTournamentSceneByLevel(int roomLevel) {
  return EntranceTournamentSceneByLevel(static_cast<ROOM_LEVEL>(roomLevel));
}

void GameData::NewReplayRoomData() {
  // A record that exists is kept, so a later join does not overwrite the room to be continued. The
  // dealer is not copied here; `SetDealer` adds it, and does nothing before there is a record.
  if (replayRoomData) return;
  replayRoomData = {
      .roomName = JoinGameChannel, .GameType = JoinGameType, .number = JoinRoomNumber, .SID = JoinRoomBetRuleID};
}

void GameData::SetDealer(int dealerIndex) {
  if (replayRoomData) replayRoomData->dealer = dealerIndex;
}

// The current `tournamentData` decides which of the two slots is written, not the argument, so it
// must still describe the tournament in question. With none set, the ordinary tournament's slot is
// taken. Passing nullopt empties that slot and leaves the other.
void GameData::SetReplayTournament(std::optional<TournamentData> replayTournament) {
  const bool isSitAndGo = tournamentData && tournamentData->IsSitAndGo();
  (isSitAndGo ? replaySitAndGoData : replayTournamentData) = std::move(replayTournament);
}

// One call serves both entering and leaving. The first call for a name marks the room as entered,
// the next stamps the time it was left, and one after that empties the list and enters the room
// afresh. The calls A, A, B leave A with a time and B marked as inside.
void GameData::UpdateEnteredRoom(const std::string& roomName) {
  if (roomName.empty()) return;
  if (DateTime* left = recentlyEnteredRooms.Find(roomName)) {
    if (*left == kStillInside) {
      *left = DateTime::UtcNow();
      return;
    }
    // Being sent back to a room that was to be avoided means that there are no others.
    recentlyEnteredRooms.clear();
  }
  if (recentlyEnteredRooms.size() >= kRecentRoomLimit) {
    // The list is full here and so not empty, which makes begin() a valid start. The entry with
    // the smallest time goes; among equal times it is the last one in the list's order.
    auto earliest = recentlyEnteredRooms.begin();
    for (auto room = earliest; room != recentlyEnteredRooms.end(); ++room) {
      if (room->second <= earliest->second) earliest = room;
    }
    recentlyEnteredRooms.erase(earliest);
  }
  recentlyEnteredRooms[roomName] = kStillInside;
}

// Reading also tidies up: rooms whose time has run out are removed on the way. One left at 12:00
// is still named at 12:29 and is gone at 12:30, since the limit itself counts as over.
std::vector<std::string> GameData::GetRecentlyEnteredRoom() {
  std::vector<std::string> names;
  for (auto room = recentlyEnteredRooms.begin(); room != recentlyEnteredRooms.end();) {
    if (room->second.AddMinutes(kRecentRoomMinutes) <= DateTime::UtcNow()) {
      room = recentlyEnteredRooms.erase(room);
    } else {
      // The iterator moves on before the name is taken from its old place; the other branch gets
      // its next position from erase, so neither skips a room.
      names.push_back(room++->first);
    }
  }
  return names;
}

void GameData::AddCacheEnteredRoom(const std::string& roomName) {
  SeatedRooms rooms = StoredSeats();
  // A name is stored once however often the room is entered, though `RemoveCacheEnteredRoom` would
  // erase repeats too.
  if (!Has(rooms, roomName)) rooms.push_back(roomName);
  Store(rooms);
}

void GameData::RemoveCacheEnteredRoom(const std::string& roomName) {
  SeatedRooms rooms = StoredSeats();
  std::erase(rooms, roomName);
  Store(rooms);
}

// The given names replace the stored list instead of being merged into it, and repeated names are
// stored once.
void GameData::RefreshCacheEnteredRoom(const std::vector<std::string>& roomNames) {
  const OrderedSet<std::string> distinct(roomNames.begin(), roomNames.end());
  Store(SeatedRooms(distinct.begin(), distinct.end()));
}

std::vector<std::string> GameData::GetEnteredRoomList() const { return StoredSeats(); }

void GameData::AddInviteRoom(const std::string& roomName, const std::string& owner) {
  InviteRooms rooms = StoredInvites();
  // A second invitation to the same room replaces its owner.
  rooms[roomName] = owner;
  Store(rooms);
}

// Keeps the invitations that are both stored and named in the argument, and cannot add one, as a
// new name has no known owner. With A and B stored, the names B and C leave only B, under its old
// owner.
void GameData::RefreshInviteRoom(const std::vector<std::string>& roomNames) {
  const InviteRooms before = StoredInvites();
  InviteRooms rooms;
  for (const std::string& name : roomNames) {
    if (const std::string* owner = before.Find(name)) rooms[name] = *owner;
  }
  // When no invitation is left, the red dot for them has nothing to point at and is marked as
  // read.
  if (rooms.empty()) ReddotManager::Instance()->Read(ReddotCategory::InviteHoldemRoom, 0, -1);
  Store(rooms);
}

std::vector<std::string> GameData::GetInviteRoomList() const {
  std::vector<std::string> names;
  for (const auto& [name, owner] : StoredInvites()) names.push_back(name);
  return names;
}

bool GameData::IsInviteRoom(const std::string& roomName) const { return StoredInvites().contains(roomName); }

std::optional<std::string> GameData::GetInviteRoomOwner(const std::string& roomName) const {
  // Kept in a variable because `Find` returns a pointer into it, which would dangle if it were
  // called on the temporary.
  const InviteRooms rooms = StoredInvites();
  const std::string* owner = rooms.Find(roomName);
  return owner ? std::optional(*owner) : std::nullopt;
}

// False for a room without a stored invitation as well as for one with another owner.
bool GameData::IsOwnerRoom(const std::string& roomName, const std::string& nickname) const {
  const InviteRooms rooms = StoredInvites();
  const std::string* owner = rooms.Find(roomName);
  return owner && *owner == nickname;
}

void GameData::AddInviteFriend(const std::string& nickname) {
  if (Inviteable(nickname)) InviteFriendList.push_back(nickname);
}

void GameData::RemoveInviteFriend(const std::string& nickname) {
  if (IsFriendRoom) std::erase(InviteFriendList, nickname);
}

void GameData::RemoveAllInviteFriend() {
  // Outside a friend room the list is left as it is, so it has to be emptied before `SetGameData`
  // takes the flag away for another kind of table.
  if (IsFriendRoom) InviteFriendList.clear();
}

// Used by `AddInviteFriend` as its only test, which keeps the list free of repeated names and
// closed outside friend rooms.
bool GameData::Inviteable(const std::string& nickname) const {
  return IsFriendRoom && !Has(InviteFriendList, nickname);
}

int GameData::GetAreaNumber() const {
  // The servers count the street of pubs as part of the pub.
  if (entranceTableLocation == SceneType::Street_Holdem_Pub) return ToInt(AREA_TYPE::HOLDEM_PUB_1);
  // Reverses `GetEntranceScene` by trying the areas from the pub's number down to 1. Area 0 is not
  // tried, and a location that matches none of them gives SUNDREL.
  for (int area = ToInt(AREA_TYPE::HOLDEM_PUB_1); area > 0; --area) {
    if (GetEntranceScene(area) == entranceTableLocation) return area;
  }
  return ToInt(AREA_TYPE::SUNDREL);
}

int GameData::GetAreaNumberByGame(GAMETYPE type) {
  if (type == GAMETYPE::TEXASHOLDEM) return ToInt(AREA_TYPE::KX_1F);
  if (type == GAMETYPE::TEXASHOLDEM_TOURNAMENT) return ToInt(AREA_TYPE::KX_3F);
  return ToInt(AREA_TYPE::SUNDREL);
}

SceneType GameData::GetEntranceScene(int area) {
  using enum SceneType;
  // The area number is the index, so the order of the scenes must follow the numbering of the
  // areas. Area 3 gives Indoor_KX_1F; -1 and 8 lie outside the eight entries and give Indoor_Main.
  constexpr std::array kScenes{Indoor_Main,  Indoor_Stadium, Indoor_Paradise,     Indoor_KX_1F,
                               Indoor_KX_2F, Indoor_KX_3F,   Indoor_Holdem_Pub_1, Street_Holdem_Pub};
  return area >= 0 && area < std::ssize(kScenes) ? kScenes[area] : Indoor_Main;
}

void GameData::RequsetBettingRule2(Callback<> success, Callback<> fail) {
  // The callbacks are captured by value because the reply may arrive after this method has
  // returned.
  const auto take = [this, success, fail](const GameRuleListResponse& reply) {
    // A reply that is not done leaves the counts and rules of the last good one in use.
    if (!reply.IsDone()) return fail();
    BetRuleTableCountDict = CountsByLevel(reply.tableLv, reply.tableCnt);
    BetRulePeopleCountDict = CountsByLevel(reply.personLv, reply.personCnt);
    BetRuleScript.ChangeDataList(reply.list);
    Debug::Log("Set BetRule2 ScriptDone");
    // Called last, so that the caller finds both counts and the new rules in place.
    success();
  };
  const Ref<GameMaster> master = GameMaster::Instance();
  master->SendWebPacket(GameRuleListRequest{.houseSeq = master->GetWalletKind()}, {this, take}, fail, false);
}

}  // namespace quellin

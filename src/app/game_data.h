#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "data/csv/bet_rule_scripts.h"
#include "engine/base/ordered_map.h"
#include "net/models/game_kinds.h"
#include "net/models/room_info.h"
#include "net/models/tournament_data.h"
#include "scenes/scene_type.h"

namespace quellin {

struct TournamentWinner;
struct TestMaster_GameData;

// The join context: the table that the player is about to enter or is playing at, and those to return to. The lobby
// writes it and the tables read it. A return to the title discards it.
class GameData final : public SingletonMono<GameData> {
 public:
  // Bits. `Observer_Start` is both observer bits.
  NAMED_ENUM(InGamePlayerState, None, LevelUP, Observer_Player_Add, Observer_Mode = 4, Observer_Start = 6,
             Observer_TestAdmin = 8);
  NAMED_ENUM(AREA_TYPE, ALL = -1, SUNDREL, STADIUM, PARADISE, KX_1F, KX_2F, KX_3F, HOLDEM_PUB_1, HOLDEM_PUB_STREET);

  static constexpr int kDefaultCoinSeq = 101;

  struct Join {
    int roomNumber = -1;
    int roomBetRule = 1;
    bool roomFake = false;   // creates a new room
    bool roomEntry = false;  // the server picks the room
    int roomDealer = 0;
    GAMETYPE gameType = GAMETYPE::TEXASHOLDEM;  // only chooses the table of rules
    std::string channel;
    Decimal buyIN;  // 0 keeps the last one
    bool isFriendRoom = false;
    int roomType = 0;
    bool isReplay = false;
  };

  // The join

  // False, logged and without any change when no table knows the bet rule: do not move to the table then.
  // Clears the club's server address, so set that afterwards.
  [[nodiscard]] bool SetGameData(const Join& join);
  // Back to a hold'em table that the player left while its game ran, at its own rule and dealer, and a friends' table
  // where the servers say it is one.
  [[nodiscard]] bool SetReplayGameData(const GameServerData::RoomInfo& room);
  // 0 keeps the last one.
  void SetBuyInValue(Decimal buyIN);
  void SetJoinGameType(GAMETYPE type, std::string channel, int roomNum, ROOM_LEVEL roomLevel);
  void CreateRoomReentry() { JoinRoomCreater = true; }
  // The whole address of a club's own table server; empty for every other table.
  const std::string& JoinHouseRoomServerURL() const { return m_joinHouseRoomServerURL; }
  // Takes it without a scheme.
  void SetJoinHouseRoomServerURL(std::string_view address);
  // From "GameData.json" in the data folder, if there is one, wherever the client was started. The file is read on the
  // first call only; later calls copy the same record again.
  void SetGameDataForTestMaster();

  int JoinRoomCoinSeq = kDefaultCoinSeq;
  int JoinRoomNumber = -1;
  int JoinRoomBetRuleID = 1;
  bool JoinRoomCreater = false;
  bool JoinRoomEntry = false;
  int JoinRoomDealer = 0;
  Decimal JoinBuyIN;
  int JoinRoomChipIndex = 0;           // where the first chip is in `Chips::unit`
  std::vector<Decimal> JoinRoomChips;  // empty before the first join
  bool IsFriendRoom = false;
  int JoinRoomType = 0;
  std::string JoinGameChannel;
  GAMETYPE JoinGameType = GAMETYPE::TEXASHOLDEM;
  GAMETYPE SelectGameType = GAMETYPE::ALL;  // chooses the table server
  ROOM_LEVEL LastRoomLevel = ROOM_LEVEL::NONE;
  bool JoinRoomIsReplay = false;
  bool IsUnableCreateRoom = false;
  // The servers gave back a seat at a table other than the one asked for, and are being asked which table it is: until
  // they answer, the rule and the friends' flag above are still those asked for, and what would act on them waits.
  // Any new join clears it.
  bool isKeptRoomAsked = false;

  // At the table

  // True when any of the bits is set.
  bool IsInGamePlayerState(InGamePlayerState state) const;
  void SetInGamePlayerState(InGamePlayerState state);
  void RemoveInGamePlayerState(InGamePlayerState state);
  void ResetInGamePlayerState(InGamePlayerState state) { m_ingame_state = state; }

  bool ReserveExitGame = false;      // leave when the hand ends
  Callback<> ReserveMoveGameAction;  // to run when the hand ends
  bool isGameResultPlaying = false;
  bool IsHoldemBetting = false;  // the player has chips in the pot of a hand under way
  bool isBBState = false;        // amounts are shown in big blinds

  // Seat reservation

  void SetReserveEntryData(int betRuleId, Decimal buyIn, int roomType);
  // Only tells the listeners.
  void CancelReserveEntry() { CancelEntryAction(); }
  [[nodiscard]] bool SetGameDataFromReserveData();

  int ReserveRoomCoinSeq = kDefaultCoinSeq;
  int ReserveRoomBetRuleID = 1;
  Decimal ReserveBuyIN;
  int ReserveRoomType = 0;
  bool isReserveEntry = false;
  Event<> ReserveEntryAction;  // raised before `isReserveEntry` is set
  Event<> CancelEntryAction;

  // Tournaments

  bool PlayTournament() const { return tournamentData.has_value(); }
  // The tournament being played, or null.
  const TournamentData* JoinedTournament() const { return tournamentData ? &*tournamentData : nullptr; }
  // Takes the chips of that blind level.
  void SetTournamentData(int level);
  bool IsTournamentReentry(const TournamentData& data) const;
  static SceneType EntranceTournamentSceneByLevel(ROOM_LEVEL roomLevel);
  static SceneType EntranceTournamentSceneByLevel(int roomLevel);

  std::optional<TournamentData> tournamentData;
  int tournamentReentryCount = 0;
  bool isTournamentReentry = false;
  std::shared_ptr<TournamentWinner> WinnerPlayer;  // null until a table has seen one

  // What the player can return to

  // Describes the joined room, unless there is one to return to already.
  void NewReplayRoomData();
  void SetDealer(int dealerIndex);
  // Filed as a sit-and-go when the tournament being played is one.
  void SetReplayTournament(std::optional<TournamentData> replayTournament);

  std::optional<GameServerData::RoomInfo> replayRoomData;
  std::optional<TournamentData> replayTournamentData, replaySitAndGoData;

  // Rooms

  // To be called on sitting down and again on leaving.
  void UpdateEnteredRoom(const std::string& roomName);
  // Those left less than 30 minutes ago.
  std::vector<std::string> GetRecentlyEnteredRoom();

  // The tables at which the player still has a seat. They are stored.
  void AddCacheEnteredRoom(const std::string& roomName);
  void RemoveCacheEnteredRoom(const std::string& roomName);
  void RefreshCacheEnteredRoom(const std::vector<std::string>& roomNames);
  std::vector<std::string> GetEnteredRoomList() const;

  // The friend rooms that are open to the player, with their owners. They are stored.
  void AddInviteRoom(const std::string& roomName, const std::string& owner);
  // Keeps only those listed.
  void RefreshInviteRoom(const std::vector<std::string>& roomNames);
  std::vector<std::string> GetInviteRoomList() const;
  bool IsInviteRoom(const std::string& roomName) const;
  bool IsOwnerRoom(const std::string& roomName, const std::string& nickname) const;
  std::optional<std::string> GetInviteRoomOwner(const std::string& roomName) const;

  // These three do nothing outside a friend room.
  void AddInviteFriend(const std::string& nickname);
  void RemoveInviteFriend(const std::string& nickname);
  void RemoveAllInviteFriend();
  bool Inviteable(const std::string& nickname) const;

  std::vector<std::string> InviteFriendList;

  // Areas

  int GetAreaNumber() const;
  int areaNumber() const { return GetAreaNumber(); }
  static int GetAreaNumberByGame(GAMETYPE type);
  static SceneType GetEntranceScene(int area);

  SceneType entranceTableLocation = SceneType::Indoor_Main;  // where leaving the table leads

  // The hold'em rules of the selected coin

  void RequsetBettingRule2(Callback<> success = {}, Callback<> fail = {});

  BetRule2Script BetRuleScript;
  std::map<int, int> BetRuleTableCountDict, BetRulePeopleCountDict;  // by bet level
  // What a rule asks the player to hold to sit down: a hold'em rule's least buy-in, another game's holding. None for a
  // rule that is not known, or for none (0).
  std::optional<Decimal> LeastToJoin(GAMETYPE game, int ruleId) const;

  // Rounds with a purchase whose history has yet to be fetched.
  int machineLottoBuyCount = 10, machineWheelBuyCount = 10, ticketLottoBuyCount = 10;

 private:
  int CoinSeqOfRule(int betRuleId) const;
  void SetChips(const ChipValues& chips);

  std::string m_joinHouseRoomServerURL;
  bool m_testMasterGameDataRead = false;
  std::shared_ptr<const TestMaster_GameData> m_testMasterGameData;  // null when there was no readable file
  InGamePlayerState m_ingame_state = InGamePlayerState::None;
  OrderedMap<std::string, DateTime> recentlyEnteredRooms;  // when each was left; the minimum while inside
};

}  // namespace quellin

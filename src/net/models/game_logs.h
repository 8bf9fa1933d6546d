/*
 * Declares the records that hold finished hold'em, baccarat and blackjack rounds until a history
 * page shows them. Each game has plain structs for the round and for a player's row, and the house
 * variants also inherit HouseLog or HousePlayerLog for what a club's games have in common. A
 * record lists its fields in Describe, and a derived one calls its bases there before adding its
 * own. Once filled, a round that has GetHistoryData turns itself and its playerLogs into the
 * page's row.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/decimal.h"
#include "engine/base/fields.h"
#include "net/models/history_data.h"

// Played hands and rounds as the server keeps them. In the conversions, whatever is missing or malformed counts as 0.
namespace quellin {

// Indexed by cardHandRank: 7 gives FULL HOUSE and 11, the last, gives FOLD, so a folded hand has a
// rank too. Both 4 and 5 read STRAIGHT, so a name cannot be turned back into a rank. Absent,
// negative and larger ranks have to be excluded before indexing, as operator[] does not check.
inline constexpr std::array<const char*, 12> HAND_NAMES = {
    "HIGH CARD", "ONE PAIR",   "TWO PAIR",       "THREE OF A KIND", "STRAIGHT",    "STRAIGHT",
    "FLUSH",     "FULL HOUSE", "FOUR OF A KIND", "STRAIGHT FLUSH",  "ROYAL FLUSH", "FOLD"};

// "TEXASHOLDEM12_a" with that `marker`, in game 7, is "12-7".
std::string RoomLabel(std::string_view roomId, std::string_view marker, std::optional<int> gameIndex);

// What every log of a house game has.
struct HouseLog {
  int64_t seq = 0;
  int season = 0;
  bool freeState = false;
  std::optional<int> houseSeq;
  RECORD_FIELDS(seq, season, freeState, houseSeq)
};

// GameRecord is the type of round that the rows belong to. The round holds its rows in a vector
// and each row can point to the round, so one of the two has to be declared ahead; a shared_ptr
// accepts the incomplete type.
template <class GameRecord>
struct HousePlayerLog : HouseLog {
  std::string uid, recommender, os, platform, countryCode;
  std::optional<DateTime> wrtime;
  std::shared_ptr<GameRecord> GameLog;  // the game that the row belongs to

  // Hides the inherited Describe, so without the explicit call the fields of HouseLog would
  // silently drop out of the record. The same holds for each Describe below that calls a base.
  void Describe(Fields& fields) {
    HouseLog::Describe(fields);
    OPTIONAL_FIELDS(uid, recommender, os, platform, countryCode, wrtime, GameLog);
  }
};

struct HoldemPlayerHistoryData {
  std::string roomId;
  std::optional<int> gameIndex;
  std::string nickname;
  bool isMe = false;
  // An absent amount stays empty here and can be told from 0. That difference ends in the
  // conversion, because the history row has plain Decimals.
  std::optional<Decimal> betMoney, getMoney, rake;  // `getMoney` is the net result
  std::string cardResult;                           // seat, hole cards and blind marks
  std::optional<int8_t> cardHandRank;               // in HAND_NAMES
  uint8_t ranking = 0;                              // 0 for none
  RECORD_FIELDS(roomId, gameIndex, nickname, isMe, betMoney, getMoney, rake, cardResult, cardHandRank, ranking)
};

struct HoldemHandLog {
  std::string roomId;
  int gameIndex = 0;
  std::string transactionKey;
  std::optional<int8_t> betLevel;
  std::string gameResult;  // the board
  std::string cardResult;
  std::optional<DateTime> wrtime;
  RECORD_FIELDS(roomId, gameIndex, transactionKey, betLevel, gameResult, cardResult, wrtime)

  // Shows the hand's transaction in the browser.
  void OpenUrl() const;
};

struct HoldemRoomHistoryData : HoldemHandLog {
  std::vector<HoldemPlayerHistoryData> playerLogs;

  void Describe(Fields& fields) {
    HoldemHandLog::Describe(fields);
    OPTIONAL_FIELDS(playerLogs);
  }

  // Takes no nickname, unlike the baccarat and blackjack conversions; a hold'em row says through
  // isMe whether it is the player's own.
  HoldemHistoryData GetHistoryData() const;
};

struct HoldemHouseGameLog;

struct HoldemHousePlayerLog : HoldemPlayerHistoryData, HousePlayerLog<HoldemHouseGameLog> {
  // Both bases bring a Describe, so an unqualified call on this struct would be ambiguous if it
  // had none of its own. A new base must be added here by name as well.
  void Describe(Fields& fields) {
    HoldemPlayerHistoryData::Describe(fields);
    HousePlayerLog::Describe(fields);
  }
};

struct HoldemHouseGameLog : HoldemHandLog, HouseLog {
  std::optional<int> playTime;
  // Using the vector needs the complete row type, while the row only points back to this struct.
  // Hence the order: forward declaration, row, round.
  std::vector<HoldemHousePlayerLog> playerLogs;

  void Describe(Fields& fields) {
    HoldemHandLog::Describe(fields);
    HouseLog::Describe(fields);
    OPTIONAL_FIELDS(playTime, playerLogs);
  }

  HoldemHistoryData GetHistoryData() const;
};

// GameLog keeps the type it has in HoldemHousePlayerLog, a pointer to HoldemHouseGameLog, so it
// offers no tournament fields.
struct HoldemTournamentHousePlayerLog : HoldemHousePlayerLog {
  int tournamentSeq = 0;

  void Describe(Fields& fields) {
    HoldemHousePlayerLog::Describe(fields);
    OPTIONAL_FIELDS(tournamentSeq);
  }
};

// The common part of the two tournament records below. It has no conversion and nothing virtual,
// so code that wants a history row must hold the derived type itself.
struct HoldemTournamentHandLog : HoldemHandLog, HouseLog {
  // HoldemHistoryData::IsTournament tests whether its tournamentSeq is present, not its value, so
  // an empty one and a 0 mean different things there.
  std::optional<int> tournamentSeq, round, playTime;
  std::vector<HoldemTournamentHousePlayerLog> playerLogs;

  void Describe(Fields& fields) {
    HoldemHandLog::Describe(fields);
    HouseLog::Describe(fields);
    OPTIONAL_FIELDS(tournamentSeq, round, playTime, playerLogs);
  }
};

struct HoldemTournamentHouseGameLog : HoldemTournamentHandLog {
  std::string tournamentName;

  void Describe(Fields& fields) {
    HoldemTournamentHandLog::Describe(fields);
    OPTIONAL_FIELDS(tournamentName);
  }

  HoldemHistoryData GetHistoryData() const;
};

struct HoldemTournamentSitAndGoGameLog : HoldemTournamentHandLog {
  NAMED_ENUM(Kind, Holdem, SitNGo, SitNGoANF);
  Kind kind{};

  void Describe(Fields& fields) {
    HoldemTournamentHandLog::Describe(fields);
    OPTIONAL_FIELDS(kind);
  }

  HoldemHistoryData GetHistoryData() const;
};

struct BaccaraPlayerHistoryData {
  std::string roomId;
  int gameIndex = 0;
  std::string nickname;
  // Whole amounts, one for each kind of bet. The total is not stored and has to be summed: p at
  // 100 and tie at 10 make 110, with the empty ones counted as 0.
  std::optional<int64_t> p, pp, b, bp, tie;  // stakes: player, player pair, banker, banker pair, tie
  std::optional<int64_t> getMoney;           // the net result
  RECORD_FIELDS(roomId, gameIndex, nickname, p, pp, b, bp, tie, getMoney)
};

using BaccaraMultiPlayerHistoryData = BaccaraPlayerHistoryData;

struct BaccaraRoundLog {
  std::string roomId;
  std::optional<int> gameIndex;
  std::string transactionKey;
  std::optional<int8_t> betLevel;
  std::optional<int> playTime;
  std::string gameResult;  // the winner and both hands
  std::optional<int8_t> cardResult, pairResult;
  std::optional<DateTime> wrtime;
  RECORD_FIELDS(roomId, gameIndex, transactionKey, betLevel, playTime, gameResult, cardResult, pairResult, wrtime)
};

// A baccarat round converts as the player with that nickname saw it, and to nothing if they did not play.
struct BaccaraRoomHistoryData : BaccaraRoundLog {
  std::vector<BaccaraPlayerHistoryData> playerLogs;

  void Describe(Fields& fields) {
    BaccaraRoundLog::Describe(fields);
    OPTIONAL_FIELDS(playerLogs);
  }

  std::optional<BaccaraHistoryData> GetHistoryData(std::string_view nickname) const;
};

// Has the same members as BaccaraRoomHistoryData, and through the alias even the same row type,
// yet the two records are unrelated types and cannot stand in for each other.
struct BaccaraMultiRoomHistoryData : BaccaraRoundLog {
  std::vector<BaccaraMultiPlayerHistoryData> playerLogs;

  void Describe(Fields& fields) {
    BaccaraRoundLog::Describe(fields);
    OPTIONAL_FIELDS(playerLogs);
  }

  std::optional<BaccaraHistoryData> GetHistoryData(std::string_view nickname) const;
};

struct BaccaraSingleHouseGameLog;

struct BaccaraSingleHousePlayerLog : BaccaraPlayerHistoryData, HousePlayerLog<BaccaraSingleHouseGameLog> {
  // Only the house rows of baccarat have this mark. The room rows lack it and can be matched by
  // nickname alone.
  bool isMe = false;

  void Describe(Fields& fields) {
    BaccaraPlayerHistoryData::Describe(fields);
    HousePlayerLog::Describe(fields);
    OPTIONAL_FIELDS(isMe);
  }
};

struct BaccaraSingleHouseGameLog : BaccaraRoundLog, HouseLog {
  std::vector<BaccaraSingleHousePlayerLog> playerLogs;

  void Describe(Fields& fields) {
    BaccaraRoundLog::Describe(fields);
    HouseLog::Describe(fields);
    OPTIONAL_FIELDS(playerLogs);
  }

  std::optional<BaccaraHistoryData> GetHistoryData(std::string_view nickname) const;
};

struct BaccaraMultiHouseGameLog;

// Repeats BaccaraSingleHousePlayerLog member for member, because GameLog has to point to another
// type of round.
struct BaccaraMultiHousePlayerLog : BaccaraPlayerHistoryData, HousePlayerLog<BaccaraMultiHouseGameLog> {
  bool isMe = false;

  void Describe(Fields& fields) {
    BaccaraPlayerHistoryData::Describe(fields);
    HousePlayerLog::Describe(fields);
    OPTIONAL_FIELDS(isMe);
  }
};

struct BaccaraMultiHouseGameLog : BaccaraRoundLog, HouseLog {
  std::vector<BaccaraMultiHousePlayerLog> playerLogs;

  void Describe(Fields& fields) {
    BaccaraRoundLog::Describe(fields);
    HouseLog::Describe(fields);
    OPTIONAL_FIELDS(playerLogs);
  }

  std::optional<BaccaraHistoryData> GetHistoryData(std::string_view nickname) const;
};

// One hand of one player.
struct BlackjackHandLog {
  std::string roomId;
  std::optional<int> gameIndex;
  std::optional<int8_t> cardSetIndex;  // 0 for the first hand of a split
  std::optional<int64_t> betMoney, getMoney;
  std::optional<int8_t> resultNumber;  // the hand's total
  std::string cardResult;
  std::optional<int8_t> cardCount, split;
  std::optional<int8_t> playType;       // 1 double, 2 surrender
  std::optional<int8_t> blackjackType;  // 1 insurance, 2 even money
  RECORD_FIELDS(roomId, gameIndex, cardSetIndex, betMoney, getMoney, resultNumber, cardResult, cardCount, split,
                playType, blackjackType)
};

// A player who splits has several of these rows under one nickname, told apart by cardSetIndex, so
// a search that stops at the first match misses the other hands.
struct BlackjackPlayerHistoryData : BlackjackHandLog {
  // Has a capital here and none in BlackjackHousePlayerLog, so a template cannot read both rows
  // through one member name.
  std::string Nickname;

  void Describe(Fields& fields) {
    BlackjackHandLog::Describe(fields);
    OPTIONAL_FIELDS(Nickname);
  }
};

struct BlackjackRoundLog {
  std::string roomId;
  std::optional<int> gameIndex;
  std::string transactionKey;
  std::optional<int8_t> betLevel;
  std::string gameResult;  // the dealer's cards
  std::optional<DateTime> wrtime;
  RECORD_FIELDS(roomId, gameIndex, transactionKey, betLevel, gameResult, wrtime)
};

// Its conversion returns a plain BlackjackHistoryData, so unlike in baccarat the return type
// cannot tell a caller that the player was not in the round.
struct BlackjackRoomHistoryData : BlackjackRoundLog {
  std::vector<BlackjackPlayerHistoryData> playerLogs;

  void Describe(Fields& fields) {
    BlackjackRoundLog::Describe(fields);
    OPTIONAL_FIELDS(playerLogs);
  }

  // As the player with that nickname saw it.
  BlackjackHistoryData GetHistoryData(std::string_view nickname) const;
};

struct BlackjackHouseGameLog;

struct BlackjackHousePlayerLog : BlackjackHandLog, HousePlayerLog<BlackjackHouseGameLog> {
  std::string nickname;
  bool isMe = false;

  void Describe(Fields& fields) {
    BlackjackHandLog::Describe(fields);
    HousePlayerLog::Describe(fields);
    OPTIONAL_FIELDS(nickname, isMe);
  }
};

struct BlackjackHouseGameLog : BlackjackRoundLog, HouseLog {
  // Sits here and not in BlackjackRoundLog, so room rounds of blackjack have no playing time,
  // whereas BaccaraRoundLog gives it to all baccarat rounds.
  std::optional<int> playTime;
  std::vector<BlackjackHousePlayerLog> playerLogs;

  void Describe(Fields& fields) {
    BlackjackRoundLog::Describe(fields);
    HouseLog::Describe(fields);
    OPTIONAL_FIELDS(playTime, playerLogs);
  }
};

}  // namespace quellin

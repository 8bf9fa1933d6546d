#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "net/models/prizes_info.h"

namespace quellin {

class Sprite;
enum class SceneType;

// A player's entry in a tournament.
struct TournamentPlayer {
  NAMED_ENUM(State, Join, Cancel, Ban, Playing, Ended);

  int tournamentSeq = 0;
  DateTime applyTime;
  State state = State::Join;
  Decimal buyIn;
  uint8_t buyCount = 0;
  int gameCount = 0;
  uint8_t enterCount = 0;
  int ranking = 0, score = 0;
  RECORD_FIELDS(tournamentSeq, applyTime, state, buyIn, buyCount, gameCount, enterCount, ranking, score)

  bool IsReentry() const { return state == State::Ended; }
};

// What tournaments ask of the running game, which connects itself to `Service<TournamentContext>()` at start-up.
struct TournamentContext {
  Callback<int()> reentryCount;
  Callback<SceneType(int)> sceneOfRoomLevel;
  Callback<AssetRef<Sprite>(int)> ticketIcon;  // by ticket type
};

// A hold'em tournament or sit-and-go, and what the screens work out from it. Times are UTC.
class TournamentData {
 public:
  static constexpr const char* TOURNAMENT_TICKET_FORMAT = "TOURNAMENTTICKET_NAME_{0}";
  static constexpr const char* TOURNAMENT_TICKET_OPTION_FORMAT = "TOURNAMENTTICKET_OPTION_NAME_{0}";
  static constexpr const char* TOURNAMENT_SCHEDULE_LOGO_FORMAT = "Schedule-Logo-{0}";
  static constexpr const char* TOURNAMENT_LOGO_FORMAT = "Tournament-Logo-{0}";

  NAMED_ENUM(State, Disable, Wait, Open, Close, Playing);
  NAMED_ENUM(CreateType, Auto, AdminTool);
  NAMED_ENUM(BuyinType, Normal, ReEntry, Rebuyin);
  NAMED_ENUM(Kind, Holdem, SitNGo, SitNGoANF);
  NAMED_ENUM(TOURNAMENT_TYPE, NONE = -1, KXWT, Royal, Special, Free, SitAndGo, Agent, MAX);
  NAMED_ENUM(TOURNAMENT_FEE, NONE = -1, FREE, TICKET, COIN, BOTH);
  NAMED_ENUM(TAGS, None, ReEntry, ReBuy, GTD = 4, Turbo = 8, FreeRoll = 16, FreezeOut = 32, Overprize = 64,
             EntryMax = 128);
  NAMED_ENUM(TAG_TYPE, DETAIL, SIMPLE);

  int seq = 0, round = 0;
  std::string name;
  int houseSeq = 0;
  int roomLevel = 0;                  // chooses the table scene
  float rake = 0, guaranteeRake = 0;  // fractions of the pool
  uint8_t seed = 0;
  int ticketType = 0;
  uint8_t ticketCost = 0;  // tickets for one entry
  Decimal buyin;           // the starting stack
  Decimal joinCost;        // coins for one entry
  int refRound = 0, refRoundValue = 0;
  int minPlayer = 0, maxPlayer = 0, joinPlayer = 0, playingUserCount = 0;
  int blindType = 0, blindStartLevel = 0;
  int levelUpInterval = 0, levelUpInterval2 = 0;  // seconds, before and after `enterTime`
  DateTime startTime;
  DateTime enterTime;  // late registration ends
  DateTime closeTime;
  std::string data;      // the JSON list of prizes; read once, when they are first needed
  uint8_t buyCount = 0;  // entries that one player may buy
  uint8_t entercount = 0;
  DateTime createTime;
  State state = State::Disable;
  CreateType createType = CreateType::Auto;
  BuyinType buyinType = BuyinType::Normal;
  Kind kind = Kind::Holdem;
  int isPrivate = 0;
  std::vector<TournamentPlayer> TournamentPlayers;  // the player's own entries
  int playerCount = 0;                              // the field that the prizes are worked out for
  bool isAcitveGuide = false;                       // the guide at the table has been shown

  void Describe(Fields& fields);

  // The short forms keep their first answer; the `Get` forms follow the members.
  TOURNAMENT_TYPE Type() const;
  TOURNAMENT_TYPE GetTournamentType() const;
  TOURNAMENT_FEE Fee() const;
  TOURNAMENT_FEE GetTournamentFee() const;
  TAGS Tags() const;
  TAGS GetAllTournamentTags() const;
  bool HasTag(TAGS tag) const { return (ToInt(Tags()) & ToInt(tag)) != 0; }

  // By the clock, unless the server has closed or disabled it.
  State CurState() const;
  bool IsSitAndGo() const { return kind == Kind::SitNGo || kind == Kind::SitNGoANF; }
  bool IsEndTournament() const { return CurState() == State::Close || CurState() == State::Disable; }
  bool IsBlockEntrance() const { return !IsTakingEntries(); }
  // Whether a player who has used that many entries may buy another; by default, the player at the table.
  bool IsTournamentReentry(int currentCnt = -1) const;

  // Never empty. The shares follow `playerCount` and the state at most once a second.
  const std::vector<PrizesInfo>& PrizeDatas() const;
  void SetPrizeDatas() const;
  // The first prize; of type `None` until something has asked for the prizes.
  const PrizesInfo& MainPrize() const;
  // The coin that the tournament is listed under.
  int GetMainPrizeSeq() const;

  // What is paid out of the entries beyond a guarantee, and the margin above the guarantee at which that begins.
  Decimal Overprize() const;
  Decimal OverprizeRake() const;
  int GetUserCount(PrizeType type) const;

  // In these, a type that no prize has stands for the main prize's, and so does house -1.
  Decimal GetPrizePool(PrizeType type = PrizeType::Point, int prizeHouseSeq = -1) const;
  // The pool to show, which for tournament points is what the ranks really get.
  Decimal GetActualPrizePool(PrizeType type = PrizeType::Point) const;
  Decimal GetAllPrizeRate(PrizeType index) const;
  int GetTotalRankCount(PrizeType index = PrizeType::Point) const;
  std::vector<RankRange> GetTotalRank(PrizeType index = PrizeType::Point) const;
  // The entries that cover the guarantee.
  int GetGuaranteeMaxPlayer(PrizeType type = PrizeType::Point) const;

  // Empty for a type that no prize has.
  std::vector<Decimal> GetPrizeRatioList(PrizeType index = PrizeType::Point) const;

  std::string GetTournamentTags(TAG_TYPE type) const;
  // "No.0007"
  std::string NormalizationRound() const;
  // The waiting room's topic on the message bus.
  std::string WaitingChannel() const;
  std::string GetLogoName() const;
  AssetRef<Sprite> GetTournamentLogo(bool isScheduler = false) const;
  AssetRef<Sprite> GetTournamentMainPrizeIcon() const;
  SceneType GetEntranceScene() const;

  // By type, then by the end of entry, then by `seq`.
  int CompareTo(const TournamentData& other) const;
  bool operator<(const TournamentData& other) const { return CompareTo(other) < 0; }

 private:
  bool IsTakingEntries() const { return CurState() == State::Wait || CurState() == State::Open; }
  int FieldOfAtLeast(int minimum) const;
  void ReadPrizes() const;
  const PrizesInfo* FindPrize(PrizeType type, std::optional<int> house = {}) const;
  const PrizesInfo& PrizeOrMain(PrizeType type) const;
  Decimal CoinPool(const PrizesInfo& prize) const;
  std::string TagDetail(TAGS tag) const;

  mutable std::vector<PrizesInfo> m_prizeDatas;
  mutable DateTime m_updatePrizeData;  // the earliest time at which the shares are worked out again
  // Worked out on first use and kept, whatever later becomes of the members that they come from.
  mutable std::optional<TOURNAMENT_TYPE> _tournamentType;
  mutable std::optional<TOURNAMENT_FEE> _tournamentFee;
  mutable std::optional<TAGS> _tags;
  mutable std::optional<Decimal> overprize, overprizeRake;
};

}  // namespace quellin

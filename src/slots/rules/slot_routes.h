#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/value.h"
#include "net/http/route.h"
#include "slots/rules/slot_protocol.h"

// The routes of the slot server, which has a base address of its own. "game/eventList" and "game/featuredSlotList"
// are in net/http/routes/slot_lobby.h.
namespace quellin {

// The wallet that slot bets are paid from: slot points.
constexpr int kSlotWalletKind = 6;

// Money in a request to the slot server, which wants a decimal point even in a whole amount: 500 goes as "500.0".
class SlotAmount {
 public:
  SlotAmount() = default;
  template <class T>
    requires std::constructible_from<Decimal, T>
  SlotAmount(T value) : m_value(value) {}
  operator Decimal() const { return m_value; }

  void FromValue(const Value& value);
  Value ToValue() const;

 private:
  Decimal m_value;
};

// A machine's configuration.
struct SlotInitData : ResponseHeader {
  Decimal lastBalance;
  int width = 0;
  int height = 0;
  std::vector<Decimal> betList;  // in bet units: the bet of level i is betList[i] x unitTotalbet
  std::vector<int> stackCnt;
  std::optional<std::vector<MiniGameList>> miniGame;
  std::vector<ReelList> reelList;
  Decimal unitTotalbet;
  std::vector<PayList> payTable;
  // Patterns of rows of names, "X" for a cell left alone.
  std::optional<std::vector<std::vector<std::vector<std::string>>>> wildSymbolPattern;
  std::optional<std::vector<StoryTable>> storyTable;
  std::optional<StoryInfo> storyInfo;

  RECORD_FIELDS(lastBalance, width, height, betList, stackCnt, miniGame, reelList, unitTotalbet, payTable,
                wildSymbolPattern, storyTable, storyInfo)
};

struct ReqSlotInitData : Route<"game/init", SlotInitData> {
  int slotIdx = 0;
  int slotBayNumber = 0;  // 0 on a full screen, 1-4 on a split one

  RECORD_FIELDS(slotIdx, slotBayNumber)
};

// The reply to a bet: every turn that it plays.
struct SlotBetData : ResponseHeader {
  // Codes of the practice server. 1-100 send the player out of the machine; those above give the stake back.
  enum {
    ERROR_MAINTENANCE = 1,
    ERROR_NO_MACHINE = 7,
    ERROR_BAD_BET = 101,
    ERROR_NO_TICKET = 102,
    ERROR_NO_MONEY = 150
  };

  Decimal totalPrize;
  Decimal lastBalance;  // after the stake, before the prize
  std::vector<SpinResult> turn;
  SlotExp exp;
  std::string agentMsg;  // shown instead of the error text

  RECORD_FIELDS(totalPrize, lastBalance, turn, exp, agentMsg)
};

struct ReqSlotBetData : Route<"game/bet", SlotBetData> {
  int slotIdx = 0;
  int kind = kSlotWalletKind;
  int betLevel = 0;
  int lineBet = 1;
  eCheat isCheat = eCheat::Normal;
  eFreeEvent type = eFreeEvent::Normal;
  int slotBayNumber = 0;

  RECORD_FIELDS(slotIdx, kind, betLevel, lineBet, isCheat, type, slotBayNumber)
};

struct SlotBonusBetData : ResponseHeader {
  int stopIdx = 0;  // on the first extra strip of the base window
  eBonusBetType type = eBonusBetType::BLANK;
  Decimal value;

  RECORD_FIELDS(stopIdx, type, value)
};

struct ReqSlotBonusBetData : Route<"game/bonusBet", SlotBonusBetData> {
  int slotIdx = 0;
  int betLevel = 0;
  int kind = kSlotWalletKind;

  RECORD_FIELDS(slotIdx, betLevel, kind)
};

struct SlotJackpotData : ResponseHeader {
  std::vector<Decimal> jackpot;

  RECORD_FIELDS(jackpot)
};

struct ReqSlotJackpotData : Route<"game/jackpot", SlotJackpotData> {
  int slotIdx = 0;
  int betLevel = 0;

  RECORD_FIELDS(slotIdx, betLevel)
};

NAMED_ENUM(MinutesJackpotState, READY = -1, RESULT, PLAY, NONE = 10);

struct MinutesJackpotTop {
  int rank = 0;
  Decimal score;
  std::string nickname;
  int symbol = 1;

  RECORD_FIELDS(rank, score, nickname, symbol)
};
using MinutesArroundMe = MinutesJackpotTop;

struct SlotMinutesJackpotData : ResponseHeader {
  MinutesJackpotState status = MinutesJackpotState::NONE;
  DateTime time;
  Decimal total;
  std::vector<Decimal> payouts;
  std::vector<MinutesJackpotTop> top3;
  std::vector<MinutesArroundMe> aroundMe;
  int userCount = 0;
  int gameIdx = 0;
  DateTime now;

  RECORD_FIELDS(status, time, total, payouts, top3, aroundMe, userCount, gameIdx, now)
};

struct ReqSlotMinutesJackpotData : Route<"game/tenMinutesJackpotGameInfo", SlotMinutesJackpotData> {};

struct SlotMinutesJackpotRewardData : ResponseHeader {
  int ranking = 0;
  Decimal rewardMoney;

  RECORD_FIELDS(ranking, rewardMoney)
};

struct ReqSlotMinutesJackpotRewardData : Route<"game/tenMinutesJackpotResult", SlotMinutesJackpotRewardData> {};

struct SlotWinLoseAllResponse : ResponseHeader {
  std::vector<Decimal> slotWinLose;  // won, lost

  RECORD_FIELDS(slotWinLose)
};

struct SlotWinLoseAll : Route<"game/winLoseAll", SlotWinLoseAllResponse> {};

struct ResponseSlotUpdateBalance : ResponseHeader {
  Decimal balance;

  RECORD_FIELDS(balance)
};

struct ReqSlotUpdateBalance : Route<"game/balance", ResponseSlotUpdateBalance> {};

// A bay of a split screen: what is in it, and what is left in the wallet.
struct SlotDivisionData : ResponseHeader {
  enum { ERROR_NO_MONEY = 4, ERROR_BAD_BAY = 101 };

  Decimal valueWallet;
  Decimal valueSlotBay;

  RECORD_FIELDS(valueWallet, valueSlotBay)
};

struct ReqSlotDivisionEnterData : Route<"game/enterMultiBaySlot", SlotDivisionData, kFullJson> {
  int kind = kSlotWalletKind;
  int slotBayNumber = 0;  // 1-4
  SlotAmount value;       // moved from the wallet into the bay

  RECORD_FIELDS(kind, slotBayNumber, value)
};

struct ReqSlotDivisionExitData : Route<"game/exitMultiBaySlot", SlotDivisionData> {
  int kind = kSlotWalletKind;
  int slotBayNumber = 0;

  RECORD_FIELDS(kind, slotBayNumber)
};

struct ReqSlotDivisionExitAllData : Route<"game/allExitMultiBaySlot", SlotDivisionData> {
  int kind = kSlotWalletKind;

  RECORD_FIELDS(kind)
};

struct SlotCoinExchangeListItem {
  int houseSeq = 0;
  std::string coin;
  std::string blockchain;
  int exChangeCoin = 0;  // amounts are whole multiples of it
  int open = 0;          // 1 while it may be exchanged

  RECORD_FIELDS(houseSeq, coin, blockchain, exChangeCoin, open)
};

struct SlotCoinExchangeListData : ResponseHeader {
  std::vector<SlotCoinExchangeListItem> list;

  RECORD_FIELDS(list)
};

struct ReqSlotCoinExchangeListData : Route<"game/coinExchangeSpecificationList", SlotCoinExchangeListData> {};

// The codes of the exchange and of slot points.
struct SlotPointCodes {
  enum {
    ERROR_INVALID_REQUEST = 1,
    ERROR_DB = 2,
    ERROR_NOT_OPEN = 3,
    ERROR_NOT_ENOUGH_COINS = 4,
    ERROR_COIN_IS_NOT_POSITIVE = 5
  };
};

struct SlotCoinExchangeData : ResponseHeader, SlotPointCodes {
  Decimal coin;  // credited to `toId`
  // Filled in by the client after the reply.
  Decimal fromCoin;
  int toId = 0;

  RECORD_FIELDS(coin, fromCoin, toId)
};

struct ReqSlotCoinExchangeData : Route<"game/exchangeCoin", SlotCoinExchangeData, kFullJson> {
  int fromId = 0;  // 6 for slot points
  int toId = 0;
  SlotAmount coin;  // taken from `fromId`

  RECORD_FIELDS(fromId, toId, coin)
};

struct PresentSlotPointResponse : ResponseHeader, SlotPointCodes {
  Decimal coin;

  RECORD_FIELDS(coin)
};

struct PresentSlotPointRq : Route<"game/present", PresentSlotPointResponse, kFullJson> {
  std::string nickname;
  int pointKind = kSlotWalletKind;
  SlotAmount coin;

  RECORD_FIELDS(nickname, pointKind, coin)
};

struct SlotPointResponse : ResponseHeader, SlotPointCodes {
  Decimal coin;

  RECORD_FIELDS(coin)
};

struct SlotPointRq : Route<"game/slotPoint", SlotPointResponse, kFullJson> {
  std::string nickname;
  int pointKind = kSlotWalletKind;
  SlotAmount coin;

  RECORD_FIELDS(nickname, pointKind, coin)
};

}  // namespace quellin

#pragma once

#include "net/models/game_kinds.h"
#include "net/models/hand_rewards.h"
#include "net/models/user.h"
#include "net/socket/packets/card.h"

// What a hold'em table sends. Seats are 0 to 8; -1 is none.
namespace quellin {

// The whole table.
struct INFO : ICommand {
  NAMED_ENUM(STATE, NONE, READY, PREFLOP, FLOP, TURN, RIVER, RESULT);
  using ROOM_LEVEL = quellin::ROOM_LEVEL;

  ROOM_LEVEL RoomLevel = ROOM_LEVEL::NONE;
  std::string channelName;
  int gameIndex = 0;  // the number of the hand
  Chips stake;        // the pot
  Chips nowBetting;   // the bet to match
  Decimal BigBlind, Ante;
  int dealerIndex = 0;                        // the button's seat
  std::vector<std::optional<User>> userList;  // by seat
  int Dealer = 0;                             // the character who deals
  int nextIndex = -1;
  bool IsSendShowdown = false, IsSpeedRoom = false;
  STATE state = STATE::NONE;
  bool IsHeadsUp = false;
  int PlayingUserCnt = 0;

  // In the hand, and has not folded.
  bool IsPlayGameUserByIndex(int index) const {
    if (index < 0 || index >= std::ssize(userList)) return false;
    const std::optional<User>& user = userList[index];
    return user && user->state == User::STATE::GAME && user->betState != User::BETSTATE::DIE;
  }

  void Describe(Fields& fields) {
    FIELD_BY_NAME(RoomLevel);
    OPTIONAL_FIELDS(channelName, gameIndex, stake, nowBetting, BigBlind, Ante, dealerIndex, userList, Dealer, nextIndex,
                    IsSendShowdown, IsSpeedRoom);
    FIELD_BY_NAME(state);
    OPTIONAL_FIELDS(IsHeadsUp, PlayingUserCnt);
  }
};

// The table after a street.
struct HOLDEM_INFO : ICommand {
  Chips stake, nowBetting;
  int dealerIndex = 0;
  INFO::STATE state = INFO::STATE::NONE;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(stake, nowBetting, dealerIndex);
    FIELD_BY_NAME(state);
  }
};

// One player's action.
struct HOLDEM_BETTING : DelayCommand<20> {
  int turn = 0;  // 1 for the first action of a round
  int index = 0, nextIndex = 0;
  int bettingType = 0;  // 1 closes the round
  CARD::CardOpenType CardOpenType = CARD::CardOpenType::OPEN_ALL_BACK;
  uint8_t Card1 = 0, Card2 = 0;
  Chips coin;               // put in by this action
  Chips stake, nowBetting;  // after it
  User::BETSTATE betState = User::BETSTATE::NO;
  Chips userNowTurnBet, userCoin;
  Chips userTotalBet;  // of the earlier rounds
  User::BETSTATE userBetState = User::BETSTATE::NO;

  Chips UserTotalBetContainTurnBet() const { return userTotalBet + userNowTurnBet; }

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(turn, index, nextIndex, bettingType);
    FIELD_BY_NAME(CardOpenType);
    OPTIONAL_FIELDS(Card1, Card2, coin, stake, nowBetting);
    FIELD_BY_NAME(betState);
    OPTIONAL_FIELDS(userNowTurnBet, userCoin, userTotalBet);
    FIELD_BY_NAME(userBetState);
    IDelayCommand::Describe(fields);
  }
};

// The cards that are out already, for a player who comes into a running hand.
struct HOLDEM_CARDINIT : DelayCommand<12> {
  struct CardSet {
    static constexpr auto OPENTYPE_TURN_BACK = CARD::CardOpenType::GET_PREPLOP;
    static constexpr auto OPENTYPE_OPEN = CARD::CardOpenType::OPEN_SHOWDOWN;
    static constexpr auto OPENTYPE_NONE = CARD::CardOpenType::None;
    static constexpr auto OEPNTYPE_EXIST = CARD::CardOpenType::GET_CARD;

    CARD::CardOpenType CardOpenType = CARD::CardOpenType::OPEN_ALL_BACK;
    uint8_t Card1 = 0, Card2 = 0;

    void Describe(Fields& fields) {
      FIELD_BY_NAME(CardOpenType);
      OPTIONAL_FIELDS(Card1, Card2);
    }
  };

  CARD dealerCard;                               // the shared cards
  std::vector<std::optional<CardSet>> cardList;  // by seat

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(dealerCard, cardList);
    IDelayCommand::Describe(fields);
  }
};

struct SHOWDOWNRESULT : DelayCommand<12> {
  std::vector<CARD> cardList;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(cardList);
    IDelayCommand::Describe(fields);
  }
};

struct WINER {
  int64_t cardResult = 0;  // the hand's strength, with its category from bit 24 up
  int index = 0;
  Decimal betting;
  std::vector<int> cardSetList;  // the cards that make the hand
  Decimal coin;                  // won
  Decimal rake;
  RECORD_FIELDS(cardResult, index, betting, cardSetList, coin, rake)

  // The number by which the hand's name is looked up; the best is the lowest.
  int GetRank() const { return static_cast<int>(10 - (static_cast<uint64_t>(cardResult) >> 24)); }
};

// The end of a hand.
struct RESULT : DelayCommand<24> {
  int64_t time = 0;
  std::vector<WINER> list;
  std::vector<CARD> cardList;
  std::vector<Decimal> coinList;  // by seat, after the hand
  bool isShowDown = false;
  std::vector<Exp> expList;
  std::vector<MileageResult> mileageList;
  std::vector<PaybackResult> paybackList;
  std::vector<PiggybankInfoReslut> piggybankList;

  int64_t GetTime() const { return time; }

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(time, list, cardList, coinList, isShowDown, expList, mileageList, paybackList, piggybankList);
    IDelayCommand::Describe(fields);
  }
};

struct TIMECHIP : ICommand {
  bool ok = false;
  int count = 0;  // time chips left
  int time = 0;   // seconds on the extended timer
  RECORD_FIELDS(ok, count, time)
};

struct OBSERVERCOUNT : ICommand {
  int Count = 0;
  RECORD_FIELDS(Count)
};

// The player has been moved to another table.
struct CHANGECHANNEL : DelayCommand<16> {
  ERROR Result = ERROR::OK;

  void Describe(Fields& fields) {
    FIELD_BY_NAME(Result);
    IDelayCommand::Describe(fields);
  }
};

struct LEVELUPCHANNEL : ICommand {
  INFO::ROOM_LEVEL RoomLevel = INFO::ROOM_LEVEL::NONE;

  void Describe(Fields& fields) { FIELD_BY_NAME(RoomLevel); }
};

// The tournament table `SourceName` goes on as `TargetName`.
struct MERGE : ICommand {
  std::string SourceName, TargetName;
  INFO::ROOM_LEVEL RoomLevel = INFO::ROOM_LEVEL::NONE;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(SourceName, TargetName);
    FIELD_BY_NAME(RoomLevel);
  }
};

}  // namespace quellin

#pragma once

#include "net/models/hand_rewards.h"
#include "net/models/user.h"
#include "net/socket/packets/card.h"

// What a baccarat table sends.
namespace quellin {

// One seat's amounts on the five spots.
struct BaccaratBets {
  Chips tie, playerPair, bankerPair, playerWin, bankerWin;
  RECORD_FIELDS(tie, playerPair, bankerPair, playerWin, bankerWin)

  Decimal Total() const { return tie.Total + playerPair.Total + bankerPair.Total + playerWin.Total + bankerWin.Total; }
};

struct BACCARA_INFO : ICommand {
  NAMED_ENUM(STATE, READY, TURN, RESULT);
  NAMED_ENUM(BETTINGTYPE, NONE, CANCEL, TIE, PLAYER_PAIR, BANKER_PAIR, PLAYER_WIN, BANKER_WIN, SAME_BET, PLAYER_BANKER,
             BANKER_PLAYER);
  using Betting = BaccaratBets;

  std::string channelName;
  std::vector<std::optional<User>> userList;  // by seat
  std::vector<Betting> bettingList;           // by seat
  STATE state = STATE::READY;
  BETTINGTYPE LastBetting = BETTINGTYPE::NONE;
  int LastBettingIndex = 0;
  int UsedCardCount = 0, TotalCardCount = 0;     // of the shoe
  int PlayerOpenIndex = 0, BankerOpenIndex = 0;  // the seats that squeeze
  bool IsReserve = false;
  int Dealer = 0;
  bool IsSpeedRoom = false;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(channelName, userList, bettingList);
    FIELD_BY_NAME(state);
    FIELD_BY_NAME(LastBetting);
    OPTIONAL_FIELDS(LastBettingIndex, UsedCardCount, TotalCardCount, PlayerOpenIndex, BankerOpenIndex, IsReserve,
                    Dealer, IsSpeedRoom);
  }
};

// The cards of the round, and which of them are shown already.
struct BACCARA_CARDINIT : ICommand {
  std::vector<BACCARA_INFO::Betting> bettingList;
  CARD Card;
  bool IsOpenCard0 = false, IsOpenCard1 = false, IsOpenCard2 = false, IsOpenCard3 = false, IsOpenCard4 = false,
       IsOpenCard5 = false;
  RECORD_FIELDS(bettingList, Card, IsOpenCard0, IsOpenCard1, IsOpenCard2, IsOpenCard3, IsOpenCard4, IsOpenCard5)
};

struct BACCARA_RESULT : ICommand {
  struct Betting {
    Chips tie, playerPair, bankerPair, playerWin, bankerWin, TotalChip;
    RECORD_FIELDS(tie, playerPair, bankerPair, playerWin, bankerWin, TotalChip)

    void Clear() { *this = {}; }
  };

  bool IsTie = false, IsPlayerWin = false, IsBankerWin = false, IsPlayerPair = false, IsBankerPair = false,
       IsPlayerNatural = false, IsBankerNatural = false;
  std::vector<Betting> bettingList;  // by seat
  std::vector<Exp> expList;
  std::vector<MileageResult> mileageList;
  std::vector<PiggybankInfoReslut> piggybankList;
  RECORD_FIELDS(IsTie, IsPlayerWin, IsBankerWin, IsPlayerPair, IsBankerPair, IsPlayerNatural, IsBankerNatural,
                bettingList, expList, mileageList, piggybankList)
};

// The house plays this seat from now on.
struct CHANGEDUMMY : ICommand {
  int index = 0;
  RECORD_FIELDS(index)
};

// The table's road. The room list sends it too.
struct RECORD : ICommand {
  std::string History;  // one character for each round
  RECORD_FIELDS(History)
};

}  // namespace quellin

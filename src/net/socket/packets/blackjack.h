#pragma once

#include "net/models/hand_rewards.h"
#include "net/models/user.h"
#include "net/socket/packets/card.h"

// What a blackjack table sends. After a split a seat plays hands 0 and 1; members ending in 1 and 2 belong to those.
namespace quellin {

struct BLACKJACK_INFO : ICommand {
  NAMED_ENUM(STATE, READY, START, TURN, DEALERCHECK, RESULT);

  // One hand.
  struct BlackjackCardSet {
    bool IsStand = false, IsSurrender = false, IsDoubleDown = false;
    Chips coin;
    std::optional<CARD> card;
    RECORD_FIELDS(IsStand, IsSurrender, IsDoubleDown, coin, card)
  };

  // One seat.
  struct BettingSet {
    Chips PairCoin;
    bool IsInsurance = false;
    Chips InsuranceCoin;
    bool IsEventMoney = false;  // even money
    bool IsSplit = false;
    std::vector<BlackjackCardSet> CardSetList;
    RECORD_FIELDS(PairCoin, IsInsurance, InsuranceCoin, IsEventMoney, IsSplit, CardSetList)

    // Leaves two empty hands; the side bets stay.
    void Clear() { CardSetList.assign(2, {}); }
  };

  std::string channelName;
  std::vector<std::optional<BlackjackUser>> userList;  // by seat
  std::vector<BettingSet> bettingSetList;              // by seat
  STATE state = STATE::READY;
  int UsedCardCount = 0, TotalCardCount = 0;  // of the shoe
  bool IsReserve = false;
  int Dealer = 0;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(channelName, userList, bettingSetList);
    FIELD_BY_NAME(state);
    OPTIONAL_FIELDS(UsedCardCount, TotalCardCount, IsReserve, Dealer);
  }
};

struct BLACKJACK_CARDINIT : ICommand {
  CARD dealerCard;
  RECORD_FIELDS(dealerCard)
};

// One player's action.
struct BLACKJACK_BETTING : ICommand {
  int index = 0, subIndex = 0;
  int aniTurn = 0;  // goes back in `ANITURNCMD` once the action has been shown
  int nextIndex = 0, nextSubIndex = 0;
  bool IsSplit = false;
  Chips coin;
  Chips NowCoin;  // the player's chips afterwards
  BlackjackUser::ACTION_STATE actionState = BlackjackUser::ACTION_STATE::NO;
  std::optional<CARD> card1, card2;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(index, subIndex, aniTurn, nextIndex, nextSubIndex, IsSplit, coin, NowCoin);
    FIELD_BY_NAME(actionState);
    OPTIONAL_FIELDS(card1, card2);
  }
};

// A player has repeated the last round's bets.
struct BLACKJACK_SAME_BETTING : ICommand {
  int index = 0, aniTurn = 0;
  Chips bet, pair, NowCoin;
  RECORD_FIELDS(index, aniTurn, bet, pair, NowCoin)
};

// The deal.
struct CARDLIST : ICommand {
  struct PairBetting {
    int index = 0;
    Chips PairChip, coin;
    RECORD_FIELDS(index, PairChip, coin)

    void Clear() { coin = PairChip = Chips(); }
  };

  int index = 0;
  std::vector<CARD> list;
  std::vector<PairBetting> pairList;
  RECORD_FIELDS(index, list, pairList)
};

struct BLACKJACK_RESULT : ICommand {
  struct Betting {
    int index = 0;
    bool IsSplit = false;
    bool IsPlayerSame1 = false, IsPlayerSame2 = false;  // a push
    bool IsSurrender1 = false, IsSurrender2 = false;
    Chips PlayerChip1, PlayerChip2, DoubleChip1, DoubleChip2, InsuranceChip;
    Chips coin;  // the seat's chips after the round
    RECORD_FIELDS(index, IsSplit, IsPlayerSame1, IsPlayerSame2, IsSurrender1, IsSurrender2, PlayerChip1, PlayerChip2,
                  DoubleChip1, DoubleChip2, InsuranceChip, coin)

    void Clear() { coin = InsuranceChip = PlayerChip1 = PlayerChip2 = DoubleChip1 = DoubleChip2 = Chips(); }
  };

  bool IsPlayerBlackjack = false, IsDealerBlackjack = false;
  uint8_t dealerCard1 = 0;  // the hidden card
  std::vector<Betting> bettingList;
  std::vector<Exp> expList;
  std::vector<MileageResult> mileageList;
  std::vector<PiggybankInfoReslut> piggybankList;
  RECORD_FIELDS(IsPlayerBlackjack, IsDealerBlackjack, dealerCard1, bettingList, expList, mileageList, piggybankList)
};

}  // namespace quellin

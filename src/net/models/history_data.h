#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/asset.h"
#include "engine/base/decimal.h"

// The rows that the history pages show. The pages fill in the pictures.
namespace quellin {

class Sprite;

struct HistoryData {
  std::string transactionKey;
};

struct HoldemHistoryData : HistoryData {
  enum class HISTORY_TYPE { NORMAL, TOURNAMENT, SITANDGO };
  enum class RESULT { WIN, SECOND, LOSE, FOLD };

  struct PlayerData {
    int turn = 0;  // 1 for the big blind
    std::string nickname;
    bool isMe = false;
    int seatIndex = 0;
    std::array<uint8_t, 2> handCardsIdxList{};
    std::array<AssetRef<Sprite>, 2> handCardsList;
    std::string handName;
    RESULT result = RESULT::WIN;
    uint8_t ranking = 0;
    Decimal winningAmount, rake, totalBet;
    Decimal acquisition;  // what a winner took from the pot

    bool IsHandCardEmpty() const { return handCardsIdxList[0] == 0 && handCardsIdxList[1] == 0; }
  };

  std::string roomID = "00-00";
  std::optional<int> tournamentSeq, round;
  std::array<uint8_t, 5> communityCardsIdxList{};  // 0 is no card
  std::array<AssetRef<Sprite>, 5> communityCardsList;
  Decimal pot;
  int houseSeq = 0;
  HISTORY_TYPE historyType = HISTORY_TYPE::NORMAL;
  std::vector<PlayerData> playerDatas;
  std::string tournamentName;

  bool IsTournament() const { return tournamentSeq.has_value(); }
};

struct BaccaraHistoryData : HistoryData {
  static constexpr int kWon = 0, kLost = 1, kEven = 2;

  std::string roomID;
  std::array<uint8_t, 3> playerCards{}, bankerCards{};  // 0 is no card
  int playerValue = 0, bankerValue = 0;
  int result = kWon;
  int64_t variableAmount = 0;  // the net result
  bool isPlayerWin = false, isBankerWin = false, isTie = false;
  int64_t bet_player = 0, bet_banker = 0, bet_playerPair = 0, bet_tie = 0, bet_bankerPair = 0, bet_total = 0;
  std::array<AssetRef<Sprite>, 3> playerCardsSprList, bankerCardsSprList;
};

struct BlackjackHistoryData : HistoryData {
  enum class RESULT { NONE = -1, WIN, LOSE, DRAW, BUST, BLACKJACK };

  bool isDealer = false;
  std::string roomID, nickname;
  std::vector<uint8_t> dealerCards, playerNormalCards, playerSplitCards_1, playerSplitCards_2;
  int dealerCardNumber = 0, cardNumber = 0, splitCardNumber_1 = 0, splitCardNumber_2 = 0;  // totals
  RESULT result = RESULT::NONE, splitResult_1 = RESULT::NONE, splitResult_2 = RESULT::NONE;
  RESULT dealerResult = RESULT::NONE;
  int64_t variableAmount = -1, splitVariableAmount_1 = 0, splitVariableAmount_2 = 0;  // net results
  int64_t totalBet = -1, splitBet_1 = 0, splitBet_2 = 0;
  bool isPairBet = false, isInsurance = false, isDoubleBet = false, isEvenMoney = false;
  int64_t pairBet = 0, insurance = 0, doubleBet = 0, evenmoney = 0;
  bool isSurrender = false, isSplit = false;
  std::vector<AssetRef<Sprite>> dealerCardsSprList, playerNormalCardsSprList;
  std::vector<AssetRef<Sprite>> playerSplitCardsSprList_1, playerSplitCardsSprList_2;
};

// A round of the big wheel or the lotto machine. The bets are 1_1 on numbers, 1_2 on colour and value together, 2_1 on
// the colour and 2_2 on the value.
struct MachineHistoryData : HistoryData {
  enum class BET_GAME { WHEEL, LOTTO };
  enum class BET_COLOR { NONE, BLACK, RED };
  enum class BET_VALUE { NONE, d8, u9, d24 = 11, u25 };

  std::string date;
  BET_GAME game = BET_GAME::WHEEL;
  int episode = 0;  // the round
  std::vector<int> winningNums;
  int64_t totalBet = 0, winningAmount = 0;
  std::vector<int> m_1_1_selectedNums;  // from 1
  BET_COLOR m_1_2_selectedColor = BET_COLOR::NONE, m_2_1_selectedColor = BET_COLOR::NONE;
  BET_VALUE m_1_2_selectedValue = BET_VALUE::NONE, m_2_2_selectedValue = BET_VALUE::NONE;
  std::array<int64_t, 16> m_1_1_bet{};
  int64_t m_1_2_bet = 0, m_2_1_bet = 0, m_2_2_bet = 0;
  bool m_1_1_hit = false;  // for the page to set
  bool m_1_2_hit = false, m_2_1_hit = false, m_2_2_hit = false;
};

struct TicketHistoryData : HistoryData {
  std::string date;
  int episode = 0;  // the round
  std::array<int, 3> winningNums{};
  int64_t totalBet = 0, winningAmount = 0;
  std::vector<std::array<int, 3>> betNumberList;  // one for each ticket
};

}  // namespace quellin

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

}  // namespace quellin

/*
 * Turns the raw logs of hold'em hands and baccarat rounds into the records that the history shows.
 * The `GetHistoryData` methods hand themselves to shared templates, which need only the fields
 * that the log types have in common. Cards are found by stripping known words from the log's text
 * and splitting the rest at commas. A hold'em record lists all players, whereas a baccarat record
 * covers one nickname and is absent when that player has no log in the round.
 */
#include "net/models/game_logs.h"

#include <algorithm>

#include "core/config.h"
#include "data/csv/coin_script.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/transport/url.h"
#include "platform/browser.h"

namespace quellin {
namespace {

constexpr int kFolded = 11;

std::string Without(std::string_view text, std::initializer_list<std::string_view> words) {
  std::string rest(text);
  for (const std::string_view word : words) rest = ReplaceAll(rest, word, "");
  return rest;
}

// Clamped because `substr` throws when the start lies past the end; a text that is too short gives
// an empty one.
std::string_view Skip(std::string_view text, size_t characters) {
  return text.substr(std::min(characters, text.size()));
}

// Surplus pieces are ignored, and slots without a piece keep their value. An unreadable piece
// becomes 0 without shifting the others: `7,x,9` gives 7, 0 and 9.
template <size_t N>
void ReadCards(std::string_view text, std::array<uint8_t, N>& cards) {
  const std::vector<std::string> pieces = Split(text, ',');
  for (size_t i = 0; i < std::min(N, pieces.size()); ++i) {
    cards[i] = TryParse<uint8_t>(pieces[i], Culture::Invariant()).value_or(0);
  }
}

HoldemHistoryData::RESULT ResultOf(const HoldemPlayerHistoryData& log) {
  using enum HoldemHistoryData::RESULT;
  // Tested first, so a folded hand is a fold whatever its ranking. Below, any ranking other than 0
  // and 1 counts as SECOND.
  if (log.cardHandRank == kFolded) return FOLD;
  return log.ranking == 0 ? LOSE : log.ranking == 1 ? WIN : SECOND;
}

HoldemHistoryData::PlayerData RowOf(const HoldemPlayerHistoryData& log) {
  const std::string& cards = log.cardResult;
  // A missing rank counts as 0, and one past the end of `HAND_NAMES` leaves the name empty.
  const auto handRank = static_cast<size_t>(log.cardHandRank.value_or(0));
  HoldemHistoryData::PlayerData row{
      .turn = Contains(cards, "BB") ? 1 : 0,
      .nickname = log.nickname,
      .isMe = log.isMe,
      .seatIndex = !cards.empty() && IsAsciiDigit(cards[0]) ? cards[0] - '0' : 0,
      .handName = handRank < HAND_NAMES.size() ? HAND_NAMES[handRank] : "",
      .result = ResultOf(log),
      .ranking = log.ranking,
      .winningAmount = log.getMoney.value_or(0),
      .rake = log.rake.value_or(0),
      .totalBet = log.betMoney.value_or(0),
  };
  // The first two characters hold the seat digit and would otherwise run into the first card.
  // `3:[P:12,25]/` gives seat 3 and the cards 12 and 25.
  ReadCards(Without(Skip(cards, 2), {"[P", ":", "]", "SB", "BB", "/"}), row.handCardsIdxList);
  // The stake is part of what a winner collects: winning 300 on a bet of 100 shows 400.
  if (row.winningAmount > 0) row.acquisition = row.winningAmount + row.totalBet;
  return row;
}

template <class Hand>
HoldemHistoryData ConvertHand(const Hand& log) {
  HoldemHistoryData hand;
  hand.roomID = RoomLabel(log.roomId, "TEXASHOLDEM", log.gameIndex);
  hand.transactionKey = log.transactionKey;
  const std::string board = Without(log.gameResult, {"show down", "/", "[D:", "]"});
  // A leading comma means that the first card is missing, and then none of the board is read.
  if (!board.starts_with(',')) ReadCards(board, hand.communityCardsIdxList);
  for (const HoldemPlayerHistoryData& player : log.playerLogs) {
    // The pot is not read from the log but summed from the bets of all players.
    hand.pot += hand.playerDatas.emplace_back(RowOf(player)).totalBet;
  }
  // A lone player has nobody to lose to, so this overrides the result that `RowOf` gave.
  if (hand.playerDatas.size() == 1) hand.playerDatas[0].result = HoldemHistoryData::RESULT::WIN;
  // Only logs derived from `HouseLog` have this field, so the test must be made at compile time.
  if constexpr (std::derived_from<Hand, HouseLog>) hand.houseSeq = log.houseSeq.value_or(Houses::kDefault);
  return hand;
}

HoldemHistoryData ConvertTournamentHand(const HoldemTournamentHandLog& log, HoldemHistoryData::HISTORY_TYPE type) {
  HoldemHistoryData hand = ConvertHand(log);
  hand.tournamentSeq = log.tournamentSeq;
  hand.round = log.round;
  hand.historyType = type;
  return hand;
}

// Ranks 10 to 12 count ten and 13 leaves 0, which is the same for the last digit. An empty slot
// adds nothing: 9, 21 and 0 make 9 + 8 = 17, so 7.
int BaccaratValue(const std::array<uint8_t, 3>& cards) {
  int sum = 0;
  for (const int card : cards) sum += std::min(card % 13, 10);
  return sum % 10;
}

BaccaraHistoryData ConvertRoundOf(const BaccaraPlayerHistoryData& me, const BaccaraRoundLog& log,
                                  std::string_view marker) {
  BaccaraHistoryData round;
  round.roomID = RoomLabel(log.roomId, marker, log.gameIndex);
  round.transactionKey = log.transactionKey;
  round.isPlayerWin = Contains(log.gameResult, "player win");
  round.isBankerWin = Contains(log.gameResult, "banker win");
  round.isTie = Contains(log.gameResult, "tie");

  // The outcome words go first, then one leading character, and the slash parts the hands:
  // `/7,8/9,23` gives the player 7 and 8, the banker 9 and 23.
  const std::vector<std::string> hands =
      Split(Skip(Without(log.gameResult, {"player win", "banker win", "tie"}), 1), '/');
  ReadCards(hands[0], round.playerCards);
  // Without a second part the banker's cards stay as they were.
  if (hands.size() > 1) ReadCards(hands[1], round.bankerCards);
  round.playerValue = BaccaratValue(round.playerCards);
  round.bankerValue = BaccaratValue(round.bankerCards);

  round.result = me.getMoney > 0 ? round.kWon : me.getMoney == 0 ? round.kEven : round.kLost;
  round.variableAmount = me.getMoney.value_or(0);
  round.bet_player = me.p.value_or(0);
  round.bet_banker = me.b.value_or(0);
  round.bet_playerPair = me.pp.value_or(0);
  round.bet_bankerPair = me.bp.value_or(0);
  round.bet_tie = me.tie.value_or(0);
  round.bet_total = round.bet_player + round.bet_banker + round.bet_playerPair + round.bet_bankerPair + round.bet_tie;
  return round;
}

template <class Round>
std::optional<BaccaraHistoryData> ConvertRound(const Round& log, std::string_view marker, std::string_view nickname) {
  const auto me = std::ranges::find(log.playerLogs, nickname, &BaccaraPlayerHistoryData::nickname);
  if (me == log.playerLogs.end()) return std::nullopt;
  return ConvertRoundOf(*me, log, marker);
}

}  // namespace

// The marker must go before the split, since it may itself contain an underscore.
// `BACCARA_MULTI12_3` with game 5 becomes `12-5`; without a game index the label ends in the dash.
std::string RoomLabel(std::string_view roomId, std::string_view marker, std::optional<int> gameIndex) {
  return Split(ReplaceAll(roomId, marker, ""), '_')[0] + "-" + (gameIndex ? std::to_string(*gameIndex) : "");
}

void HoldemHandLog::OpenUrl() const {
  // The key is escaped so that a character such as `&` cannot end the parameter early.
  Browser::Open(Config::BC_WEB_URL() +
                "Transactions/TransactionDetail?channel=quellin&id=" + EscapeUrl(transactionKey));
}

HoldemHistoryData HoldemRoomHistoryData::GetHistoryData() const { return ConvertHand(*this); }

HoldemHistoryData HoldemHouseGameLog::GetHistoryData() const { return ConvertHand(*this); }

HoldemHistoryData HoldemTournamentHouseGameLog::GetHistoryData() const {
  HoldemHistoryData hand = ConvertTournamentHand(*this, HoldemHistoryData::HISTORY_TYPE::TOURNAMENT);
  // The shared conversion leaves the name out, as the sit-and-go log is converted without one.
  hand.tournamentName = tournamentName;
  return hand;
}

HoldemHistoryData HoldemTournamentSitAndGoGameLog::GetHistoryData() const {
  return ConvertTournamentHand(*this, HoldemHistoryData::HISTORY_TYPE::SITANDGO);
}

std::optional<BaccaraHistoryData> BaccaraRoomHistoryData::GetHistoryData(std::string_view nickname) const {
  return ConvertRound(*this, "BACCARA", nickname);
}

std::optional<BaccaraHistoryData> BaccaraMultiRoomHistoryData::GetHistoryData(std::string_view nickname) const {
  // The marker has to be the full one: removing just `BACCARA` would leave `_MULTI` in front, and
  // the split would lose the room's number.
  return ConvertRound(*this, "BACCARA_MULTI", nickname);
}

std::optional<BaccaraHistoryData> BaccaraSingleHouseGameLog::GetHistoryData(std::string_view nickname) const {
  return ConvertRound(*this, "BACCARA", nickname);
}

std::optional<BaccaraHistoryData> BaccaraMultiHouseGameLog::GetHistoryData(std::string_view nickname) const {
  return ConvertRound(*this, "BACCARA_MULTI", nickname);
}

}  // namespace quellin

/*
 * Asks the web API for the player's past rounds, turns bet rounds into history rows, and keeps the
 * player's own cards of recent hands in the preferences. Paged requests go straight out through
 * RequestPage, and nothing of them is kept. The other histories run as coroutines that ask the web
 * only when their cached list may be stale, update it and then call back with it. Table games are
 * marked stale by the Play methods, while wheel and lotto go by the host's buy counts. OnCreate
 * must read the stored hands before the first is saved, because a save writes the whole list back.
 */
#include "profile/game_history_manager.h"

#include <numeric>

#include "core/player_prefs.h"
#include "data/csv/coin_script.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "net/http/web_executer.h"
#include "profile/player_host.h"

namespace quellin {
namespace {

using Cards = GameHistoryManager::Cards;
using MyCardData = GameHistoryManager::MyCardData;
using Draw = IPlayerHost::Draw;
using BET_COLOR = MachineHistoryData::BET_COLOR;
using BET_VALUE = MachineHistoryData::BET_VALUE;

constexpr int kRows = GameHistoryManager::HISTORY_REQUEST_COUNT;

int SelectedHouse() { return IPlayerHost::Current()->GetWalletKind(); }
// Returns a reference into the host, so that the fetches below can reset the count as well as read
// it.
int& BuyCount(Draw draw) { return IPlayerHost::Current()->BuyCount(draw); }

// The request comes by value with its route's own fields, such as houseSeq, already set; only the
// page size, page number and times are filled in here.
template <class Request>
void RequestPage(Request request, DateTime start, DateTime end, int page,
                 GameHistoryManager::Reply<typename Request::Response> callback) {
  request.c = kRows;
  request.page = page;
  request.startTime = RouteTime(start);
  request.endTime = RouteTime(end);
  PlayerWeb()->Request(request, std::move(callback));
}

// Of a row that is in both, the cached one stays.
template <class Row>
void Merge(std::vector<Row>& rows, const std::vector<Row>& fetched) {
  // The search covers rows added by this same loop too, so a row that occurs twice in the reply is
  // added once. A game is known by its room and its index together, as an index alone may recur in
  // another room.
  for (const Row& row : fetched) {
    const auto isSame = [&](const Row& other) {
      return other.roomId == row.roomId && other.gameIndex == row.gameIndex;
    };
    if (std::ranges::none_of(rows, isSame)) rows.push_back(row);
  }
  // Newest first, so that the cut below drops the oldest: ten cached rows and three new ones make
  // thirteen, and the last three go. Sorting has to come before the cut, since fetched rows were
  // appended at the end.
  std::ranges::stable_sort(rows, std::greater(), &Row::wrtime);
  if (rows.size() > kRows) rows.resize(kRows);
}

// A machine's two values, and the sum of the winning numbers from which the high one wins.
struct ValueRule {
  BET_VALUE low, high;
  int highFrom;
};

// Fills in the player's bets and then works out which of them hit. The row must arrive with its
// winning numbers set, because colour and value are derived from them.
MachineHistoryData WithBets(MachineHistoryData row, const PlacedBet& bet, ValueRule rule) {
  row.date = bet.day;
  const std::vector<std::string> stakes = Split(bet.amount1, ',');
  // The shorter of the two lists sets the limit: surplus stakes are ignored, and places without a
  // stake keep what they had.
  for (size_t i = 0; i < std::min(stakes.size(), row.m_1_1_bet.size()); ++i) {
    row.m_1_1_bet[i] = TryParse<int64_t>(stakes[i], Culture::Invariant()).value_or(0);
    // Numbers count from one while the list counts from zero, so stakes of "0,500" select the
    // number 2. A stake that cannot be parsed counts as 0 and selects nothing.
    if (row.m_1_1_bet[i] > 0) row.m_1_1_selectedNums.push_back(static_cast<int>(i) + 1);
  }
  row.m_2_1_selectedColor = bet.bet2 == 0 ? BET_COLOR::BLACK : bet.bet2 == 1 ? BET_COLOR::RED : BET_COLOR::NONE;
  row.m_2_2_selectedValue = bet.bet3 == 0 ? rule.low : bet.bet3 == 1 ? rule.high : BET_VALUE::NONE;
  // Two bits of colour below two of value.
  if (bet.bet4 == 5 || bet.bet4 == 6 || bet.bet4 == 9 || bet.bet4 == 10) {
    // 5 is binary 0101, black and low; 6 is 0110, red and low; 9 is 1001, black and high; 10 is
    // 1010, red and high. Any other number leaves the combined choice as it was.
    row.m_1_2_selectedColor = bet.bet4 & 1 ? BET_COLOR::BLACK : BET_COLOR::RED;
    row.m_1_2_selectedValue = bet.bet4 & 4 ? rule.low : rule.high;
  }
  row.m_2_1_bet = bet.amount2;
  row.m_2_2_bet = bet.amount3;
  row.m_1_2_bet = bet.amount4;

  const std::vector<int>& drawn = row.winningNums;
  const auto odd = std::ranges::count_if(drawn, [](int number) { return number % 2 != 0; });
  // Black needs more than half of the numbers to be odd: two odd ones of three give 4 > 3, so
  // black. An even split is red.
  const BET_COLOR color = odd * 2 > std::ssize(drawn) ? BET_COLOR::BLACK : BET_COLOR::RED;
  // With the lotto rule, whose high value starts at 25, a sum of 24 is low and a sum of 25 is
  // high.
  const BET_VALUE value =
      std::accumulate(drawn.begin(), drawn.end(), int64_t{0}) < rule.highFrom ? rule.low : rule.high;
  // The combined bet needs both colour and value to match. Each check also wants a stake above
  // zero, so a choice without money on it is no hit.
  row.m_1_2_hit = row.m_1_2_bet > 0 && row.m_1_2_selectedColor == color && row.m_1_2_selectedValue == value;
  row.m_2_1_hit = row.m_2_1_bet > 0 && row.m_2_1_selectedColor == color;
  row.m_2_2_hit = row.m_2_2_bet > 0 && row.m_2_2_selectedValue == value;
  return row;
}

// One row stands for a whole round, however many tickets were bought for it. Every ticket costs
// the same, so three tickets make a total bet of 150000, and their rewards are added up.
TicketHistoryData TicketRow(const LottoTicketBetRoundInfo& round) {
  TicketHistoryData row{.date = round.l.day,
                        .episode = round.l.round,
                        .winningNums = {round.l.value1, round.l.value2, round.l.value3},
                        .totalBet = std::ssize(round.b_l) * GameHistoryManager::TICKET_COST};
  for (const LottoBet& ticket : round.b_l) {
    row.winningAmount += ticket.reward;
    row.betNumberList.push_back({ticket.bet1, ticket.bet2, ticket.bet3});
  }
  return row;
}

// Text that does not parse as a list of hands gives an empty list rather than an error.
std::vector<MyCardData> LoadHands(PlayerPrefs::Key key) {
  return TryFromJson<std::vector<MyCardData>>(PlayerPrefs::GetString(key)).value_or(std::vector<MyCardData>());
}

void SaveHand(std::vector<MyCardData>& hands, PlayerPrefs::Key key, MyCardData hand) {
  hands.push_back(std::move(hand));
  // Hands are appended, so the oldest are at the front: an eleventh hand pushes out the first.
  if (hands.size() > kRows) hands.erase(hands.begin(), hands.end() - kRows);
  PlayerPrefs::SetString(key, ToJson(hands));
}

Cards FindHand(const std::vector<MyCardData>& hands, std::string_view roomId, int gameIndex,
               std::string_view nickname) {
  for (const MyCardData& hand : hands) {
    // The room id only has to contain the stored channel name, not equal it. The nickname is
    // compared too, so hands saved under another nickname are not found. Should several hands
    // match, the oldest is returned.
    if (Contains(roomId, hand.channelName) && hand.gameIndex == gameIndex && hand.nickname == nickname)
      return hand.cards;
  }
  return {0, 0};
}

}  // namespace

void GameHistoryManager::OnCreate() {
  holdemMyCardDatas = LoadHands(PlayerPrefs::Key::HoldemMyCard);
  holdemTournamentMyCardDatas = LoadHands(PlayerPrefs::Key::HoldemTournamentMyCard);
}

void GameHistoryManager::ReqHoldemGoldHistory(DateTime startTime, DateTime endTime, int page,
                                              Reply<TableGetHoldemGoldHistoryResponse> callback) {
  RequestPage(TableGetHoldemGoldHistory{}, startTime, endTime, page, callback);
}

void GameHistoryManager::ReqHoldemHouseHistory(DateTime startTime, DateTime endTime, int page,
                                               Reply<TableGetHoldemHouseHistoryResponse> callback) {
  // The house is the wallet selected at the moment of the call, unlike the baccarat requests,
  // which name a fixed house.
  RequestPage(TableGetHoldemHouseHistory{.houseSeq = SelectedHouse()}, startTime, endTime, page, callback);
}

void GameHistoryManager::ReqHoldemTournamentHistory(DateTime startTime, DateTime endTime, int page,
                                                    Reply<TableGetHoldemTournamentHouseHistoryResponse> callback) {
  RequestPage(TableGetHoldemTournamentHouseHistory{}, startTime, endTime, page, callback);
}

void GameHistoryManager::ReqHoldemTournamentSitAndGoHistory(
    DateTime startTime, DateTime endTime, int page, Reply<GetHoldemTournamentSitNGoHouseHistoryResponse> callback) {
  RequestPage(GetHoldemTournamentSitNGoHouseHistoryRequest{.houseSeq = SelectedHouse()}, startTime, endTime, page,
              callback);
}

void GameHistoryManager::ReqBaccaraSingleHistory(DateTime startTime, DateTime endTime, int page,
                                                 Reply<TableGetBaccaraSingleHouseHistoryResponse> callback) {
  RequestPage(TableGetBaccaraSingleHouseHistory{.houseSeq = Houses::kBaccaratPoint}, startTime, endTime, page,
              callback);
}

void GameHistoryManager::ReqBaccaraMultiHistory(DateTime startTime, DateTime endTime, int page,
                                                Reply<TableGetBaccaraMultiHouseHistoryResponse> callback) {
  RequestPage(TableGetBaccaraMultiHouseHistory{.houseSeq = Houses::kBaccaratPoint}, startTime, endTime, page, callback);
}

// The callback and token are taken by value, so they live in the coroutine across the wait. The
// cache is only pointed to, and must outlive the call.
template <class Request, class Row>
Task<> GameHistoryManager::FetchTable(TableCache<Row>* cache, Rows<Row> callback, CancelToken token) {
  if (cache->outdated) {
    const auto reply = co_await PlayerWeb()->Call(Request{.c = kRows});
    if (!reply) co_return;
    // A refusal leaves the cache to be asked for again.
    if (reply->IsDone()) {
      // Fetched rows are merged into the cached ones, and the mark is cleared only after that.
      Merge(cache->rows, reply->l);
      cache->outdated = false;
    }
  }
  // The token is looked at after the wait, so a caller who has gone still leaves a filled cache
  // for the next one.
  if (!token.IsCancelled()) callback(cache->rows);
}

void GameHistoryManager::ReqHoldemSilverHistory(Rows<HoldemRoomHistoryData> callback, CancelToken token) {
  Start(FetchTable<TableGetHoldemSilverHistory>(&holdemSilver, callback, token));
}

void GameHistoryManager::ReqBlackjackSilverHistory(Rows<BlackjackRoomHistoryData> callback, CancelToken token) {
  Start(FetchTable<TableGetBlackjackSilverHistory>(&blackjackSilver, callback, token));
}

void GameHistoryManager::ReqBlackjackGoldHistory(Rows<BlackjackRoomHistoryData> callback, CancelToken token) {
  Start(FetchTable<TableGetBlackjackGoldHistory>(&blackjackGold, callback, token));
}

void GameHistoryManager::ReqBigWheelMachineHistory(Rows<MachineHistoryData> callback, CancelToken token) {
  Start(FetchBigWheel(callback, token));
}

void GameHistoryManager::ReqLottoMachineHistory(Rows<MachineHistoryData> callback, CancelToken token) {
  Start(FetchLottoMachine(callback, token));
}

void GameHistoryManager::ReqLottoTicketHistory(Rows<TicketHistoryData> callback, CancelToken token) {
  Start(FetchLottoTickets(callback, token));
}

void GameHistoryManager::SetBigWheelHistoryList(const std::vector<BigWheelBetRoundInfo>& betList) {
  bigwheelHistroyList.clear();
  // The rows keep the order in which the server sent them; unlike the table histories, they are
  // not sorted here.
  std::ranges::transform(betList, std::back_inserter(bigwheelHistroyList), CreateBigWheelHistoryData);
}

void GameHistoryManager::SetLottoHistoryList(const std::vector<LottoBetRoundInfo>& betList) {
  lottoHistoryList.clear();
  std::ranges::transform(betList, std::back_inserter(lottoHistoryList), CreateLottoHistoryData);
}

Task<> GameHistoryManager::FetchBigWheel(Rows<MachineHistoryData> callback, CancelToken token) {
  // An empty list is asked for every time, even when no bet has been counted, since it cannot be
  // told from one never fetched.
  if (bigwheelHistroyList.empty() || BuyCount(Draw::MachineWheel) > 0) {
    const auto reply = co_await PlayerWeb()->Call(BigWheelBetRoundHistory{.c = kRows});
    if (!reply || !reply->IsDone()) co_return;
    // The count is cleared only after a good reply, so that after a failed one the next call asks
    // again. It is looked up anew here instead of holding a reference across the wait.
    BuyCount(Draw::MachineWheel) = 0;
    SetBigWheelHistoryList(reply->b_m_i_l);
  }
  if (!token.IsCancelled()) callback(bigwheelHistroyList);
}

Task<> GameHistoryManager::FetchLottoMachine(Rows<MachineHistoryData> callback, CancelToken token) {
  if (lottoHistoryList.empty() || BuyCount(Draw::MachineLotto) > 0) {
    const auto reply = co_await PlayerWeb()->Call(LottoMachineBettingRoundHistory{.c = kRows});
    if (!reply || !reply->IsDone()) co_return;
    BuyCount(Draw::MachineLotto) = 0;
    SetLottoHistoryList(reply->l_m_i_l);
  }
  if (!token.IsCancelled()) callback(lottoHistoryList);
}

Task<> GameHistoryManager::FetchLottoTickets(Rows<TicketHistoryData> callback, CancelToken token) {
  if (const int rounds = BuyCount(Draw::TicketLotto); rounds != 0) {
    // Only the rounds bought since the last fetch are wanted, at most ten: a count of 3 asks for
    // 3, and 14 asks for 10. They are then appended, where the machine histories replace their
    // list.
    const auto reply = co_await PlayerWeb()->Call(LottoBetRoundHistory{.c = std::min(rounds, kRows)});
    if (!reply || !reply->IsDone()) co_return;
    // Of two calls that overlap, the second brings the same rounds.
    if (std::exchange(BuyCount(Draw::TicketLotto), 0) != 0) {
      std::ranges::transform(reply->r_i_l, std::back_inserter(lottoTicket), TicketRow);
    }
  }
  if (!token.IsCancelled()) callback(lottoTicket);
}

// The single number drawn becomes a list of one, so its own parity decides the colour and the
// number itself serves as the sum.
MachineHistoryData GameHistoryManager::CreateBigWheelHistoryData(const BigWheelBetRoundInfo& serverData) {
  return WithBets({.episode = serverData.r,
                   .winningNums = {serverData.n},
                   .totalBet = serverData.t_a,
                   .winningAmount = serverData.w_a},
                  serverData.b, {BET_VALUE::d8, BET_VALUE::u9, 10});
}

MachineHistoryData GameHistoryManager::CreateLottoHistoryData(const LottoBetRoundInfo& serverData) {
  return WithBets({.game = MachineHistoryData::BET_GAME::LOTTO,
                   .episode = serverData.r,
                   .winningNums = serverData.n,
                   .totalBet = serverData.t_a,
                   .winningAmount = serverData.w_a},
                  serverData.b, {BET_VALUE::d24, BET_VALUE::u25, 25});
}

void GameHistoryManager::PlayHoldem() {
  const bool withSilver = IPlayerHost::Current()->GetProfileWalletKind() == WalletKind::Silver;
  // Only silver hands outside tournaments are cached, so other hands have nothing to mark; the
  // gold, house and tournament histories are fetched page by page.
  if (withSilver && !PlayerWhereabouts().playsTournament) holdemSilver.outdated = true;
}

void GameHistoryManager::PlayBlackjack() {
  // A wallet that is neither gold nor silver marks neither cache.
  const WalletKind kind = IPlayerHost::Current()->GetProfileWalletKind();
  if (kind == WalletKind::Gold) blackjackGold.outdated = true;
  if (kind == WalletKind::Silver) blackjackSilver.outdated = true;
}

void GameHistoryManager::SaveHoldemMyCard(std::string channelName, int gameIndex, std::string nickname, Cards cards) {
  SaveHand(holdemMyCardDatas, PlayerPrefs::Key::HoldemMyCard,
           {std::move(channelName), gameIndex, std::move(nickname), std::move(cards)});
}

// Tournament hands have their own list and key, so they never push ordinary hands out of the last
// ten.
void GameHistoryManager::SaveHoldemTournamentMyCard(std::string channelName, int gameIndex, std::string nickname,
                                                    Cards cards) {
  SaveHand(holdemTournamentMyCardDatas, PlayerPrefs::Key::HoldemTournamentMyCard,
           {std::move(channelName), gameIndex, std::move(nickname), std::move(cards)});
}

Cards GameHistoryManager::GetHoldemMyCard(std::string_view roomId, int gameIndex, std::string_view nickname) const {
  return FindHand(holdemMyCardDatas, roomId, gameIndex, nickname);
}

Cards GameHistoryManager::GetHoldemTournamentMyCard(std::string_view roomId, int gameIndex,
                                                    std::string_view nickname) const {
  return FindHand(holdemTournamentMyCardDatas, roomId, gameIndex, nickname);
}

}  // namespace quellin

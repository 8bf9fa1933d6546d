#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "net/http/routes/big_wheel.h"
#include "net/http/routes/lotto.h"
#include "net/http/routes/table_history.h"

namespace quellin {

// The player's past games, from the web API, and their own hole cards of the last ten hands, from this device.
class GameHistoryManager final : public SingletonMono<GameHistoryManager> {
 public:
  template <class Response>
  using Reply = Callback<void(const Response&)>;
  template <class Row>
  using Rows = Callback<void(const std::vector<Row>&)>;
  using Cards = std::vector<uint8_t>;

  struct MyCardData {
    std::string channelName;
    int gameIndex = 0;
    std::string nickname;
    Cards cards;
    RECORD_FIELDS(channelName, gameIndex, nickname, cards)
  };

  static constexpr int HISTORY_REQUEST_COUNT = 10;
  static constexpr int TICKET_COST = 50000;

  // One page, never cached. The times are UTC, and the reply may carry the route's error.
  void ReqHoldemGoldHistory(DateTime startTime, DateTime endTime, int page,
                            Reply<TableGetHoldemGoldHistoryResponse> callback);
  void ReqHoldemHouseHistory(DateTime startTime, DateTime endTime, int page,
                             Reply<TableGetHoldemHouseHistoryResponse> callback);
  void ReqHoldemTournamentHistory(DateTime startTime, DateTime endTime, int page,
                                  Reply<TableGetHoldemTournamentHouseHistoryResponse> callback);
  void ReqHoldemTournamentSitAndGoHistory(DateTime startTime, DateTime endTime, int page,
                                          Reply<GetHoldemTournamentSitNGoHouseHistoryResponse> callback);
  void ReqBaccaraSingleHistory(DateTime startTime, DateTime endTime, int page,
                               Reply<TableGetBaccaraSingleHouseHistoryResponse> callback);
  void ReqBaccaraMultiHistory(DateTime startTime, DateTime endTime, int page,
                              Reply<TableGetBaccaraMultiHouseHistoryResponse> callback);

  // From the cache, unless the player has played since. An error reply calls nobody, and the next call asks again.
  void ReqHoldemSilverHistory(Rows<HoldemRoomHistoryData> callback, CancelToken token = {});
  void ReqBlackjackSilverHistory(Rows<BlackjackRoomHistoryData> callback, CancelToken token = {});
  void ReqBlackjackGoldHistory(Rows<BlackjackRoomHistoryData> callback, CancelToken token = {});
  void ReqBigWheelMachineHistory(Rows<MachineHistoryData> callback, CancelToken token = {});
  void ReqLottoMachineHistory(Rows<MachineHistoryData> callback, CancelToken token = {});
  void ReqLottoTicketHistory(Rows<TicketHistoryData> callback, CancelToken token = {});

  // The player has taken part in a round. Baccarat needs no such call: its history is never cached.
  void PlayHoldem();
  void PlayBlackjack();

  void SaveHoldemMyCard(std::string channelName, int gameIndex, std::string nickname, Cards cards);
  void SaveHoldemTournamentMyCard(std::string channelName, int gameIndex, std::string nickname, Cards cards);
  // Two zeros for a hand that is not stored.
  Cards GetHoldemMyCard(std::string_view roomId, int gameIndex, std::string_view nickname) const;
  Cards GetHoldemTournamentMyCard(std::string_view roomId, int gameIndex, std::string_view nickname) const;

  static MachineHistoryData CreateBigWheelHistoryData(const BigWheelBetRoundInfo& serverData);
  static MachineHistoryData CreateLottoHistoryData(const LottoBetRoundInfo& serverData);

 private:
  template <class Row>
  struct TableCache {
    std::vector<Row> rows;  // newest first
    bool outdated = true;
  };

  void OnCreate() override;
  template <class Request, class Row>
  Task<> FetchTable(TableCache<Row>* cache, Rows<Row> callback, CancelToken token);
  // In place of the cached rounds.
  void SetBigWheelHistoryList(const std::vector<BigWheelBetRoundInfo>& betList);
  void SetLottoHistoryList(const std::vector<LottoBetRoundInfo>& betList);
  Task<> FetchBigWheel(Rows<MachineHistoryData> callback, CancelToken token);
  Task<> FetchLottoMachine(Rows<MachineHistoryData> callback, CancelToken token);
  Task<> FetchLottoTickets(Rows<TicketHistoryData> callback, CancelToken token);

  TableCache<HoldemRoomHistoryData> holdemSilver;
  TableCache<BlackjackRoomHistoryData> blackjackGold, blackjackSilver;
  std::vector<MachineHistoryData> lottoHistoryList, bigwheelHistroyList;
  std::vector<TicketHistoryData> lottoTicket;
  std::vector<MyCardData> holdemMyCardDatas, holdemTournamentMyCardDatas;  // oldest first
};

}  // namespace quellin

/*
 * Asks for the log of one house's wallet, either page by page with a filter or for a span of time.
 * Both replies carry PointHistory rows; the paged one adds a total and daily slot results.
 */
#pragma once

#include <string>
#include <vector>

#include "net/http/route.h"

// The changes of one wallet's balance.
namespace quellin {

struct PointHistory {
  NAMED_ENUM(WalletLogContents, Baccara, BaccaraMulti, Blackjack, Holdem, Slot, Quest, Achievement, Bankruptcy, Message,
             Lotto, LottoMachine, BigWheel, Shop, Attendance, LevelUp, TimeEvent, TournamentJoin, Tournament, Event,
             Give, AdminTool, HoldemBuyIn, ChangeNickname, FreeCharge, Payback, WatchAD, VendorGive, HouseNameChange,
             Product, WatchAD2, WatchAD3, Piggybank, HousePointReturn, TournamentJoinCancel, VirtualCurrencyDeposit,
             VirtualCurrencyWithdrawal, CryptoGive, TournamentTicket);
  std::string nickname;
  // Kept as text and not as the enum, so a cause that the client does not know can still be loaded
  // and shown. Compare it by name.
  std::string contents;     // the cause: the name of a WalletLogContents
  // The balance afterwards is not sent and has to be added up: an oldValue of 1000 with a value of
  // -250 leaves 750.
  Decimal value, oldValue;  // the change, and the balance before it
  std::string wrtime;
  RECORD_FIELDS(nickname, contents, value, oldValue, wrtime)
};

// One day of slot results.
struct GainHistory {
  Decimal slotPlus, slotMinus;
  std::string date;
  RECORD_FIELDS(slotPlus, slotMinus, date)
};

struct GetPointHistoryResponse : ResponseHeader {
  std::vector<PointHistory> list;
  Decimal totalPoint;
  std::vector<GainHistory> gainList;
  RECORD_FIELDS(list, totalPoint, gainList)
};
struct GetPointHistoryRequest : Route<"House/GetPointHistory", GetPointHistoryResponse> {
  NAMED_ENUM(FilterKind, ALL, HOLDEM, ADMIN);
  // Starts at page 1, whereas GetPointHistoryByTimeRequest starts at page 0. Do not carry a page
  // number from one request to the other.
  int houseSeq = 0, page = 1;
  FilterKind filterKind{};
  RECORD_FIELDS(houseSeq, page, filterKind)
};

struct GetPointHistoryByTimeResponse : ResponseHeader {
  std::vector<PointHistory> list;
  RECORD_FIELDS(list)
};
struct GetPointHistoryByTimeRequest : Route<"House/GetPointHistoryByTime", GetPointHistoryByTimeResponse> {
  int houseSeq = 0, page = 0;
  // Has no useful default: at 0 the request names an empty page, so set it before sending.
  int count = 0;  // rows per page
  std::string startTime, endTime;
  RECORD_FIELDS(houseSeq, page, count, startTime, endTime)
};

}  // namespace quellin

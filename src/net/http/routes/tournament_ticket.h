/*
 * Declares the requests for listing tournament tickets, collecting the daily one, and buying them
 * from the general shop or an agent's store. The requests that only ask or collect have no fields;
 * the purchases send a type and an amount. All replies share one set of error codes, kept in a
 * struct of its own.
 */
#pragma once

#include <string>
#include <vector>

#include "net/http/route.h"
#include "net/models/tournament_ticket_data.h"

namespace quellin {

// The codes of every route here.
struct TournamentTicketError {
  // Since the set is shared, a number means the same on each route here, and a new code must not
  // reuse one that is taken.
  enum {
    NotFound = 1,
    AlreadyReceived = 2,
    NotEnoughGoods = 3,
    WrongRequest = 4,
    ExceedMax = 5,
    NotKx = 6,
    ExceedMin = 7,
    AlreadyReceivedDevice = 8,
  };
};

struct TournamentTicketInfoResponse : ResponseHeader {
  std::vector<TournamentTicketData> list;
  RECORD_FIELDS(list)
};
struct TournamentTicketInfo : Route<"TournamentTicket/Info", TournamentTicketInfoResponse> {};

struct TournamentTicketDailyGainResponse : ResponseHeader {
  int64_t amount = 0;
  RECORD_FIELDS(amount)
};
struct TournamentTicketDailyGain : Route<"TournamentTicket/DailyGain", TournamentTicketDailyGainResponse> {};

struct TournamentTicketBuyResponse : ResponseHeader {
  int type = 0;
  int64_t amount = 0;
  RECORD_FIELDS(type, amount)
};
struct TournamentTicketBuy : Route<"TournamentTicket/Buy", TournamentTicketBuyResponse> {
  int type = 0;
  // Unsigned, so a negative amount cannot be expressed: -1 would turn into 4294967295. Check the
  // value before assigning it.
  uint32_t amount = 0;
  RECORD_FIELDS(type, amount)
};

struct AgentTournamentTicketStoreInfo {
  std::string name;
  int round = 0, type = 0, houseSeq = 0;
  Decimal price;
  // `remain` is also in the reply to a purchase, so a shown store entry can be updated without
  // fetching the list again.
  int amount = 0, remain = 0;
  DateTime expTime, enterTime;
  RECORD_FIELDS(name, round, type, houseSeq, price, amount, remain, expTime, enterTime)
};

struct AgentTournamentTicketStoreInfoResponse : ResponseHeader {
  std::vector<AgentTournamentTicketStoreInfo> list;
  RECORD_FIELDS(list)
};
struct AgentTournamentTicketStoreInfoRequest
    : Route<"TournamentTicket/AgentTournamentTicketStoreInfo", AgentTournamentTicketStoreInfoResponse> {};

struct AgentTournamentTicketBuyResponse : ResponseHeader {
  int type = 0;
  int64_t amount = 0;
  int remain = 0;
  RECORD_FIELDS(type, amount, remain)
};
struct AgentTournamentTicketBuyRequest
    : Route<"TournamentTicket/AgentTournamentTicketBuy", AgentTournamentTicketBuyResponse> {
  int type = 0;
  uint32_t amount = 0;
  RECORD_FIELDS(type, amount)
};

}  // namespace quellin

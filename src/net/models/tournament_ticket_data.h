/*
 * Holds one ticket record, with all its fields listed in `RECORD_FIELDS`; `type` alone decides
 * `IsAgentTournament`, which holds from 101 through 254, so not for 100 or 255.
 */
#pragma once

#include <string>

#include "engine/base/date_time.h"
#include "engine/base/decimal.h"
#include "engine/base/fields.h"

namespace quellin {

struct TournamentTicketData {
  static constexpr const char* TICKET_FORMAT = "Ticket-Tournament-{0}";
  std::string name;
  int type = 0;
  int64_t amount = 0, maxAmount = 0;
  int houseSeq = 0;
  Decimal price;
  DateTime lastFreeGainDate, expTime;
  int round = 0;
  RECORD_FIELDS(name, type, amount, maxAmount, houseSeq, price, lastFreeGainDate, expTime, round)

  bool IsAgentTournament() const { return type >= 101 && type <= 254; }
};

}  // namespace quellin

#pragma once

#include "net/nats/messages.h"
#include "ui/popups/popup_msg.h"

namespace quellin {

// How a finished tournament has changed the player's points.
class PopupTournamentResult final : public PopupMsg {
 public:
  void UpdateTournamentResult(const NatsRecords::TournamentPointInfo& info);
};

}  // namespace quellin

#pragma once

#include "app/game_master.h"
#include "engine/base/format.h"
#include "engine/input/pointer.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "instant/airplane/airplane_hud.h"
#include "instant/airplane/airplane_main.h"
#include "instant/common/instant_errors.h"
#include "practice/instant/airplane_round.h"
#include "scenes/scene_events.h"
#include "tests/support/instant_game_journey.h"

namespace quellin::journeys {

// The round's refusal, of a bet and of a cash-out alike.
inline constexpr const char* kRoundRefused =
    "The round is not taking that now: bets close when the countdown ends, one bet a round, and cash-outs end as the "
    "plane flies away.";

class AirplaneJourney : public InstantGameJourney {
 protected:
  Airplane::eState AirplanePhase() { return Scenes::FindComponent<Airplane::AirplaneMain>()->GetCurrState(); }
  // A bet of 100 in the next betting window, once the server has it.
  void BetOnTheNextRound() {
    WaitUntil("the next round", [&] { return AirplanePhase() == Airplane::eState::Ready; }, 60s);
    const Decimal before = Ledger();
    Click("ButtonBet");
    WaitUntil("the bet", [&] { return Ledger() == before - 100; }, 60s);
  }
  void WaitForTheFlight() {
    WaitUntil("the flight", [&] { return AirplanePhase() == Airplane::eState::Play; }, 60s);
  }
  // The value of the last cash-out that the server was asked for.
  Decimal LastCashOut() {
    const auto collects = Received("api/airplane/collect");
    return collects.empty() ? Decimal(0) : ReadBody<RequestAirplaneBettingCollect>(collects.back()).currentValue;
  }
};

}  // namespace quellin::journeys

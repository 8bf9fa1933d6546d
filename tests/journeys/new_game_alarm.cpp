#include "app/game_data.h"
#include "app/game_master.h"
#include "practice/rooms/rooms.h"
#include "tests/support/client_journey.h"

namespace quellin {
namespace {

using NewGameAlarm = ClientJourney;

// Somebody opens a hold'em table in the player's coin: the banner slides in at home, and its button leads to the
// buy-in of that table's rule.
TEST_F(NewGameAlarm, a_new_holdem_table_is_announced_and_leads_to_its_buy_in) {
  ArriveHome();
  RunFor(2s);
  const int coin = Master()->GetWalletKind();
  std::optional<BetRule2ScriptData> rule;
  for (const BetRule2ScriptData& each : GameData::Instance()->BetRuleScript.GetList()) {
    if (each.type == coin && each.open == BetRule2ScriptData::State::Open) {
      rule = each;
      break;
    }
  }
  ASSERT_TRUE(rule) << "a rule in the player's coin";
  practice::Rooms& rooms = Servers().Get<practice::Rooms>();
  rooms.Announce(rooms.Open(GAMETYPE::TEXASHOLDEM, rule->id));

  WaitFor(Words("A new game is starting"));
  RunFor(1s);
  Screenshot("banner");
  Click(Words("Join").In("CreateRoomAlarm"));
  WaitFor(Words("Sit down"));
  RunFor(1s);
  Screenshot("buy-in");
}

}  // namespace
}  // namespace quellin

#include "app/game_data.h"
#include "app/game_master.h"
#include "engine/base/date_time.h"
#include "net/nats/messages.h"
#include "practice/frame/bus.h"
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

// A game server has made a tournament that has started and still takes players: the banner names it and its pool.
TEST_F(NewGameAlarm, a_tournament_made_by_a_game_server_is_announced) {
  const practice::Account account = ArriveHome();
  RunFor(2s);
  const int coin = Master()->GetWalletKind();
  TournamentData tournament;
  tournament.seq = 77;
  tournament.name = "Midnight Freeroll";
  tournament.houseSeq = coin;
  tournament.startTime = DateTime::UtcNow().AddMinutes(-1);
  tournament.enterTime = DateTime::UtcNow().AddMinutes(30);
  tournament.data = fmt::format(R"([{{"type":"Point","value":500,"guarantee":500,"houseSeq":{}}}])", coin);
  Servers().bus.SendCommand(practice::Bus::TopicOf(account.nickname),
                            NatsRecords::ServerCommand::Type::CreateTournamentFromGameServer, EncodeRecord(tournament));

  WaitFor(Words("Midnight Freeroll"));
  RunFor(1s);
  Screenshot("tournament");
  // The tournament lobby is not part of this client yet.
  AllowNotYet("UI_Tournament");
  Click(Words("Join").In("CreateRoomAlarm"));
  RunFor(1s);
  EXPECT_FALSE(IsShown(Words("Midnight Freeroll"))) << "the banner goes when it is used";
}

}  // namespace
}  // namespace quellin

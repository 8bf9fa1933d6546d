#include "app/game_data.h"
#include "avatar/character_parts.h"
#include "engine/render/3d/camera.h"
#include "world/cameras/player_cameras.h"
#include "engine/scene/scene.h"
#include "practice/tournament/tournaments.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tests/support/client_journey.h"
#include "tournament/tournament_winner.h"
#include "ui/stack/game_ui_manager.h"
#include "world/indoor_table_game_room.h"
#include "world/kx_table_hud.h"
#include "world/meta_executer.h"
#include "world/room_character_handler.h"

namespace quellin {
namespace {

using practice::HoldemTable;
using practice::Tournaments;

// The practice tournament from the floor and from home: the player watches one of its tables from the board above
// it, then registers, goes back to the tournament from home and plays it to the end. The blinds rise every 40 seconds,
// and the player's table is dealt so that the player's aces beat the kings and queens of the first two bots.
class HoldemTournament : public ClientJourney {
 protected:
  static constexpr int kLevelSeconds = 40;

  HoldemTournament() { AllowNotYet("HoldemCanvas::ActiveSqueezeCamera"); }

  Tournaments& Tournament() { return Servers().Get<Tournaments>(); }
  static Ref<HoldemMultiHandler> Table() { return Scenes::FindComponent<HoldemMultiHandler>(); }

  // Every hand at the player's table, wherever that is by then.
  void StackEveryHand() {
    for (HoldemTable* table : Tournament().Tables()) {
      table->HandStarting.Add(&m_dealer, [this, table] { Stack(*table); });
    }
  }
  void Stack(HoldemTable& table) {
    static constexpr const char* kBots[] = {"KsKh", "QsQd", "8d9h", "3d4h", "5d6h", "8c9d", "3s4s", "5s6c"};
    std::string deck;
    size_t bot = 0;
    bool isHere = false;
    for (const auto& seat : table.Seats()) {
      if (!seat || seat->chips <= 0 || seat->isAway) continue;
      const bool isMine = seat->occupant.account == m_account.id;
      isHere |= isMine;
      deck += isMine ? "AsAh" : kBots[std::min(bot++, std::size(kBots) - 1)];
    }
    // Three sets, and nothing that makes a straight or a flush.
    if (isHere) table.StackDeck(deck + "AdKcQh7s2c");
  }

  // A call or a check before the flop, and all in from then on.
  void TakeTurn() {
    const size_t sent = Received("HOLDEMBETTINGCMD").size();
    const bool shove = Table()->dealerCard[2] != 0 && IsClickable("betting_bar(Clone)/Group/Actions/AllIn");
    Click(shove ? "betting_bar(Clone)/Group/Actions/AllIn" : "betting_bar(Clone)/Group/Actions/Call");
    RunFor(0.3s);
    if (IsShown(Words("All-in").In("check_box(Clone)"))) Click(Words("All-in").In("check_box(Clone)"));
    WaitUntil("the action to go", [&] { return Received("HOLDEMBETTINGCMD").size() > sent; });
  }

  // The nearest.
  Ref<IndoorTableGameRoom> TournamentTableOnTheFloor() {
    Ref<IndoorTableGameRoom> nearest;
    const Vec3 own = Master()->playerParts->Object()->Position();
    for (const Ref<IndoorTableGameRoom> table : Master()->roomCharacterHandler->Tables()) {
      if (!table->roomInfo() || table->roomInfo()->tournamentSeq != Tournaments::kSeq) continue;
      const float distance = glm::distance(own, table->Object()->Position());
      if (!nearest || distance < glm::distance(own, nearest->Object()->Position())) nearest = table;
    }
    return nearest;
  }

  Tracked m_dealer;
  practice::Account m_account;
};

TEST_F(HoldemTournament, holdem_tournament) {
  m_account = ArriveHome();
  Servers().settings.tournamentLevelSeconds = kLevelSeconds;
  Tournament().Start();

  // On the floor, the tournament's table has a board with its round; the player watches the table from there.
  WaitFor("RightTop/Play");
  if (IsShown("support_game_panel")) Click("RightTop/Play");
  RunFor(1s);  // the buttons slide in
  Click("RightBottom/GoIndoor");
  WaitForScene(SceneType::Indoor_KX_1F);
  WaitUntil("a tournament table on the floor", [&] { return TournamentTableOnTheFloor() != nullptr; });
  const Ref<IndoorTableGameRoom> floorTable = TournamentTableOnTheFloor();
  const auto isBoardShown = [&] { return floorTable->TableHUD() && floorTable->TableHUD()->IsActiveInHierarchy(); };
  // A click on the table walks there.
  const Vec3 front = floorTable->Object()->Position() + floorTable->Object()->Rotation() * Vec3(0, 0.6f, 0.9f);
  ClickAt(Vec2(Master()->playerParts->playerCameras->mainCamera->WorldToScreen(front)));
  WaitUntil("the table's board", isBoardShown, 30s);
  const Ref<KX_TableHUD> board = floorTable->TableHUD();
  WaitUntil("the relay's report", [&] { return !IsShown("Board/Tournament/Loading"); });
  EXPECT_EQ(board->tableHUDType(), KX_TableHUD::TableHUDType::Tournament);
  EXPECT_EQ(TextOf("Board/Tournament/Round"), "No.0012");
  Screenshot("tournament-board");
  Click("Board/Tournament/Watch");
  WaitForScene(SceneType::Game_Holdem_T1);
  WaitUntil("the watched table's players", [] { return Table() && Table()->GetUser(0); }, 30s);
  EXPECT_LT(Table()->PosIndex, 0) << "an observer has no seat";
  RunFor(3s);
  Screenshot("watching");
}

}  // namespace
}  // namespace quellin

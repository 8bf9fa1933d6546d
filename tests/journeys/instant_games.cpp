// The instant games against the practice servers: each entered from home as a player enters it, the wallet following
// the servers' pushes.
#include "app/game_master.h"
#include "data/csv/coin_script.h"
#include "engine/assets/template.h"
#include "engine/base/format.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/widgets/slider.h"
#include "instant/airplane/airplane_hud.h"
#include "instant/airplane/airplane_main.h"
#include "instant/common/instant_errors.h"
#include "instant/common/provably_fair.h"
#include "instant/dice/dice_game.h"
#include "instant/dice/dice_rules.h"
#include "instant/mines/mines_game.h"
#include "instant/mines/mines_rules.h"
#include "instant/tower/tower_game.h"
#include "instant/tower/tower_rules.h"
#include "practice/instant/airplane_round.h"
#include "scenes/scene_events.h"
#include "scenes/scene_manager.h"
#include "slots/lobby/slot_list.h"
#include "tests/support/client_journey.h"

namespace quellin {
namespace {

constexpr int kCoin = Houses::kDefault;

// From home, as a player comes to a game: the slots tile, then the game's cell in the slot lobby's list.
class InstantGames : public ClientJourney {
 protected:
  void ArriveAt(const std::string& game) {
    m_account = ArriveHome();
    m_start = Ledger();
    Enter(game);
  }
  void Enter(const std::string& game) {
    Click("Games/Slots");
    const auto cell = [&] {
      const auto cells = Scenes::FindComponents<SlotListItem>();
      const auto found = std::ranges::find_if(cells, [&](const Ref<SlotListItem>& each) {
        return each->IsActiveInHierarchy() && each->ItemData()._slotLabel == game;
      });
      return found == cells.end() ? nullptr : *found;
    };
    WaitFor("Shelf/List");
    WaitUntil("the machines", [&] { return !Scenes::FindComponents<SlotListItem>().empty(); });
    Scroll("Shelf/List", 40);  // the instant games come after the machines
    WaitUntil("the cell of " + game, [&] { return static_cast<bool>(cell()); });
    Click(cell());
    WaitForScene(SceneType::Slot);
    RunFor(1s);
  }
  // By the slot layout's home button, with the wallet where the servers' ledger has it.
  void Leave() {
    Click("TopArea/Side/RightTop/Home");
    WaitForScene(SceneType::Home);
    ExpectWalletIsTheLedgers();
  }

  void ExpectWalletIsTheLedgers() {
    WaitUntil("the wallet to follow the ledger", [&] { return Master()->GetWalletCoin(kCoin) == Ledger(); });
  }

  // The refusal's popup, closed as a player closes it.
  void Dismiss(const std::string& message, std::string_view shot = "refused") {
    WaitFor(WordsWith(message));
    Screenshot(shot);
    Click(Words("OK"));
    WaitForGone(WordsWith(message));
  }

  // Two presses before any reply can come.
  void DoubleClick(const Target& target) {
    const Vec2 point = CenterOf(target);
    ClickAt(point);
    ClickAt(point);
  }

  Decimal Ledger() { return Servers().ledger.Balance(m_account.id, kCoin); }

  // As a player quits: the menu's "Quit the game", and "Quit" in the question. Gives how long the program went on
  // after that.
  double Quit() {
    Click("RightTop/Menu");
    Click("side_main_menu_panel/Card/Screens/Quit");
    Click(Words("Quit"));
    EXPECT_TRUE(Engine::Get().IsQuitRequested());
    const double waited = FinishQuitting();
    Restart();
    return waited;
  }

  // From the title after a quit, where the player is still known.
  void PlayAgain() {
    Click("Known/StartButton");
    WaitForScene(SceneType::Home);
  }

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

  practice::Account m_account;
  Decimal m_start;
};

// The trap of each row of the next Tower game, read from the server's source before it draws the game's hash.
std::vector<int> NextTraps(practice::Servers& servers, const std::string& clientHash, Tower::eGameType type) {
  Random copy = servers.random;
  const std::vector<bool> board = Tower::BoardTraps(ProvablyFair::MakeServerHash(copy), clientHash, type);
  const int size = Tower::GameTypeSize(type).size;
  std::vector<int> traps;
  for (int row = 0; row < Tower::kTowerRowCount; ++row) {
    for (int x = 0; x < size; ++x) {
      if (board[static_cast<size_t>(row * size + x)]) traps.push_back(x);
    }
  }
  return traps;
}

std::string CellName(int x, int y) { return fmt::format("Cell({},{})", x, y); }

// Each game from home over the slot lobby, and back with the slot layout's home button; dice is played on the way, with
// the home menu's tiles out of its HUD.
TEST_F(InstantGames, instant_from_home) {
  const std::pair<std::string, std::string> games[] = {
      {"Tower", "tower"}, {"Mines", "mine"}, {"Dice", "dice"}, {"Airplane", "airplane"}};
  for (const auto& [game, word] : games) {
    SCOPED_TRACE(game);
    if (game == "Tower") {
      ArriveAt(game);
    } else {
      Enter(game);
    }
    WaitUntil("the game information", [&] { return !Received("api/" + word + "/GameInfo").empty(); });
    RunFor(1s);
    Screenshot(game);
    EXPECT_FALSE(IsClickable("Games/Holdem"));
    EXPECT_TRUE(IsShown("TopArea/Side/RightTop/Chat")) << "in the top row, clear of the game's panels";
    if (game == "Dice") {
      const Ref<DiceMain> dice = Scenes::FindComponent<DiceMain>();
      const auto idle = [&] { return !dice->IsBusy() && IsClickable("ButtonBetting"); };
      WaitUntil("the bet button", idle);
      const Decimal before = Ledger();
      Click("ButtonBetting");
      WaitUntil("the roll", [&] { return !Received("api/dice/Betting").empty(); });
      WaitUntil("the roll to land", idle);
      RunFor(0.5s);
      Screenshot("Dice rolled");
      EXPECT_NE(Ledger(), before);
      ExpectWalletIsTheLedgers();
    }
    Leave();
  }
}

TEST_F(InstantGames, tower) {
  ExpectError("GameStart Error");
  ExpectError("Betting Error");
  ExpectError("Error");  // what the executer says of a lost reply
  ArriveAt("Tower");
  WaitFor("Machine/" + CellName(0, 0));
  Screenshot("idle");
  const Ref<TowerMain> tower = Scenes::FindComponent<TowerMain>();
  const Ref<TowerHud> hud = Scenes::FindComponent<TowerHud>();
  const auto idle = [&] { return !tower->IsBusy() && IsClickable("ButtonBetting"); };

  // A refused start leaves the bet panel as it was.
  Servers().faults.Fail("api/tower/Start", 3);
  Click("ButtonBetting");
  Dismiss("Your wallet does not cover that bet.");
  WaitUntil("the refusal", idle);
  EXPECT_EQ(Ledger(), m_start);

  // Climb two rows on Easy, avoiding the traps that the hashes give, and collect.
  const Decimal bet = 10;
  std::vector<int> traps = NextTraps(Servers(), hud->ClientHash(), Tower::eGameType::Easy);
  Click("ButtonBetting");
  WaitFor("ButtonCollect");
  for (int row = 0; row < 2; ++row) {
    DoubleClick("Machine/" + CellName(traps[static_cast<size_t>(row)] == 0 ? 1 : 0, row));
    WaitUntil("the pick", [&] { return !tower->IsBusy(); });
    EXPECT_EQ(Received("api/tower/Betting").size(), static_cast<size_t>(row + 1));
  }
  Screenshot("climbed");
  Click("ButtonCollect");
  RunFor(1.5s);
  Screenshot("collected");
  // The amount won stands over the middle of the table at every width.
  for (const Vec2i& window : {Vec2i(1024, 768), Vec2i(2560, 1080), Vec2i(1920, 1080)}) {
    SetScreenSize(window);
    RunFor(0.1s);
    EXPECT_NEAR(Pointer::ScreenRect(*WaitFor("Win/TextWinReward")->Rectangle()).Center().x,
                Pointer::ScreenRect(*WaitFor("Machine/Table")->Rectangle()).Center().x, 2)
        << window.x << "x" << window.y;
  }
  WaitUntil("the end of the game", idle);
  // Easy pays 4/3 squared, less 3%: 1.72.
  EXPECT_EQ(Ledger(), m_start - bet + 17.2_dec);
  ExpectWalletIsTheLedgers();

  // Fall on the first row's trap: the whole board shows, and nothing is paid.
  traps = NextTraps(Servers(), hud->ClientHash(), Tower::eGameType::Easy);
  Click("ButtonBetting");
  WaitFor("ButtonCollect");
  Click("Machine/" + CellName(traps[0], 0));
  RunFor(0.5s);
  Screenshot("fell");
  WaitUntil("the end of the game", idle);
  EXPECT_EQ(Ledger(), m_start - 2 * bet + 17.2_dec);

  // The history's detail draws the lost game again from its two hashes.
  Click("ButtonBoard");
  WaitFor("Board/Root/List");
  RunFor(0.5s);
  Screenshot("history");
  const auto rows = Scenes::FindComponents<TowerHudBoardScrollItem>();
  ASSERT_FALSE(rows.empty());
  const auto newest = std::ranges::find_if(rows, [](const auto& row) { return row->Index() == 0; });
  ASSERT_NE(newest, rows.end());
  const Tower::PastInfo lost = (*newest)->ItemData();
  EXPECT_EQ(lost.reward, 0);
  Click((*newest)->Object()->FindDescendant("ButtonProvablyFair"));
  RunFor(0.5s);
  Screenshot("detail");
  const std::vector<bool> board = Tower::BoardTraps(lost.serverHash, lost.clientHash, Tower::eGameType::Easy);
  const auto detail = Scenes::FindComponent<TowerHudBoardDetail>();
  for (int i = 0; i < static_cast<int>(board.size()); ++i) {
    const auto cell = detail->Object()->FindDescendant(CellName(i % 4, i / 4))->GetComponent<TowerMachineCell>();
    EXPECT_EQ(cell->Type(),
              board[static_cast<size_t>(i)] ? TowerMachineCell::eType::Lose : TowerMachineCell::eType::Win)
        << i;
  }
  Click("Detail/ButtonClose");
  Click("Board/ButtonClose");

  // Two automatic games on picks laid out in rows 0 and 1; the first clears both, and the controls come back.
  Click("ToggleAuto");
  traps = NextTraps(Servers(), hud->ClientHash(), Tower::eGameType::Easy);
  for (int row = 0; row < 2; ++row) Click("Machine/" + CellName(traps[static_cast<size_t>(row)] == 0 ? 1 : 0, row));
  Fill("InputFieldAutoBettingCount", "2");
  const Decimal beforeRun = Ledger();
  Click("ButtonAutoBetting");
  WaitUntil("the run", [&] { return Received("api/tower/AutoBetting").size() == 2 && !tower->IsBusy(); });
  Screenshot("automatic");
  EXPECT_GE(Ledger(), beforeRun - 20 + 17.2_dec);
  EXPECT_TRUE(IsClickable("ButtonAutoBetting"));
  EXPECT_EQ(hud->Betting()->BetMoney(), bet);
  Click("ToggleNormal");

  // A lost pick ends the game here, and the connection popup takes the player home. Leaving collects the game that
  // the server still holds, so the wallet at home has the pay of the row it cleared, 1.29.
  traps = NextTraps(Servers(), hud->ClientHash(), Tower::eGameType::Easy);
  const Decimal beforeLoss = Ledger();
  Click("ButtonBetting");
  WaitFor("ButtonCollect");
  Servers().faults.LoseReply("api/tower/Betting");
  Click("Machine/" + CellName(traps[0] == 0 ? 1 : 0, 0));
  WaitUntil("the lost pick", [&] { return !tower->IsBusy(); });
  EXPECT_FALSE(IsShown("ButtonCollect"));
  Dismiss("The connection to the server was lost.", "lost");
  WaitForScene(SceneType::Home);
  WaitUntil("the game collected on leaving", [&] { return Ledger() == beforeLoss - bet + 12.9_dec; });
  ExpectWalletIsTheLedgers();

  // A game left before its first pick gives the stake back: at once by the home button, and by quitting, which
  // collects it as leaving does, once the program has ended.
  for (const bool quits : {false, true}) {
    Enter("Tower");
    const Decimal unpicked = Ledger();
    Click("ButtonBetting");
    WaitFor("ButtonCollect");
    WaitUntil("the stake", [&] { return Ledger() == unpicked - bet; });
    if (quits) {
      Quit();
      EXPECT_EQ(Ledger(), unpicked);
      PlayAgain();
    } else {
      Leave();
      WaitUntil("the stake back", [&] { return Ledger() == unpicked; });
    }
    ExpectWalletIsTheLedgers();
  }

  // So does a sign-out in the game's own settings, which clear the login token before the scene goes: the collect
  // goes for the account that started the game.
  Enter("Tower");
  const Decimal signedOut = Ledger();
  Click("ButtonBetting");
  WaitFor("ButtonCollect");
  WaitUntil("the stake", [&] { return Ledger() == signedOut - bet; });
  SignOut();
  WaitForTitle();
  WaitUntil("the stake back", [&] { return Ledger() == signedOut; });
  SignInAtTitle();

  // A game left while its start is on its way is collected once the start has been taken: its answer no longer reaches
  // the scene, and a collect sent at once would come first and be refused.
  Enter("Tower");
  const Decimal startedLate = Ledger();
  const size_t collects = Received("api/tower/Collect").size();
  Servers().faults.Delay("api/tower/Start", 2s);
  Click("ButtonBetting");
  Leave();
  WaitUntil("the collect", [&] { return Received("api/tower/Collect").size() == collects + 1; });
  RunFor(3s);
  EXPECT_EQ(Ledger(), startedLate) << "the stake back";
  ExpectWalletIsTheLedgers();

  // A collect that never reached the server leaves the game there: leaving collects it after all.
  Enter("Tower");
  const Ref<TowerMain> last = Scenes::FindComponent<TowerMain>();
  traps = NextTraps(Servers(), Scenes::FindComponent<TowerHud>()->ClientHash(), Tower::eGameType::Easy);
  const Decimal beforeRefused = Ledger();
  Click("ButtonBetting");
  WaitFor("ButtonCollect");
  Click("Machine/" + CellName(traps[0] == 0 ? 1 : 0, 0));
  WaitUntil("the pick", [&] { return !last->IsBusy(); });
  Servers().faults.Refuse("api/tower/Collect");
  Click("ButtonCollect");
  Dismiss("The connection to the server was lost.", "collect lost");
  WaitForScene(SceneType::Home);
  WaitUntil("the game collected on leaving", [&] { return Ledger() == beforeRefused - bet + 12.9_dec; });
  ExpectWalletIsTheLedgers();
}

// The mines of the next game, read from the server's source before it draws the game's hash.
std::vector<bool> NextMines(practice::Servers& servers, const std::string& clientHash, int count) {
  Random copy = servers.random;
  return Mines::MineFlags(ProvablyFair::MakeServerHash(copy), clientHash, count);
}

std::string MinesCell(int index) {
  const Vec2i coord = Mines::CellCoord(index);
  return fmt::format("Machine/Cell({},{})", coord.x, coord.y);
}

// The first cells of the field that hold no mine, and the first that holds one.
std::vector<int> SafeCells(const std::vector<bool>& mines, size_t count) {
  std::vector<int> safe;
  for (int i = 0; i < Mines::kWindowCellCount && safe.size() < count; ++i) {
    if (!mines[static_cast<size_t>(i)]) safe.push_back(i);
  }
  return safe;
}
int MineCell(const std::vector<bool>& mines) {
  return static_cast<int>(std::ranges::find(mines, true) - mines.begin());
}

TEST_F(InstantGames, mines) {
  ExpectError("GameStart Error");
  ExpectError("Betting Error.");
  ExpectError("Error");  // what the executer says of a lost reply
  ArriveAt("Mines");
  WaitFor("Machine/Cell(1,1)");
  RunFor(0.6s);
  Screenshot("idle");
  const Ref<MinesMain> mines = Scenes::FindComponent<MinesMain>();
  const Ref<MinesHud> hud = Scenes::FindComponent<MinesHud>();
  const auto idle = [&] { return !mines->IsBusy() && IsClickable("ButtonBetting"); };

  // A refused start leaves the bet panel as it was.
  Servers().faults.Fail("api/mine/Start", 2);
  Click("ButtonBetting");
  Dismiss("That bet is not on the table's list.");
  WaitUntil("the refusal", idle);
  EXPECT_EQ(Ledger(), m_start);

  // Three mines; two safe picks, each sent once for a double click, then collect.
  Fill("InputMinesCount", "3");
  std::vector<bool> field = NextMines(Servers(), hud->ClientHash(), 3);
  const std::vector<int> safe = SafeCells(field, 2);
  Click("ButtonBetting");
  WaitUntil("the game", [&] { return !mines->IsBusy(); });
  for (size_t pick = 0; pick < safe.size(); ++pick) {
    DoubleClick(MinesCell(safe[pick]));
    WaitUntil("the pick", [&] { return !mines->IsBusy(); });
    EXPECT_EQ(Received("api/mine/Betting").size(), pick + 1);
  }
  Screenshot("picked");
  Click("ButtonCollect");
  RunFor(1.5s);
  Screenshot("collected");
  WaitUntil("the end of the game", idle);
  // 25/22 * 24/21, less 3%: 1.25.
  EXPECT_EQ(Ledger(), m_start - 10 + 12.5_dec);
  ExpectWalletIsTheLedgers();

  // An automatic run on two cells, the bet doubled after a loss; the first game hits a mine, and stop is pressed in
  // the second.
  Click("ToggleAuto");
  field = NextMines(Servers(), hud->ClientHash(), 3);
  Click(MinesCell(MineCell(field)));
  Click(MinesCell(SafeCells(field, 1)[0]));
  Fill("InputFieldAutoBettingCount", "5");
  Click("ToggleLoseIncrease");
  Screenshot("auto");
  Click("ButtonAutoBetting");
  WaitUntil("the second game", [&] { return Received("api/mine/AutoBetting").size() == 2; });
  Click("ButtonStopAutoBetting");
  WaitUntil("the end of the run", [&] { return !mines->IsBusy(); });
  const auto runs = Received("api/mine/AutoBetting");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_NE(runs[0].find(R"("betMoney":10)"), std::string::npos) << runs[0];
  EXPECT_NE(runs[1].find(R"("betMoney":20)"), std::string::npos) << runs[1];
  EXPECT_EQ(hud->Betting()->BetMoney(), 10);
  Screenshot("stopped");

  // The history's detail draws the first automatic game again from its hashes: its mine picked, the rest covered.
  Click("ButtonBoard");
  WaitFor("Board/Root/List/ButtonProvablyFair");
  const auto rows = Scenes::FindComponents<MinesHudBoardScrollItem>();
  const auto lost = std::ranges::find_if(rows, [](const auto& row) { return row->ItemData().reward == 0; });
  ASSERT_NE(lost, rows.end());
  const Mines::PastInfo record = (*lost)->ItemData();
  Click((*lost)->Object()->FindDescendant("ButtonProvablyFair"));
  RunFor(0.8s);
  Screenshot("detail");
  const std::vector<bool> shown = Mines::MineFlags(record.serverHash, record.clientHash, record.minesCount);
  const auto detail = Scenes::FindComponent<MinesHudBoardDetail>();
  for (int i = 0; i < Mines::kWindowCellCount; ++i) {
    const Vec2i coord = Mines::CellCoord(i);
    const auto cell = detail->Object()->FindDescendant(fmt::format("Cell({},{})", coord.x, coord.y));
    EXPECT_EQ(cell->GetComponent<MinesMachineCell>()->Type(),
              shown[static_cast<size_t>(i)] ? MinesMachineCell::eType::Lose : MinesMachineCell::eType::Win);
  }
  Click("Detail/ButtonClose");
  Click("Board/ButtonClose");

  // A lost pick ends the game here, and the connection popup takes the player home. Leaving collects the game that
  // the server still holds, so the wallet at home has the pay of its one safe pick.
  Click("ToggleNormal");
  field = NextMines(Servers(), hud->ClientHash(), 3);
  Click("ButtonBetting");
  WaitUntil("the game", [&] { return !mines->IsBusy(); });
  const Decimal before = Ledger();
  Servers().faults.LoseReply("api/mine/Betting");
  Click(MinesCell(SafeCells(field, 1)[0]));
  WaitUntil("the lost pick", [&] { return !mines->IsBusy(); });
  EXPECT_FALSE(IsShown("ButtonCollect"));
  Dismiss("The connection to the server was lost.", "lost");
  WaitForScene(SceneType::Home);
  WaitUntil("the game collected on leaving", [&] { return Ledger() == before + 11; });  // 25/22, less 3%
  ExpectWalletIsTheLedgers();

  // A game of 3 mines and two safe picks, started on entering; gives the wallet before it.
  const auto twoSafePicks = [&] {
    Enter("Mines");
    const Ref<MinesMain> game = Scenes::FindComponent<MinesMain>();
    Fill("InputMinesCount", "3");
    field = NextMines(Servers(), Scenes::FindComponent<MinesHud>()->ClientHash(), 3);
    const Decimal wallet = Ledger();
    Click("ButtonBetting");
    WaitUntil("the game", [&] { return !game->IsBusy() && Ledger() == wallet - 10; });
    for (const int cell : SafeCells(field, 2)) {
      Click(MinesCell(cell));
      WaitUntil("the pick", [&] { return !game->IsBusy(); });
    }
    return wallet;
  };

  // Two safe picks, then home by the button: the wallet there has their pay. A game left before its first pick gives
  // the stake back.
  const Decimal beforeLeft = twoSafePicks();
  Screenshot("left with two picks");
  Leave();
  WaitUntil("the picks paid", [&] { return Ledger() == beforeLeft - 10 + 12.5_dec; });
  ExpectWalletIsTheLedgers();
  Enter("Mines");
  Click("ButtonBetting");
  WaitUntil("the stake", [&] { return Ledger() == beforeLeft - 20 + 12.5_dec; });
  Leave();
  WaitUntil("the stake back", [&] { return Ledger() == beforeLeft - 10 + 12.5_dec; });
  ExpectWalletIsTheLedgers();

  // A collect that never reached the server leaves the game there: leaving collects it after all.
  const Decimal beforeRefused = twoSafePicks();
  Servers().faults.Refuse("api/mine/Collect");
  Click("ButtonCollect");
  Dismiss("The connection to the server was lost.", "collect lost");
  WaitForScene(SceneType::Home);
  WaitUntil("the game collected on leaving", [&] { return Ledger() == beforeRefused - 10 + 12.5_dec; });
  ExpectWalletIsTheLedgers();

  // So does a sign-out in the game's own settings, which clear the login token before the scene goes: the collect
  // goes for the account that started the game.
  const Decimal beforeSignOut = twoSafePicks();
  SignOut();
  WaitForTitle();
  WaitUntil("the picks paid", [&] { return Ledger() == beforeSignOut - 10 + 12.5_dec; });
  SignInAtTitle();

  // Also with the start still on its way: answered just after the sign-out, or after the scene has gone, the game is
  // collected for the account that sent the start.
  for (const Seconds late : {Seconds(0.4s), Seconds(2s)}) {
    Enter("Mines");
    const Decimal startedLate = Ledger();
    const size_t collects = Received("api/mine/Collect").size();
    Servers().faults.Delay("api/mine/Start", late);
    Click("ButtonBetting");
    SignOut();
    WaitForTitle();
    WaitUntil("the collect", [&] { return Received("api/mine/Collect").size() == collects + 1; });
    RunFor(3s);
    EXPECT_EQ(Ledger(), startedLate) << "the stake back, the start " << late.value << " s late";
    SignInAtTitle();
  }

  // Quitting collects a game as leaving does: the picks are paid once the program has ended.
  const Decimal beforeQuit = twoSafePicks();
  Quit();
  EXPECT_EQ(Ledger(), beforeQuit - 10 + 12.5_dec);
}

TEST_F(InstantGames, dice) {
  ExpectError("Betting Error");
  ArriveAt("Dice");
  WaitFor("Machine/ButtonRoll");
  Screenshot("idle");
  // The game's name heads the board on the line of the past games' button, as at Tower and Mines.
  EXPECT_NEAR(Pointer::ScreenRect(*WaitFor("Machine/Title")->Rectangle()).Center().y,
              Pointer::ScreenRect(*WaitFor("ButtonBoard")->Rectangle()).Center().y, 4);
  // The direction is a tile of the figures' row, its name on the line of theirs.
  const Rect figure = Pointer::ScreenRect(*WaitFor("Figures/Target")->Rectangle());
  const Rect direction = Pointer::ScreenRect(*WaitFor("Machine/ButtonRoll")->Rectangle());
  EXPECT_NEAR(direction.min.y, figure.min.y, 1);
  EXPECT_NEAR(direction.size.y, figure.size.y, 1);
  EXPECT_NEAR(Pointer::ScreenRect(*WaitFor("ButtonRoll/Name")->Rectangle()).Center().y,
              Pointer::ScreenRect(*WaitFor("Figures/Target/Label")->Rectangle()).Center().y, 1);
  const Ref<DiceMain> dice = Scenes::FindComponent<DiceMain>();
  const Ref<DiceMachine> machine = Scenes::FindComponent<DiceMachine>();
  const Ref<DiceHud> hud = Scenes::FindComponent<DiceHud>();
  const auto idle = [&] { return !dice->IsBusy() && IsClickable("ButtonBetting"); };
  EXPECT_EQ(machine->Multiplier(), 1.98_dec);

  // Drag the target down, then roll under it.
  const Ref<Slider> slider = machine->Object()->GetComponentInChildren<Slider>();
  const float width = slider->Object()->GetComponent<RectTransform>()->Size().x;
  Drag("Machine/Handle", {-width * 0.2f, 0});
  const int target = machine->Value();
  EXPECT_LT(target, 40);
  EXPECT_GT(target, 20);
  Click("Machine/ButtonRoll");
  EXPECT_FALSE(machine->IsRollUp());
  EXPECT_EQ(machine->Value(), target);
  EXPECT_EQ(machine->WinRate(), target);

  // A refused roll leaves the board usable.
  Servers().faults.Fail("api/dice/Betting", 3);
  Click("ButtonBetting");
  Dismiss("Your wallet does not cover that bet.");
  WaitUntil("the refusal", idle);
  EXPECT_EQ(Ledger(), m_start);

  // The roll, sent once for a double click, lands the dice where the hashes put it.
  Random copy = Servers().random;
  const float roll = Dice::Roll(ProvablyFair::MakeServerHash(copy), hud->ClientHash());
  DoubleClick("ButtonBetting");
  RunFor(0.7s);
  Screenshot("rolled");
  const Decimal won = roll <= static_cast<float>(target) ? 10 * Dice::Multiplier(target) : Decimal(0);
  ASSERT_GT(won, 0) << "the servers' seed rolls a win here";
  // The amount won rises clear of the figures and of the roll's number.
  RunFor(1s);
  const Rect amount = Pointer::ScreenRect(*WaitFor("Win/TextWinReward")->Rectangle());
  EXPECT_FALSE(amount.Overlaps(Pointer::ScreenRect(*WaitFor("Machine/Figures")->Rectangle())));
  EXPECT_FALSE(amount.Overlaps(Pointer::ScreenRect(*WaitFor("Machine/TextDiceValue")->Rectangle())));
  WaitUntil("the roll", idle);
  EXPECT_EQ(Received("api/dice/Betting").size(), 2u);  // the refused one, and this one
  EXPECT_EQ(TextOf("Machine/TextDiceValue"), fmt::format("{}", roll));
  const Ref<SceneObject> marker = machine->Object()->FindDescendant("ObjectDice");
  EXPECT_NEAR(marker->LocalPosition().x, DiceMachine::DiceX(width, roll), 0.01);
  EXPECT_EQ(Ledger(), m_start - 10 + won);
  ExpectWalletIsTheLedgers();

  // The history shows the roll again from its hashes.
  Click("ButtonBoard");
  WaitFor("Board/Root/List/ButtonProvablyFair");
  Click("Board/Root/List/ButtonProvablyFair");
  RunFor(0.3s);
  Screenshot("detail");
  EXPECT_EQ(TextOf("Detail/TextDiceValue"), fmt::format("{}", roll));
  Click("Detail/ButtonClose");
  Click("Board/ButtonClose");
  Leave();
}

TEST_F(InstantGames, airplane) {
  ExpectError("Betting Error.");
  ExpectError("GameInfo Error");
  ExpectError("Error");  // what the executer says of a lost reply
  // The servers' clock is hours and seconds off the device's; rounds fly four seconds, to 1.39.
  auto& round = Servers().Get<practice::AirplaneRound>();
  round.SetFlightLength(4.0);
  round.SetClockOffset(TimeSpan::FromHours(-5) + TimeSpan::FromSeconds(37.25));
  ArriveAt("Airplane");
  const Ref<Airplane::AirplaneMain> main = Scenes::FindComponent<Airplane::AirplaneMain>();
  const auto phase = [&] { return main->GetCurrState(); };
  WaitUntil("the round", [&] { return phase() == Airplane::eState::Ready; });
  Screenshot("ready");

  // Collect by itself at 1.1. A refused bet leaves the rounds going, and stays armed for the next window.
  Click("ToggleAutoCollect");
  Servers().faults.Fail("api/airplane/betting", 1);
  Click("ButtonBet");
  Dismiss("The round is not taking that now: bets close when the countdown ends, and one bet a round.");
  EXPECT_EQ(Received("api/airplane/betting").size(), 1u);
  WaitUntil("the next window", [&] { return phase() == Airplane::eState::Ready; });
  WaitUntil("the betting window", [&] { return phase() == Airplane::eState::Betting; });
  RunFor(1.5s);
  Screenshot("betting");
  EXPECT_EQ(Received("api/airplane/betting").size(), 2u);
  WaitUntil("the flight", [&] { return phase() == Airplane::eState::Play; });
  RunFor(1.2s);
  Screenshot("flying");
  // The multiplier stands in the middle of the sky, as the countdown and "Flew away!" do.
  EXPECT_NEAR(Pointer::ScreenRect(*WaitFor("TextCurrentValue")->Rectangle()).Center().x,
              Pointer::ScreenRect(*WaitFor("Machine/Sky")->Rectangle()).Center().x, 1);
  WaitUntil("the collect", [&] { return Received("api/airplane/collect").size() == 1; });
  EXPECT_NE(Received("api/airplane/collect")[0].find(R"("currentValue":1.1)"), std::string::npos);
  WaitUntil("the won amount", [&] { return Ledger() == m_start - 100 + 110; });
  RunFor(0.3s);
  Screenshot("collected");
  // The amount won has risen under the multiplier, not over it.
  RunFor(0.3s);
  EXPECT_FALSE(Pointer::ScreenRect(*WaitFor("Win/TextWinReward")->Rectangle())
                   .Overlaps(Pointer::ScreenRect(*WaitFor("TextCurrentValue")->Rectangle())));
  ExpectWalletIsTheLedgers();
  EXPECT_THAT(AllTexts(), testing::Contains(m_account.nickname));  // the own row, unmasked

  // The next round's end is missed: the bet is lost.
  WaitUntil("the end of the round", [&] { return phase() == Airplane::eState::End; }, 60s);
  Screenshot("crashed");
  Click("TogglePastMore");
  RunFor(0.2s);
  Screenshot("past-rounds");
  Click("TogglePastMore");
  Click("ToggleAutoCollect");
  WaitUntil("the next round", [&] { return phase() == Airplane::eState::Ready; }, 60s);
  Click("ButtonBet");
  WaitUntil("the bet", [&] { return Received("api/airplane/betting").size() == 3; });
  WaitUntil("the flight", [&] { return phase() == Airplane::eState::Play; });
  WaitUntil("the crash", [&] { return phase() == Airplane::eState::End; }, 60s);
  RunFor(0.5s);
  Screenshot("missed");
  EXPECT_EQ(Received("api/airplane/collect").size(), 1u);
  EXPECT_EQ(Ledger(), m_start - 200 + 110);
  EXPECT_EQ(TextOf("TextCurrentValue"), "1.39x");
  EXPECT_TRUE(IsShown(Words("Flew away!")));

  // The next round clears the last one's end from the sky with its numbers.
  WaitUntil("the next round", [&] { return phase() == Airplane::eState::Ready; }, 60s);
  RunFor(Seconds{2 * Time::kFrame});
  EXPECT_FALSE(IsShown(Words("Flew away!")));
  EXPECT_EQ(TextOf("TextCurrentValue"), "");

  // A cash-out pressed twice is sent once.
  Click("ButtonBet");
  WaitUntil("the flight", [&] { return phase() == Airplane::eState::Play; }, 60s);
  RunFor(1s);
  DoubleClick("ButtonBetCollect");
  WaitUntil("the cash-out", [&] { return Received("api/airplane/collect").size() == 2; });
  RunFor(1s);
  EXPECT_EQ(Received("api/airplane/collect").size(), 2u);
  EXPECT_GT(Ledger(), m_start - 300 + 110 + 100);
  ExpectWalletIsTheLedgers();

  // A reply that comes after the pause between rounds is over lands in the countdown: the last round's multiplier and
  // "Flew away!" go as the countdown shows, as they would have gone with the pause.
  WaitUntil("the end of the round", [&] { return phase() == Airplane::eState::End; }, 60s);
  Servers().faults.Delay("api/airplane/GameInfo", 1.6s);
  WaitUntil("the late countdown", [&] { return phase() == Airplane::eState::Betting; }, 60s);
  EXPECT_NE(TextOf("TextCurrentBettingTime"), "");
  EXPECT_FALSE(IsShown(Words("Flew away!")));
  EXPECT_EQ(TextOf("TextCurrentValue"), "");
  RunFor(0.5s);
  Screenshot("late-countdown");

  // Information for a phase that the round does not have is asked for again a second later, not at once.
  std::string unknownPhase = R"({"error":0,"state":7,"timeInfo":[)";
  for (int entry = 0; entry < 4; ++entry) {
    unknownPhase += std::string(entry ? "," : "") + R"({"maxValue":1,"currentValue":1,"increaseValue":-1,)" +
                    R"("timeValue":-1.0,"endGameTime":"2026-05-01T12:00:05Z"})";
  }
  unknownPhase += R"(],"serverTime":"2026-05-01T12:00:00Z","rewardValue":1,"pastValues":[]})";
  const size_t asked = Received("api/airplane/GameInfo").size();
  Servers().faults.Answer("api/airplane/GameInfo", unknownPhase, 2);
  WaitUntil("the unknown phase", [&] { return Received("api/airplane/GameInfo").size() == asked + 1; }, 60s);
  RunFor(0.5s);
  EXPECT_EQ(Received("api/airplane/GameInfo").size(), asked + 1);
  WaitUntil("the rounds going on", [&] { return phase() == Airplane::eState::Ready; }, 60s);
  EXPECT_GE(Received("api/airplane/GameInfo").size(), asked + 3);

  // A lost reply is asked for again a second later, and the rounds go on under the connection popup, which takes the
  // player home.
  Servers().faults.LoseReply("api/airplane/GameInfo");
  WaitFor(WordsWith("The connection to the server was lost."));
  const size_t lost = Received("api/airplane/GameInfo").size();
  RunFor(0.5s);
  EXPECT_EQ(Received("api/airplane/GameInfo").size(), lost);
  WaitUntil("the next ask", [&] { return Received("api/airplane/GameInfo").size() > lost; });
  WaitUntil("the next round", [&] { return phase() == Airplane::eState::Ready; }, 60s);
  Dismiss("The connection to the server was lost.", "lost");
  WaitForScene(SceneType::Home);
  ExpectWalletIsTheLedgers();
}

// A bet goes with a player who leaves the round: in flight it is cashed out at the value reached, and one that waits
// for its flight comes back as the plane takes off. The wallet at home is the ledger's either way.
TEST_F(InstantGames, airplane_left) {
  auto& round = Servers().Get<practice::AirplaneRound>();
  round.SetFlightLength(6.0);
  ArriveAt("Airplane");
  const auto phase = [&] { return Scenes::FindComponent<Airplane::AirplaneMain>()->GetCurrState(); };
  WaitUntil("the round", [&] { return phase() == Airplane::eState::Ready; }, 60s);
  Click("ButtonBet");
  WaitUntil("the bet", [&] { return Received("api/airplane/betting").size() == 1; }, 60s);
  WaitUntil("the flight", [&] { return phase() == Airplane::eState::Play; }, 60s);
  RunFor(1s);
  Screenshot("leaving in flight");
  Leave();
  const auto collects = Received("api/airplane/collect");
  ASSERT_EQ(collects.size(), 1u);
  const Decimal at = ReadBody<RequestAirplaneBettingCollect>(collects[0]).currentValue;
  EXPECT_GT(at, 1);
  WaitUntil("the cash-out", [&] { return Ledger() == m_start - 100 + 100 * at; });
  ExpectWalletIsTheLedgers();

  Enter("Airplane");
  const Decimal before = Ledger();
  WaitUntil("the next round", [&] { return phase() == Airplane::eState::Ready; }, 60s);
  Click("ButtonBet");
  WaitUntil("the bet", [&] { return Received("api/airplane/betting").size() == 2 && Ledger() == before - 100; }, 60s);
  EXPECT_EQ(phase(), Airplane::eState::Betting);
  Leave();
  WaitUntil("the stake back at take-off", [&] { return Ledger() == before; }, 30s);
  EXPECT_EQ(ReadBody<RequestAirplaneBettingCollect>(Received("api/airplane/collect").at(1)).currentValue, 1);
  ExpectWalletIsTheLedgers();

  // The scene plays on while the next one loads, a second and more where music fades out, and asks for the player
  // list no more: after a sign-out the ask would find no session and report it expired.
  Enter("Airplane");
  const auto lists = [&] { return Received("api/airplane/UserInfo").size(); };
  const size_t shown = lists();
  WaitUntil("a player list", [&] { return lists() > shown; });
  SceneEvents::Get().Leaving();
  const size_t asked = lists();
  RunFor(3s);
  EXPECT_EQ(lists(), asked);
  // Nor, when the round it shows ends, for the next one.
  const auto rounds = [&] { return Received("api/airplane/GameInfo").size(); };
  const size_t known = rounds();
  WaitUntil("the round's end", [&] { return phase() == Airplane::eState::End; }, 60s);
  RunFor(15s);
  EXPECT_EQ(rounds(), known);
  Leave();
}

// A bet in flight goes with a player who signs out in the game's own settings, which clear the login token before the
// game's scene has gone: it is cashed out once for the account that placed it, and nothing says that the session has
// expired, neither the title nor, on the way there, what the cash-out brings (the wallet's notice on the message bus).
TEST_F(InstantGames, airplane_signed_out_in_flight) {
  Servers().Get<practice::AirplaneRound>().SetFlightLength(20.0);
  ArriveAt("Airplane");
  BetOnTheNextRound();
  const Decimal before = Ledger();
  WaitForTheFlight();
  RunFor(1s);
  SignOut();
  bool expired = false;
  WaitUntil("the title screen", [&] {
    expired = expired || IsShown(WordsWith("Your session has expired."));
    return IsShown("Choices/LogIn");
  });
  EXPECT_FALSE(expired);
  WaitUntil("the cash-out", [&] { return !Received("api/airplane/collect").empty(); }, 30s);
  RunFor(2s);
  EXPECT_EQ(Received("api/airplane/collect").size(), 1u);
  EXPECT_GT(LastCashOut(), 1);
  EXPECT_EQ(Ledger(), before + 100 * LastCashOut()) << "paid once";
  EXPECT_FALSE(IsShown(WordsWith("Your session has expired.")));
}

// A sign-out is a leave from the moment it is pressed: a flight that ends while the title loads still pays the bet
// at the value it had reached.
TEST_F(InstantGames, airplane_signed_out_as_the_flight_ends) {
  Servers().Get<practice::AirplaneRound>().SetFlightLength(1.5);
  ArriveAt("Airplane");
  BetOnTheNextRound();
  const Decimal before = Ledger();
  WaitForTheFlight();
  Click("RightTop/Menu");
  Click("Screens/Setting");
  Click(Words("Account").In("Tabs"));
  RunFor(1.0s);
  ASSERT_EQ(AirplanePhase(), Airplane::eState::Play);
  Click(Words("Sign out"));
  ASSERT_EQ(AirplanePhase(), Airplane::eState::Play) << "signed out in flight";
  WaitForTitle();
  WaitUntil("the cash-out", [&] { return !Received("api/airplane/collect").empty(); }, 30s);
  RunFor(2s);
  EXPECT_EQ(Received("api/airplane/collect").size(), 1u);
  EXPECT_EQ(Ledger(), before + 100 * LastCashOut()) << "paid once";
  EXPECT_FALSE(IsShown(WordsWith("Your session has expired.")));
}

// A cash-out that went wrong in flight does not lose the bet: leaving sends it again, and the server, which pays a bet
// once, refuses it when the first had in fact been paid.
TEST_F(InstantGames, airplane_left_after_a_failed_cash_out) {
  ExpectError("Betting Collect Error");
  ExpectError("Betting Error.");
  ExpectError("Error");  // what the executer says of a lost reply
  Servers().Get<practice::AirplaneRound>().SetFlightLength(20.0);
  ArriveAt("Airplane");
  const auto cashOuts = [&] { return Received("api/airplane/collect").size(); };
  const auto leftInFlight = [&](std::string_view what, size_t sent) {
    WaitUntil(what, [&] { return cashOuts() == sent; });
    WaitForScene(SceneType::Home);
    EXPECT_EQ(Servers().Get<practice::AirplaneRound>().State(), Airplane::eState::Play);
  };

  // A cash-out clicked in flight meets each fault; its popup is answered, and the player goes home, by the button when
  // the popup does not take them. The bet goes with them at the value reached, unless it was paid after all.
  struct Case {
    std::string what;
    std::function<void()> fault;
    std::string popup;
    bool byButton = false;  // the popup leaves the player in the game
    bool paidFirst = false;
  };
  const Case cases[] = {
      {"the refused cash-out sent again",
       [&] { Servers().faults.Fail("api/airplane/collect", InstantError::kBadPick); },
       "The flight has not climbed that far.", true},
      {"the lost cash-out sent again", [&] { Servers().faults.Refuse("api/airplane/collect"); },
       "The connection to the server was lost."},
      {"the paid cash-out sent again", [&] { Servers().faults.LoseReply("api/airplane/collect"); },
       "The connection to the server was lost.", false, true},
  };
  for (size_t at = 0; at < std::size(cases); ++at) {
    const Case& each = cases[at];
    SCOPED_TRACE(each.what);
    if (at > 0) Enter("Airplane");
    BetOnTheNextRound();
    WaitForTheFlight();
    RunFor(1s);
    each.fault();
    const Decimal before = Ledger();
    Click("ButtonBetCollect");
    Dismiss(each.popup, each.what);
    if (each.byButton) Leave();
    leftInFlight(each.what, 2 * at + 2);
    const Decimal paidAt =
        ReadBody<RequestAirplaneBettingCollect>(Received("api/airplane/collect").at(2 * at + (each.paidFirst ? 0 : 1)))
            .currentValue;
    EXPECT_GT(paidAt, 1);
    WaitUntil("the cash-out", [&] { return Ledger() == before + 100 * paidAt; });
    RunFor(1s);
    EXPECT_EQ(Ledger(), before + 100 * paidAt) << "paid once";
    ExpectWalletIsTheLedgers();
  }

  // The bet was taken but its reply lost: the client cannot tell, and a cash-out on leaving in flight brings it back.
  Enter("Airplane");
  WaitUntil("the next round", [&] { return AirplanePhase() == Airplane::eState::Ready; }, 60s);
  const Decimal before = Ledger();
  Servers().faults.LoseReply("api/airplane/betting");
  Click("ButtonBet");
  WaitUntil("the bet", [&] { return Ledger() == before - 100; }, 60s);
  WaitFor(WordsWith("The connection to the server was lost."));
  WaitForTheFlight();
  RunFor(1s);
  Dismiss("The connection to the server was lost.", "bet reply lost");
  leftInFlight("the cash-out of a bet whose reply was lost", 7);
  EXPECT_GT(LastCashOut(), 1);
  WaitUntil("the cash-out", [&] { return Ledger() == before - 100 + 100 * LastCashOut(); });
  ExpectWalletIsTheLedgers();
}

// A cash-out pressed just before the player goes home is still under way when the scene closes: it goes on, its answer
// is heard at home, and the bet is cashed out once more only when that one did not come through. Whatever became of
// the first, the ledger pays the bet once, at the value of the request that it took.
TEST_F(InstantGames, airplane_left_while_its_cash_out_was_unanswered) {
  ExpectError("Betting Collect Error");
  ExpectError("Error");  // what the executer says of a lost reply
  Servers().Get<practice::AirplaneRound>().SetFlightLength(20.0);
  ArriveAt("Airplane");
  auto& faults = Servers().faults;
  const std::string route = "api/airplane/collect";
  constexpr Seconds kLate = 1.5s;
  struct Case {
    std::string what;
    std::function<void()> fault;
    size_t sent;        // cash-outs of the bet in all
    size_t paidBy;      // the one of them that the server paid
    bool lost = false;  // the connection popup comes at home
  };
  const Case cases[] = {
      {"answered before the leave", [] {}, 1, 0},
      {"paid after the leave", [&] { faults.Delay(route, kLate); }, 1, 0},
      {"refused after the leave", [&] { faults.Fail(route, InstantError::kBadPick, 1, kLate); }, 2, 1},
      {"lost after the leave", [&] { faults.Refuse(route, 1, kLate); }, 2, 1, true},
      {"paid with its reply lost after the leave", [&] { faults.LoseReply(route, 1, kLate); }, 2, 0, true},
      {"never answered", [&] { faults.Drop(route); }, 2, 1},
  };
  size_t earlier = 0;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    if (earlier > 0) Enter("Airplane");
    BetOnTheNextRound();
    WaitForTheFlight();
    RunFor(1s);
    const Decimal before = Ledger();
    each.fault();
    Click("ButtonBetCollect");
    WaitUntil("the cash-out", [&] { return Received(route).size() == earlier + 1; });
    if (each.what == "answered before the leave") {
      WaitUntil("its answer", [&] { return Ledger() > before; });
    }
    Click("TopArea/Side/RightTop/Home");
    WaitForScene(SceneType::Home);
    if (each.lost) Dismiss("The connection to the server was lost.", each.what);
    RunFor(Seconds{Airplane::AirplaneMain::kPatience.value + 2});
    ASSERT_EQ(Servers().Get<practice::AirplaneRound>().State(), Airplane::eState::Play) << "landed meanwhile";
    ASSERT_EQ(Received(route).size(), earlier + each.sent);
    const Decimal paidAt =
        ReadBody<RequestAirplaneBettingCollect>(Received(route).at(earlier + each.paidBy)).currentValue;
    EXPECT_GT(paidAt, 1);
    EXPECT_EQ(Ledger(), before + 100 * paidAt);
    ExpectWalletIsTheLedgers();
    earlier += each.sent;
  }
  // The dropped one is given up by the executer in time, with the connection popup.
  Dismiss("The connection to the server was lost.", "dropped");
}

// When the client's clock runs ahead of the servers', it asks to cash out a little above where the flight has climbed:
// the server pays at the value reached, and the won amount shown is what it paid, both for a cash-out pressed in flight
// and for one that goes with a player who leaves.
TEST_F(InstantGames, airplane_cashed_out_ahead_of_the_servers_clock) {
  auto& round = Servers().Get<practice::AirplaneRound>();
  round.SetFlightLength(20.0);
  ArriveAt("Airplane");
  // The client keeps the clock that it took at the round's start; the servers' falls a second behind it.
  const auto aheadByASecond = [&] {
    BetOnTheNextRound();
    round.TurnClockBack(TimeSpan::FromSeconds(1));
    WaitForTheFlight();
    RunFor(2s);
  };

  aheadByASecond();
  const Decimal before = Ledger();
  const Decimal reached = round.CurrentMultiplier();
  Click("ButtonBetCollect");
  WaitUntil("the cash-out", [&] { return Ledger() > before; });
  const Decimal asked = LastCashOut();
  const Decimal paid = Ledger() - before;
  EXPECT_GE(asked, reached + 0.09_dec) << "a second ahead";
  EXPECT_GE(paid, 100 * reached);
  EXPECT_LT(paid, 100 * asked);
  RunFor(0.3s);
  Screenshot("paid at the value reached");
  EXPECT_EQ(TextOf("Win/TextWinReward"), "+" + Format(Airplane::FORMAT_RESULT, paid));
  EXPECT_FALSE(IsShown(WordsWith("The flight has not climbed that far.")));
  Leave();
  EXPECT_EQ(Received("api/airplane/collect").size(), 1u);

  Enter("Airplane");
  aheadByASecond();
  const Decimal left = Ledger();
  Leave();
  WaitUntil("the cash-out on leaving", [&] { return Ledger() > left; });
  EXPECT_EQ(Received("api/airplane/collect").size(), 2u);
  EXPECT_LT(Ledger() - left, 100 * LastCashOut());
  ExpectWalletIsTheLedgers();

  // Left before the take-off: the cash-out sent as the client's clock reaches it comes before the servers' flight and
  // is refused, and is asked again until their flight has begun.
  Enter("Airplane");
  BetOnTheNextRound();
  round.TurnClockBack(TimeSpan::FromSeconds(1));
  ASSERT_EQ(AirplanePhase(), Airplane::eState::Betting);
  const Decimal waiting = Ledger();
  Leave();
  WaitUntil("the cash-out after the take-off", [&] { return Ledger() > waiting; }, 30s);
  EXPECT_GE(Received("api/airplane/collect").size(), 4u) << "refused at first";
  ExpectWalletIsTheLedgers();
}

// Going home is a leave from the press: the scene runs on while home loads, and a flight that ends meanwhile would take
// the bet along, as the next betting window would take a bet armed just before.
TEST_F(InstantGames, airplane_left_as_the_flight_ends) {
  auto& round = Servers().Get<practice::AirplaneRound>();
  round.SetFlightLength(1.5);
  ArriveAt("Airplane");
  BetOnTheNextRound();
  const Decimal before = Ledger();
  WaitForTheFlight();
  RunFor(0.5s);
  Click("TopArea/Side/RightTop/Home");
  RunFor(0.1s);
  ASSERT_TRUE(Scenes::FindComponent<Airplane::AirplaneMain>()) << "the game's scene runs on";
  EXPECT_EQ(Received("api/airplane/collect").size(), 1u) << "cashed out at the press";
  WaitForScene(SceneType::Home);
  WaitUntil("the cash-out", [&] { return Ledger() == before + 100 * LastCashOut(); });
  EXPECT_EQ(Received("api/airplane/collect").size(), 1u);
  ExpectWalletIsTheLedgers();

  Enter("Airplane");
  const size_t bets = Received("api/airplane/betting").size();
  // The scene goes a few frames after the press: the last moments of the pause.
  WaitUntil(
      "the end of the pause before the betting window",
      [&] {
        const DateTime opens = round.Schedule().at(ToInt(Airplane::eState::Ready)).endGameTime;
        return AirplanePhase() == Airplane::eState::Ready && opens - round.Now() < TimeSpan::FromSeconds(0.1);
      },
      60s);
  Click("ButtonBet");
  Click("TopArea/Side/RightTop/Home");
  WaitForScene(SceneType::Home);
  RunFor(8s);
  EXPECT_EQ(Received("api/airplane/betting").size(), bets) << "no bet placed on the way home";
  ExpectWalletIsTheLedgers();
}

// Quitting takes a bet along as leaving does, and the program waits for it, no longer than it must: a bet in flight is
// cashed out at once, one still waiting for its flight as the plane takes off, also when the player has gone home
// first. Without a bet the program ends at once.
TEST_F(InstantGames, airplane_quit) {
  Servers().Get<practice::AirplaneRound>().SetFlightLength(20.0);
  ArriveAt("Airplane");
  WaitUntil("the round", [&] { return AirplanePhase() == Airplane::eState::Ready; }, 60s);
  EXPECT_LT(Quit(), 0.1);

  PlayAgain();
  Enter("Airplane");
  BetOnTheNextRound();
  WaitForTheFlight();
  RunFor(1s);
  Decimal before = Ledger();
  EXPECT_LT(Quit(), 0.5);
  ASSERT_EQ(Received("api/airplane/collect").size(), 1u);
  EXPECT_GT(LastCashOut(), 1);
  EXPECT_EQ(Ledger(), before + 100 * LastCashOut());

  PlayAgain();
  Enter("Airplane");
  BetOnTheNextRound();
  before = Ledger();
  ASSERT_EQ(AirplanePhase(), Airplane::eState::Betting);
  const double waited = Quit();
  EXPECT_LT(waited, 5.5) << "the betting window lasts 5 s";
  EXPECT_EQ(LastCashOut(), 1);
  EXPECT_EQ(Ledger(), before + 100);

  PlayAgain();
  Enter("Airplane");
  BetOnTheNextRound();
  before = Ledger();
  Leave();
  ASSERT_EQ(Received("api/airplane/collect").size(), 2u) << "nothing before take-off";
  Quit();
  EXPECT_EQ(Received("api/airplane/collect").size(), 3u);
  EXPECT_EQ(Ledger(), before + 100);
}

// A bet left waiting for its flight comes back at take-off when the player signs out in between: the cash-out goes for
// the account that placed it, once, and the title is left as the sign-out left it.
TEST_F(InstantGames, airplane_left_then_signed_out) {
  Servers().Get<practice::AirplaneRound>().SetFlightLength(20.0);
  ArriveAt("Airplane");
  BetOnTheNextRound();
  const Decimal before = Ledger();
  Leave();
  SignOut();
  ASSERT_EQ(Servers().Get<practice::AirplaneRound>().State(), Airplane::eState::Betting) << "signed out after take-off";
  EXPECT_TRUE(Received("api/airplane/collect").empty()) << "nothing before take-off";
  WaitForTitle();
  WaitUntil("the stake back at take-off", [&] { return Ledger() == before + 100; }, 30s);
  RunFor(2s);
  EXPECT_EQ(Received("api/airplane/collect").size(), 1u);
  EXPECT_EQ(LastCashOut(), 1);
  EXPECT_EQ(Ledger(), before + 100) << "paid once";
  EXPECT_FALSE(IsShown(WordsWith("Your session has expired.")));
  EXPECT_TRUE(IsShown("Choices/LogIn"));

  // When that cash-out meets a refused connection, it is sent again a second later, out of sight: the title, which ends
  // the program on a connection error of its own, says nothing of it.
  SignInAtTitle();
  WaitForScene(SceneType::Home);
  Enter("Airplane");
  BetOnTheNextRound();
  const Decimal again = Ledger();
  Leave();
  Servers().faults.Refuse("api/airplane/collect");
  SignOut();
  WaitForTitle();
  WaitUntil("the second try", [&] { return Received("api/airplane/collect").size() == 3; }, 30s);
  WaitUntil("the stake back", [&] { return Ledger() > again; });
  RunFor(2s);
  Screenshot("title after a refused cash-out");
  EXPECT_EQ(Received("api/airplane/collect").size(), 3u);
  EXPECT_EQ(Ledger(), again + 100 * LastCashOut());
  EXPECT_FALSE(IsShown(WordsWith("The server cannot be reached.")));
  EXPECT_FALSE(Engine::Get().IsQuitRequested());
  EXPECT_TRUE(IsShown("Choices/LogIn"));
}

// A bet left waiting for its flight by a player who then signs out is cashed out for that player even when another
// has signed in on the same client before the cash-out comes through: the one who signs in next is neither paid nor
// charged for it, and sees their own wallet.
TEST_F(InstantGames, airplane_left_then_another_signed_in) {
  Servers().Get<practice::AirplaneRound>().SetFlightLength(60.0);
  ArriveAt("Airplane");
  BetOnTheNextRound();
  const Decimal before = Ledger();
  const std::string route = "api/airplane/collect";
  // Refused for long enough that the next player is at home before it is paid.
  constexpr int kRefused = 15;
  Servers().faults.Refuse(route, kRefused);
  Leave();
  SignOut();
  WaitForTitle();
  const practice::Account next = SignInAtTitle(1);
  ASSERT_NE(next.id, m_account.id);
  const Decimal nextHeld = Servers().ledger.Balance(next.id, kCoin);
  ASSERT_LT(Received(route).size(), static_cast<size_t>(kRefused)) << "paid before the next player signed in";
  WaitUntil("the cash-out for the player who left it", [&] { return Ledger() > before; }, 60s);
  RunFor(2s);
  EXPECT_EQ(Received(route).size(), static_cast<size_t>(kRefused + 1)) << "nothing after the payment";
  EXPECT_EQ(Ledger(), before + 100 * LastCashOut()) << "at the value that the flight had reached";
  EXPECT_EQ(Servers().ledger.Balance(next.id, kCoin), nextHeld);
  EXPECT_EQ(Master()->GetWalletCoin(kCoin), nextHeld);
  EXPECT_FALSE(IsShown(WordsWith("Your session has expired.")));
}

}  // namespace
}  // namespace quellin

// The instant games against the practice servers: each entered from home as a player enters it, the wallet following
// the servers' pushes.
#include "engine/base/format.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/widgets/slider.h"
#include "instant/common/provably_fair.h"
#include "instant/dice/dice_game.h"
#include "instant/dice/dice_rules.h"
#include "instant/mines/mines_game.h"
#include "instant/mines/mines_rules.h"
#include "instant/tower/tower_game.h"
#include "instant/tower/tower_rules.h"
#include "tests/support/instant_game_journey.h"

namespace quellin {
namespace {

using InstantGames = InstantGameJourney;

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
  ExpectTheAmountWonInTheTitleRow({"Machine/Window", "Machine/Multipliers"});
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
  for (int i = 0; i < std::ssize(board); ++i) {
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
  ExpectTheAmountWonInTheTitleRow({"Machine/Window"});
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

  // An automatic run whose first roll is refused ends there, and its panel no longer offers to stop it.
  Click("ToggleAuto");
  Fill("InputFieldAutoBettingCount", "3");
  Servers().faults.Fail("api/dice/Betting", 3);
  Click("ButtonAutoBetting");
  Dismiss("Your wallet does not cover that bet.");
  WaitUntil("the refused run", [&] { return !dice->IsBusy(); });
  EXPECT_FALSE(IsShown("ButtonStopAutoBetting"));
  EXPECT_TRUE(IsClickable("ButtonAutoBetting"));
  EXPECT_EQ(Ledger(), m_start);
  Click("ToggleNormal");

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
  EXPECT_EQ(Received("api/dice/Betting").size(), 3u);  // the two refused ones, and this one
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

  // A typed bet between two of the list's entries is rolled as typed.
  const auto wonAt = [&](Decimal bet, float rolled) {
    return rolled <= static_cast<float>(target) ? bet * Dice::Multiplier(target) : Decimal(0);
  };
  Fill("InputBetValue", "25");
  copy = Servers().random;
  const float typed = Dice::Roll(ProvablyFair::MakeServerHash(copy), hud->ClientHash());
  Decimal before = Ledger();
  Click("ButtonBetting");
  WaitUntil("the typed roll", idle);
  EXPECT_NE(Received("api/dice/Betting").back().find(R"("betMoney":25,)"), std::string::npos);
  EXPECT_EQ(Ledger(), before - 25 + wonAt(25, typed));

  // An automatic run that raises the bet by half after a loss rolls the raised bet, off the list.
  Click("ToggleAuto");
  Fill("InputFieldAutoBettingCount", "2");
  Click("ToggleLoseIncrease");
  Fill("InputFieldLoseIncrease", "50");
  copy = Servers().random;
  const float first = Dice::Roll(ProvablyFair::MakeServerHash(copy), hud->ClientHash());
  const float second = Dice::Roll(ProvablyFair::MakeServerHash(copy), hud->ClientHash());
  ASSERT_EQ(wonAt(25, first), 0) << "the servers' seed loses the first automatic roll here";
  before = Ledger();
  const size_t sent = Received("api/dice/Betting").size();
  Click("ButtonAutoBetting");
  WaitUntil("the raised run", [&] {
    return Received("api/dice/Betting").size() == sent + 2 && !dice->IsBusy() && IsClickable("ButtonAutoBetting");
  });
  Screenshot("raised");
  const auto raised = Received("api/dice/Betting");
  EXPECT_NE(raised.back().find(R"("betMoney":37.5,)"), std::string::npos) << raised.back();
  EXPECT_EQ(Ledger(), before - 25 - 37.5_dec + wonAt(37.5_dec, second));
  ExpectWalletIsTheLedgers();
  Leave();
}
}  // namespace
}  // namespace quellin

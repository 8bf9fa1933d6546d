// The instant games' HUDs and boards on their test servers, each scene as it runs on its own.
#include "tests/instant/instant_hud_test.h"

#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/input/pointer.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "instant/dice/dice_game.h"
#include "instant/mines/mines_game.h"
#include "instant/tower/tower_game.h"
#include "instant/tower/tower_machine.h"
#include "ui/boards/message_boards.h"

namespace quellin {
namespace {

TEST_F(InstantHudTest, TypedBetsStepToTheirNeighboursAndAreClampedToTheList) {
  const auto betting = Open<TowerHud>("instant/tower/tower")->Betting();
  ASSERT_EQ(betting->BetList(), (std::vector<Decimal>{100, 200, 300, 400, 500}));
  struct Case {
    std::string typed;
    std::string button;
    Decimal shown;
  };
  const Case cases[] = {
      {"250", "ButtonBetPlus", 300},  {"250", "ButtonBetMinus", 200},  {"300", "ButtonBetPlus", 400},
      {"300", "ButtonBetMinus", 200}, {"1..5.", "ButtonBetPlus", 200}, {"500", "ButtonBetMinus", 400},
  };
  for (const Case& c : cases) {
    Type(betting, c.typed);
    Press(betting, c.button);
    EXPECT_EQ(betting->BetMoney(), c.shown) << c.typed << " then " << c.button;
  }
  // A third digit past the list ends the edit at once.
  const Ref<InputField> field = betting->Object()->FindDescendant("InputBetValue")->GetComponent<InputField>();
  field->SetText("900");
  EXPECT_EQ(betting->BetMoney(), 500);
  betting->SetBetMoney(12.34_dec);
  EXPECT_EQ(field->GetText(), "12.3");
}

TEST_F(InstantHudTest, AutomaticRaisesStopAtTheTopAndComeBackToTheStartingBet) {
  const auto betting = Open<TowerHud>("instant/tower/tower")->Betting();
  betting->UpdateBet();
  betting->PlayAutoBetting();
  EXPECT_EQ(betting->IncreaseBet(100), 200);
  EXPECT_EQ(betting->IncreaseBet(100), 400);
  EXPECT_EQ(betting->IncreaseBet(100), 500);
  EXPECT_EQ(betting->IncreaseBet(0), 100);
  betting->StopAutoBetting();
  EXPECT_EQ(betting->BetMoney(), 100);
}

TEST_F(InstantHudTest, TowerPicksAreLaidOutFromTheBottomAndTakenBackFromTheTop) {
  Open<TowerHud>("instant/tower/tower");
  const Ref<TowerMachine> board = Scenes::FindComponent<TowerMachine>();
  board->OnStartGame(4);
  EXPECT_TRUE(board->OnAutoBetting({3, 0}));
  board->OnAutoBetting({0, 1});
  board->OnAutoBetting({2, 2});
  EXPECT_EQ(board->GetAutoBettingPositions(), (std::vector<int>{3, 0, 2}));
  EXPECT_EQ(board->OpenRow(), 3);
  // The top pick comes off; a lower one moves within its row.
  board->OnAutoBetting({2, 2});
  EXPECT_EQ(board->GetAutoBettingPositions(), (std::vector<int>{3, 0}));
  EXPECT_EQ(board->OpenRow(), 2);
  board->OnAutoBetting({1, 0});
  EXPECT_EQ(board->GetAutoBettingPositions(), (std::vector<int>{1, 0}));
  EXPECT_EQ(board->OpenRow(), 2);
  board->StopAutoBetting();
  EXPECT_TRUE(board->CellAt({1, 0})->IsSelected());
  EXPECT_FALSE(board->CellAt({0, 0})->IsSelected());
  EXPECT_TRUE(board->CellAt({3, 2})->IsSelected());
}

TEST_F(InstantHudTest, PastBoardsMarkPicksAndDerivedTrapsAndSkipPicksOffTheBoard) {
  const TowerDerivation traps = [](const Tower::PastInfo&, int row) {
    return std::vector<Vec2i>{{1, row}, {2, row}, {3, row}};
  };
  const std::vector<eDetailCell> tower =
      TowerHudBoardDetail::Marks({.gameType = Tower::eGameType::Master, .positions = {2, 0, 7}}, 4, traps);
  EXPECT_EQ(tower[2], eDetailCell::Mines_S);
  EXPECT_EQ(tower[4], eDetailCell::Normal_S);
  EXPECT_EQ(tower[8], eDetailCell::Normal_B);
  EXPECT_EQ(std::ranges::count(tower, eDetailCell::Mines_B), 9 * 3 - 1);

  const MinesDerivation mines = [](const Mines::PastInfo&) { return std::vector<Vec2i>{{2, 3}, {1, 5}}; };
  const std::vector<eDetailCell> field = MinesHudBoardDetail::Marks({.minesCount = 2, .positions = {0, 7, 99}}, mines);
  EXPECT_EQ(field[0], eDetailCell::Normal_S);
  EXPECT_EQ(field[7], eDetailCell::Mines_S);
  EXPECT_EQ(field[4], eDetailCell::Mines_B);
  EXPECT_EQ(std::ranges::count(field, eDetailCell::Normal_B), 22);
}

// The board lists the newest game first, in green when it paid. Before the first game it says that there are none;
// an empty list after some games keeps them.
TEST_F(InstantHudTest, ThePastGamesBoardSaysWhenThereAreNoneAndShowsTheNewestFirst) {
  const Ref<MinesHud> hud = Open<MinesHud>("instant/mines/mines");
  const auto board = hud->Board();
  const Ref<SceneObject> empty = board->Object()->FindDescendant("Empty");
  ASSERT_TRUE(empty);
  const MinesDerivation none = [](const Mines::PastInfo&) { return std::vector<Vec2i>{}; };

  hud->OpenPastInfo({}, none);
  RunFor(0.2s);
  EXPECT_TRUE(board->IsOpen());
  EXPECT_TRUE(empty->IsActiveInHierarchy()) << "an empty board says nothing";

  hud->OpenPastInfo({{.betMoney = 10, .reward = 0}, {.betMoney = 20, .reward = 25}, {.betMoney = 30, .reward = 0}},
                    none);
  RunFor(0.2s);
  EXPECT_FALSE(empty->IsActiveInHierarchy());
  std::vector<std::pair<std::string, Color>> rows;
  for (const Ref<ListCellBase>& cell : board->ScrollView()->VisibleCells()) {
    const Ref<Text> bet = cell->Object()->FindDescendant("TextBetMoney")->GetComponent<Text>();
    rows.emplace_back(bet->GetText(), bet->GetColor());
  }
  const Color green{0, 1, 0, 1}, white{1, 1, 1, 1};
  EXPECT_EQ(rows, (std::vector<std::pair<std::string, Color>>{{"30", white}, {"20", green}, {"10", white}}));

  hud->OpenPastInfo({}, none);
  RunFor(0.2s);
  EXPECT_EQ(board->ScrollView()->Count(), 3);
  EXPECT_FALSE(empty->IsActiveInHierarchy());
}

// A past game's detail closes by a cross that stands inside its window's top right corner, as a dialog's does, at
// every shape of the screen.
TEST_F(InstantHudTest, ThePastGameDetailsCrossStandsInsideItsWindowsCorner) {
  const Ref<MinesHud> hud = Open<MinesHud>("instant/mines/mines");
  const Ref<SceneObject> detail = hud->Board()->Object()->FindDescendant("Detail");
  ASSERT_TRUE(detail);
  detail->SetActive(true);
  for (const Vec2i& screen : {Vec2i(1600, 1200), Vec2i(1024, 768), Vec2i(1920, 1080)}) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    SetScreenSize(screen);
    RunFor(0.1s);
    const Rect window = Pointer::ScreenRect(*detail->FindDescendant("Window")->Rectangle());
    const Rect cross = Pointer::ScreenRect(*detail->FindDescendant("ButtonClose")->Rectangle());
    const float least = 16 * window.size.x / 1240;  // the narrowest margin that any window gives its cross
    const float top = std::min(window.Max().y - cross.Max().y, cross.min.y - window.min.y);
    EXPECT_GE(top, least) << "from the window's top edge";
    EXPECT_GE(window.Max().x - cross.Max().x, least) << "from the window's right edge";
    EXPECT_LE(top, 4 * least) << "the cross has left the corner";
    EXPECT_LE(window.Max().x - cross.Max().x, 4 * least) << "the cross has left the corner";
  }
}

// The automatic tab's fields always hold numbers, which hide their placeholders: labels say what they are, and the
// tab stays clear of the game's own controls above it.
TEST_F(InstantHudTest, TheAutomaticTabSaysWhatItsNumbersAreAndCoversNoControl) {
  const std::pair<std::string, std::string> games[] = {{"instant/tower/tower", "DropdownGameType"},
                                                       {"instant/mines/mines", "MinesRow"},
                                                       {"instant/dice/dice", "BetRow"}};
  for (const auto& [game, lowest] : games) {
    SCOPED_TRACE(game);
    const Ref<SceneObject> root = OpenGame(game);
    Click(Target("ToggleAuto"));
    RunFor(0.3s);
    const Ref<SceneObject> label = WaitFor(Target("CountLabel"));
    EXPECT_EQ(label->GetComponentInChildren<Text>()->GetText(), "Number of games");
    EXPECT_TRUE(IsShown(Target("Unit").In("InputFieldWinIncrease")));
    EXPECT_TRUE(IsShown(Target("Unit").In("InputFieldLoseIncrease")));
    for (const Ref<Text>& text : WaitFor(Target("AutoBetting"))->GetComponentsInChildren<Text>()) {
      EXPECT_FALSE(text->IsTruncated()) << text->GetText();
    }
    const Rect tab = Pointer::ScreenRect(*WaitFor(Target("AutoBetting"))->Rectangle());
    const Rect above = Pointer::ScreenRect(*WaitFor(Target(lowest))->Rectangle());
    EXPECT_GE(above.min.y, tab.Max().y) << "the tab covers " << lowest;
    root->Destroy();
    RunFor(0.1s);
  }
}

// Tower's and Mines' boards grow with a taller table rather than leaving a deep empty band above or under them: at
// every shape the board takes most of the table's height or of its width, and stands close under the title row.
TEST_F(InstantHudTest, TowerAndMinesBoardsTakeTheRoomThatTheirTableGives) {
  const std::pair<const char*, std::vector<const char*>> games[] = {{"instant/tower/tower", {"Window", "Multipliers"}},
                                                                    {"instant/mines/mines", {"Window"}}};
  for (const auto& [game, parts] : games) {
    SCOPED_TRACE(game);
    const Ref<SceneObject> root = OpenGame(game);
    const Ref<SceneObject> machine = root->FindDescendant("Machine");
    const auto onScreen = [&](std::string_view name) {
      return Pointer::ScreenRect(*machine->FindDescendant(name)->Rectangle());
    };
    for (const Vec2i& window : {Vec2i(1920, 1080), Vec2i(1024, 768), Vec2i(1280, 1024), Vec2i(2560, 1080)}) {
      SCOPED_TRACE(fmt::format("{}x{}", window.x, window.y));
      SetScreenSize(window);
      RunFor(0.1s);
      const Rect table = onScreen("Table"), title = onScreen("Title");
      Vec2 min(std::numeric_limits<float>::max()), max = -min;
      for (const char* part : parts) {
        min = glm::min(min, onScreen(part).min);
        max = glm::max(max, onScreen(part).Max());
      }
      const Rect board{min, max - min};
      EXPECT_TRUE(table.Contains(board.min) && table.Contains(board.Max()));
      EXPECT_TRUE(board.size.y >= 0.6f * table.size.y || board.size.x >= 0.85f * table.size.x)
          << board.size.x / table.size.x << " of the width, " << board.size.y / table.size.y << " of the height";
      EXPECT_LE(title.min.y - board.Max().y, 0.2f * table.size.y) << "the empty band above the board";
      EXPECT_LE(board.min.y - table.min.y, 0.17f * table.size.y) << "the empty band under the board";
    }
    root->Destroy();
    RunFor(0.1s);
  }
}

// Master's top multipliers run to ten figures: each stays on its plate, in type no smaller than the least for reading.
TEST_F(InstantHudTest, TowersLongestMultipliersStayOnTheirPlates) {
  const Ref<SceneObject> root = OpenGame("instant/tower/tower");
  const Ref<TowerMachineMultipliers> labels = root->GetComponentInChildren<TowerMachineMultipliers>(Inactive::Include);
  ASSERT_TRUE(labels);
  labels->Connect({std::vector<Decimal>(Tower::kTowerRowCount, 254279.68_dec)});
  labels->SetMultipliers(Tower::eGameType::Easy);
  const auto values = labels->Object()->GetComponentsInChildren<Text>(Inactive::Include);
  ASSERT_EQ(values.size(), size_t{Tower::kTowerRowCount});
  for (const Ref<Text>& value : values) {
    ASSERT_EQ(value->ShownText(), "254279.68x");
    const Rect plate = value->Area(), drawn = value->TextBounds();
    EXPECT_TRUE(plate.Contains(drawn.min) && plate.Contains(drawn.Max())) << drawn.size.x << " on " << plate.size.x;
    EXPECT_GE(value->FittedFontSize(), 20);
  }
}

// A notice passes in a band under the top bar: the games' panels and the past-games button start below it.
TEST_F(InstantHudTest, TheGamesStartBelowTheBandOfTheNotices) {
  const Ref<SceneObject> rolling =
      Scenes::FindComponent<RollingNoticeMessageBoard>(Inactive::Include)->Object()->Find("Item");
  for (const char* game : {"instant/tower/tower", "instant/mines/mines", "instant/dice/dice"}) {
    SCOPED_TRACE(game);
    const Ref<SceneObject> root = OpenGame(game);
    const Rect band = Pointer::ScreenRect(*rolling->Rectangle());
    for (const char* part : {"Hud/Panel", "Machine", "ButtonBoard"}) {
      EXPECT_FALSE(Pointer::ScreenRect(*WaitFor(Target(part))->Rectangle()).Overlaps(band)) << part;
    }
    root->Destroy();
    RunFor(0.1s);
  }
}

TEST_F(InstantHudTest, MinesPrePicksStopAtTheSafeCells) {
  Open<MinesHud>("instant/mines/mines");
  RunFor(1s);
  const Ref<MinesMachine> board = Scenes::FindComponent<MinesMachine>();
  board->GameStart(true, 3);
  for (int i = 0; i < Mines::kWindowCellCount; ++i) board->AutoBetting(Mines::CellCoord(i));
  EXPECT_EQ(board->AutoBettingCount(), 22);
  board->AutoBetting(Mines::CellCoord(4));
  EXPECT_EQ(board->AutoBettingCount(), 21);
  EXPECT_EQ(std::ranges::count(board->GetAutoBettingPositions(), 4), 0);
  board->GameClear(false);
  EXPECT_EQ(board->AutoBettingCount(), 0);
}

TEST_F(InstantHudTest, AnAutomaticRunCountsDownAndGivesTheControlsBack) {
  const auto hud = Open<DiceHud>("instant/dice/dice");
  const Ref<DiceMain> dice = Scenes::FindComponent<DiceMain>();
  Click("ToggleAuto");
  Fill("InputFieldAutoBettingCount", "3");
  Click("ToggleWinIncrease");
  Click("ButtonAutoBetting");
  RunFor(0.1s);
  EXPECT_TRUE(dice->IsBusy());
  EXPECT_EQ(TextOf("TextAutoBettingCount"), "2");
  EXPECT_FALSE(IsClickable("ButtonBetPlus"));
  WaitUntil("the end of the run", [&] { return !dice->IsBusy(); }, 20s);
  EXPECT_FALSE(IsShown("ButtonStopAutoBetting"));
  EXPECT_TRUE(IsClickable("ButtonAutoBetting"));
  EXPECT_TRUE(IsClickable("Machine/ButtonRoll"));
  EXPECT_EQ(hud->Betting()->BetMoney(), 100);
}

// The numbers under the dice's track are read against its handle: at each of them the handle must stand over it.
TEST_F(InstantHudTest, TheDiceHandleStandsOverTheMarkOfItsValue) {
  Open<DiceHud>("instant/dice/dice");
  const Ref<SceneObject> track = Scenes::FindComponent<DiceMachine>()->Object()->FindDescendant("Track");
  const Ref<Slider> slider = track->FindDescendant("Slider")->GetComponent<Slider>();
  const auto middle = [&](const char* name) {
    return Pointer::ScreenRect(*track->FindDescendant(name)->Rectangle()).Center().x;
  };
  for (const int value : {5, 25, 50, 75, 95}) {
    SCOPED_TRACE(value);
    slider->SetValue(static_cast<float>(value));
    RunFor(0.1s);
    const float handle = middle("Handle");
    if (value % 25 == 0) EXPECT_NEAR(handle, middle(("Mark" + std::to_string(value)).c_str()), 2);
    // Between the marks the handle stands in proportion to them.
    const float zero = middle("Mark0"), hundred = middle("Mark100");
    EXPECT_NEAR(handle, zero + (hundred - zero) * value / 100, 2);
  }
}

// While a roll is under way the track takes no drag, and the past roll's track never does; the roll that the player
// watches, its number and the track's two colours are still shown in full.
TEST_F(InstantHudTest, TheDiceAndItsTrackStayInFullColourWhileTheTrackTakesNoDrag) {
  Open<DiceHud>("instant/dice/dice");
  const Ref<DiceMachine> machine = Scenes::FindComponent<DiceMachine>();
  machine->ActiveSelectables(false);
  const Ref<DiceHudBoardDetail> detail = Scenes::FindComponent<DiceHudBoardDetail>(Inactive::Include);
  ASSERT_TRUE(detail);
  detail->OpenDetail({.betMoney = 100, .selectValue = 50, .isRollUp = true, .clientHash = "c", .serverHash = "s"},
                     [](const Dice::PastInfo&) { return 10.45f; });
  RunFor(1s);
  for (const Ref<Component> owner : {Ref<Component>(machine), Ref<Component>(detail)}) {
    const Ref<SceneObject> track = owner->Object()->FindDescendant("Track");
    ASSERT_TRUE(track);
    SCOPED_TRACE(owner == machine ? "the board" : "a past roll");
    EXPECT_FALSE(track->FindDescendant("Slider")->GetComponent<Slider>()->IsUsable());
    for (const char* shown : {"ImageSliderBackground", "ImageSliderFill", "Plate", "Face", "TextDiceValue"}) {
      EXPECT_EQ(track->FindDescendant(shown)->GetComponent<Graphic>()->Tint().a, 1.f) << shown << " dimmed";
    }
  }
}

}  // namespace
}  // namespace quellin

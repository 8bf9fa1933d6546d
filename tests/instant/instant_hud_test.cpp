// The instant games' HUDs and boards on their test servers, each scene as it runs on its own.
#include <gtest/gtest.h>

#include "engine/animation/skeletal_view.h"
#include "engine/assets/template.h"
#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "instant/airplane/airplane_hud.h"
#include "instant/airplane/airplane_main.h"
#include "instant/dice/dice_game.h"
#include "instant/mines/mines_game.h"
#include "instant/tower/tower_game.h"
#include "instant/tower/tower_machine.h"
#include "tests/support/ui_test.h"
#include "ui/boards/message_boards.h"

namespace quellin {
namespace {

// The corners of the panels that the games stand in, in the canvas's units.
constexpr float kPanelRadius = 20;

class InstantHudTest : public UiTest {
 protected:
  template <class Hud>
  Ref<Hud> Open(const std::string& game) {
    Instantiate(LoadTemplate(game), Scenes::Active()->CreateRoot("Game"));
    RunFor(1s);
    return Scenes::FindComponent<Hud>();
  }

  // As a player types into the bet field and leaves it.
  static void Type(Ref<CrashHudBettingBase> betting, const std::string& text) {
    const Ref<InputField> field = betting->Object()->FindDescendant("InputBetValue")->GetComponent<InputField>();
    field->SetText(text);
    field->EditEnded(field->GetText());
  }
  void Press(Ref<CrashHudBettingBase> betting, const std::string& button) {
    Click(Target(button).In(betting->Object()->Name()));
  }
};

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
    const Ref<SceneObject> root = Scenes::Active()->CreateRoot("Game");
    Instantiate(LoadTemplate(game), root);
    RunFor(1s);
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
    const Ref<SceneObject> root = Scenes::Active()->CreateRoot("Game");
    Instantiate(LoadTemplate(game), root);
    RunFor(1s);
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
  const Ref<SceneObject> root = Scenes::Active()->CreateRoot("Game");
  Instantiate(LoadTemplate("instant/tower/tower"), root);
  RunFor(1s);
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
    const Ref<SceneObject> root = Scenes::Active()->CreateRoot("Game");
    Instantiate(LoadTemplate(game), root);
    RunFor(1s);
    const Rect band = Pointer::ScreenRect(*rolling->Rectangle());
    for (const char* part : {"Hud/Panel", "Machine", "ButtonBoard"}) {
      EXPECT_FALSE(Pointer::ScreenRect(*WaitFor(Target(part))->Rectangle()).Overlaps(band)) << part;
    }
    root->Destroy();
    RunFor(0.1s);
  }
}

// The sky stands below the band and holds what it shows: the plane through its whole round, the multiplier, the
// countdown and "Flew away!" apart from each other, at 16:9, 4:3, 16:10 and 21:9.
TEST_F(InstantHudTest, TheAirplaneSkyHoldsItsPartsBelowTheBandOfTheNotices) {
  const Ref<SceneObject> rolling =
      Scenes::FindComponent<RollingNoticeMessageBoard>(Inactive::Include)->Object()->Find("Item");
  const Ref<SceneObject> root = Scenes::Active()->CreateRoot("Game");
  Instantiate(LoadTemplate("instant/airplane/airplane"), root);
  RunFor(1s);
  const auto part = [&](std::string_view name) { return root->FindDescendant(name); };
  const auto onScreen = [](const Ref<SceneObject>& object) { return Pointer::ScreenRect(*object->Rectangle()); };
  const auto inside = [](const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.Max().x <= outer.Max().x + kSlack && inner.Max().y <= outer.Max().y + kSlack;
  };
  const Ref<SkeletalView> plane = part("Air")->GetComponent<SkeletalView>();
  for (const Vec2i& window :
       {Vec2i(1280, 720), Vec2i(1600, 900), Vec2i(1920, 1080), Vec2i(1024, 768), Vec2i(1280, 800), Vec2i(2560, 1080)}) {
    SCOPED_TRACE(fmt::format("{}x{}", window.x, window.y));
    SetScreenSize(window);
    RunFor(0.1s);
    const Rect band = onScreen(rolling), sky = onScreen(part("Sky"));
    for (const char* shown : {"Past", "Players", "Sky"}) EXPECT_FALSE(onScreen(part(shown)).Overlaps(band)) << shown;
    const Rect value = onScreen(part("TextCurrentValue")), flew = onScreen(part("Flew")),
               countdown = onScreen(part("TextCurrentBettingTime"));
    for (const auto& [name, rect] : {std::pair{"multiplier", value}, {"Flew away", flew}, {"countdown", countdown}}) {
      EXPECT_TRUE(inside(rect, sky)) << name;
    }
    EXPECT_FALSE(flew.Overlaps(value));
    EXPECT_FALSE(countdown.Overlaps(value));
    EXPECT_FALSE(countdown.Overlaps(onScreen(part("Ground")))) << "the countdown on the ground line";
    // The trail behind a steep climb is cut off at the ground line, not drawn over the strip below it.
    Ref<SceneObject> clip = part("Trail")->Parent();
    while (clip && !clip->GetComponent<Mask>()) clip = clip->Parent();
    ASSERT_TRUE(clip);
    const Rect ground = onScreen(part("Ground"));
    EXPECT_FALSE(onScreen(clip).Overlaps(Rect{ground.min + Vec2(0, 1), ground.size - Vec2(0, 2)}))
        << "the trail's mask takes in the ground";
    // The multiplier's digits as wide as they are set, and as tall as a digit, about 0.75 of the font's size, in the
    // middle of their box: early in the climb a flight's value, and from its top a long flight's.
    const Ref<Text> multiplier = part("TextCurrentValue")->GetComponent<Text>();
    const auto digits = [&](std::string_view shown) {
      multiplier->SetText(std::string(shown));
      const float scale = value.size.x / multiplier->Rectangle()->Size().x;
      const Vec2 inked(multiplier->PreferredWidth() * scale, multiplier->FontSize() * 0.75f * scale);
      return Rect{value.Center() - inked / 2.f, inked};
    };
    // Every phase's clip to its last frame keeps the plane and its glow off the sky's border and out of its rounded
    // corners.
    const float corner = kPanelRadius * Canvas::Of(*part("Sky"))->ScaleFactor();
    const Rect within{sky.min + Vec2(corner), sky.size - Vec2(2 * corner)};
    for (const char* clip : {"Ready", "Betting", "Play", "End"}) {
      ASSERT_TRUE(plane->Play(clip));
      const float length = plane->Length(clip);
      for (float at = 0; at <= length + 0.01f; at += std::min(0.05f, length / 20)) {
        plane->Seek(std::min(at, length));
        for (const char* drawn : {"Picture", "Shadow"}) {
          EXPECT_TRUE(inside(onScreen(part(drawn)), within)) << drawn << " " << at << " s into " << clip;
        }
        if (std::string_view(clip) != "Play") continue;
        // The plane's glyph leaves a margin in its box.
        const Rect box = onScreen(part("Picture"));
        const Rect picture{box.min + box.size * 0.1f, box.size * 0.8f};
        EXPECT_FALSE(picture.Overlaps(digits(at < 6 ? "2.50x" : "10.00x")))
            << "the plane flies through the multiplier " << at << " s into its climb";
      }
    }
    multiplier->SetText("");
  }
  root->Destroy();
  RunFor(0.1s);
}

// The multiplier is its decimal value to two places, a midpoint rounded away from zero, as money is.
TEST_F(InstantHudTest, TheAirplaneMultiplierIsItsDecimalValueToTwoPlaces) {
  const Ref<SceneObject> root = Scenes::Active()->CreateRoot("Game");
  Instantiate(LoadTemplate("instant/airplane/airplane"), root);
  RunFor(0.1s);
  const Ref<AirplaneHudInfo> info = root->GetComponentInChildren<AirplaneHudInfo>();
  const Ref<Text> shown = root->FindDescendant("TextCurrentValue")->GetComponent<Text>();
  for (const auto& [value, text] :
       {std::pair{1.005_dec, "1.01x"}, {2.675_dec, "2.68x"}, {12.3_dec, "12.30x"}, {0_dec, ""}}) {
    info->SetCurrentValue(value);
    EXPECT_EQ(shown->GetText(), text) << text;
  }
}

// On its own test server, which asks nobody to sign in, the airplane takes a bet and pays the cash-out pressed in
// flight: the scene takes the bet along only when a stored session ends while it plays the real servers.
TEST_F(InstantHudTest, TheAirplanePaysACashOutOnItsTestServer) {
  const Ref<Airplane::AirplaneMain> main = Open<Airplane::AirplaneMain>("instant/airplane/airplane");
  const std::string buttons = Scenes::FindComponent<AirplaneHudBetting>()->Object()->Name();
  const auto phase = [&] { return main->GetCurrState(); };
  bool isPaid = false;
  // A flight may end before the button could be pressed: then the next round.
  for (int round = 0; round < 10 && !isPaid; ++round) {
    ASSERT_TRUE(RunUntil([&] { return phase() == Airplane::eState::Betting; }, 30s));
    Click(Target("ButtonBet").In(buttons));
    ASSERT_TRUE(RunUntil([&] { return phase() == Airplane::eState::Play; }, 30s));
    if (!RunUntil([&] { return IsClickable(Target("ButtonBetCollect").In(buttons)); }, 1s)) continue;
    Click(Target("ButtonBetCollect").In(buttons));
    const std::shared_ptr<const Airplane::HeldBet> bet = main->Bet();
    ASSERT_TRUE(
        RunUntil([&] { return bet->collect != Airplane::HeldBet::Ask::Sent || phase() != Airplane::eState::Play; }));
    isPaid = bet->collect == Airplane::HeldBet::Ask::Done;
    EXPECT_FALSE(main->HasLeft()) << "round " << round;
  }
  EXPECT_TRUE(isPaid);
}

// However many past rounds there are, the strip shows the newest row of them, and opened, all of them.
TEST_F(InstantHudTest, TheAirplaneStripShowsItsNewestRoundsHoweverManyThereAre) {
  const Ref<SceneObject> root = Scenes::Active()->CreateRoot("Game");
  Instantiate(LoadTemplate("instant/airplane/airplane"), root);
  RunFor(1s);
  const Ref<AirplaneHudBoard> board = Scenes::FindComponent<AirplaneHudBoard>();
  const Ref<SceneObject> viewport = root->FindDescendant("PastViewport"), plate = root->FindDescendant("PastOpened");
  // The values whose cells stand wholly inside the viewport.
  const auto shown = [&] {
    RunFor(0.1s);
    const Rect area = Pointer::ScreenRect(*viewport->Rectangle());
    std::vector<std::string> texts;
    for (const auto& cell : Scenes::FindComponents<AirplaneHudPastBoardScrollItem>()) {
      const Rect rect = Pointer::ScreenRect(*cell->Object()->Rectangle());
      if (cell->IsActiveInHierarchy() && rect.min.x >= area.min.x - 0.5f && rect.min.y >= area.min.y - 0.5f &&
          rect.Max().x <= area.Max().x + 0.5f && rect.Max().y <= area.Max().y + 0.5f) {
        texts.push_back(cell->Object()->FindDescendant("TextPastValue")->GetComponent<Text>()->GetText());
      }
    }
    std::ranges::sort(texts);
    return texts;
  };
  // The first update comes to a list that has held nothing yet.
  for (const auto& [window, count] : {std::pair{Vec2i(1920, 1080), 30},
                                      {Vec2i(1920, 1080), 5},
                                      {Vec2i(1600, 900), 20},
                                      {Vec2i(1600, 900), 30},
                                      {Vec2i(1280, 720), 10},
                                      {Vec2i(1280, 720), 30}}) {
    SCOPED_TRACE(fmt::format("{} rounds at {}x{}", count, window.x, window.y));
    SetScreenSize(window);
    std::vector<std::string> values;
    for (int i = 0; i < count; ++i) values.push_back(fmt::format("{}.{:02}", 1 + i / 10, i));
    std::vector<std::string> newest(values.end() - std::min(count, 10), values.end());
    std::ranges::sort(newest);
    board->OnValueChangedPastBoard(false);
    board->OnUpdatePastBoard(values);
    EXPECT_EQ(shown(), newest);
    EXPECT_FALSE(plate->IsActiveInHierarchy());
    board->OnValueChangedPastBoard(true);
    std::ranges::sort(values);
    EXPECT_EQ(shown(), values);
    // The rows below the first stand on a plate of their own, which holds every row.
    EXPECT_EQ(plate->IsActiveInHierarchy(), count > 10);
    for (const auto& cell : Scenes::FindComponents<AirplaneHudPastBoardScrollItem>()) {
      if (count > 10 && cell->IsActiveInHierarchy()) {
        const Rect rect = Pointer::ScreenRect(*cell->Object()->Rectangle()),
                   under = Pointer::ScreenRect(*plate->Rectangle());
        EXPECT_TRUE(rect.min.y >= under.min.y && rect.Max().y <= under.Max().y) << "a row off the plate";
      }
    }
  }
  root->Destroy();
  RunFor(0.1s);
}

// The round's players: the own row shows its name as it is, in yellow, every other row its name masked; a row that
// cashed out reads its multiplier and winnings, in green.
TEST_F(InstantHudTest, TheAirplanesPlayerListMasksOnlyOtherPlayersNames) {
  const Ref<SceneObject> root = Scenes::Active()->CreateRoot("Game");
  Instantiate(LoadTemplate("instant/airplane/airplane"), root);
  RunFor(1s);
  Scenes::FindComponent<AirplaneHudBoard>()->OnUpdateBoard({
      {.nickname = "player", .betMoney = 100, .isMe = true},
      {.nickname = "Marlow", .betMoney = 100},
      {.nickname = "Zoë", .betMoney = 100, .collectValue = 1.53_dec, .rewardValue = 153},
  });
  RunFor(0.1s);
  constexpr Color kOwn{1, 0.92156863f, 0.015686275f, 1}, kOther{1, 1, 1, 1}, kCollected{0, 1, 0, 1};
  std::map<std::string, std::pair<std::string, Color>> rows;
  for (const auto& row : Scenes::FindComponents<AirplaneHudBoardScrollItem>()) {
    if (!row->IsActiveInHierarchy()) continue;
    std::string texts;
    for (const char* name : {"TextBetMoney", "TextCollectValue", "TextRewardValue"})
      texts += (texts.empty() ? "" : ", ") + row->Object()->FindDescendant(name)->GetComponent<Text>()->GetText();
    const Ref<Text> nickname = row->Object()->FindDescendant("TextNickname")->GetComponent<Text>();
    rows[nickname->GetText()] = {texts, nickname->GetColor()};
  }
  const std::map<std::string, std::pair<std::string, Color>> expected{
      {"player", {"100, -, -", kOwn}}, {"***low", {"100, -, -", kOther}}, {"**ë", {"100, 1.53, 153", kCollected}}};
  EXPECT_EQ(rows, expected);
  root->Destroy();
  RunFor(0.1s);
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

TEST_F(InstantHudTest, AirplaneTextsAndSteppers) {
  EXPECT_EQ(AirplaneHudBoardScrollItem::Masked("player"), "***yer");
  EXPECT_EQ(AirplaneHudBoardScrollItem::Masked("abab"), "****");
  EXPECT_EQ(AirplaneHudBoardScrollItem::Masked(""), "");
  EXPECT_EQ(AirplaneHudBoardScrollItem::Masked("김철수"), "**수") << "by characters: a name in any script stays text";

  AirplaneStepper bets{.list = {100, 200, 300, 400, 500}};
  EXPECT_EQ(bets.Typed(250), 250);
  EXPECT_TRUE(bets.StepUp());
  EXPECT_EQ(bets.current, 2);
  bets.Typed(250);
  // Typing an end of the list leaves nothing pending.
  EXPECT_EQ(bets.Typed(100), 100);
  EXPECT_TRUE(bets.StepUp());
  EXPECT_EQ(bets.current, 1);
  EXPECT_EQ(bets.Typed(999), 500);
  EXPECT_FALSE(bets.StepUp());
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

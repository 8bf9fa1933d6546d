#include <functional>
#include <set>

#include <gmock/gmock.h>

#include "tests/tables/holdem/canvas/holdem_canvas_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The winner's view of a seat that is already shown opens without a cut to black; another seat's goes through one.
TEST_F(HoldemCanvasTest, AWinnerAlreadyInViewIsNotCutToBlackAgain) {
  const Ref<HoldemPlayer> seat = Instantiate(LoadTemplate("tests/tables/holdem_seat"))->GetComponent<HoldemPlayer>();
  table->player = {seat};
  const Ref<SceneObject> fade = canvas->Object()->Find("Fade");
  fade->SetActive(false);
  // A fade goes black at once, before its first frame.
  seat->SetWinCamera(true);
  canvas->Start(canvas->coActiveWinCamera(0));
  EXPECT_FALSE(fade->IsActive());
  EXPECT_FALSE(canvas->PublicCardPanel()->IsShown());
  RunFor(1s);
  seat->SetWinCamera(false);
  canvas->Start(canvas->coActiveWinCamera(0));
  EXPECT_TRUE(fade->IsActive());
}

// The winner's close-up brings the effects, drawn by that seat's camera, and no betting bar; the close of the view
// takes the effects away.
TEST_F(HoldemCanvasTest, TheEffectsOfACloseUpAreDrawnByItsSeatsCamera) {
  const Ref<HoldemPlayer> seat = Instantiate(LoadTemplate("tests/tables/holdem_seat"))->GetComponent<HoldemPlayer>();
  table->player = {seat};
  const Ref<SceneObject> effects = canvas->Object()->Find("Effects");
  canvas->Start(canvas->coActiveWinCamera(0));
  RunFor(1s);
  ASSERT_TRUE(effects->IsActive());
  EXPECT_EQ(effects->GetComponent<Canvas>()->GetCamera(), seat->WinCamera->MyCamera());
  EXPECT_EQ(Bar()->Object()->LocalScale().x, 0) << "the betting bar over the winner";
  EXPECT_EQ(canvas->GetComponent<Canvas>()->GetCamera(), nullptr) << "the rest of the screen is not moved";
  canvas->Start(canvas->coActiveWinCamera(-1));
  RunFor(1s);
  EXPECT_FALSE(effects->IsActive());
}

// The close of the winner's view brings the bar back with the table, and not over the winner.
TEST_F(HoldemCanvasTest, TheWinnersViewClosesBeforeTheBarComesBack) {
  const Ref<HoldemPlayer> seat = Instantiate(LoadTemplate("tests/tables/holdem_seat"))->GetComponent<HoldemPlayer>();
  table->player = {seat};
  seat->SetWinCamera(true);
  canvas->SetActiveBettingBar(false);
  bool overWinner = false;
  const Routine closing = canvas->Start(canvas->coActiveWinCamera(-1));
  EXPECT_TRUE(RunUntil(
      [&] {
        overWinner |= seat->IsActiveWinCamera() && Bar()->Object()->LocalScale().x > 0;
        return !closing.IsRunning();
      },
      5s));
  EXPECT_FALSE(overWinner);
  EXPECT_FALSE(seat->IsActiveWinCamera());
  EXPECT_GT(Bar()->Object()->LocalScale().x, 0);
}

// Every close-up has the screen without the player's own corner: the own cards, the sound switch and the timer go
// with the board and come back with it, the timer running again at the next turn.
TEST_F(HoldemCanvasTest, TheOwnCornerLeavesEveryCloseUpAndComesBackWithItsTimer) {
  MakeViews();
  DealToThePlayerAfterTheBlinds();
  const Ref<HoldemPlayer> seat = Instantiate(LoadTemplate("tests/tables/holdem_seat"))->GetComponent<HoldemPlayer>();
  table->player = {seat};
  const Ref<SceneObject> corner = canvas->PublicCardPanel()->Object()->Find("Mine");
  const Ref<MainHUD> main = canvas->HoldemMainHUD();
  canvas->PublicCardPanel()->ActiveShowdownCard(true);
  const auto drawn = [&](const char* part) { return IsShown(corner->Find(part)); };
  main->TimerActive(0, 20, false);
  RunFor(1s);
  ASSERT_TRUE(drawn("Cards") && drawn("Timer"));
  const Ref<SceneObject> board = canvas->PublicCardPanel()->Object()->Find("Group");
  // Each close-up, opened and then closed as the table does; the all-in's closes itself.
  struct CloseUp {
    const char* view;
    std::function<Routine()> open, close;
  };
  const std::vector<CloseUp> closeUps{
      {"all-in", [&] { return canvas->ActiveAllinCamera(0, HOLDEM_BETTING{.betState = BETSTATE::ALLIN}); }, nullptr},
      {"dealer", [&] { return canvas->ActiveDealerCamera(true, {}); },
       [&] { return canvas->ActiveDealerCamera(false, {}); }},
      {"winner", [&] { return canvas->coActiveWinCamera(0); }, [&] { return canvas->coActiveWinCamera(-1); }},
  };
  for (const CloseUp& c : closeUps) {
    SCOPED_TRACE(c.view);
    const Routine opening = canvas->Start(c.open());
    ASSERT_TRUE(RunUntil([&] { return !IsShown(board); }, 5s)) << "the close-up takes the board away";
    EXPECT_FALSE(drawn("Cards"));
    EXPECT_FALSE(drawn("Timer"));
    ASSERT_TRUE(RunUntil([&] { return !opening.IsRunning(); }, 10s));
    if (c.close) {
      const Routine closing = canvas->Start(c.close());
      ASSERT_TRUE(RunUntil([&] { return !closing.IsRunning(); }, 10s));
    }
    canvas->ShowAllHUD();
    main->TimerActive(0, 20, false);
    RunFor(1s);
    EXPECT_TRUE(drawn("Cards"));
    EXPECT_TRUE(drawn("Timer"));
    EXPECT_TRUE(main->IsTimerRunning());
  }
}

// The dealer's view comes and goes behind the black: its rig changes only in a frame that the mask covers whole, which
// is one frame each way, and the table's own view stays on under it, so that no frame goes without the table.
TEST_F(HoldemCanvasTest, TheDealersViewChangesInTheOneBlackFrameOfEachFade) {
  MakeViews();
  const Ref<SceneObject> dealer = Instantiate(LoadTemplate("tests/tables/rig"));
  dealer->SetActive(false);
  table->DealerCamera = dealer;
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    const Routine change = canvas->Start(canvas->ActiveDealerCamera(on, {}));
    int black = 0;
    bool was = !on;
    for (int frame = 0; frame < 120 && (change.IsRunning() || !canvas->IsFadeMaskClear()); ++frame) {
      Step();
      const bool opaque = canvas->IsFadeMaskOpaque();
      black += opaque ? 1 : 0;
      EXPECT_TRUE(dealer->IsActive() == was || opaque) << "the view changed in sight in frame " << frame;
      EXPECT_TRUE(table->HoldemCameraController->Object()->IsActiveInHierarchy()) << frame;
      was = dealer->IsActive();
    }
    EXPECT_EQ(dealer->IsActive(), on);
    EXPECT_EQ(black, 1);
    EXPECT_TRUE(canvas->IsFadeMaskClear());
  }
}

// A panel of a hand's end that could not be made at first is made when the screen starts, in its place among the
// others: the overlay under the showdown panel, the result under the top bar, the showdown's button over them all.
TEST_F(HoldemCanvasTest, AnEndOfHandPanelThatFailedToLoadIsMadeOnceMoreInItsPlace) {
  ExpectError("LoadResourcesAsync:null:HoldemResultPanel");
  ExpectError("LoadResourcesAsync:null:HoldemHighlightShowdown");
  const Ref<ResourceData_ScriptableTable> resources = ResourceData_ScriptableTable::Instance();
  resources->FailLoads(ResourceType::HoldemResultPanel);
  resources->FailLoads(ResourceType::HoldemHighlightShowdown);
  const Ref<HoldemCanvas> fresh =
      Instantiate(LoadTemplate("tables/holdem/canvas/canvas"))->GetComponent<HoldemCanvas>();
  fresh->LoadInit(table);
  ASSERT_FALSE(fresh->highlightShowdown());
  RunFor(0.1s);
  ASSERT_TRUE(fresh->highlightShowdown());
  ASSERT_TRUE(fresh->ResultPanel());
  const auto place = [](const auto& panel) { return panel->Object()->SiblingIndex(); };
  EXPECT_LT(place(fresh->highlightShowdown()), place(fresh->ShowdownPanel()));
  EXPECT_LT(place(fresh->ShowdownPanel()), place(fresh->ResultPanel()));
  EXPECT_LT(place(fresh->ResultPanel()), place(fresh->tableGameTopUI()));
  EXPECT_LT(place(fresh->tournamentIngameUI()), place(fresh->highlightShowdown()));
  EXPECT_EQ(fresh->Object()->Find("SafeArea/ShowdownView")->SiblingIndex(),
            fresh->Object()->Find("SafeArea")->ChildCount() - 1);
}

// A tournament's boxes in the top left corner lie under the panels of a hand's end, such as the all-in view's row of
// hands across the top, which are up for a few seconds only.
TEST_F(HoldemCanvasTest, TheTournamentsBoxesLieUnderThePanelsOfAHandsEnd) {
  const int tournament = canvas->tournamentIngameUI()->Object()->SiblingIndex();
  EXPECT_LT(tournament, canvas->highlightShowdown()->Object()->SiblingIndex());
  EXPECT_LT(tournament, canvas->ShowdownPanel()->Object()->SiblingIndex());
  EXPECT_LT(tournament, canvas->ResultPanel()->Object()->SiblingIndex());
}

// The view on the hands takes the seats' boxes with it, and a change of the table's view under way gives way to it.
TEST_F(HoldemCanvasTest, TheShowdownCameraTakesTheBoxesAndStopsAChangeOfView) {
  Tell(Table(INFO::STATE::FLOP, {{0, 100}, {1, 100}}));
  MakeViews();
  const Ref<Camera> surround = table->HoldemCameraController->MyCamera();
  const Ref<Camera> showdown = table->ShowDownCameraController->MyCamera();
  table->OnClickChangeCamera();
  RunFor(0.1s);  // in the fade to black, before the switch
  ASSERT_TRUE(table->IsSwitchCameraAnimationPlaying());
  canvas->ActiveShowDownCamera(true);
  EXPECT_FALSE(table->IsSwitchCameraAnimationPlaying());
  EXPECT_TRUE(table->isShowDownCameraActive());
  EXPECT_EQ(table->CurrentCameraIndex(), HUD_CAMERA_STATE::SURROUND_VIEW) << "the view that was not reached";
  EXPECT_EQ(table->CameraController, table->HoldemCameraController);
  for (const int seat : {4, 5, 0}) EXPECT_EQ(Hud(seat)->GetCamera(), showdown) << "seat " << seat;
  EXPECT_TRUE(Hud(5)->IsBigCardsShown());
  RunFor(5s);
  EXPECT_EQ(table->CameraController, table->HoldemCameraController) << "the stopped change does not come back";

  canvas->ActiveShowDownCamera(false);
  EXPECT_FALSE(table->isShowDownCameraActive());
  for (const int seat : {4, 5, 0}) EXPECT_EQ(Hud(seat)->GetCamera(), surround) << "seat " << seat;
  EXPECT_FALSE(Hud(5)->IsBigCardsShown());
}

// The camera keys press the top bar's camera button: refused as its click is while the seats' boxes are all hidden,
// with the view shown kept as the table's, and otherwise switching to the view each key names.
TEST_F(HoldemCanvasTest, TheCameraKeysGoWhereTheCameraButtonGoes) {
  Tell(Table(INFO::STATE::FLOP, {{0, 100}, {1, 100}}));
  MakeViews();
  HoldemReceiver keys(table, Bar(), canvas->tableGameBet());
  const Ref<MainHUD> main = canvas->HoldemMainHUD();
  main->SetAllHide(true);
  for (const HUD_CAMERA_STATE asked : {HUD_CAMERA_STATE::TOP_VIEW, HUD_CAMERA_STATE::SURROUND_VIEW}) {
    keys.SwitchCamera(ToInt(asked));
    EXPECT_FALSE(table->IsSwitchCameraAnimationPlaying()) << "key " << ToInt(asked);
    EXPECT_EQ(table->CurrentCameraIndex(), HUD_CAMERA_STATE::SURROUND_VIEW) << "key " << ToInt(asked);
  }
  RunFor(5s);
  EXPECT_EQ(table->CameraController, table->HoldemCameraController);

  main->SetAllHide(false);
  keys.SwitchCamera(ToInt(HUD_CAMERA_STATE::TOP_VIEW));
  RunFor(5s);
  EXPECT_EQ(table->CameraController, table->TopViewCameraController);
  EXPECT_EQ(table->CurrentCameraIndex(), HUD_CAMERA_STATE::TOP_VIEW);
  keys.SwitchCamera(ToInt(HUD_CAMERA_STATE::SURROUND_VIEW));
  RunFor(5s);
  EXPECT_EQ(table->CameraController, table->HoldemCameraController);
}

// Each close-up that refuses the camera button refuses the camera keys alike, and the table keeps the view it shows:
// once the close-up is over, the next click on the button goes on to the other view, not to the one on screen.
TEST_F(HoldemCanvasTest, WhereTheCameraButtonIsRefusedSoAreTheKeysAndTheNextClickGoesOn) {
  Tell(Table(INFO::STATE::FLOP, {{0, 100}, {1, 100}}));
  MakeViews();
  table->player.clear();
  for (int seat = 0; seat < 9; ++seat) {
    table->player.push_back(Instantiate(LoadTemplate("tests/tables/holdem_seat"))->GetComponent<HoldemPlayer>());
  }
  table->DealerCamera = Instantiate(LoadTemplate("tests/tables/rig"));
  table->DealerCamera->SetActive(false);
  HoldemReceiver keys(table, Bar(), canvas->tableGameBet());
  const Ref<TableGameTopUI> top = canvas->tableGameTopUI();
  // The first choice of a view, which would otherwise come in the middle of a change.
  top->ChooseCameraNow();
  RunFor(5s);
  const Ref<HoldemPlayer> mine = table->GetMyPlayer();
  ASSERT_TRUE(mine);
  mine->SetWinCamera(false);
  const std::pair<const char*, std::function<void(bool)>> closeUps[] = {
      {"the seats' boxes all hidden", [&](bool on) { canvas->HoldemMainHUD()->SetAllHide(on); }},
      {"the dealer's view", [&](bool on) { table->DealerCamera->SetActive(on); }},
      {"a squeeze", [&](bool on) { canvas->isSqueeze = on; }},
      {"the player's win", [&](bool on) { mine->SetWinCamera(on); }},
      {"the showdown view", [&](bool on) { table->ShowDownCameraController->Object()->SetActive(on); }},
  };
  for (const auto& [name, show] : closeUps) {
    show(true);
    keys.SwitchCamera(ToInt(HUD_CAMERA_STATE::TOP_VIEW));
    keys.SwitchCamera(ToInt(HUD_CAMERA_STATE::SURROUND_VIEW));
    top->NotifyChangeCameraAction();
    EXPECT_FALSE(table->IsSwitchCameraAnimationPlaying()) << name;
    EXPECT_EQ(table->CurrentCameraIndex(), HUD_CAMERA_STATE::SURROUND_VIEW) << name;
    show(false);
    top->NotifyChangeCameraAction();
    RunFor(5s);
    EXPECT_EQ(table->CameraController, table->TopViewCameraController) << name;
    keys.SwitchCamera(ToInt(HUD_CAMERA_STATE::SURROUND_VIEW));
    RunFor(5s);
    ASSERT_EQ(table->CameraController, table->HoldemCameraController) << name;
  }
}

// A change of view at any moment of the deal, before the own cards come, while they fly or once they are down, leaves
// them beside the board for the player's turn: the change put them away, and only the next street showed them again.
TEST_F(HoldemCanvasTest, TheOwnCardsStandAtTheTurnWhenTheViewChangedDuringTheirDeal) {
  MakeViews();
  const Ref<SceneObject> ownCards = canvas->PublicCardPanel()->Object()->Find("Mine/Cards");
  const auto send = [&](const auto& packet) {
    Servers().Get<practice::Sockets>().Peers(practice::Port::Tables).at(0)->Send(packet);
  };
  for (const float press : {-0.5f, 0.f, 0.05f, 0.15f, 0.3f, 0.6f, 1.f, 2.f, 3.f}) {
    SCOPED_TRACE(testing::Message() << "the view changed " << press << " s after the cards were sent");
    Tell(Table(INFO::STATE::READY, {{0, 100}, {1, 100}, {2, 100}}));
    ASSERT_FALSE(ownCards->IsActive()) << "the last hand's cards went with it";
    Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}, {2, 100}}));
    Tell(HoldemAction(1, 2, BETSTATE::ONE, 1, 99, 1, 1, 1));
    Tell(HoldemAction(2, 0, BETSTATE::DOUBLE, 2, 98, 2, 2, 3));
    const HUD_CAMERA_STATE before = table->CurrentCameraIndex();
    if (press < 0) {
      table->OnClickChangeCamera();
      RunFor(Seconds(-press));
    }
    send(CARD{.index = 0, .list = {40, 41}});
    if (press >= 0) {
      RunFor(Seconds(press));
      table->OnClickChangeCamera();
    }
    ASSERT_NE(table->CurrentCameraIndex(), before) << "the press was taken";
    ASSERT_TRUE(RunUntil([&] { return table->IsMyTurn() && !Bar()->IsBlockedUI(); }, 10s));
    RunFor(4.5s);  // the change's fades and its lock are over
    EXPECT_EQ(table->CameraController, table->CurrentCameraIndex() == HUD_CAMERA_STATE::TOP_VIEW
                                           ? table->TopViewCameraController
                                           : table->HoldemCameraController)
        << "before " << ToInt(before) << " now " << ToInt(table->CurrentCameraIndex()) << " "
        << table->CameraController->Object()->Name();
    EXPECT_TRUE(table->IsMyTurn());
    EXPECT_TRUE(ownCards->IsActive()) << "the own cards beside the board";
  }
}

// A pot that nobody contests is shown close up too: the betting bar and what stands round the seats' boxes, their bets,
// badges and crowns, and the player's own badge, are away while the winner is in view.
TEST_F(HoldemCanvasTest, TheCloseUpOfAnUncontestedPotLeavesTheBarAndTheTablesMarksAway) {
  const Ref<SceneObject> showdownRig = Instantiate(LoadTemplate("tests/tables/rig"));
  table->ShowDownCameraController = showdownRig->GetComponent<CameraControl>();
  showdownRig->SetActive(false);
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}, {2, 100}}));
  Tell(HoldemAction(1, 2, BETSTATE::ONE, 1, 99, 1, 1, 1));
  Tell(HoldemAction(2, 0, BETSTATE::DOUBLE, 2, 98, 2, 2, 3));
  Tell(HoldemAction(0, 1, BETSTATE::DIE, 0, 100, 0, 2, 3));
  Tell(HoldemAction(1, 2, BETSTATE::RAISE, 5, 94, 6, 6, 8));
  // The winner's box, with its raise, its badge and its crown.
  const Ref<TableGameHUD> winner = Hud(5);
  winner->ActiveCrown(true);
  const Ref<SceneObject> ownBadge = canvas->PublicCardPanel()->Object()->Find("Mine/Badge");
  const auto marks = [&] {
    return std::vector<Ref<SceneObject>>{ownBadge, winner->Object()->Find("Box"), winner->Object()->Find("Bet"),
                                         winner->Object()->Find("Badge"), winner->Object()->Find("Crown")};
  };
  ASSERT_TRUE(Bar()->Object()->LocalScale().x > 0);
  for (const Ref<SceneObject>& mark : marks()) ASSERT_TRUE(mark->IsActive()) << mark->Name();

  Tell(HoldemAction(2, -1, BETSTATE::DIE, 0, 98, 2, 6, 8, 0, 1));
  Servers()
      .Get<practice::Sockets>()
      .Peers(practice::Port::Tables)
      .at(0)
      ->Send(RESULT{.list = {WINER{.index = 1, .betting = 6, .coin = 8}}});
  bool closeUp = false, barShown = false;
  std::set<std::string> shown;
  EXPECT_TRUE(RunUntil(
      [&] {
        // Behind the black nothing is seen; the seats' boxes are made ready for the next hand at alpha 0 under the
        // close-up.
        if (table->isShowDownCameraActive() && !canvas->IsFadeMaskOpaque()) {
          closeUp = true;
          barShown |= Bar()->Object()->LocalScale().x > 0;
          for (const Ref<SceneObject>& mark : marks()) {
            if (IsShown(mark)) shown.insert(mark->Name());
          }
        }
        return closeUp && !table->isShowDownCameraActive();
      },
      30s));
  EXPECT_TRUE(closeUp) << "the view on the table's end";
  EXPECT_FALSE(barShown);
  EXPECT_THAT(shown, IsEmpty());
  EXPECT_TRUE(Bar()->Object()->LocalScale().x > 0) << "the bar is back for the next hand";
}

TEST_F(HoldemCanvasTest, TheBestHandsOfAShowdownAreFoundWithTiesInTheOrderGiven) {
  Tell(Table(INFO::STATE::FLOP, {{0, 0}, {1, 0}, {2, 0}}));
  // Screen seats 4, 5, 6: a pair of kings, the same pair of kings, and a five and six.
  Tell(SHOWDOWNRESULT{.cardList = {CARD{.index = 0, .list = {13, 2}}, CARD{.index = 1, .list = {26, 15}},
                                   CARD{.index = 2, .list = {31, 45}}}});
  EXPECT_THAT(canvas->getTopCardSetIndexs(CARD{.index = -1, .list = {39, 7, 21}}), ElementsAre(4, 5));
  EXPECT_THAT(canvas->getTopCardSetIndexs(CARD{.index = -1, .list = {39, 7, 21, 48}}), ElementsAre(6))
      << "the nine makes a straight";
}

// At a watched table the count of watchers stays up through an all-in close-up, so no hand's column may lie under it.
TEST_F(HoldemCanvasTest, TheCountOfWatchersStandsClearOfEveryHandOfTheCloseUp) {
  GameData::Instance()->SetInGamePlayerState(GameData::InGamePlayerState::Observer_Mode);
  const Ref<TableGameTopUI> top = canvas->tableGameTopUI();
  top->SetCameraName(1);
  top->UpdateObserveCount(12);
  HighlightShowdown::Users users(9);
  HighlightShowdown::Hands hands;
  for (const int seat : {0, 2, 5, 8}) {
    users[seat].emplace().userInfo.emplace().nickname = "Player " + std::to_string(seat);
    hands.push_back({seat, {uint8_t(seat + 1), uint8_t(seat + 14)}});
  }
  canvas->highlightShowdown()->Init(users, hands, {}, {0});
  RunFor(0.5s);
  Layout::Flush();
  const Ref<SceneObject> badge = top->Object()->Find("Watching");
  ASSERT_TRUE(badge->IsActiveInHierarchy());
  const Rect count = Pointer::ScreenRect(*badge->Rectangle());
  for (const Ref<HighlightShowdownPlayerItem>& row : canvas->highlightShowdown()->Rows()) {
    ASSERT_TRUE(row->Object()->IsActiveInHierarchy());
    const Rect column = Pointer::ScreenRect(*row->Object()->Rectangle());
    EXPECT_FALSE(column.Overlaps(count)) << row->Object()->Name() << " reaches " << column.Max().x << ", "
                                         << column.min.y << "; the count starts at " << count.min.x << ", ends at "
                                         << count.Max().y;
  }
}

// The close-up's hands stand in the middle of the screen, over the showdown panel, whatever their number and the
// window's shape; they move left of what stays up in the top right corner only as far as it needs, and stay whole on
// the screen and clear of the showdown panel.
TEST_F(HoldemCanvasTest, TheHandsOfTheCloseUpStandInTheMiddleUnlessTheCornerNeedsTheRoom) {
  const Ref<TableGameTopUI> top = canvas->tableGameTopUI();
  const Ref<HighlightShowdown> highlight = canvas->highlightShowdown();
  const Ref<HoldemShowdownPanel> panel = canvas->ShowdownPanel();
  const std::vector<int> seats{0, 2, 5, 8};
  for (const bool watched : {true, false}) {
    GameData::Instance()->ResetInGamePlayerState(watched ? GameData::InGamePlayerState::Observer_Mode
                                                         : GameData::InGamePlayerState::None);
    top->SetCamerButtonActive(true);
    top->SetCameraName(1);
    top->UpdateObserveCount(12);
    for (const Vec2i& window :
         {Vec2i(1280, 720), Vec2i(1366, 768), Vec2i(1920, 1080), Vec2i(1024, 768), Vec2i(2560, 1080)}) {
      SetScreenSize(window);
      for (const size_t count : {2, 3, 4}) {
        const std::string at =
            fmt::format("{} hands at {}x{}, {}", count, window.x, window.y, watched ? "watched" : "seated");
        HighlightShowdown::Users users(9);
        HighlightShowdown::Hands hands;
        for (size_t i = 0; i < count; ++i) {
          const int seat = seats[i];
          users[seat].emplace().userInfo.emplace().nickname = "Player " + std::to_string(seat);
          hands.push_back({seat, {uint8_t(seat + 1), uint8_t(seat + 14)}});
        }
        panel->InitCardset(hands, {18, 20, 22}, seats[0], 0.5);
        highlight->Init(users, hands, {18, 20, 22}, {seats[0]});
        RunFor(0.5s);
        Layout::Flush();
        const Rect screen{{0, 0}, Vec2(window)};
        const Rect badge = Pointer::ScreenRect(*top->ObserveCountArea()->Rectangle());
        const Rect board = Pointer::ScreenRect(*panel->Window()->Rectangle());
        ASSERT_TRUE(top->ObserveCountArea()->IsActiveInHierarchy()) << at;
        Rect row{};
        for (size_t i = 0; i < count; ++i) {
          const Ref<SceneObject> hand = highlight->Rows()[i]->Object();
          ASSERT_TRUE(hand->IsActiveInHierarchy()) << at;
          const Rect column = Pointer::ScreenRect(*hand->Rectangle());
          EXPECT_FALSE(column.Overlaps(badge)) << at << ": hand " << i << " under the count of watchers";
          EXPECT_FALSE(column.Overlaps(board)) << at << ": hand " << i << " over the showdown panel";
          EXPECT_EQ(column.Intersection(screen), column) << at << ": hand " << i << " off the screen";
          const Vec2 min = i == 0 ? column.min : glm::min(row.min, column.min);
          row = {min, (i == 0 ? column.Max() : glm::max(row.Max(), column.Max())) - min};
        }
        // The pixels that a design unit takes, for the gap beside the count.
        const float unit = screen.size.x / highlight->Object()->Rectangle()->Size().x;
        const float middle = window.x / 2.f;
        const bool centred = std::abs(row.Center().x - middle) < 1;
        const bool movedOnlyForTheCount =
            row.Center().x < middle && row.Max().x > badge.min.x - 24 * unit && row.Max().x < badge.min.x;
        EXPECT_TRUE(centred || movedOnlyForTheCount)
            << at << ": the hands' middle is " << row.Center().x << " of " << window.x << ", their right edge "
            << row.Max().x << ", the count starts at " << badge.min.x;
        EXPECT_NEAR(board.Center().x, middle, 1) << at;
        highlight->EndShowdown();
        panel->Hide();
        RunFor(2.5s);
      }
    }
  }
}

}  // namespace
}  // namespace quellin

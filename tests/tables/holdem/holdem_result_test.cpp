#include <map>

#include <gmock/gmock.h>

#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "core/scene/placement_components.h"
#include "engine/animation/animator.h"
#include "engine/input/pointer.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/particles.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "lobby/master_canvas.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/rooms/popup_observe_room_list.h"
#include "lobby/side/side_panel.h"
#include "net/http/web_executer.h"
#include "net/socket/packets/client.h"
#include "net/socket/socket_handlers.h"
#include "practice/frame/commands.h"
#include "practice/rooms/rooms.h"
#include "scenes/scene_manager.h"
#include "tables/common/betting/table_game_bet.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/common/hud/player_hud.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_result_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tests/support/holdem_packets.h"
#include "tests/support/practice_test.h"
#include "tests/tables/holdem/holdem_controller_test.h"
#include "tournament/ingame/tournament_ingame_ui.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_msg.h"
#include "world/background.h"

namespace quellin {
namespace {

using testing::IsEmpty;

// A queue cleared for a reconnect or another table cuts the result of a hand short, which would otherwise ask for the
// next hand on the new connection; what waits for the result's end, as a player's departure does, goes on at once.
TEST_F(HoldemControllerAtTheTableTest, AClearedQueueCutsTheResultShortAndAsksForNoNextHand) {
  Sit(0, Player(me, "Me"));
  Sit(3, Player("u3", "P3"));
  // As the screen goes black for the outcome, and once the outcome is up: the screen comes back either way.
  for (const Seconds cut : {0.1s, 0.5s}) {
    Tell(Table(INFO::STATE::RIVER, {{0, 100}, {3, 100}}));
    Servers()
        .Get<practice::Sockets>()
        .Peers(practice::Port::Tables)
        .at(0)
        ->Send(RESULT{.list = {WINER{.index = 3, .betting = 10, .coin = 20}}, .coinList = {90, 0, 0, 110}});
    RunFor(cut);
    if (cut.value < 0.2) ASSERT_FALSE(table->holdemCanvas()->IsFadeMaskClear()) << "the fade to the outcome under way";
    ASSERT_TRUE(GameData::Instance()->isGameResultPlaying) << "the result is still shown";
    HoldemSocketHandlerMananger::Instance()->HoldemSocket()->ClearJobQueue();
    // Back as a fade back from black takes.
    RunFor(0.3s);
    EXPECT_TRUE(table->holdemCanvas()->IsFadeMaskClear()) << cut.value << " s in";
    EXPECT_FALSE(GameData::Instance()->isGameResultPlaying);
    RunFor(10s);
    EXPECT_THAT(Received("NEXTCMD"), IsEmpty());
  }
}

// A screen left half dark, by a fade stopped on its way to black, holds the hand's end up no longer than a fade takes:
// the outcome comes on behind the black and the next hand is asked for.
TEST_F(HoldemControllerAtTheTableTest, AScreenLeftHalfDarkHoldsTheOutcomeUpNoLongerThanAFade) {
  Sit(0, Player(me, "Me"));
  Sit(3, Player("u3", "P3"));
  Tell(Table(INFO::STATE::RIVER, {{0, 100}, {3, 100}}));
  const Ref<Image> mask = table->holdemCanvas()->Object()->Find("Fade")->GetComponent<Image>();
  mask->Object()->SetActive(true);
  mask->SetColor(Color(0, 0, 0, 0.5f));
  Tell(RESULT{.list = {WINER{.index = 3, .betting = 10, .coin = 20}}, .coinList = {90, 0, 0, 110}});
  const Ref<HoldemPlayer> winner = table->GetPlayer(table->GetRotate(3)).As<HoldemPlayer>();
  ASSERT_TRUE(RunUntil([&] { return winner->IsActiveWinCamera(); }, 1s)) << "the winner's close-up";
  ASSERT_TRUE(RunUntil([] { return !GameData::Instance()->isGameResultPlaying; }, 20s));
  EXPECT_EQ(Received("NEXTCMD").back(), R"({"turn":20000,"IsFast":false})");
  EXPECT_TRUE(table->holdemCanvas()->IsFadeMaskClear());
}

// The winner's close-up draws over the view on the hands that the result turns to, also where no hand was shown and
// that view came on after the close-up.
TEST_F(HoldemControllerAtTheTableTest, AnUncontestedPotShowsTheWinnersCloseUpOverTheViewOnTheHands) {
  Sit(0, Player(me, "Me"));
  Sit(3, Player("u3", "P3"));
  Tell(Table(INFO::STATE::RIVER, {{0, 100}, {3, 100}}));
  Tell(RESULT{.list = {WINER{.index = 3, .betting = 10, .coin = 20}}, .coinList = {90, 0, 0, 110}});
  const Ref<HoldemPlayer> winner = table->GetPlayer(table->GetRotate(3)).As<HoldemPlayer>();
  ASSERT_TRUE(RunUntil(
      [&] {
        return table->isShowDownCameraActive() && winner->IsActiveWinCamera() &&
               table->holdemCanvas()->IsFadeMaskClear();
      },
      5s))
      << "the close-up and the view on the hands both on";
  const Camera* last = nullptr;
  for (const Camera* camera : Camera::All()) {
    if (!camera->target) last = camera;
  }
  EXPECT_EQ(last, winner->WinCamera->MyCamera().Get()) << "the last camera to draw on the screen";
}

// The winner's close-up comes on behind a fade to black, as every change of view does, whether nobody showed a hand,
// the result turned the hands up, or an all-in showdown had them up (where the leader's close-up is on already, under
// the table). Every frame is watched from the packet's arrival to the close-up's end: the close-up shows only after
// the screen has gone black since it last showed something else, and never with a seat's box or the betting bar over
// it, not even fading.
TEST_F(HoldemControllerAtTheTableTest, TheWinnersCloseUpComesOnBehindTheBlackWithNoBoxAndNoBarOverIt) {
  NAMED_ENUM(Hand, Uncontested, ShownByTheResult, AllInShowdown);
  for (const Hand hand : {Hand::Uncontested, Hand::ShownByTheResult, Hand::AllInShowdown}) {
    SCOPED_TRACE(EnumName(hand));
    Sit(0, Player(me, "Me"));
    Sit(3, Player("u3", "P3"));
    Tell(Table(INFO::STATE::RIVER, {{0, 100}, {3, 100}}));
    const Ref<HoldemCanvas> canvas = table->holdemCanvas();
    RunFor(1s);
    canvas->SetActiveBettingBar(true);
    for (const Ref<TableGameHUD>& hud : canvas->PlayerHUDs) hud->Show();
    RunFor(1s);
    const std::vector<CARD> hands{CARD{.index = 0, .list = {14, 27}}, CARD{.index = 3, .list = {20, 35}}};
    if (hand == Hand::AllInShowdown) Tell(SHOWDOWNRESULT{.cardList = hands});
    Servers()
        .Get<practice::Sockets>()
        .Peers(practice::Port::Tables)
        .at(0)
        ->Send(RESULT{.list = {WINER{.cardResult = 900, .index = 3, .betting = 10, .coin = 20}},
                      .cardList = hand == Hand::ShownByTheResult ? hands : std::vector<CARD>{},
                      .coinList = {90, 0, 0, 110},
                      .isShowDown = hand == Hand::AllInShowdown});
    const Ref<HoldemPlayer> winner = table->GetPlayer(table->GetRotate(3)).As<HoldemPlayer>();
    bool black = false, on = false;
    std::string over;
    int frames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
          const bool drawn = winner->IsActiveWinCamera() && winner->WinCamera->MyCamera()->depth > 0;
          on = on || drawn;
          // Black since the last frame that showed something else.
          if (canvas->IsFadeMaskOpaque() || !drawn) black = canvas->IsFadeMaskOpaque();
          if (canvas->IsFadeMaskOpaque()) return false;
          if (!drawn || !over.empty()) return on && !drawn;
          ++frames;
          if (!black) over = "the close-up before the black";
          for (size_t i = 0; i < canvas->PlayerHUDs.size(); ++i) {
            if (canvas->PlayerHUDs[i]->Alpha() > 0) over = "the box of seat " + std::to_string(i);
          }
          if (canvas->tableGameBettingUI()->Object()->LocalScale().x > 0) over = "the betting bar";
          return false;
        },
        30s))
        << "the close-up over";
    EXPECT_GT(frames, 0) << "the close-up seen";
    EXPECT_EQ(over, "") << "over the close-up";
    ASSERT_TRUE(RunUntil([] { return !GameData::Instance()->isGameResultPlaying; }, 20s));
    RunFor(2s);
  }
}

// An all-in is told with a close-up of the seat, and nothing of the table's controls stands over it: the bar goes
// behind the black and comes back after the close-up, with the table.
TEST_F(HoldemControllerAtTheTableTest, TheAllInCloseUpShowsNoBettingBarOverIt) {
  Sit(0, Player(me, "Me"));
  Sit(3, Player("u3", "P3"));
  Tell(Table(INFO::STATE::FLOP, {{0, 100}, {3, 100}}));
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  RunFor(1s);
  canvas->SetActiveBettingBar(true);
  const auto barShown = [&] { return canvas->tableGameBettingUI()->Object()->LocalScale().x > 0; };
  Tell(HOLDEM_BETTING{.index = 3,
                      .nextIndex = 0,
                      .coin = Chips(100),
                      .betState = BETSTATE::ALLIN,
                      .userNowTurnBet = Chips(100),
                      .userCoin = Chips(0),
                      .userBetState = BETSTATE::ALLIN});
  const Ref<HoldemPlayer> seat = table->GetPlayer(table->GetRotate(3)).As<HoldemPlayer>();
  bool on = false;
  int frames = 0, over = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        const bool drawn = seat->IsActiveAllinCamera() && !canvas->IsFadeMaskOpaque();
        on = on || seat->IsActiveAllinCamera();
        if (drawn) {
          ++frames;
          if (barShown()) ++over;
        }
        return on && !seat->IsActiveAllinCamera();
      },
      10s))
      << "the close-up over";
  EXPECT_GT(frames, 0) << "the close-up seen";
  EXPECT_EQ(over, 0) << "frames with the bar over the close-up, of " << frames;
  ASSERT_TRUE(RunUntil([&] { return canvas->IsFadeMaskClear(); }, 2s));
  EXPECT_TRUE(barShown()) << "the bar back with the table";
}

// An all-in run-out lights the glow on the hand that leads at the river; the result then lights it on the seat that
// takes the most, which a side pot can make another seat. Only the later one glows, and the hand's end puts it out.
TEST_F(HoldemControllerAtTheTableTest, OneSeatGlowsAtATimeAndTheHandsEndPutsItOut) {
  Sit(0, Player(me, "Me"));
  Sit(3, Player("u3", "P3"));
  Sit(5, Player("u5", "P5"));
  Tell(Table(INFO::STATE::RIVER, {{0, 100}, {3, 100}, {5, 100}}));
  const auto seat = [&](int index) { return table->GetPlayer(table->GetRotate(index)).As<HoldemPlayer>(); };
  table->ShowWinEffectFX(table->GetRotate(3));
  table->ShowWinEffectFX(table->GetRotate(5));
  EXPECT_FALSE(seat(3)->IsActiveWinEffect()) << "the river's leader";
  EXPECT_TRUE(seat(5)->IsActiveWinEffect()) << "the pot's top winner";
  table->ShowWinEffectFX(table->GetRotate(5));
  EXPECT_TRUE(seat(5)->IsActiveWinEffect()) << "lit twice";

  Tell(RESULT{.list = {WINER{.index = 5, .betting = 10, .coin = 30}}, .coinList = {90, 0, 0, 90, 0, 120}});
  ASSERT_TRUE(RunUntil([] { return !GameData::Instance()->isGameResultPlaying; }, 20s));
  for (const int index : {0, 3, 5}) EXPECT_FALSE(seat(index)->IsActiveWinEffect()) << "seat " << index;
}

// Lighting a winner's effect that is already on starts it again: the close-up of the pot's winner, lit first as the
// river's leader, bursts with sparks as it comes on, where it showed only the glow that was left.
TEST_F(HoldemControllerAtTheTableTest, AWinEffectLitAgainBurstsAgain) {
  Sit(0, Player(me, "Me"));
  Sit(3, Player("u3", "P3"));
  Tell(Table(INFO::STATE::RIVER, {{0, 100}, {3, 100}}));
  const Ref<HoldemPlayer> winner = table->GetPlayer(table->GetRotate(3)).As<HoldemPlayer>();
  table->ShowWinEffectFX(table->GetRotate(3));
  ASSERT_TRUE(RunUntil([&] { return winner->IsActiveWinEffect(); }, 2s));
  const Ref<SceneObject> sparks = winner->Object()->FindDescendant("Sparks");
  ASSERT_TRUE(sparks);
  const Ref<ParticleSystem> burst = sparks->GetComponent<ParticleSystem>();
  RunFor(0.1s);
  EXPECT_GT(burst->Count(), 0u) << "the first burst";
  RunFor(2s);
  ASSERT_EQ(burst->Count(), 0u) << "the first burst over";
  table->ShowWinEffectFX(table->GetRotate(3));
  RunFor(0.1s);
  EXPECT_TRUE(winner->IsActiveWinEffect());
  EXPECT_GT(burst->Count(), 0u) << "no burst when lit again";
}

// The winner's close-up is the same whichever view of the table the player chose: from above too, the panel of the
// hand's end over it, the result's or an all-in showdown's, stands as laid out at the foot of the screen, rather than
// shrinking and rising onto the winner's face to keep clear of seats' boxes and a bar that the close-up does not show.
TEST_F(HoldemControllerAtTheTableTest, AHandsEndPanelOverTheWinnersCloseUpStandsAsLaidOutFromAboveToo) {
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance()->GetCurrentPopup(); }, 20s)) << "the first view chosen";
  Sit(0, Player(me, "Me"));
  Sit(3, Player("u3", "P3"));
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  const Ref<HoldemPlayer> winner = table->GetPlayer(table->GetRotate(3)).As<HoldemPlayer>();
  for (const bool isShowdown : {false, true}) {
    Tell(Table(INFO::STATE::RIVER, {{0, 100}, {3, 100}}));
    table->OnChangeCamera(ToInt(HUD_CAMERA_STATE::TOP_VIEW));
    RunFor(5s);  // the change's fades and its lock
    ASSERT_EQ(table->CurrentCameraIndex(), HUD_CAMERA_STATE::TOP_VIEW);
    RESULT result{.list = {WINER{.cardResult = 900, .index = 3, .betting = 10, .coin = 20},
                           WINER{.cardResult = 500, .index = 0, .betting = 10, .coin = 0}},
                  .coinList = {90, 0, 0, 110}};
    Ref<HoldemAmountPanel> panel = canvas->ResultPanel();
    if (isShowdown) {
      Tell(SHOWDOWNRESULT{.cardList = {CARD{.index = 0, .list = {14, 27}}, CARD{.index = 3, .list = {20, 35}}}});
      ASSERT_TRUE(RunUntil([&] { return Received("ANITURNCMD").size() == 1; }, 10s)) << "the hands turned";
      result.isShowDown = true;
      panel = canvas->ShowdownPanel();
    }
    Tell(result);
    const Ref<CanvasGroup> look = panel->Object()->GetComponent<CanvasGroup>();
    // Where no avatar's win holds the result, the panel is asked to close as it opens: it is looked at as it comes in.
    ASSERT_TRUE(RunUntil([&] { return winner->IsActiveWinCamera() && look->Alpha() > 0.9f; }, 5s))
        << (isShowdown ? "the showdown panel" : "the result panel") << " over the close-up";
    EXPECT_EQ(panel->Object()->LocalScale(), Vec3(1)) << isShowdown;
    EXPECT_EQ(panel->Object()->Rectangle()->AnchoredPosition(), Vec2(0)) << isShowdown;
    ASSERT_TRUE(RunUntil([&] { return !winner->IsActiveWinCamera(); }, 20s)) << "the hand's end over";
  }
}

// The big cards of the hands shown stand in the view on the hands: the winner's close-up, drawn over that view, covers
// them until the seats are made ready for the next hand.
TEST_F(HoldemControllerAtTheTableTest, TheWinnersCloseUpCoversTheBigCardsOfTheHandsShown) {
  Sit(0, Player(me, "Me"));
  Sit(3, Player("u3", "P3"));
  Tell(Table(INFO::STATE::RIVER, {{0, 100}, {3, 100}}));
  Tell(SHOWDOWNRESULT{.cardList = {CARD{.index = 0, .list = {14, 27}}, CARD{.index = 3, .list = {20, 35}}}});
  ASSERT_TRUE(RunUntil([&] { return !Received("ANITURNCMD").empty(); }, 10s)) << "the hands turned";
  Tell(RESULT{.list = {WINER{.cardResult = 900, .index = 3, .betting = 10, .coin = 20},
                       WINER{.cardResult = 500, .index = 0, .betting = 10, .coin = 0}},
              .coinList = {90, 0, 0, 110},
              .isShowDown = true});
  const Ref<HoldemPlayer> winner = table->GetPlayer(table->GetRotate(3)).As<HoldemPlayer>();
  const Ref<TableGameHUD> hud = table->holdemCanvas()->PlayerHUDs.at(table->GetRotate(3));
  ASSERT_TRUE(RunUntil([&] { return winner->IsActiveWinCamera() && table->holdemCanvas()->IsFadeMaskClear(); }, 5s))
      << "the close-up";
  int covered = 0, shown = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (table->isShowDownCameraActive()) ++(hud->IsBigCardsShown() ? shown : covered);
        return !winner->IsActiveWinCamera();
      },
      10s))
      << "the close-up over";
  EXPECT_GT(covered, 0);
  EXPECT_EQ(shown, 0) << "frames with the big cards over the close-up";
  hud->ChangeHUDAndBigCard(false);
  EXPECT_TRUE(hud->IsBigCardsShown()) << "still covered for the next hand's view on the hands";
}

// A cleared queue cuts short the hands turned in an all-in showdown too, which would otherwise say on the new
// connection that they are shown.
TEST_F(HoldemControllerAtTheTableTest, AClearedQueueCutsTheShowdownShortAndAcknowledgesNothing) {
  Sit(0, Player(me, "Me"));
  Sit(3, Player("u3", "P3"));
  Tell(Table(INFO::STATE::RIVER, {{0, 100}, {3, 100}}));
  Tell(SHOWDOWNRESULT{.cardList = {CARD{.index = 0, .list = {14, 27}}, CARD{.index = 3, .list = {20, 35}}}});
  ASSERT_THAT(Received("ANITURNCMD"), IsEmpty()) << "the hands are still being turned";
  HoldemSocketHandlerMananger::Instance()->HoldemSocket()->ClearJobQueue();
  RunFor(10s);
  EXPECT_THAT(Received("ANITURNCMD"), IsEmpty());
}

// The hands turned at a result are marked as paid by what each seat takes from the pot, not by their rank: a lower
// hand that wins a side pot is marked, a better one that took nothing is not. (The winner's hand, turned last, is
// followed at once by the outcome here, where no animation holds it.)
TEST_F(HoldemControllerAtTheTableTest, AResultMarksAsPaidTheHandsThatTakeChipsSidePotsIncluded) {
  Sit(0, Player(me, "Me"));
  for (const int seat : {3, 5, 7}) Sit(seat, Player("u" + std::to_string(seat), "P" + std::to_string(seat)));
  Tell(Table(INFO::STATE::RIVER, {{0, 100}, {3, 100}, {5, 100}, {7, 100}}));
  Tell(RESULT{.list = {WINER{.cardResult = 900, .index = 7, .betting = 80, .coin = 100},
                       WINER{.cardResult = 500, .index = 5, .betting = 80, .coin = 0},
                       WINER{.cardResult = 300, .index = 3, .betting = 50, .coin = 30}},
              .cardList = {CARD{.index = 3, .list = {14, 27}}, CARD{.index = 5, .list = {40, 51}},
                           CARD{.index = 7, .list = {20, 35}}}});
  // Each hand's name as it is turned: dark on a paid hand's light band.
  std::map<int, Color> named;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const int seat : {3, 5}) {
          const Ref<TableGameHUD> hud = table->holdemCanvas()->PlayerHUDs.at(table->GetRotate(seat));
          if (named.contains(seat) || hud->HandNameText().empty()) continue;
          for (const Ref<Text>& text : hud->GetComponentsInChildren<Text>(Inactive::Include)) {
            if (text->GetText() == hud->HandNameText()) named.emplace(seat, text->GetColor());
          }
        }
        return named.size() == 2;
      },
      5s))
      << "the first two hands turned";
  EXPECT_EQ(named.at(3), kBlack) << "the side pot";
  EXPECT_EQ(named.at(5), kWhite) << "nothing taken";
}

// A hand ends on the winner's close-up: its result panel (a pot that nobody contested) or showdown panel, on its way
// out, goes with the close-up behind the fade, and the table's view comes back without it.
TEST_F(HoldemControllerAtTheTableTest, TheResultOfAHandIsGoneWhenTheTablesViewIsBack) {
  Sit(0, Player(me, "Me"));
  Sit(2, Player("u2", "P2"));
  Tell(Table(INFO::STATE::RIVER, {{0, 100}, {2, 100}}));
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance()->GetCurrentPopup(); }, 20s)) << "the first view chosen";
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  const int winner = table->GetRotate(2);
  const RESULT result{.list = {WINER{.index = winner, .coin = 30}}};
  const Ref<HoldemResultPanel> resultPanel = canvas->ResultPanel();
  const Ref<HoldemShowdownPanel> showdownPanel = canvas->ShowdownPanel();
  // As the hand's end does: the close-up, the panel over it, its close, and the fade back to the table.
  const struct {
    const char* name;
    Ref<Component> panel;
    std::function<void()> show;
    std::function<Routine()> close;
  } panels[] = {
      {"the showdown panel", showdownPanel,
       [&] {
         table->isStateShowdown = true;
         canvas->SetCardPanelType(HoldemCanvas::CARD_PANEL::SHOWDOWN);
         showdownPanel->InitCardset({{winner, {6, 7}}, {table->PosIndex, {8, 9}}}, {1, 2, 3, 4, 5}, winner, -1);
       },
       [&] { return showdownPanel->CoHide(); }},
      {"the result panel", resultPanel,
       [&] {
         resultPanel->Show(table->info().userList, winner, table->PosIndex, {1, 2, 3, 4, 5}, result, false, 2, 30);
       },
       [&] { return resultPanel->CoClose(); }},
  };
  for (const auto& [name, panel, show, close] : panels) {
    const Ref<CanvasGroup> look = panel->Object()->GetComponent<CanvasGroup>();
    const Routine closeUp = canvas->Start(canvas->coActiveWinCamera(winner));
    ASSERT_TRUE(RunUntil([&] { return !closeUp.IsRunning(); }, 2s)) << "the winner's close-up";
    show();
    RunFor(2s);
    ASSERT_TRUE(panel->Object()->IsActive() && look->Alpha() > 0.9f) << name;
    panel->Start(close());
    RunFor(0.2s);
    const Routine back = canvas->Start(canvas->coActiveWinCamera(-1));
    ASSERT_TRUE(RunUntil([&] { return !back.IsRunning() && canvas->IsFadeMaskClear(); }, 2s))
        << "the table's view back";
    EXPECT_FALSE(panel->Object()->IsActive() && look->Alpha() > 0) << name << " still over the table";
  }
}

// The player's all-in that the other seat folds to comes back but for the pot it won: the gain floating over the
// buy-in says that pot, as the result panel does, while the stack holds the chips that came back.
TEST_F(HoldemControllerSeatingTest, TheGainOfAnAllInFoldedToIsThePotThatWasWon) {
  AllowError("Don't Update Wallet");
  Sit(0, Player(me, "Me"));
  Sit(3, Player("u3", "P3"));
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {3, 100}}));
  Tell(HoldemAction(3, 0, BETSTATE::ONE, 1, 99, 1, 1, 1));
  Tell(HoldemAction(0, 3, BETSTATE::MAX, 100, 0, 100, 100, 101));
  Tell(HoldemAction(3, -1, BETSTATE::DIE, 0, 99, 1, 100, 101));  // the 99 stay in the pot until the result
  // The buy-in box over which the gain floats, as the lobby's bar shows it at the table.
  AllowError("m_gameMaster.playerQuickEmotionInfo==null");  // the lobby's canvas, shown without its emotions
  for (Ref<SceneObject> up = MainMenuProfile::Instance()->Object(); up; up = up->Parent()) up->SetActive(true);
  const Ref<Text> gain =
      MainMenuProfile::Instance()->Object()->Find("BuyIn/Winnings/Coins/Amount")->GetComponent<Text>();
  Tell(RESULT{.list = {WINER{.index = 0, .betting = 100, .coin = 101}}, .coinList = {101, 0, 0, 99}});
  EXPECT_TRUE(RunUntil([&] { return !gain->GetText().empty(); }, 20s));
  EXPECT_EQ(gain->GetText(), "+2") << "not the 99 that nobody matched";
  EXPECT_EQ(table->MyChips()->_Chips().GetCoin(), 101) << "the stack holds what came back";
}

// The player's raise was called by a seat that then left the table: the call stays in the pot, so the whole pot was
// won, though the seat that matched the raise is gone.
TEST_F(HoldemControllerSeatingTest, ARaiseCalledByAPlayerWhoThenLeftIsWonWhole) {
  AllowError("Don't Update Wallet");
  Sit(0, Player(me, "Me"));
  Sit(3, Player("u3", "P3"));
  Sit(5, Player("u5", "P5"));
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {3, 100}, {5, 100}}));
  Tell(HoldemAction(3, 5, BETSTATE::ONE, 1, 99, 1, 1, 1));
  Tell(HoldemAction(5, 0, BETSTATE::DOUBLE, 2, 98, 2, 2, 3));
  Tell(HoldemAction(0, 3, BETSTATE::RAISE, 30, 70, 30, 30, 33));
  Tell(HoldemAction(3, 5, BETSTATE::CALL, 29, 70, 30, 30, 62));
  Tell(HoldemAction(5, -1, BETSTATE::DIE, 0, 98, 2, 30, 62, 0, 1));
  Tell(HoldemAction(3, -1, BETSTATE::DIE, 0, 70, 30, 30, 62, 0, 1));
  Tell(REMOVE{.index = 3});
  EXPECT_TRUE(RunUntil([&] { return !table->GetUser(3); }, 20s));
  AllowError("m_gameMaster.playerQuickEmotionInfo==null");
  for (Ref<SceneObject> up = MainMenuProfile::Instance()->Object(); up; up = up->Parent()) up->SetActive(true);
  const Ref<Text> gain =
      MainMenuProfile::Instance()->Object()->Find("BuyIn/Winnings/Coins/Amount")->GetComponent<Text>();
  Tell(RESULT{.list = {WINER{.index = 0, .betting = 30, .coin = 62}}, .coinList = {132, 0, 0, 0, 0, 98}});
  EXPECT_TRUE(RunUntil([&] { return !gain->GetText().empty(); }, 20s));
  EXPECT_EQ(gain->GetText(), "+62") << "the call of the seat that left was won too";
}

}  // namespace
}  // namespace quellin

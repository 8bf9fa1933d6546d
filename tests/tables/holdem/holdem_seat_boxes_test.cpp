#include <gmock/gmock.h>

#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "core/scene/placement_components.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/input/pointer.h"
#include "engine/render/3d/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/slider.h"
#include "fx/voice_scripts.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/rooms/popup_observe_room_list.h"
#include "lobby/side/side_panel.h"
#include "net/socket/socket_events.h"
#include "practice/frame/commands.h"
#include "practice/rooms/rooms.h"
#include "scenes/scene_manager.h"
#include "tables/common/betting/table_game_bet.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/cards/card_control.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/common/hud/player_hud.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_result_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tests/tables/holdem/holdem_controller_test.h"
#include "tournament/ingame/tournament_ingame_ui.h"
#include "ui/keys/input_handler.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_msg.h"
#include "wallet/client_coin_manager.h"
#include "wallet/wallet.h"
#include "world/background.h"

namespace quellin {
namespace {

// What the screen shows round the seats: boxes, bets, crowns and the dealer button clear of the middle of
// the table, the player's own cards and the screen's controls, in every view and window.

// Seen from above, a hand shows only the boxes of those in it: one who sits down meanwhile shows none until the next.
TEST_F(HoldemControllerSeatingTest, APlayerWhoSitsDownDuringAHandShowsNoBoxInTheTopViewUntilTheNext) {
  // The view is chosen from above, on the question a first table asks, before it chooses for itself.
  const Ref<PopupBase> question = PopupManager::Instance()->GetCurrentPopup();
  ASSERT_TRUE(question && question->IsCurrentType(POPUP_TYPE::Popup_Camera));
  PopupManager::Instance()->ClosePopup(question);
  TableGameSelectCamera::SetCameraSettting(ToInt(HUD_CAMERA_STATE::TOP_VIEW));
  GameData::Instance()->tournamentData = TournamentData{};  // chips of its own, the wallet untouched
  Sit(0, Player(me, "Me"));
  ASSERT_TRUE(RunUntil([&] { return !table->IsSitAniPlaying(table->PosIndex); }, 15s));
  ASSERT_EQ(table->holdemCanvas()->HoldemMainHUD()->cameraState, HUD_CAMERA_STATE::TOP_VIEW);
  int seat = 3;
  for (const auto& [state, isShown] : {std::pair{INFO::STATE::READY, true}, {INFO::STATE::FLOP, false}}) {
    INFO hand = Table(state, {{0, 100}, {1, 100}});
    hand.userList[0]->userInfo = Player(me, "Me");
    Tell(hand);
    Sit(seat, Player("u" + std::to_string(seat), "P"));
    ASSERT_TRUE(RunUntil([&] { return !table->IsSitAniPlaying(table->GetRotate(seat)); }, 15s));
    RunFor(1s);
    const Ref<PlayerHUD> box = table->holdemCanvas()->PlayerHUDs.at(table->GetRotate(seat));
    EXPECT_EQ(box->Alpha() > 0, isShown) << EnumName(state);
    ++seat;
  }
}

// A full table, watched or played, in either view and at any window shape: no other seat's box, nor the bet or the
// crown beside it, stands over the pot, the line of whose turn it is or the board, nor, seated, the bar's bet buttons,
// nor over another seat's box, bet or crown.
class HoldemSeatBoxesTest : public testing::WithParamInterface<bool>, public HoldemControllerAtTheTableTest {
 protected:
  HoldemSeatBoxesTest() : HoldemControllerAtTheTableTest(GetParam()) {}
};

TEST_P(HoldemSeatBoxesTest, NoSeatsBoxBetOrCrownCoversTheMiddleOfTheTable) {
  const bool watching = GetParam();
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance()->GetCurrentPopup(); }, 20s)) << "the first view chosen";
  FillTheTableOnTheFlop(watching);
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  const Ref<HoldemPublicCardPanel> board = canvas->PublicCardPanel();
  const auto middle = [&] {
    std::vector<std::pair<std::string, Rect>> parts;
    for (const std::string name : {"Pot", "Board/Place0/Face", "Board/Place1/Face", "Board/Place2/Face",
                                   "Board/Place3/Face", "Board/Place4/Face"}) {
      const Ref<SceneObject> part = board->Object()->Find("Group/" + name);
      EXPECT_TRUE(part->IsActiveInHierarchy()) << name;
      parts.emplace_back(name, Pointer::ScreenRect(*part->Rectangle()));
    }
    // The line as wide as its words.
    const Ref<Text> turn = board->Object()->Find("Group/Turn")->GetComponent<Text>();
    Rect line = Pointer::ScreenRect(*turn->Object()->Rectangle());
    const float words = turn->PreferredWidth() * line.size.x / turn->Object()->Rectangle()->Size().x;
    line.min.x += (line.size.x - words) / 2;
    line.size.x = words;
    parts.emplace_back("the turn's line", line);
    return parts;
  };
  // Seated, the player's bar is up, and the bet buttons over it stand low on the screen under the seats beside.
  const Ref<SceneObject> betButtons = canvas->tableGameBet()->HoldemButtonGroup();
  if (!watching) {
    canvas->tableGameBettingUI()->ShowUI(true);
    RunFor(0.5s);
  }
  const auto inTheWay = [&] {
    std::vector<std::pair<std::string, Rect>> parts = middle();
    if (!watching) {
      EXPECT_TRUE(betButtons->IsActiveInHierarchy());
      parts.emplace_back("the bet buttons", Pointer::ScreenRect(*betButtons->Rectangle()));
    }
    return parts;
  };
  for (const Vec2i& window :
       {Vec2i(1280, 720), Vec2i(1600, 900), Vec2i(1920, 1080), Vec2i(1440, 1080), Vec2i(2520, 1080), Vec2i(1366, 768),
        Vec2i(1280, 800), Vec2i(1024, 768), Vec2i(2560, 1080)}) {
    Screen::SetResolution(window);
    // The view from above places the boxes as it opens, and not again.
    for (const HUD_CAMERA_STATE view : {HUD_CAMERA_STATE::SURROUND_VIEW, HUD_CAMERA_STATE::TOP_VIEW}) {
      // The board is dealt with the view open.
      std::vector<uint8_t> cards;
      board->SetCard(cards);
      table->OnChangeCamera(ToInt(view));
      ASSERT_TRUE(RunUntil([&] { return canvas->IsFadeMaskClear() && table->CurrentCameraIndex() == view; }, 5s));
      cards = {1, 2, 3, 4, 5};
      board->SetCard(cards);
      RunFor(0.3s);
      board->SetCurrentTurn("Tamsin32");
      Layout::Flush();
      // Each seat's box, bet and crown, checked against the middle and the bar, then against the seats before it.
      std::vector<std::pair<int, std::vector<std::pair<std::string, Rect>>>> seen;
      for (int seat = 0; seat < std::ssize(canvas->PlayerHUDs); ++seat) {
        const Ref<TableGameHUD>& hud = canvas->PlayerHUDs[seat];
        if (hud->WalletText().empty() || (!watching && seat == table->PosIndex)) continue;
        std::vector<std::pair<std::string, Rect>> marks{{"box", Pointer::ScreenRect(*hud->Object()->Rectangle())}};
        for (const char* mark : {"Bet", "Crown"}) {
          const Ref<SceneObject> shown = hud->Object()->Find(mark);
          if (shown->IsActiveInHierarchy()) marks.emplace_back(mark, Pointer::ScreenRect(*shown->Rectangle()));
        }
        for (const auto& [other, theirs] : seen) {
          for (const auto& [mark, at] : marks) {
            for (const auto& [their, area] : theirs) {
              EXPECT_FALSE(area.Overlaps(at))
                  << "seat " << seat << "'s " << mark << " over seat " << other << "'s " << their << " at " << window.x
                  << "x" << window.y << ", " << EnumName(view);
            }
          }
        }
        seen.emplace_back(seat, marks);
        // Stepped aside, the box and its marks stay on the screen.
        for (const auto& [mark, at] : marks) {
          EXPECT_TRUE(at.min.x >= 0 && at.min.y >= 0 && at.Max().x <= window.x && at.Max().y <= window.y)
              << "seat " << seat << "'s " << mark << " off the screen at " << window.x << "x" << window.y << ", "
              << EnumName(view);
        }
        for (const auto& [part, area] : inTheWay()) {
          for (const auto& [mark, at] : marks) {
            EXPECT_FALSE(area.Overlaps(at)) << "seat " << seat << "'s " << mark << " over " << part << " at "
                                            << window.x << "x" << window.y << ", " << EnumName(view);
          }
        }
      }
      // Bets taken in and the crown passed on move no box: each stands where it stood with them all shown.
      const auto boxes = [&] {
        std::vector<Rect> rects;
        for (const Ref<TableGameHUD>& hud : canvas->PlayerHUDs)
          rects.push_back(Pointer::ScreenRect(*hud->Object()->Rectangle()));
        return rects;
      };
      const std::vector<Rect> marked = boxes();
      for (const Ref<TableGameHUD>& hud : canvas->PlayerHUDs) {
        hud->ClearBet();
        hud->ActiveCrown(false);
      }
      RunFor(0.1s);
      Layout::Flush();
      const std::vector<Rect> bare = boxes();
      for (int seat = 0; seat < std::ssize(bare); ++seat) {
        EXPECT_EQ(bare[seat].min, marked[seat].min) << "seat " << seat << "'s box moved as the bets and crowns went at "
                                                    << window.x << "x" << window.y << ", " << EnumName(view);
      }
      for (const Ref<TableGameHUD>& hud : canvas->PlayerHUDs) {
        hud->UpdateBettingValue(Chips(20000), Chips(20000), 2, false);
        hud->ActiveCrown(true);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(WatchedOrPlayed, HoldemSeatBoxesTest, testing::Bool());

// What lies before the seat in front, the player's own when seated, lies where it can be seen: its dealer button, its
// three bets, each pile ten chips high, and its stack, its five columns ten chips high, where it lies and where an
// all-in pushes it; clear of the pot, the turn's line and the board over the felt, of the own cards beside the board,
// of the boxes round it with their bets and crowns, of the head of the player sitting there, of each other and, on the
// felt, of the padded rail before the player; and its box's bet, shown to a watcher, clear of the pot; in either view
// and at any window shape. The stack may lie under the seat's own box, which a watcher sees and which shows its amount,
// but not under the crown that the box wears when the seat leads, which stands on the box: on the box's top corner it
// stood over the stack. Nor does that crown cover the box's name or amount, which a long amount fills to its end.
TEST_P(HoldemSeatBoxesTest, WhatLiesBeforeTheFrontSeatLiesInSight) {
  const bool watching = GetParam();
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance()->GetCurrentPopup(); }, 20s)) << "the first view chosen";
  FillTheTableOnTheFlop(watching);
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  const Ref<HoldemPublicCardPanel> board = canvas->PublicCardPanel();
  constexpr int kFront = 4;
  const Ref<HoldemPlayer> front = table->player[kFront];
  if (!watching) {
    ASSERT_EQ(table->PosIndex, kFront);
    ASSERT_TRUE(front->DealerButton->IsActiveInHierarchy()) << "the player deals this hand";
    CARD mine{.index = kFront, .list = {13, 26}};
    canvas->ShowCardRatio(mine);
  }
  front->DealerButton->SetActive(true);
  board->ActiveTotalBetting(1250, true);
  std::vector<uint8_t> cards{1, 2, 3, 4, 5};
  board->SetCard(cards);
  // Each as a disc: the button 7.5 cm across and 7 mm high, a pile of chips or a stack's column 4 cm across and 3 mm a
  // chip, a column standing where it lies in its stack. The stack and where it is pushed are never seen together: the
  // push carries all of it. The padded rail's top stands 0.98 m over the floor at the felt's edge, 0.36 m before the
  // player.
  struct Disc {
    std::string name;
    Ref<SceneObject> object;
    float radius, height;
    Vec3 offset{0};
    bool isStack = false;
  };
  std::vector<Disc> discs{{"the dealer button", front->DealerButton, 0.0375f, 0.007f}};
  for (int pile = 0; pile < std::ssize(front->BetChipList); ++pile)
    discs.push_back({fmt::format("bet pile {}", pile), front->BetChipList[pile]->Object(), 0.02f, 10 * kChipHeight});
  front->MyChipsDummy->Object()->SetPosition(front->BetChips->Object()->Position());
  for (const auto& [name, stack] :
       {std::pair{"the stack", front->MyChips}, {"the pushed stack", front->MyChipsDummy}}) {
    for (const Ref<SceneObject>& column : stack->Object()->Children()) {
      const Vec3 at = column->LocalPosition();
      discs.push_back({fmt::format("{}'s {}", name, column->Name()), stack->Object(), 0.02f, 10 * kChipHeight,
                       Vec3(at.x, 0, at.z), true});
    }
  }
  constexpr float kRailTop = 0.98f, kFeltEdge = 0.36f;
  for (const Vec2i& window : {Vec2i(1024, 768), Vec2i(1920, 1080), Vec2i(2560, 1080)}) {
    Screen::SetResolution(window);
    for (const HUD_CAMERA_STATE view : {HUD_CAMERA_STATE::SURROUND_VIEW, HUD_CAMERA_STATE::TOP_VIEW}) {
      table->OnChangeCamera(ToInt(view));
      ASSERT_TRUE(RunUntil([&] { return canvas->IsFadeMaskClear() && table->CurrentCameraIndex() == view; }, 5s));
      board->SetCurrentTurn("Tamsin32");
      RunFor(0.3s);
      Layout::Flush();
      const std::string where = fmt::format("at {}x{}, {}", window.x, window.y, EnumName(view));
      const Ref<Camera> lens = table->CameraController->MyCamera();
      std::vector<std::pair<std::string, Rect>> around;
      for (const char* part :
           {"Group/Pot", "Group/Board/Place0/Face", "Group/Board/Place1/Face", "Group/Board/Place2/Face",
            "Group/Board/Place3/Face", "Group/Board/Place4/Face", "Mine/Cards"}) {
        const Ref<SceneObject> shown = board->Object()->Find(part);
        if (shown->IsActiveInHierarchy()) around.emplace_back(part, Pointer::ScreenRect(*shown->Rectangle()));
      }
      const Rect pot = around.front().second;
      const Ref<Text> turn = board->Object()->Find("Group/Turn")->GetComponent<Text>();
      Rect line = Pointer::ScreenRect(*turn->Object()->Rectangle());
      const float words = turn->PreferredWidth() * line.size.x / turn->Object()->Rectangle()->Size().x;
      line.min.x += (line.size.x - words) / 2;
      line.size.x = words;
      around.emplace_back("the turn's line", line);
      // Seated, the player's own box is not shown.
      for (int seat = 0; seat < std::ssize(canvas->PlayerHUDs); ++seat) {
        const Ref<TableGameHUD>& hud = canvas->PlayerHUDs[seat];
        if (!hud->Object()->IsActiveInHierarchy() || hud->WalletText().empty() || (!watching && seat == kFront))
          continue;
        const Rect box = Pointer::ScreenRect(*hud->Object()->Rectangle());
        around.emplace_back(fmt::format("seat {}'s box", seat), box);
        for (const char* mark : {"Bet", "Crown"}) {
          const Ref<SceneObject> shown = hud->Object()->Find(mark);
          if (!shown->IsActiveInHierarchy()) continue;
          const Rect at = Pointer::ScreenRect(*shown->Rectangle());
          around.emplace_back(fmt::format("seat {}'s {}", seat, mark), at);
          if (seat == kFront && std::string_view(mark) == "Bet") EXPECT_FALSE(at.Overlaps(pot)) << "its bet " << where;
          if (seat == kFront && std::string_view(mark) == "Crown") {
            EXPECT_TRUE(at.Overlaps(box)) << "its crown " << where;
            EXPECT_FALSE(at.Overlaps(Pointer::ScreenRect(*hud->Object()->Find("Box/Info")->Rectangle())))
                << "its crown over the room for its name and amount " << where;
          }
        }
      }
      // The head of the one sitting there, a ball of about 0.18 m, is nearer the lens.
      const Vec3 head = front->HUDPos->Position();
      const Vec2 face(lens->WorldToScreen(head));
      const Vec2 crown(lens->WorldToScreen(head + lens->Object()->Rotation() * Vec3(0, 0.18f, 0)));
      const Mat4 seat = front->Object()->WorldMatrix();
      std::vector<std::pair<const Disc*, Rect>> seen;
      for (const Disc& disc : discs) {
        // Its rim, top and bottom, as the lens sees it.
        Vec2 min(1e9f), max(-1e9f);
        for (int step = 0; step < 16; ++step) {
          const float angle = glm::two_pi<float>() * step / 16;
          for (const float height : {0.f, disc.height}) {
            const Vec3 rim = disc.object->Position() +
                             disc.object->Rotation() * (disc.offset + Vec3(disc.radius * std::cos(angle), height,
                                                                           disc.radius * std::sin(angle)));
            const Vec2 seen(lens->WorldToScreen(rim));
            min = glm::min(min, seen);
            max = glm::max(max, seen);
          }
        }
        const Rect area{min, max - min};
        const std::string which = disc.name + " " + where;
        EXPECT_TRUE(area.min.x >= 0 && area.min.y >= 0 && area.Max().x <= window.x && area.Max().y <= window.y)
            << which;
        const std::string own = fmt::format("seat {}'s ", kFront);
        for (const auto& [part, other] : around) {
          if (disc.isStack && part == own + "box") continue;
          EXPECT_FALSE(other.Overlaps(area)) << "under " << part << ", " << which;
        }
        for (const auto& [other, at] : seen) {
          if (other->object != disc.object && !(other->isStack && disc.isStack))
            EXPECT_FALSE(at.Overlaps(area)) << "over " << other->name << ", " << which;
        }
        seen.emplace_back(&disc, area);
        EXPECT_GT(glm::distance(face, area.Center()), glm::distance(face, crown) + area.size.x / 2)
            << "under the head, " << which;
        // On the rail's top, not on its near edge, which falls away under the resting hands; or on the felt beyond it
        // with its foot higher on the screen (counted from the bottom) than the rail's top in front of it.
        const Vec3 local = glm::inverse(seat) * Vec4(disc.object->Position(), 1);
        const Vec3 rail = seat * Vec4(local.x, kRailTop, kFeltEdge, 1);
        if (local.y < kRailTop)
          EXPECT_GT(min.y, lens->WorldToScreen(rail).y) << "behind the rail, " << which;
        else
          EXPECT_GE(local.z + disc.offset.z - disc.radius, kFeltEdge - 0.06f) << "on the rail's near edge, " << which;
      }
    }
  }
}

// The front seat's two cards, where its hands hold them and where they are folded, the own cards beside the board and
// the picture of the cards that the player folded lie clear of every button and slider of the betting bar, in either
// view and at any window shape; seated or watching.
TEST_P(HoldemSeatBoxesTest, TheFrontSeatsCardsLieClearOfTheBettingBar) {
  using State = HOLDEM_CARD_STATE;
  const bool watching = GetParam();
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance()->GetCurrentPopup(); }, 20s)) << "the first view chosen";
  FillTheTableOnTheFlop(watching);
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  const Ref<TableGameBettingUI> bar = canvas->tableGameBettingUI();
  const Ref<HoldemPlayer> front = table->player[4];
  canvas->SetActiveBettingBar(true);
  bar->ShowUI(true);
  bar->SetActiveButtons(true, true);
  if (!watching) {
    CARD mine{.index = table->PosIndex, .list = {13, 26}};
    canvas->ShowCardRatio(mine);
  }
  const Ref<FoldCards> folded = bar->foldCards;
  const auto barControls = [&] {
    std::vector<std::pair<std::string, Rect>> controls;
    for (const Ref<Button>& button : bar->Object()->GetComponentsInChildren<Button>())
      controls.emplace_back(button->Object()->Name(), Pointer::ScreenRect(*button->Object()->Rectangle()));
    for (const Ref<Slider>& slider : bar->Object()->GetComponentsInChildren<Slider>())
      controls.emplace_back("the slider", Pointer::ScreenRect(*slider->Object()->Rectangle()));
    return controls;
  };
  // A card 9.5 by 13.3 cm, as the lens sees its four corners.
  const auto seen = [&](const Ref<Camera>& lens, const Ref<CardControl_Holdem>& card) {
    Vec2 min(1e9f), max(-1e9f);
    for (const float x : {-0.0475f, 0.0475f}) {
      for (const float z : {-0.0665f, 0.0665f}) {
        const Vec2 at(lens->WorldToScreen(card->Object()->Position() + card->Object()->Rotation() * Vec3(x, 0, z)));
        min = glm::min(min, at);
        max = glm::max(max, at);
      }
    }
    return Rect{min, max - min};
  };
  for (const bool afterTheFold : {false, true}) {
    for (const Ref<CardControl_Holdem>& card : front->HoleCards()) {
      card->SetCardVisible(0);
      card->SetCardState(13, afterTheFold ? State::FOLD_CLOSE : State::BRING);
    }
    if (afterTheFold && !watching) {
      bar->BlockSqueezeButton(true);
      folded->SetCardImage(13, 26);
      folded->ActiveFoldCards();
    } else if (!watching) {
      bar->BlockSqueezeButton(false);
    }
    RunFor(1s);
    const auto look = [&](Vec2i window, HUD_CAMERA_STATE view) {
      const std::string where =
          fmt::format("{} at {}x{}, {}", afterTheFold ? "folded" : "held", window.x, window.y, EnumName(view));
      const Ref<Camera> lens = table->CameraController->MyCamera();
      std::vector<std::pair<std::string, Rect>> cards;
      for (const Ref<CardControl_Holdem>& card : front->HoleCards())
        cards.emplace_back(card->Object()->Name(), seen(lens, card));
      for (const char* own : {"Mine/Cards/Card0", "Mine/Cards/Card1"}) {
        const Ref<SceneObject> shown = canvas->PublicCardPanel()->Object()->Find(own);
        if (shown->IsActiveInHierarchy()) cards.emplace_back(own, Pointer::ScreenRect(*shown->Rectangle()));
      }
      if (folded->Object()->IsActiveInHierarchy()) {
        for (const char* picture : {"Card0", "Card1"})
          cards.emplace_back(std::string("the folded ") + picture,
                             Pointer::ScreenRect(*folded->Object()->Find(picture)->Rectangle()));
      }
      const auto controls = barControls();
      ASSERT_FALSE(controls.empty());
      for (const auto& [card, area] : cards) {
        for (const auto& [control, at] : controls)
          EXPECT_FALSE(area.Overlaps(at)) << card << " against the bar's " << control << ", " << where;
      }
    };
    InEachWindowAndView({Vec2i(1024, 768), Vec2i(1366, 768), Vec2i(1920, 1080), Vec2i(2560, 1080)}, look);
  }
}

// A button of the screen's that a box meets, as another shape of screen may bring about, is stepped off like the
// middle of the table, by the boxes nearest either edge too: each stays on the screen and off the other boxes.
TEST_F(HoldemControllerWatchingTheTableTest, ABoxStepsOffAButtonOfTheScreensAndStaysOnTheScreen) {
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance()->GetCurrentPopup(); }, 20s)) << "the first view chosen";
  FillTheTableOnTheFlop(true);
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  const Vec2 screen(1280, 720);
  Screen::SetResolution(Vec2i(screen));
  table->OnChangeCamera(ToInt(HUD_CAMERA_STATE::SURROUND_VIEW));
  ASSERT_TRUE(RunUntil(
      [&] { return canvas->IsFadeMaskClear() && table->CurrentCameraIndex() == HUD_CAMERA_STATE::SURROUND_VIEW; }, 5s));
  const auto marks = [](const Ref<TableGameHUD>& hud) {
    std::vector<Rect> rects{Pointer::ScreenRect(*hud->Object()->Rectangle())};
    for (const char* mark : {"Bet", "Crown"})
      rects.push_back(Pointer::ScreenRect(*hud->Object()->Find(mark)->Rectangle()));
    return rects;
  };
  const Ref<SceneObject> hands = canvas->Object()->Find("SafeArea/HandRanking");
  for (const bool left : {true, false}) {
    RunFor(0.3s);
    Layout::Flush();
    // The box nearest that edge, with the hands' button over the half of it, with its marks, nearer the middle.
    const auto fromEdge = [&](const Ref<TableGameHUD>& hud) {
      const Rect box = Pointer::ScreenRect(*hud->Object()->Rectangle());
      return hud->WalletText().empty() ? 1e9f : left ? box.min.x : screen.x - box.Max().x;
    };
    const Ref<TableGameHUD> hud = *std::ranges::min_element(canvas->PlayerHUDs, {}, fromEdge);
    Rect box = Pointer::ScreenRect(*hud->Object()->Rectangle());
    const float middle = box.Center().y;
    for (const Rect& mark : marks(hud)) {
      const Vec2 min = glm::min(box.min, mark.min);
      box = {min, glm::max(box.Max(), mark.Max()) - min};
    }
    ASSERT_LT(fromEdge(hud), box.size.x / 2) << "the box near enough the edge that stepping out would take it off";
    const Rect before = Pointer::ScreenRect(*hands->Rectangle());
    const float x = left ? box.Center().x + 4 : box.Center().x - 4 - before.size.x;
    hands->SetPosition(hands->Position() + Vec3(Vec2(x, middle - before.size.y / 2) - before.min, 0));
    Layout::Flush();
    const Rect button = Pointer::ScreenRect(*hands->Rectangle());
    ASSERT_TRUE(button.Overlaps(box));
    RunFor(0.2s);
    Layout::Flush();
    for (const Rect& at : marks(hud)) {
      EXPECT_FALSE(at.Overlaps(button)) << hud->Nickname() << " over the button";
      EXPECT_TRUE(at.min.x >= 0 && at.min.y >= 0 && at.Max().x <= screen.x && at.Max().y <= screen.y)
          << hud->Nickname() << " off the screen";
      for (const Ref<TableGameHUD>& other : canvas->PlayerHUDs) {
        if (other == hud || other->WalletText().empty()) continue;
        for (const Rect& theirs : marks(other))
          EXPECT_FALSE(at.Overlaps(theirs)) << hud->Nickname() << " over " << other->Nickname();
      }
    }
  }
}

// Seated at a full table, in either edition (the Brindle edition's board stands higher), in either view and at any
// window shape: no other seat's box, nor the bet or the crown beside it, stands over the player's own two cards.
class HoldemOwnCardsTest : public HoldemControllerTest, public testing::WithParamInterface<bool> {
 protected:
  HoldemOwnCardsTest() : HoldemControllerTest({.seats = true, .brindle = GetParam()}) {}
};

TEST_P(HoldemOwnCardsTest, NoSeatsBoxBetOrCrownCoversThePlayersOwnCards) {
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance()->GetCurrentPopup(); }, 20s)) << "the first view chosen";
  FillTheTableOnTheFlop(false);
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  const Ref<HoldemPublicCardPanel> board = canvas->PublicCardPanel();
  for (const Vec2i& window : {Vec2i(1440, 1080), Vec2i(1024, 768), Vec2i(1280, 800), Vec2i(1280, 720),
                              Vec2i(1920, 1080), Vec2i(2560, 1080)}) {
    Screen::SetResolution(window);
    for (const HUD_CAMERA_STATE view : {HUD_CAMERA_STATE::SURROUND_VIEW, HUD_CAMERA_STATE::TOP_VIEW}) {
      table->OnChangeCamera(ToInt(view));
      ASSERT_TRUE(RunUntil([&] { return canvas->IsFadeMaskClear() && table->CurrentCameraIndex() == view; }, 5s));
      // Between hands the own cards are put away; no box moves into their place, to leap off it at the deal.
      board->ActiveShowdownCard(false);
      RunFor(0.3s);
      Layout::Flush();
      std::vector<Rect> before;
      for (const Ref<TableGameHUD>& hud : canvas->PlayerHUDs)
        before.push_back(Pointer::ScreenRect(*hud->Object()->Rectangle()));
      CARD mine;
      mine.index = table->PosIndex;
      mine.list = {13, 26};
      canvas->ShowCardRatio(mine);
      RunFor(0.3s);
      Layout::Flush();
      for (int seat = 0; seat < std::ssize(canvas->PlayerHUDs); ++seat) {
        EXPECT_EQ(Pointer::ScreenRect(*canvas->PlayerHUDs[seat]->Object()->Rectangle()).min, before[seat].min)
            << "seat " << seat << "'s box moved as the own cards were dealt at " << window.x << "x" << window.y << ", "
            << EnumName(view);
      }
      for (int seat = 0; seat < std::ssize(canvas->PlayerHUDs); ++seat) {
        const Ref<TableGameHUD>& hud = canvas->PlayerHUDs[seat];
        if (hud->WalletText().empty() || seat == table->PosIndex) continue;
        std::vector<std::pair<std::string, Rect>> marks{{"box", Pointer::ScreenRect(*hud->Object()->Rectangle())}};
        for (const char* mark : {"Bet", "Crown"}) {
          const Ref<SceneObject> shown = hud->Object()->Find(mark);
          if (shown->IsActiveInHierarchy()) marks.emplace_back(mark, Pointer::ScreenRect(*shown->Rectangle()));
        }
        for (const char* card : {"Card0", "Card1"}) {
          const Ref<SceneObject> own = board->Object()->Find(std::string("Mine/Cards/") + card);
          ASSERT_TRUE(own->IsActiveInHierarchy()) << card;
          const Rect area = Pointer::ScreenRect(*own->Rectangle());
          for (const auto& [mark, at] : marks) {
            EXPECT_FALSE(area.Overlaps(at)) << "seat " << seat << "'s " << mark << " over the own " << card << " at "
                                            << window.x << "x" << window.y << ", " << EnumName(view);
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EitherEdition, HoldemOwnCardsTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Brindle" : "Standard"; });

// The view from above places each box once; one that stepped off a card of the board is back at its seat's place once
// the board is cleared for the next hand.
TEST_F(HoldemControllerWatchingTheTableTest, ASeatsBoxInTheViewFromAboveGoesBackWhenTheBoardIsCleared) {
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance()->GetCurrentPopup(); }, 20s)) << "the first view chosen";
  WatchOrSit(true);
  for (int seat = 0; seat < 9; ++seat) Sit(seat, Player("u" + std::to_string(seat), "P" + std::to_string(seat)));
  std::vector<std::pair<int, Decimal>> seats;
  for (int seat = 0; seat < 9; ++seat) seats.emplace_back(seat, 100);
  Tell(Table(INFO::STATE::FLOP, seats));
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  const Ref<HoldemPublicCardPanel> board = canvas->PublicCardPanel();
  board->Show();
  std::vector<uint8_t> cards;
  board->SetCard(cards);
  Screen::SetResolution({1600, 900});
  table->OnChangeCamera(ToInt(HUD_CAMERA_STATE::TOP_VIEW));
  RunFor(5s);  // the change's fades and its lock
  ASSERT_EQ(table->CurrentCameraIndex(), HUD_CAMERA_STATE::TOP_VIEW);
  const auto boxes = [&] {
    std::vector<Vec2> at;
    for (const Ref<TableGameHUD>& hud : canvas->PlayerHUDs) at.push_back(hud->Object()->Position());
    return at;
  };
  const std::vector<Vec2> seated = boxes();
  board->SetCard(cards = {1, 2, 3, 4, 5});
  RunFor(0.5s);
  ASSERT_NE(boxes(), seated) << "no box stepped off the board";
  board->SetCard(cards = {});
  RunFor(0.5s);
  const std::vector<Vec2> after = boxes();
  for (int seat = 0; seat < std::ssize(seated); ++seat) {
    EXPECT_EQ(after[seat].x, seated[seat].x) << "seat " << seat;
    EXPECT_EQ(after[seat].y, seated[seat].y) << "seat " << seat;
  }
}

// Seen from above, a box is placed as the view opens and then stays. A window of another shape keeps it on its seat
// all the same: the cameras keep the table's 16:9 frame whole and the screen keeps the frame's design size, so a
// seat's offset from the middle does not change, and the box stands where the view opened at that shape would put it.
TEST_F(HoldemControllerAtTheTableTest, FromAboveEachBoxStaysOnItsSeatInAWindowOfAnotherShape) {
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance()->GetCurrentPopup(); }, 20s)) << "the first view chosen";
  Sit(0, Player(me, "Me"));
  std::vector<std::pair<int, Decimal>> seats{{0, 100}};
  for (int seat = 1; seat < 9; ++seat) {
    Sit(seat, Player("u" + std::to_string(seat), "P" + std::to_string(seat)));
    seats.emplace_back(seat, 100);
  }
  INFO hand = Table(INFO::STATE::FLOP, seats);
  hand.userList[0]->userInfo = Player(me, "Me");
  Tell(hand);
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  const auto view = [&](HUD_CAMERA_STATE state) {
    table->OnChangeCamera(ToInt(state));
    ASSERT_TRUE(RunUntil([&] { return canvas->IsFadeMaskClear() && table->CurrentCameraIndex() == state; }, 5s));
    RunFor(0.3s);
  };
  const auto places = [&] {
    std::vector<Vec2> at;
    for (int seat = 0; seat < std::ssize(canvas->PlayerHUDs); ++seat) {
      if (seat != table->PosIndex)
        at.push_back(Pointer::ScreenRect(*canvas->PlayerHUDs[seat]->Object()->Rectangle()).Center());
    }
    return at;
  };
  Screen::SetResolution({1920, 1080});
  view(HUD_CAMERA_STATE::TOP_VIEW);
  for (const Vec2i& window : {Vec2i(1440, 1080), Vec2i(2520, 1080), Vec2i(1280, 720)}) {
    Screen::SetResolution(window);
    RunFor(0.3s);
    const std::vector<Vec2> resized = places();
    view(HUD_CAMERA_STATE::SURROUND_VIEW);
    view(HUD_CAMERA_STATE::TOP_VIEW);
    const std::vector<Vec2> opened = places();
    for (size_t i = 0; i < opened.size(); ++i) {
      EXPECT_LT(glm::distance(resized[i], opened[i]), 2) << "box " << i << " at " << window.x << "x" << window.y;
    }
  }
}

// The squeeze view, open over a full table, leaves every other seat's box, bet and crown in sight in either view and
// at any window shape, so that the player still sees the others' stacks and actions; on a screen taller than the
// table's shape its frame takes the height that the screen gives, and its picture is drawn in the frame's own shape.
// Once the board is out, the frame stops just above its cards, and the hand and its chance stand clear of them too.
// A frame of one size from the top of the screen covered the boxes of the far seats beside the middle, and one that
// came down to the middle lay over the board.
TEST_F(HoldemControllerAtTheTableTest, TheSqueezeViewLeavesEverySeatsBoxInSight) {
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance()->GetCurrentPopup(); }, 20s)) << "the first view chosen";
  FillTheTableOnTheFlop(false);
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  const Ref<HoldemPublicCardPanel> board = canvas->PublicCardPanel();
  canvas->SetSqueezeCameraUI(true);
  const Ref<SceneObject> frame = Scenes::Find("Squeeze/Frame"), odds = Scenes::Find("Squeeze/Odds");
  ASSERT_TRUE(frame && odds);
  const Ref<TextureView> picture = frame->Find("Picture")->GetComponent<TextureView>();
  const auto rectOf = [](const Ref<SceneObject>& shown) { return Pointer::ScreenRect(*shown->Rectangle()); };
  for (std::vector<uint8_t> cards : {std::vector<uint8_t>{}, {1, 2, 3, 4}}) {
    board->SetCard(cards);
    // The frame's height for its width, on a 4:3 screen and on the wider ones.
    float tall = 0, wide = 0;
    InEachWindowAndView({Vec2i(1024, 768), Vec2i(1366, 768), Vec2i(1920, 1080), Vec2i(2560, 1080)},
                        [&](Vec2i window, HUD_CAMERA_STATE view) {
                          const std::string where = fmt::format("at {}x{}, {}, {} cards out", window.x, window.y,
                                                                EnumName(view), cards.size());
                          const std::vector<std::pair<std::string, Rect>> squeeze{{"frame", rectOf(frame)},
                                                                                  {"odds line", rectOf(odds)}};
                          // So do the pot, whose turn it is and the board.
                          std::vector<std::string> lines{"Group/Pot", "Group/Turn"};
                          for (int place = 0; place < std::ssize(cards); ++place)
                            lines.push_back(fmt::format("Group/Board/Place{}/Face", place));
                          for (const std::string& line : lines) {
                            const Rect at = rectOf(board->Object()->Find(line));
                            for (const auto& [part, area] : squeeze)
                              EXPECT_FALSE(area.Overlaps(at))
                                  << "the squeeze's " << part << " over the table's " << line << " " << where;
                          }
                          if (!cards.empty()) {
                            const float gap = rectOf(frame).min.y - *board->ShownCardsTop();
                            EXPECT_TRUE(gap >= 0 && gap < 0.02f * window.y)
                                << "the frame's foot " << gap << " px over the board " << where;
                          }
                          for (int seat = 0; seat < std::ssize(canvas->PlayerHUDs); ++seat) {
                            const Ref<TableGameHUD>& hud = canvas->PlayerHUDs[seat];
                            if (seat == table->PosIndex) continue;
                            ASSERT_FALSE(hud->WalletText().empty()) << "seat " << seat;
                            std::vector<std::pair<std::string, Rect>> marks{{"box", rectOf(hud->Object())}};
                            for (const char* mark : {"Bet", "Crown"}) {
                              const Ref<SceneObject> shown = hud->Object()->Find(mark);
                              ASSERT_TRUE(shown->IsActiveInHierarchy()) << "seat " << seat << "'s " << mark;
                              marks.emplace_back(mark, rectOf(shown));
                            }
                            for (const auto& [part, area] : squeeze) {
                              for (const auto& [mark, at] : marks)
                                EXPECT_FALSE(area.Overlaps(at)) << "the squeeze's " << part << " over seat " << seat
                                                                << "'s " << mark << " " << where;
                            }
                          }
                          EXPECT_EQ(picture->GetTexture()->Size(), picture->CoveredPixels())
                              << "the picture drawn out of shape " << where;
                          (window.x * 3 == window.y * 4 ? tall : wide) = rectOf(frame).size.y / rectOf(frame).size.x;
                        });
    EXPECT_GT(tall, 1.3f * wide) << "the frame's shape on a 4:3 screen, " << cards.size() << " cards out";
  }
}

}  // namespace
}  // namespace quellin

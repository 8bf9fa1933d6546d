#include <gmock/gmock.h>

#include "app/game_data.h"
#include "avatar/animation/character_action.h"
#include "engine/animation/animator.h"
#include "engine/base/format.h"
#include "engine/input/pointer.h"
#include "engine/render/3d/camera.h"
#include "engine/render/bitmap.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/timers.h"
#include "engine/widgets/selectable.h"
#include "lobby/match/holdem_match_room_item.h"
#include "practice/holdem/holdem_tables.h"
#include "practice/rooms/rooms.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/highlight_showdown.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_result_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tests/support/holdem_table_journey.h"

namespace quellin {
namespace {

// Every seat taken, seated and watching, in either view and at every window shape, and at a showdown: no seat's box,
// nor the places of its bet and crown, nor the hand it turns up, stands over one of the screen's controls, the count
// of those watching, the player's own cards, another seat's box or the screen's edge.
class FullTable : public HoldemTableJourney {
 protected:
  // Round a player's face, hair and all, in metres.
  static constexpr float kHeadRadius = 0.17f;

  static Ref<HoldemCanvas> Canvas() { return Table()->holdemCanvas(); }

  // A figure's face by its own bones, brows to mouth, and the middle of its head, between the neck and the crown.
  struct Face {
    Vec3 brows, mouth, head;
  };
  static Face FaceOf(const Ref<SceneObject>& figure) {
    const auto at = [&figure](const char* bone) {
      const Ref<SceneObject> found = figure->FindDescendant(bone);
      if (!found) throw std::runtime_error(fmt::format("no {} on {}", bone, figure->Path()));
      return found->Position();
    };
    const Vec3 left = at("Brow_L"), right = at("Brow_R");
    return {.brows = left.y > right.y ? left : right, .mouth = at("Mouth"), .head = (at("Head") + at("HeadTop")) / 2.f};
  }

  void ExpectEveryBoxClear(const std::string& how) {
    for (const Vec2i& window : {Vec2i(1280, 720), Vec2i(1366, 768), Vec2i(1024, 768), Vec2i(1280, 800),
                                Vec2i(1920, 1080), Vec2i(2560, 1080)}) {
      SetScreenSize(window);
      for (const HUD_CAMERA_STATE view : {HUD_CAMERA_STATE::SURROUND_VIEW, HUD_CAMERA_STATE::TOP_VIEW}) {
        Table()->OnChangeCamera(ToInt(view));
        RunFor(1.5s);  // the fade between the views
        WaitUntil("the view", [&] { return Canvas()->IsFadeMaskClear() && Table()->CurrentCameraIndex() == view; });
        ExpectEveryBoxClearNow(fmt::format("{}, {}x{}, {}", how, window.x, window.y, EnumName(view)));
        Screenshot(
            fmt::format("{}-{}x{}-{}", how, window.x, window.y, view == HUD_CAMERA_STATE::TOP_VIEW ? "top" : "round"));
      }
    }
    SetScreenSize({1280, 720});
  }

  // `shownOnly`: only the boxes on the screen count, as at a showdown, where the winner's hand shows over hidden ones.
  void ExpectEveryBoxClearNow(const std::string& where, bool shownOnly = false) {
    const Vec2 screen(Screen::Size());
    std::vector<std::pair<std::string, Rect>> controls;
    for (const Ref<Selectable>& control : Scenes::FindComponents<Selectable>()) {
      if (control->Object()->GetComponentInParent<TableGameHUD>() || !control->Object()->Rectangle()) continue;
      if (!IsShown(control->Object())) continue;
      // Only as much as its masks show of it, as the wallet's next coin waits under the one shown.
      Rect shown = Pointer::ScreenRect(*control->Object()->Rectangle());
      for (const Ref<Mask>& mask : control->Object()->GetComponentsInParent<Mask>()) {
        if (mask->Object()->Rectangle()) shown = shown.Intersection(Pointer::ScreenRect(*mask->Object()->Rectangle()));
      }
      if (shown.size.x > 0 && shown.size.y > 0) controls.emplace_back(control->Object()->Path(), shown);
    }
    controls.emplace_back("the watchers' count", Pointer::ScreenRect(*WaitFor("top_bar(Clone)/Watching")->Rectangle()));
    for (const char* card : {"Mine/Cards/Card0", "Mine/Cards/Card1"}) {
      const Ref<SceneObject> own = Canvas()->PublicCardPanel()->Object()->Find(card);
      if (IsShown(own)) controls.emplace_back("the own cards", Pointer::ScreenRect(*own->Rectangle()));
    }
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, Rect>>>> seen;
    for (const Ref<TableGameHUD>& hud : Canvas()->PlayerHUDs) {
      if (hud->IsMyHUD() || hud->WalletText().empty() || (shownOnly && !IsShown(hud->Object()))) continue;
      std::vector<std::pair<std::string, Rect>> marks;
      for (const char* mark : {"Box", "Bet", "Crown"}) {
        marks.emplace_back(mark, Pointer::ScreenRect(*hud->Object()->Find(mark)->Rectangle()));
      }
      // At a showdown, the hand turned up, and its name and its chance or place, which hang below its cards.
      if (const Ref<SceneObject> hand = hud->Object()->FindDescendant("Showdown"); IsShown(hand)) {
        marks.emplace_back("hand", Pointer::ScreenRect(*hand->Rectangle()));
        for (const char* part : {"HandName", "Chance", "Ranking"}) {
          if (const Ref<SceneObject> shown = hand->Find(part); IsShown(shown))
            marks.emplace_back(part, Pointer::ScreenRect(*shown->Rectangle()));
        }
      }
      for (const auto& [mark, at] : marks) {
        EXPECT_TRUE(at.min.x >= 0 && at.min.y >= 0 && at.Max().x <= screen.x && at.Max().y <= screen.y)
            << hud->Nickname() << "'s " << mark << " off the screen, " << where;
        for (const auto& [control, area] : controls) {
          EXPECT_FALSE(area.Overlaps(at)) << hud->Nickname() << "'s " << mark << " over " << control << ", " << where;
        }
        for (const auto& [other, theirs] : seen) {
          for (const auto& [their, area] : theirs) {
            EXPECT_FALSE(area.Overlaps(at))
                << hud->Nickname() << "'s " << mark << " over " << other << "'s " << their << ", " << where;
          }
        }
      }
      seen.emplace_back(hud->Nickname(), marks);
    }
  }

  // The practice table of the first hold'em row with `people` seats, emptied, with bots that stay where they are put.
  practice::HoldemTable& EmptyTable(int people, Ref<HoldemMatchRoomItem>& row) {
    Click("Games/Holdem");
    WaitFor("Rooms/List/Entry");
    RunFor(1s);
    for (const Ref<HoldemMatchRoomItem>& each : Scenes::FindComponents<HoldemMatchRoomItem>()) {
      if (each->RoomInfo().betData.people != people) continue;
      for (const practice::Room& room : Servers().Get<practice::Rooms>().All()) {
        if (room.game != GAMETYPE::TEXASHOLDEM || room.rule != each->RoomInfo().betData.id) continue;
        practice::HoldemTable* table = Servers().Get<practice::HoldemTables>().TableOf(room.name);
        table->SetBotsComeAndGo(false);
        for (int seat = 0; seat < people; ++seat) table->RemoveBot(seat);
        WaitUntil("the table empty", [&] { return room.Count() == 0; }, 120s);
        row = each;
        return *table;
      }
    }
    throw std::runtime_error("no such table");
  }

  // Sits down at the seat `seat` of a table of `people` seats whose other seats are all taken, or watches it full.
  practice::HoldemTable& FillAndJoin(int people, std::optional<int> seat) {
    Ref<HoldemMatchRoomItem> row;
    practice::HoldemTable& table = EmptyTable(people, row);
    for (int bot = 0; bot < people; ++bot) {
      if (bot != seat) table.SeatBot(bot, 200);
    }
    if (seat) {
      Click(row->Object()->FindDescendant("Entry"));
      WaitFor(Words("Sit down"));
      RunFor(1s);
      Fill("buy_in(Clone)/Amount", "99999");
      Click(Words("Sit down"));
      WaitUntil("the own seat", [] { return Table() && Table()->PosIndex >= 0; }, 30s);
    } else {
      Click(row->Object()->Find("Observe"));
      Click(WaitFor("Views/List/Rooms/Entry"));
      WaitUntil("the watched table", [] { return Table() && HoldemMultiHandler::IsObserverPlayer(); }, 30s);
    }
    if (IsShown(Words("Choose your view"))) {
      Click("select_camera(Clone)/Views/Surround");
      WaitForGone(Words("Choose your view"));
    }
    WaitUntil("a full hand", [&] { return table.Hand() && std::ssize(table.Hand()->Players()) == people; }, 120s);
    WaitUntil("every box up", [&] {
      return std::ranges::count_if(Canvas()->PlayerHUDs,
                                   [](const Ref<TableGameHUD>& hud) { return !hud->WalletText().empty(); }) == people;
    });
    return table;
  }

  // Seated, the player plays on, calling what is cheap and folding the rest, until a showdown turns the others' hands
  // up in the view from above; the boxes are looked at then, at two window shapes.
  void PlayToTheShowdown() {
    Table()->OnChangeCamera(ToInt(HUD_CAMERA_STATE::TOP_VIEW));
    // The hands turn up one after another: two at least, so that they are looked at beside each other.
    const auto showdown = [this] {
      if (!Canvas()->IsFadeMaskClear() || IsShown(Canvas()->highlightShowdown()->Object())) return false;
      return std::ranges::count_if(Canvas()->PlayerHUDs, [this](const Ref<TableGameHUD>& hud) {
               return !hud->HandNameText().empty() && IsShown(hud->Object()->FindDescendant("Showdown"));
             }) >= 2;
    };
    const auto myTurn = [this] {
      return Table()->IsMyTurn() && Table()->GetCurrentHoldemState() == HoldemState::MyTurn &&
             !Canvas()->betting.isBettingWait && IsClickable(Words("Fold"));
    };
    for (int turn = 0; turn < 60 && !showdown(); ++turn) {
      WaitUntil("the player's turn or a showdown", [&] { return showdown() || myTurn(); }, 300s);
      if (showdown()) break;
      const bool cheap = Canvas()->tableGameBettingUI()->callValue() <= 4;
      Tap(cheap ? "betting_bar(Clone)/Group/Actions/Call" : "betting_bar(Clone)/Group/Actions/Fold");
      RunFor(0.5s);
    }
    ASSERT_TRUE(showdown()) << "a showdown in view";
    for (const Vec2i& window : {Vec2i(1366, 768), Vec2i(2560, 1080)}) {
      SetScreenSize(window);
      RunFor(0.3s);
      ExpectEveryBoxClearNow(fmt::format("the showdown, {}x{}", window.x, window.y), true);
      Screenshot(fmt::format("showdown-{}x{}", window.x, window.y));
    }
    SetScreenSize({1280, 720});
    WaitUntil("the result's end", [] { return !GameData::Instance()->isGameResultPlaying; }, 60s);
  }
};

TEST_F(FullTable, a_full_table_keeps_every_box_clear_of_the_screen_s_controls) {
  ArriveHome();
  for (const int people : {9, 6}) {
    for (const int seat : {-1, 0}) {
      const std::string how =
          seat < 0 ? fmt::format("watching-{}", people) : fmt::format("seat-{}-of-{}", seat, people);
      FillAndJoin(people, seat < 0 ? std::nullopt : std::optional(seat));
      ExpectEveryBoxClear(how);
      if (people == 9 && seat >= 0) PlayToTheShowdown();
      Leave("Go home", [] { return !Table(); });
      WaitFor("Games/Holdem");
    }
  }
}

// A win at a full table, whichever seat wins and on a screen of any shape: from the hand turned up, at rest and through
// the winner's animation, the close-up shows the winner's face, brows to mouth, between the lobby's controls along the
// top and the panels of the outcome along the bottom, with the players on either side at the edges of the view or out
// of it, no head in the middle half of the screen's width, on the winner's face or over a third of the screen, and no
// head in the view much nearer the lens; and both panels, sliding away towards the winner's head as the
// showdown's view sees it, pass under none of the lobby's controls, which draw over the table. From behind the winner,
// the close-up showed the back of a head, and the slide towards a far seat went under the lobby's round icons.
TEST_F(FullTable, a_win_at_a_full_table_shows_the_winner_s_face_clear_of_the_panel) {
  ArriveHome();
  practice::HoldemTable& table = FillAndJoin(9, 0);
  // Between hands, so that nobody but the winner moves.
  table.Stop();
  WaitUntil("the hand's end", [&] { return !table.Hand() && !GameData::Instance()->isGameResultPlaying; }, 120s);
  for (int seat = 1; seat < 9; ++seat) table.SeatBot(seat, 200);  // in place of any who lost every chip
  WaitUntil("every seat taken", [] {
    return std::ranges::all_of(Table()->player, [](const Ref<HoldemPlayer>& at) { return bool(at->_Player()); });
  });
  RunFor(2s);
  const auto rectOf = [](const Ref<SceneObject>& shown) { return Pointer::ScreenRect(*shown->Rectangle()); };
  const Ref<HoldemResultPanel> panel = Canvas()->ResultPanel();
  const Ref<HoldemShowdownPanel> outcome = Canvas()->ShowdownPanel();
  const Ref<Camera> showdown = Table()->ShowDownCameraController->MyCamera();
  const std::vector<Ref<SceneObject>> lobby = {WaitFor("Profile"), WaitFor("MenuButtons"), WaitFor("Side/RightTop")};
  const Ref<SceneObject> dealer = Table()->TableDealer()->Object()->FindDescendant("Head");
  ASSERT_TRUE(dealer);
  const Ref<SceneObject> dealerFigure = Table()->TableDealer()->Object();
  // Both panels that tell the outcome, unseen: their groups stay clear. The showdown's has come to its result.
  panel->Object()->SetActive(true);
  outcome->Object()->SetActive(true);
  outcome->Object()->GetComponent<Animator>()->SetTrigger("Result");
  RunFor(1s);
  int framed = 0;
  for (int seat = 0; seat < std::ssize(Table()->player); ++seat) {
    const Ref<HoldemPlayer> at = Table()->player[seat];
    const Ref<SceneObject> face = at->PlayerHeadTransform();
    if (!Table()->GetUser(seat) || !at->_Player() || !face) continue;
    Table()->DeactiveAllWinCamera();
    at->SetWinCamera(true);
    const Ref<Camera> lens = at->WinCamera->MyCamera();
    // The hand that picks chips up for a bet reaches the seat's stack, on the felt or on the padded rail.
    at->PlayerSetData("blendX", at->pointData->PickUpBlend[0].x);
    at->PlayerSetData("blendY", at->pointData->PickUpBlend[0].y);
    at->PlayerStartAction(GamePlayerAnimType::M_Pickup, -1, false);
    RunFor(0.35s);
    const Ref<SceneObject> hand = at->_Player()->Object()->FindDescendant("Bip001 R Hand");
    ASSERT_TRUE(hand);
    EXPECT_LT(glm::distance(hand->Position(), at->MyChips->Object()->Position()), 0.25f)
        << "the hand off the stack, seat " << seat;
    RunFor(1s);
    // So do the hands that push it all in, at the push's start, whatever the last gesture left the blend at: here
    // the first bet pile, as a bet leaves it. The stack keeps its amount.
    at->PlayerSetData("blendX", at->pointData->DropBlend[0].x);
    at->PlayerSetData("blendY", at->pointData->DropBlend[0].y);
    const Chips stack = at->MyChips->_Chips();
    at->Start(at->CoSetTurn({.coin = stack, .betState = User::BETSTATE::MAX, .userCoin = stack}));
    WaitUntil("the push's first marker", [&] { return at->_Player()->IsFinishedLastAnimation(0); }, 5s);
    EXPECT_LT(glm::distance(hand->Position(), at->MyChips->Object()->Position()), 0.25f)
        << "the pushing hand off the stack, seat " << seat;
    RunFor(1.5s);
    at->ClearBetChips();
    // Before the face: the seat's own space looks from the seat onto the felt.
    EXPECT_GT((glm::inverse(at->Object()->Rotation()) * (lens->Object()->Position() - face->Position())).z, 0.5f)
        << "the lens behind seat " << seat;
    // Clear of the dealer, who stands behind the lens of the seat across the table, and whose head and arms it
    // looked out through.
    EXPECT_GT(glm::distance(lens->Object()->Position(), dealer->Position()), 0.4f)
        << "the lens by the dealer, seat " << seat;
    int shape = 0;
    for (const Vec2i& window : {Vec2i(1920, 1080), Vec2i(1024, 768), Vec2i(2560, 1080)}) {
      const int idle = shape, win = (seat + shape++) % 2;
      SetScreenSize(window);
      RunFor(0.05s);
      const std::string where = fmt::format("seat {} at {}x{}", seat, window.x, window.y);
      float top = float(window.y);  // screen pixels upwards
      for (const Ref<SceneObject>& control : lobby) top = std::min(top, rectOf(control).min.y);
      const float bottom = std::max(rectOf(panel->Window()).Max().y, rectOf(outcome->Window()).Max().y);
      // Along the foot of the screen, under the middle of the view, where the winner's face leans over the cards.
      EXPECT_LT(bottom, 0.4f * window.y) << "the top of a panel of the outcome, " << where;
      // As the winner is through a close-up, in each of the ways a seat rests: turning the hand up, as the close-up
      // of a showdown comes on while the cards are turned; at rest, as it stays after an all-in showdown whose win
      // played at the river; then through the win, each of its two, as an uncontested pot or a hand turned up by the
      // result has it, and at rest again. At rest and turning the cards, the mouth stood under the panel.
      at->ResetAnim();
      at->PlayerStartAction(GamePlayerAnimType::Idle, idle, false);
      RunFor(2s);
      for (int step = 0; step < 90; ++step) {
        if (step == 0) at->PlayerStartAction(GamePlayerAnimType::Turn, -1, false);
        if (step == 30) at->PlayerStartAction(GamePlayerAnimType::Win, win, true);
        RunFor(0.1s);
        const Vec3 from = lens->Object()->Position();
        const Vec3 up = lens->Object()->Rotation() * Vec3(0, 1, 0);
        const Face winner = FaceOf(at->_Player()->Object());
        const Vec3 brow = lens->WorldToScreen(winner.brows);
        const Vec3 mouth = lens->WorldToScreen(winner.mouth - up * 0.02f);  // the lower lip
        ASSERT_TRUE(brow.z > 0 && brow.y < top && mouth.y > bottom &&
                    std::abs(brow.x - window.x * 0.5f) < window.x * 0.2f)
            << "the face from " << mouth.y << " to " << brow.y << " at " << brow.x << ", between " << bottom << " and "
            << top << ", " << where << ", "
            << (step >= 30  ? fmt::format("{} s into win {}", (step - 30) / 10.f, win)
                : step < 14 ? "turning the cards up"
                            : fmt::format("at rest {}", idle));
        // A head's box on the view, 0..1 across and up, about a point of its face.
        const Vec3 right = lens->Object()->Rotation() * Vec3(1, 0, 0);
        const auto boxOf = [&](const Vec3& at, float across, float above, float below) {
          const Vec3 left = lens->WorldToViewport(at - right * across), top = lens->WorldToViewport(at + up * above);
          const Vec3 low = lens->WorldToViewport(at - up * below);
          const Vec3 side = lens->WorldToViewport(at + right * across);
          return Rect{{left.x, low.y}, {side.x - left.x, top.y - low.y}};
        };
        const Vec3 middle = (winner.brows + winner.mouth) / 2.f;
        const float half = glm::dot(winner.brows - winner.mouth, up) / 2 + 0.01f;
        const Rect winnersFace = boxOf(middle, 0.08f, half, half);
        for (int other = 0; other <= std::ssize(Table()->player); ++other) {
          const bool isDealer = other == std::ssize(Table()->player);
          if (!isDealer && (other == seat || !Table()->player[other]->_Player())) continue;
          const Vec3 them = FaceOf(isDealer ? dealerFigure : Table()->player[other]->_Player()->Object()).head;
          const Vec3 seen = lens->WorldToViewport(them);
          if (seen.z <= 0) continue;
          const std::string who = isDealer ? "the dealer" : fmt::format("seat {}", other);
          // The whole head, hair and all, as the screen shows it.
          const Rect head = boxOf(them, kHeadRadius, kHeadRadius, kHeadRadius).Intersection({Vec2(0), Vec2(1)});
          if (head.size.x > 0 && head.size.y > 0) {
            ASSERT_FALSE(head.Overlaps({{0.25f, 0}, {0.5f, 1}}))
                << who << "'s head from " << head.min.x << " to " << head.Max().x << " across, " << where;
            ASSERT_FALSE(head.Overlaps(winnersFace)) << who << "'s head on the winner's face, " << where;
            ASSERT_LT(head.size.x * head.size.y, 1 / 3.f) << who << "'s head over a third of the view, " << where;
          }
          // Where it would stand at 16:9: a wider screen sees more at the sides.
          const float wide = std::max(1.f, float(window.x) * 9 / (float(window.y) * 16));
          const float across = 0.5f + (seen.x - 0.5f) * wide;
          if (std::abs(other - seat) == 1) {
            ASSERT_TRUE(across < 0.15f || across > 0.85f)
                << "seat " << other << "'s head at " << seen.x << ", " << where;
          }
          if (across > 0.15f && across < 0.85f && seen.y > 0 && seen.y < 1) {
            ASSERT_GT(glm::distance(from, them), 0.8f * glm::distance(from, face->Position()))
                << (isDealer ? "the dealer" : fmt::format("seat {}", other)) << "'s head near the lens, " << where;
          }
        }
      }
      panel->SetDeactiveTarget(showdown, face);
      outcome->SetDeactiveTarget(showdown, face);
      panel->MoveResultPanel();
      outcome->MoveResultPanel();
      RunFor(0.6s);
      for (const Ref<SceneObject>& control : lobby) {
        EXPECT_FALSE(rectOf(panel->Window()).Overlaps(rectOf(control)))
            << "the result panel slid under " << control->Path() << ", " << where;
        EXPECT_FALSE(rectOf(outcome->Window()).Overlaps(rectOf(control)))
            << "the showdown's panel slid under " << control->Path() << ", " << where;
      }
      CancelCalls(panel);
      CancelCalls(outcome);
      panel->Object()->Rectangle()->SetAnchoredPosition({0, 0});
      outcome->Object()->Rectangle()->SetAnchoredPosition({0, 0});
    }
    // As the close-up shows it, without the boxes and the board's panel that the table's view has over it.
    SetScreenSize({1920, 1080});
    Canvas()->HudGroup()->SetActive(false);
    Canvas()->PublicCardPanel()->Object()->SetActive(false);
    RunFor(0.05s);
    Screenshot(fmt::format("win-camera-{}", seat));
    // The win's glow shines round the winner's face and leaves it as it is. It is put where the head is when it
    // first comes on, here as the cards are turned up; the face, held still with the arms up, with and without it.
    // It lay over the face and washed it and the hair gold.
    const auto faceColour = [&] {
      const Bitmap picture = Screen::Capture();
      const Face shown = FaceOf(at->_Player()->Object());
      const Vec3 middle = lens->WorldToScreen((shown.brows + shown.mouth) / 2.f);
      Color sum = kClear;
      for (int dx = -3; dx <= 3; ++dx) {
        for (int dy = -3; dy <= 3; ++dy) {
          const Color pixel = picture.At(int(middle.x) + dx, picture.Size().y - 1 - (int(middle.y) + dy)).ToColor();
          sum = {sum.r + pixel.r / 49, sum.g + pixel.g / 49, sum.b + pixel.b / 49, 1};
        }
      }
      return sum;
    };
    at->ResetAnim();
    at->PlayerStartAction(GamePlayerAnimType::Turn, -1, false);
    RunFor(0.6s);
    at->SetActiveWinEffect(true);
    RunFor(0.3s);  // loaded
    at->SetActiveWinEffect(false);
    RunFor(0.8s);
    at->PlayerStartAction(GamePlayerAnimType::Win, 0, true);
    RunFor(0.9s);
    at->SetActionSpeed(0);
    RunFor(0.05s);
    const Color bare = faceColour();
    at->SetActiveWinEffect(true);
    RunFor(1.5s);  // past the sparks
    const Color lit = faceColour();
    EXPECT_LT(std::max({std::abs(lit.r - bare.r), std::abs(lit.g - bare.g), std::abs(lit.b - bare.b)}), 0.04f)
        << "the win's glow over the face, seat " << seat;
    at->SetActiveWinEffect(false);
    at->SetActionSpeed(1);
    Canvas()->HudGroup()->SetActive(true);
    Canvas()->PublicCardPanel()->Object()->SetActive(true);
    ++framed;
  }
  SetScreenSize({1280, 720});
  Table()->DeactiveAllWinCamera();
  panel->Object()->SetActive(false);
  outcome->Object()->SetActive(false);
  EXPECT_EQ(framed, 9);

  // Then real hands, each at one of the shapes, whoever wins them: the face, as the winner leans over the cards and
  // pulls the pot in, clear of whichever panel tells the outcome.
  table.Resume();
  for (const Vec2i& window : {Vec2i(1920, 1080), Vec2i(2560, 1080), Vec2i(1024, 768)}) {
    SetScreenSize(window);
    // While an all-in showdown deals its last streets, the leader's close-up is on under the table's view of the
    // hands, and one overtaken on a later street goes off before the result: then the next hand.
    int seen = 0;
    for (int hand = 0; seen == 0; ++hand) {
      ASSERT_LT(hand, 8) << "a close-up on the screen, " << window.x << "x" << window.y;
      Ref<HoldemPlayer> winner;
      for (int wait = 0; !winner; ++wait) {
        ASSERT_LT(wait, 3000) << "a winner's close-up";
        // The player folds, and is not sat out for letting the clock run out.
        if (Table()->IsMyTurn() && Table()->GetCurrentHoldemState() == HoldemState::MyTurn &&
            !Canvas()->betting.isBettingWait && IsClickable(Words("Fold"))) {
          Tap("betting_bar(Clone)/Group/Actions/Fold");
        }
        RunFor(0.1s);
        for (const Ref<HoldemPlayer>& at : Table()->player) {
          if (at->IsActiveWinCamera() && at->PlayerHeadTransform()) winner = at;
        }
      }
      const Ref<Camera> lens = winner->WinCamera->MyCamera();
      float top = float(window.y);
      for (const Ref<SceneObject>& control : lobby) top = std::min(top, rectOf(control).min.y);
      while (winner->IsActiveWinCamera()) {
        RunFor(0.1s);
        // Until it slides away.
        const Ref<SceneObject> shown = panel->IsShow()     ? panel->Window()
                                       : outcome->IsShow() ? outcome->Window()
                                                           : nullptr;
        // While the close-up is what the screen shows.
        const std::vector<Camera*> drawing = Camera::All();
        const auto last =
            std::ranges::find_if(drawing.rbegin(), drawing.rend(), [](Camera* at) { return !at->target; });
        if (!shown || !Canvas()->IsFadeMaskClear() || last == drawing.rend() || *last != lens.Get()) continue;
        const Vec3 up = lens->Object()->Rotation() * Vec3(0, 1, 0);
        const Face face = FaceOf(winner->_Player()->Object());
        const Vec3 brow = lens->WorldToScreen(face.brows);
        const Vec3 mouth = lens->WorldToScreen(face.mouth - up * 0.02f);
        ASSERT_TRUE(brow.y < top && mouth.y > rectOf(shown).Max().y)
            << "the face from " << mouth.y << " to " << brow.y << ", between " << rectOf(shown).Max().y << " and "
            << top << ", a real win at " << window.x << "x" << window.y;
        if (seen++ == 0) Screenshot(fmt::format("real-win-{}x{}", window.x, window.y));
      }
      WaitUntil("the result's end", [] { return !GameData::Instance()->isGameResultPlaying; }, 60s);
    }
  }
  SetScreenSize({1280, 720});
}

}  // namespace
}  // namespace quellin

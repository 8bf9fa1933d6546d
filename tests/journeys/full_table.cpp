#include <gmock/gmock.h>

#include "app/game_data.h"
#include "engine/base/format.h"
#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/widgets/selectable.h"
#include "lobby/match/holdem_match_room_item.h"
#include "practice/holdem/holdem_tables.h"
#include "practice/rooms/rooms.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/highlight_showdown.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tests/support/holdem_table_journey.h"

namespace quellin {
namespace {

// Every seat taken, seated and watching, in either view and at every window shape, and at a showdown: no seat's box,
// nor the places of its bet and crown, nor the hand it turns up, stands over one of the screen's controls, the count
// of those watching, the player's own cards, another seat's box or the screen's edge.
class FullTable : public HoldemTableJourney {
 protected:
  static Ref<HoldemCanvas> Canvas() { return Table()->holdemCanvas(); }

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
  void FillAndJoin(int people, std::optional<int> seat) {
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

}  // namespace
}  // namespace quellin

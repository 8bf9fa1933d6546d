/*
 * Plays a visit to an instant game through the client: in by the slots list, out by the home
 * button or by quitting, with the wallet compared to the servers' ledger. ArriveAt sets the
 * account whose balance Ledger reads, so it comes before Leave and the wallet checks. The
 * measuring methods build on one another: the letters' box on screen gives the path of the amount
 * won, which is then held against the title, the buttons and the board.
 */
#include "tests/support/instant_game_journey.h"

#include <algorithm>
#include <limits>

#include "app/game_master.h"
#include "engine/base/format.h"
#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "instant/common/crash_hud.h"
#include "scenes/scene_events.h"
#include "slots/lobby/slot_list.h"

namespace quellin {

void InstantGameJourney::ArriveAt(const std::string& game) {
  m_account = ArriveHome();
  // Taken before the game is entered, so that it is the balance without any bet.
  m_start = Ledger();
  Enter(game);
}

void InstantGameJourney::Enter(const std::string& game) {
  Click("Games/Slots");
  // Looks the cell up afresh at each call, as the list may change while it scrolls, and gives null
  // while no active cell has the label.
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

void InstantGameJourney::Leave() {
  Click("TopArea/Side/RightTop/Home");
  WaitForScene(SceneType::Home);
  ExpectWalletIsTheLedgers();
}

void InstantGameJourney::ExpectWalletIsTheLedgers() {
  // The ledger is read again at each test, so a booking made during the wait is followed too.
  WaitUntil("the wallet to follow the ledger", [&] { return Master()->GetWalletCoin(kCoin) == Ledger(); });
}

void InstantGameJourney::Dismiss(const std::string& message, std::string_view shot) {
  WaitFor(WordsWith(message));
  Screenshot(shot);
  Click(Words("OK"));
  // Waiting until the message is gone keeps a following Dismiss with the same words from finding
  // this popup.
  WaitForGone(WordsWith(message));
}

Decimal InstantGameJourney::Ledger() { return Servers().ledger.Balance(m_account.id, kCoin); }

double InstantGameJourney::Quit() {
  Click("RightTop/Menu");
  Click("side_main_menu_panel/Card/Screens/Quit");
  Click(Words("Quit"));
  EXPECT_TRUE(Engine::Get().IsQuitRequested());
  // Measured before Restart, so the new start is not part of the time given.
  const double waited = FinishQuitting();
  Restart();
  return waited;
}

void InstantGameJourney::PlayAgain() {
  Click("Known/StartButton");
  WaitForScene(SceneType::Home);
}

Rect InstantGameJourney::InkOnScreen(const Target& text, float drop) {
  const Ref<SceneObject> object = WaitFor(text);
  const Ref<Canvas> canvas = Canvas::Of(*object);
  // Starts inside out, so that the first point sets both ends.
  Vec2 min(std::numeric_limits<float>::max()), max = -min;
  for (const Rect& glyph : object->GetComponent<Text>()->GlyphRects()) {
    for (const Vec2& corner : {glyph.min, glyph.Max()}) {
      // The drop is taken off in the text's own units before the conversion, so it scales with the
      // canvas. Minimum and maximum are taken after it, whichever way the screen's axes run.
      const Vec2 point = canvas->WorldToScreen(object->ToWorld(Vec3(corner.x, corner.y - drop, 0)));
      min = glm::min(min, point);
      max = glm::max(max, point);
    }
  }
  return {min, max - min};
}

Rect InstantGameJourney::WayOfTheAmountWon() {
  const Rect risen = InkOnScreen("Win/TextWinReward"), rest = InkOnScreen("Win/TextWinReward", 100);
  const Vec2 min = glm::min(risen.min, rest.min);
  // The smallest box around both places: heights 100 to 140 at rest and 180 to 220 risen give 100
  // to 220.
  return {min, glm::max(risen.Max(), rest.Max()) - min};
}

void InstantGameJourney::ExpectTheAmountWonInTheTitleRow(const std::vector<std::string>& board) {
  // The last size stays set when the check ends.
  for (const Vec2i& window : {Vec2i(1024, 768), Vec2i(2560, 1080), Vec2i(1920, 1080)}) {
    SCOPED_TRACE(fmt::format("{}x{}", window.x, window.y));
    SetScreenSize(window);
    RunFor(0.1s);
    // A win after the window has changed its shape, which the text's rise starts from afresh.
    Scenes::FindComponent<CrashHudWin>()->WinCollect(12.9_dec);
    RunFor(1.2s);
    // The text has to stand risen by now, since its rest is worked out from where it currently is.
    const Rect way = WayOfTheAmountWon();
    const Rect table = Pointer::ScreenRect(*WaitFor("Machine/Table")->Rectangle());
    EXPECT_NEAR(way.Center().x, table.Center().x, 2);
    EXPECT_TRUE(table.Contains(way.min) && table.Contains(way.Max()));
    const Rect title = Pointer::ScreenRect(*WaitFor("Machine/Title")->Rectangle());
    const Rect risen = Pointer::ScreenRect(*WaitFor("Win/TextWinReward")->Rectangle());
    EXPECT_GT(risen.Center().y, title.min.y);
    EXPECT_LT(risen.Center().y, title.Max().y);
    const Ref<Text> heading = WaitFor("Machine/Title")->GetComponentInChildren<Text>();
    // Ends the whole check, later windows included, because the heading is dereferenced next.
    ASSERT_TRUE(heading);
    Rect letters = Pointer::ScreenRect(*heading->Object()->Rectangle());
    // Narrows the heading's rectangle to its letters, from its left edge. The ratio of screen
    // height to own height is the scale: letters 300 wide in a rectangle 50 high that covers 25 on
    // screen come to 150.
    letters.size.x = heading->TextBounds().size.x * letters.size.y / heading->Object()->Rectangle()->Size().y;
    for (const Rect& covered : {letters, Pointer::ScreenRect(*WaitFor("ButtonBoard")->Rectangle())}) {
      EXPECT_FALSE(way.Overlaps(covered));
    }
    for (const std::string& part : board) {
      EXPECT_FALSE(way.Overlaps(Pointer::ScreenRect(*WaitFor(part)->Rectangle()))) << part;
    }
  }
}

}  // namespace quellin

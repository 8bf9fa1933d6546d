#include "tests/support/instant_game_journey.h"

#include <algorithm>

#include "app/game_master.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "scenes/scene_events.h"
#include "slots/lobby/slot_list.h"

namespace quellin {

void InstantGameJourney::ArriveAt(const std::string& game) {
  m_account = ArriveHome();
  m_start = Ledger();
  Enter(game);
}

void InstantGameJourney::Enter(const std::string& game) {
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

void InstantGameJourney::Leave() {
  Click("TopArea/Side/RightTop/Home");
  WaitForScene(SceneType::Home);
  ExpectWalletIsTheLedgers();
}

void InstantGameJourney::ExpectWalletIsTheLedgers() {
  WaitUntil("the wallet to follow the ledger", [&] { return Master()->GetWalletCoin(kCoin) == Ledger(); });
}

void InstantGameJourney::Dismiss(const std::string& message, std::string_view shot) {
  WaitFor(WordsWith(message));
  Screenshot(shot);
  Click(Words("OK"));
  WaitForGone(WordsWith(message));
}

void InstantGameJourney::DoubleClick(const Target& target) {
  const Vec2 point = CenterOf(target);
  ClickAt(point);
  ClickAt(point);
}

Decimal InstantGameJourney::Ledger() { return Servers().ledger.Balance(m_account.id, kCoin); }

double InstantGameJourney::Quit() {
  Click("RightTop/Menu");
  Click("side_main_menu_panel/Card/Screens/Quit");
  Click(Words("Quit"));
  EXPECT_TRUE(Engine::Get().IsQuitRequested());
  const double waited = FinishQuitting();
  Restart();
  return waited;
}

void InstantGameJourney::PlayAgain() {
  Click("Known/StartButton");
  WaitForScene(SceneType::Home);
}

}  // namespace quellin

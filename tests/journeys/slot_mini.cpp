// A machine in the small window over the lobby: loaded into it, played from its HUD there, and closed again.
#include "app/game_master.h"
#include "data/json/slot_data_table.h"
#include "engine/base/clock.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "scenes/scene_manager.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/mini/popup_mini_slot.h"
#include "tests/support/client_journey.h"

namespace quellin {
namespace {

class SlotMini : public ClientJourney {
 protected:
  // One spin from the window's HUD, against the slot server, until the machine rests again.
  void SpinInWindow(const Ref<SlotMain>& machine) {
    const size_t bets = Received("game/bet").size();
    Click(Target("Spin").In("MiniSlot"));
    WaitUntil(
        "the spin ends",
        [&] {
          return Received("game/bet").size() == bets + 1 && machine->curMachine->GetCurrState() == eState::Idle &&
                 !machine->curMachine->IsPlayToMachine();
        },
        60s);
  }
};

TEST_F(SlotMini, slot_mini) {
  SetScreenSize({1920, 1080});
  const practice::Account account = ArriveHome();
  const Decimal points = Servers().ledger.Balance(account.id, 6);

  // Opened where no full-screen machine is wanted, the machine plays in the window and the lobby stays.
  SlotData_Table::Instance()->LoadScene(eSlotWindow::Minimum, "Aps2");
  Ref<SlotMain> machine;
  WaitUntil(
      "the machine in the window",
      [&] {
        const Ref<PopupMiniSlot> window = Scenes::FindComponent<PopupMiniSlot>();
        machine = window ? window->Machine() : nullptr;
        return machine && machine->IsConnect() && machine->curMachine &&
               machine->curMachine->GetCurrState() == eState::Idle && IsShown(Target("Spin").In("MiniSlot"));
      },
      60s);
  const Ref<PopupMiniSlot> window = Scenes::FindComponent<PopupMiniSlot>();
  EXPECT_TRUE(SlotData_Table::Instance()->MiniSlot()) << "the catalogue holds the window";
  EXPECT_EQ(window->Texture()->Size(), Vec2i(1920, 1080));
  EXPECT_EQ(SceneManager::Instance()->CurrentSceneType(), SceneType::Home);
  RunFor(1s);
  Screenshot("window");

  // Its HUD is pressed in the window; the machine plays against the slot server.
  SpinInWindow(machine);
  EXPECT_EQ(machine->TotalUserCoin, Servers().ledger.Balance(account.id, 6));
  EXPECT_NE(machine->TotalUserCoin, points);
  Screenshot("after a spin");

  // The same machine again loads nothing.
  EXPECT_FALSE(Await(window->LoadSlot(window->ScenePath(), {})));

  // Closed, the machine goes, the catalogue forgets the window and the game runs at its own pace.
  Time::SetScale(2);
  Click(Target("Close").In("MiniSlot"));
  WaitUntil("the window closes", [&] { return !Scenes::FindComponent<PopupMiniSlot>(); });
  WaitUntil("the machine goes", [&] { return !Scenes::FindComponent<SlotMain>(Inactive::Include); });
  EXPECT_FALSE(SlotData_Table::Instance()->MiniSlot());
  EXPECT_EQ(Time::Scale(), 1);
  Screenshot("closed");
}

// The machine played full screen shrinks from its HUD into the window, and the player is back in the lobby with it.
TEST_F(SlotMini, slot_mini_shrink) {
  SetScreenSize({1920, 1080});
  const practice::Account account = ArriveHome();
  GameMaster::Instance()->SceneToSlot("Aps2", eSlotWindow::Maximum);
  WaitForScene(SceneType::Slot);
  Ref<SlotMain> machine;
  WaitUntil("the machine is ready", [&] {
    machine = Scenes::FindComponent<SlotMain>();
    return machine && machine->IsConnect() && machine->curMachine &&
           machine->curMachine->GetCurrState() == eState::Idle;
  });
  // The zoom key turns the HUD's window toggle, as a click on it does.
  Press(Key::Z);
  WaitForScene(SceneType::Home);
  WaitUntil("the window shows the machine", [&] {
    const Ref<PopupMiniSlot> window = Scenes::FindComponent<PopupMiniSlot>();
    return window && window->Machine() == machine && IsShown(Target("Spin").In("MiniSlot"));
  });
  RunFor(1s);
  Screenshot("shrunk");
  SpinInWindow(machine);
  EXPECT_EQ(machine->TotalUserCoin, Servers().ledger.Balance(account.id, 6));
  Click(Target("Close").In("MiniSlot"));
  WaitUntil("the machine goes", [&] { return !Scenes::FindComponent<SlotMain>(Inactive::Include); });
  EXPECT_FALSE(SlotData_Table::Instance()->MiniSlot());
}

}  // namespace
}  // namespace quellin

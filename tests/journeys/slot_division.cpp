// The split screen, which nothing in the lobby opens yet: its host scene, a machine bought into a bay, played there
// against the bay's money, and closed again.
#include "data/all_tables.h"
#include "engine/assets/scene_loader.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "practice/frame/servers.h"
#include "practice/slots/slot_tables.h"
#include "slots/engine/division/popup_buy_in_slot.h"
#include "slots/engine/division/slot_division_manager.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "tests/support/journey.h"
#include "tests/support/slot_at_rest.h"
#include "tests/support/ui_test.h"
#include "ui/overlays/wait_overlay.h"

namespace quellin {
namespace {

class SlotDivision : public Journey {
 protected:
  Decimal Ledger(int coin) { return Servers().ledger.Balance(m_player.id, coin); }

  practice::Account m_player;
};

TEST_F(SlotDivision, slot_division) {
  SetScreenSize({1920, 1080});
  m_player = SignIn();
  Await(LoadAllTables());
  CreateUiManagers();
  LoadSceneNow("slots/engine/division/Slot_Division.scene");
  const Ref<SlotDivisionManager> division = SlotDivisionManager::Instance();
  ASSERT_TRUE(division);
  WaitUntil("the bays' client", [&] { return static_cast<bool>(division->Executer()); });
  Screenshot("empty");

  // The upper right quarter: its machine asks what to bring, and takes it from the wallet into bay 2.
  const Decimal wallet = Ledger(6);
  Click("Quarter1/Add");
  WaitUntil("the buy-in", [&] { return static_cast<bool>(Scenes::FindComponent<PopupBuyInSlot>()); });
  Click("Amount");
  Type("12345678");
  EXPECT_EQ(Scenes::FindComponent<PopupBuyInSlot>()->currentBuyInValue(), 1'000'000) << "at most what may be brought";
  Fill("Amount", "500");
  Press(Key::Return);
  Screenshot("buy-in");
  Click("Buttons/Yes");
  WaitUntil("the bay", [&] { return Ledger(practice::BayCoin(2)) == 500; });
  EXPECT_EQ(Ledger(6), wallet - 500);
  EXPECT_THAT(Received("game/enterMultiBaySlot").back(), testing::HasSubstr(R"("slotBayNumber":2,"value":500.0)"));

  Ref<SlotMain> machine;
  WaitUntil(
      "the machine in its bay",
      [&] {
        machine = Scenes::FindComponent<SlotMain>();
        return IsStartedAndAtRest(machine);
      },
      60s);
  EXPECT_EQ(machine->CurrentStake().bay, 2);
  EXPECT_THAT(Received("game/init").back(), testing::HasSubstr(R"("slotBayNumber":2)"));
  EXPECT_EQ(machine->TotalUserCoin, 500) << "the machine plays what was brought into its bay";
  EXPECT_FALSE(Get<Button>("Quarter1/Add")->IsInteractable());
  EXPECT_EQ(division->DivisionOf(machine->SlotIndex()), 1);

  // The machine draws in its quarter only, and is pressed there: its spin button lies in the upper right, and the
  // free quarters still take the pointer.
  RunFor(1s);
  Screenshot("machine in its quarter");
  const Vec2 spin = CenterOf(Target("Spin").In("Landscape"));
  EXPECT_GT(spin.x, 960);
  EXPECT_GT(spin.y, 540) << "screen points count from the bottom";
  EXPECT_TRUE(IsClickable("Quarter2/Add"));
  EXPECT_TRUE(IsClickable(Target("Spin").In("Landscape")));
  EXPECT_FALSE(IsShown(Target("Result").In("Landscape"))) << "the bays' result is one, and not the machine's";

  // A spin plays against the bay.
  Click(Target("Spin").In("Landscape"));
  WaitUntil("the bet", [&] { return !Received("game/bet").empty(); });
  EXPECT_THAT(Received("game/bet").back(), testing::HasSubstr(R"("slotBayNumber":2)"));
  WaitUntil("the spin has ended", [&] { return machine->curMachine->GetCurrState() == eState::Idle; }, 60s);
  EXPECT_NE(Ledger(practice::BayCoin(2)), 500);
  EXPECT_EQ(Ledger(6), wallet - 500);

  // The same machine again neither buys in nor loads.
  const size_t enters = Received("game/enterMultiBaySlot").size();
  division->LoadScene(machine->SlotIndex(), "", {});
  RunFor(1s);
  EXPECT_FALSE(Scenes::FindComponent<PopupBuyInSlot>());
  EXPECT_EQ(Received("game/enterMultiBaySlot").size(), enters);

  // Closed by its own button: what the bay holds goes back to the wallet, and the quarter is free again.
  const Decimal bay = Ledger(practice::BayCoin(2));
  Click(Target("ButtonDivisionClose").In("Landscape"));
  WaitUntil("the quarter is free", [&] { return Get<Button>("Quarter1/Add")->IsInteractable(); });
  EXPECT_EQ(Ledger(practice::BayCoin(2)), 0);
  EXPECT_EQ(Ledger(6), wallet - 500 + bay);

  // A machine that cannot be loaded takes the overlay down and gives back what was brought for it.
  const Decimal before = Ledger(6);
  ExpectError("there is no asset");
  ExpectError("could not be loaded");
  division->LoadScene(2, "slots/machines/aps2/No-2.scene", {});
  WaitUntil("the buy-in", [&] { return static_cast<bool>(Scenes::FindComponent<PopupBuyInSlot>()); });
  Fill("Amount", "300");
  Press(Key::Return);
  Click("Buttons/Yes");
  WaitUntil("the bay is emptied again", [&] { return Received("game/exitMultiBaySlot").size() == 2; });
  WaitUntil("the money is back", [&] { return Ledger(6) == before; });
  EXPECT_TRUE(UIGameWaitPacket_Download::IsReceivePacket()) << "no overlay covers the screen";
  EXPECT_TRUE(Get<Button>("Quarter0/Add")->IsInteractable());
}

}  // namespace
}  // namespace quellin

// A machine in the small window over the lobby: loaded into it, played from its HUD there, and closed again.
#include "app/game_master.h"
#include "core/player_prefs.h"
#include "data/json/slot_data_table.h"
#include "engine/base/clock.h"
#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "engine/render/texture.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "instant/tower/tower_game.h"
#include "lobby/lobby_kinds.h"
#include "scenes/scene_manager.h"
#include "slots/engine/orientation/slot_orientation.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/mini/popup_mini_slot.h"
#include "slots/lobby/slot_list.h"
#include "tests/support/client_journey.h"
#include "tests/support/slot_at_rest.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

class SlotMini : public ClientJourney {
 protected:
  // One spin, by a click or a key, against the slot server, until the machine rests again.
  void SpinAndRest(const Ref<SlotMain>& machine, FunctionRef<void()> press) {
    const size_t bets = Received("game/bet").size();
    press();
    WaitUntil(
        "the spin ends",
        [&] {
          return Received("game/bet").size() == bets + 1 && machine->curMachine->GetCurrState() == eState::Idle &&
                 !machine->curMachine->IsPlayToMachine();
        },
        60s);
  }
  void SpinInWindow(const Ref<SlotMain>& machine) {
    SpinAndRest(machine, [&] { Click(Target("Spin").In("MiniSlot")); });
  }

  // The window, once it shows a machine that is ready to play; `shown`, when given, is the machine it must be.
  Ref<SlotMain> WaitForWindow(const Ref<SlotMain>& shown = nullptr) {
    Ref<SlotMain> machine;
    WaitUntil(
        "the machine in the window",
        [&] {
          const Ref<PopupMiniSlot> window = Scenes::FindComponent<PopupMiniSlot>();
          machine = window ? window->Machine() : nullptr;
          return IsStartedAndAtRest(machine) && (!shown || machine == shown) && IsShown(Target("Spin").In("MiniSlot"));
        },
        60s);
    return machine;
  }
};

TEST_F(SlotMini, slot_mini) {
  SetScreenSize({1920, 1080});
  const practice::Account account = ArriveHome();
  const Decimal points = Servers().ledger.Balance(account.id, 6);

  // Opened where no full-screen machine is wanted, the machine plays in the window and the lobby stays.
  SlotData_Table::Instance()->LoadScene(eSlotWindow::Minimum, "Aps2");
  const Ref<SlotMain> machine = WaitForWindow();
  const Ref<PopupMiniSlot> window = Scenes::FindComponent<PopupMiniSlot>();
  EXPECT_TRUE(SlotData_Table::Instance()->MiniSlot()) << "the catalogue holds the window";
  EXPECT_EQ(window->Texture()->Size(), Vec2i(1920, 1080));
  EXPECT_EQ(SceneManager::Instance()->CurrentSceneType(), SceneType::Home);
  EXPECT_FALSE(SlotOrientationController::Existing()->RotateEnabled()) << "the window keeps its orientation";
  RunFor(1s);
  Screenshot("window");
  // It stands where home's panel does and hides it whole, rather than leaving its edges showing round it.
  {
    const auto rectOf = [&](const std::string& path) { return Pointer::ScreenRect(*WaitFor(path)->Rectangle()); };
    const Rect frame = rectOf("MiniSlot/Dock/Frame"), bar = rectOf("MiniSlot/Dock/Frame/TopBar");
    const Rect panel = rectOf("support_game_panel/Area/Card");
    EXPECT_GE(panel.min.x, std::min(frame.min.x, bar.min.x));
    EXPECT_LE(panel.Max().x, std::max(frame.Max().x, bar.Max().x));
    EXPECT_GE(panel.min.y, std::min(frame.min.y, bar.min.y));
    EXPECT_LE(panel.Max().y, std::max(frame.Max().y, bar.Max().y));
    // Nor does it show between the bar and the frame.
    const Vec2 between{frame.Center().x, (std::max(frame.min.y, bar.min.y) + std::min(frame.Max().y, bar.Max().y)) / 2};
    Ref<SceneObject> there = Pointer::ObjectAt(between);
    const std::string name = there ? there->Name() : "nothing";
    while (there && there != window->Object()) there = there->Parent();
    EXPECT_TRUE(there) << name << " shows between the bar and the frame";
  }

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

  // Another machine asked for while the first still loads: the window shows the second, and the first goes quietly.
  SlotData_Table::Instance()->LoadScene(eSlotWindow::Minimum, "Aps2");
  WaitUntil("the download", [] { return !UIGameWaitPacket_Download::IsReceivePacket(); });
  RunFor(Seconds{2 * Time::kFrame});
  SlotData_Table::Instance()->LoadScene(eSlotWindow::Minimum, "Aps3");
  WaitForWindow();
  EXPECT_EQ(Scenes::FindComponent<PopupMiniSlot>()->ScenePath(),
            SlotData_Table::Instance()->GetProperty("Aps3")->scenePath);
  EXPECT_EQ(Scenes::FindComponents<SlotMain>(Inactive::Include).size(), 1);
  EXPECT_TRUE(UIGameWaitPacket_Download::IsReceivePacket());

  // An instant game picked from the list while a machine plays in the window opens on the whole screen.
  Click("Games/Slots");
  WaitUntil("the machines", [&] { return !Scenes::FindComponents<SlotListItem>().empty(); });
  Scroll("Shelf/List", 40);  // the instant games come after the machines
  Ref<SlotListItem> tower;
  WaitUntil("the cell of the tower", [&] {
    for (const Ref<SlotListItem>& cell : Scenes::FindComponents<SlotListItem>()) {
      if (cell->IsActiveInHierarchy() && cell->ItemData()._slotLabel == "Tower") tower = cell;
    }
    return static_cast<bool>(tower);
  });
  Click(tower);
  WaitForScene(SceneType::Slot);
  WaitUntil("the tower", [] { return static_cast<bool>(Scenes::FindComponent<TowerMain>()); });
  EXPECT_TRUE(Scenes::FindComponent<PopupMiniSlot>()) << "the machine plays on in its window";

  // A machine whose scene cannot be had leaves nothing up: the cover goes, and so does the window.
  ExpectError("the mini slot could not load");
  EXPECT_TRUE(Await(Scenes::FindComponent<PopupMiniSlot>()->LoadSlot("slots/machines/aps2/Gone-2.scene", {})));
  WaitUntil("the window closes", [&] { return !Scenes::FindComponent<PopupMiniSlot>(); });
  EXPECT_TRUE(UIGameWaitPacket_Download::IsReceivePacket()) << "no cover is left up";
  EXPECT_FALSE(SlotData_Table::Instance()->MiniSlot());
}

// The machine played full screen shrinks from its HUD into the window, where the player drags it about and sizes it,
// and comes back to the whole screen from the window's HUD, playing on with the balance of the ledger.
TEST_F(SlotMini, slot_mini_shrink) {
  SetScreenSize({1920, 1080});
  const practice::Account account = ArriveHome();
  GameMaster::Instance()->SceneToSlot("Aps2", eSlotWindow::Maximum);
  WaitForScene(SceneType::Slot);
  const Ref<SlotMain> machine = WaitForMachine();
  const Ref<SlotOrientationController> orientation = SlotOrientationController::Existing();
  ASSERT_TRUE(orientation);
  EXPECT_TRUE(orientation->RotateEnabled());

  // The zoom key turns the HUD's window toggle, as a click on it does.
  Press(Key::Z);
  WaitForScene(SceneType::Home);
  WaitForWindow(machine);
  const Ref<PopupMiniSlot> window = Scenes::FindComponent<PopupMiniSlot>();
  RunFor(1s);
  Screenshot("shrunk");
  SpinInWindow(machine);
  EXPECT_EQ(machine->TotalUserCoin, Servers().ledger.Balance(account.id, 6));

  // The window keeps the orientation of its picture: a screen turned upright leaves the machine as it is.
  EXPECT_FALSE(orientation->RotateEnabled());
  SetScreenSize({1080, 1920});
  RunFor(0.5s);
  EXPECT_TRUE(orientation->IsLandscape());
  SetScreenSize({1920, 1080});
  RunFor(0.5s);

  // Dragged by its title, the window follows the pointer.
  const Vec2 before = CenterOf(Target("Frame").In("MiniSlot"));
  Drag(Target("Title").In("MiniSlot"), {-400, -160});
  const Vec2 moved = CenterOf(Target("Frame").In("MiniSlot")) - before;
  const float scale = Canvas::Of(*window->Object())->ScaleFactor();
  EXPECT_NEAR(moved.x, -400 * scale, 2);
  EXPECT_NEAR(moved.y, -160 * scale, 2);

  // Made smaller by its slider, it keeps the size for the next window; the bar and its buttons keep theirs on screen.
  Drag(Target("Handle").In("Size"), {-30, 0});
  RunFor(0.2s);
  const float size = PlayerPrefs::GetFloat(PlayerPrefs::Key::SLOT_MINI_SIZE, 0);
  EXPECT_GT(size, 0.5f);
  EXPECT_LT(size, 1.0f);
  const Ref<SceneObject> frame = WaitFor(Target("Frame").In("MiniSlot"));
  EXPECT_FLOAT_EQ(frame->LocalScale().x, size);
  EXPECT_FLOAT_EQ(WaitFor(Target("TopBar").In("MiniSlot"))->LocalScale().y, 1 / size);
  Screenshot("dragged and smaller");

  // Back to the whole screen from the window's own HUD: the same machine, in a slot scene, with its HUD in it.
  Click(Target("ToggleDivisionWindowMaximum").In("MiniSlot"));
  WaitForScene(SceneType::Slot);
  WaitUntil("the window goes", [&] { return !Scenes::FindComponent<PopupMiniSlot>(Inactive::Include); });
  EXPECT_EQ(Scenes::FindComponent<SlotMain>(), machine);
  EXPECT_FALSE(SlotData_Table::Instance()->MiniSlot());
  EXPECT_TRUE(orientation->RotateEnabled());
  EXPECT_EQ(machine->TotalUserCoin, Servers().ledger.Balance(account.id, 6));
  SpinAndRest(machine, [&] { Click(Target("Spin").In("Landscape")); });
  RunFor(1.5s);
  EXPECT_EQ(machine->TotalUserCoin, Servers().ledger.Balance(account.id, 6));
  Screenshot("whole screen again");

  // Shrunk once more, the window opens at the size the player left it.
  Press(Key::Z);
  WaitForScene(SceneType::Home);
  WaitForWindow(machine);
  EXPECT_FLOAT_EQ(WaitFor(Target("Frame").In("MiniSlot"))->LocalScale().x, size);
  Click(Target("Close").In("MiniSlot"));
  WaitUntil("the machine goes", [&] { return !Scenes::FindComponent<SlotMain>(Inactive::Include); });
  EXPECT_FALSE(SlotData_Table::Instance()->MiniSlot());
}

// The window belongs to the lobby: a sign-out takes it and its machine away, so that the machine's keys at the title
// find nothing to enlarge and no avatar to leave from.
TEST_F(SlotMini, slot_mini_sign_out) {
  SetScreenSize({1920, 1080});
  ArriveHome();
  GameMaster::Instance()->SceneToSlot("Aps2", eSlotWindow::Maximum);
  WaitForScene(SceneType::Slot);
  WaitForMachine();
  Press(Key::Z);
  WaitForScene(SceneType::Home);
  WaitForWindow();

  SignOut();
  WaitForTitle();
  RunFor(1s);
  EXPECT_FALSE(SlotData_Table::Instance()->MiniSlot());
  EXPECT_FALSE(Scenes::FindComponent<PopupMiniSlot>(Inactive::Include));
  EXPECT_FALSE(Scenes::FindComponent<SlotMain>(Inactive::Include));
  Press(Key::Z);
  RunFor(1s);
  EXPECT_EQ(SceneManager::Instance()->CurrentSceneType(), SceneType::Intro);
  Screenshot("title");
}

// A machine loaded into the window over the lobby comes to the whole screen from its HUD there.
TEST_F(SlotMini, slot_mini_enlarge) {
  SetScreenSize({1920, 1080});
  const practice::Account account = ArriveHome();
  SlotData_Table::Instance()->LoadScene(eSlotWindow::Minimum, "Aps3");
  const Ref<SlotMain> machine = WaitForWindow();
  SpinInWindow(machine);

  Click(Target("ToggleDivisionWindowMaximum").In("MiniSlot"));
  WaitForScene(SceneType::Slot);
  WaitUntil("the window goes", [&] { return !Scenes::FindComponent<PopupMiniSlot>(Inactive::Include); });
  EXPECT_EQ(Scenes::FindComponent<SlotMain>(), machine);
  RunFor(1s);
  EXPECT_EQ(machine->TotalUserCoin, Servers().ledger.Balance(account.id, 6));
  // The whole screen's own keys play it.
  SpinAndRest(machine, [&] { Press(Key::Space); });
  RunFor(1.5s);
  EXPECT_EQ(machine->TotalUserCoin, Servers().ledger.Balance(account.id, 6));
  Screenshot("whole screen");
}

// A screen of the lobby over the window holds the machine's keys, and a spin on its way as the screen comes and goes
// still ends, its win counted in the wallet.
TEST_F(SlotMini, slot_mini_under_a_screen) {
  SetScreenSize({1920, 1080});
  const practice::Account account = ArriveHome();
  SlotData_Table::Instance()->LoadScene(eSlotWindow::Minimum, "Aps3");
  const Ref<SlotMain> machine = WaitForWindow();
  const auto openLists = [] {
    GameUIManager::Instance()->PushSequence(GAME_UI_MODE::UI_TableGameList_NEW, {LobbyGameType::Baccara});
  };
  const auto closeLists = [] { GameUIManager::Instance()->GetCurrentUISequence()->Close(); };

  openLists();
  RunFor(1s);
  const size_t bets = Received("game/bet").size();
  Press(Key::Space);
  RunFor(1s);
  EXPECT_EQ(Received("game/bet").size(), bets) << "a key spun the machine beneath the screen";
  EXPECT_EQ(machine->curMachine->GetCurrState(), eState::Idle);
  // Nor does its chat key open a panel over the screen (the chat is not built: asking for it fails the journey).
  Press(Key::C);
  RunFor(0.5s);
  EXPECT_FALSE(IsShown(WordsWith("coming soon"))) << "the machine's chat key answered beneath the screen";
  closeLists();
  // With the screen gone, the key plays the machine again.
  SpinAndRest(machine, [&] { Press(Key::Space); });

  for (const Seconds covered : {Seconds{0.02}, Seconds{0.1}, Seconds{0.6}}) {
    SpinAndRest(machine, [&] {
      Click(Target("Spin").In("MiniSlot"));
      openLists();
      RunFor(covered);
      closeLists();
    });
    EXPECT_EQ(machine->TotalUserCoin, Servers().ledger.Balance(account.id, 6));
    EXPECT_TRUE(RunUntil([&] { return Master()->GetWalletCoin(6) == Servers().ledger.Balance(account.id, 6); }, 5s))
        << "the wallet shows " << Master()->GetWalletCoin(6).ToString();
  }
}

}  // namespace

}  // namespace quellin

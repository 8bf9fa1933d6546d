#include "data/all_tables.h"
#include "engine/assets/scene_loader.h"
#include "engine/scene/scene.h"
#include "practice/frame/servers.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/flow/server/virtual_server.h"
#include "tests/support/journey.h"

namespace quellin {
namespace {

// The first machine played by a signed-in player against the practice slot server: what the reels show, what the
// ledger holds and what a lost or refused bet leaves behind.
class SlotServer : public Journey {
 protected:
  void OpenMachine() {
    m_player = SignIn();
    Await(LoadAllTables());
    LoadSceneNow("slots/machines/aps1/Caverns-1.scene");
    Scenes::FindComponent<VirtualServer>(Inactive::Include)->_serverType = eServerType::Server;
    WaitUntil("the machine is ready", [&] {
      m_main = Scenes::FindComponent<SlotMain>();
      return m_main && m_main->IsConnect() && m_main->curMachine && m_main->curMachine->GetCurrState() == eState::Idle;
    });
  }

  void SpinAndRest() {
    Press(Key::Space);
    WaitUntil(
        "the spin has ended",
        [&] {
          return m_main->curMachine->sid == 0 && m_main->curMachine->GetCurrState() == eState::Idle &&
                 !m_main->curMachine->IsPlayToMachine();
        },
        60s);
  }

  Decimal Points() { return Servers().ledger.Balance(m_player.id, 6); }

  practice::Account m_player;
  Ref<SlotMain> m_main;
};

TEST_F(SlotServer, slot_server) {
  SetScreenSize({1920, 1080});
  OpenMachine();
  EXPECT_EQ(m_main->TotalUserCoin, Points());
  Screenshot("idle");
  for (int spin = 0; spin < 4; ++spin) {
    SpinAndRest();
    EXPECT_EQ(m_main->TotalUserCoin, Points()) << "spin " << spin;
  }
  Screenshot("after-spins");
}

TEST_F(SlotServer, slot_errors) {
  SetScreenSize({1920, 1080});
  OpenMachine();

  // A bet that never comes back, three times over: the stake comes back exactly, and the next spin plays.
  ExpectError("Error : 4");
  const Decimal before = m_main->TotalUserCoin;
  const Decimal result = m_main->WinLoseAll.Value();
  Servers().faults.Drop("game/bet", 3);
  SpinAndRest();
  EXPECT_EQ(Received("game/bet").size(), 3u);
  EXPECT_EQ(m_main->TotalUserCoin, before);
  EXPECT_EQ(m_main->WinLoseAll.Value(), result) << "the refunded stake is no loss";
  SpinAndRest();
  EXPECT_EQ(m_main->TotalUserCoin, Points());

  // A reply that cannot be shown ends the same way.
  ExpectError("A slot reply that cannot be shown");
  Servers().faults.Answer("game/bet", R"({"error":0,"turn":[{"stopIdx":[1,2],"reelIdx":0}]})");
  const Decimal shown = m_main->TotalUserCoin;
  SpinAndRest();
  EXPECT_EQ(m_main->TotalUserCoin, shown);

  // Spent elsewhere: the server refuses the bet with code 150 and its balance, which the machine then shows.
  ExpectError("Error : 150");
  ASSERT_TRUE(Servers().ledger.Debit(m_player.id, 6, Points() - 1, "slot test"));
  SpinAndRest();
  EXPECT_EQ(m_main->TotalUserCoin, Points());
  Screenshot("refused");
}

TEST_F(SlotServer, slot_stop) {
  OpenMachine();
  // Code 7: the machine is gone; the window stops for good and a press takes nothing.
  ExpectError("Error : 7");
  Servers().faults.Fail("game/bet", 7);
  Press(Key::Space);
  WaitUntil("the machine stops", [&] { return m_main->curMachine->IsStopped(); });
  const Decimal stopped = m_main->TotalUserCoin;
  const size_t sent = Received("game/bet").size();
  Press(Key::Space);
  RunFor(1s);
  EXPECT_EQ(m_main->TotalUserCoin, stopped);
  EXPECT_EQ(Received("game/bet").size(), sent);
}

}  // namespace
}  // namespace quellin

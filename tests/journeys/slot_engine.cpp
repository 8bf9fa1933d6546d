#include "data/all_tables.h"
#include "engine/assets/scene_loader.h"
#include "engine/scene/scene.h"
#include "slots/engine/reels/reel.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/flow/server/virtual_server.h"
#include "tests/support/journey.h"
#include "tests/support/slot_replies.h"

namespace quellin {
namespace {

// A machine played on its own, in test mode: the reels must land on what the reply says.
class SlotEngine : public Journey {
 protected:
  void OpenMachine(std::string scene = "tests/slots/lines/Lines-90.scene") {
    Await(LoadAllTables());
    LoadSceneNow(scene);
    WaitUntil("the machine is ready", [&] {
      m_main = Scenes::FindComponent<SlotMain>();
      return m_main && m_main->IsConnect() && m_main->curMachine && m_main->curMachine->GetCurrState() == eState::Idle;
    });
    m_server = m_main->virtualServer();
  }

  void WaitForIdle() {
    WaitUntil("the spin has ended", [&] {
      return m_main->curMachine->sid == 0 && m_main->curMachine->GetCurrState() == eState::Idle &&
             !m_main->curMachine->IsPlayToMachine();
    });
  }

  Ref<SlotMain> m_main;
  Ref<VirtualServer> m_server;
};

TEST_F(SlotEngine, slot_engine) {
  SetScreenSize({1920, 1080});
  OpenMachine();
  RunFor(0.5s);
  Screenshot("idle");

  const SlotBetData win =
      Reply({Turn({0, 1, 2}, 0, 50, {HitLines{.lineIdx = 2, .linePrize = 50, .hitPos = {1, 1, 1}}})});
  const Decimal before = m_main->TotalUserCoin;
  SlotBetData answer = win;
  answer.lastBalance = before - m_main->TotalBet();
  answer.totalPrize = 50;
  m_server->Logic()->SetCannedReplies({answer}, 0);
  Click("Spin");
  RunFor(0.7s);
  Screenshot("spinning");
  WaitForIdle();
  EXPECT_EQ(m_main->curMachine->end_strips, WindowOf(m_server->Configuration(), win.turn[0]));
  EXPECT_EQ(m_main->TotalUserCoin, before - m_main->TotalBet() + 50);
  RunFor(0.3s);
  Screenshot("after-win");
}

// The first machine of the catalogue, on its own rules: tumbling ways.
TEST_F(SlotEngine, slot_machine_one) {
  SetScreenSize({1920, 1080});
  OpenMachine("slots/machines/aps1/Caverns-1.scene");
  RunFor(0.5s);
  Screenshot("idle");
  for (int spin = 0; spin < 6; ++spin) {
    const Decimal before = m_main->TotalUserCoin;
    Click("Spin");
    if (spin == 0) {
      RunFor(0.5s);
      Screenshot("spinning");
    }
    WaitForIdle();
    EXPECT_GE(m_main->TotalUserCoin, before - m_main->TotalBet());
  }
  Screenshot("after-spins");
}

}  // namespace
}  // namespace quellin

#include <algorithm>

#include "data/all_tables.h"
#include "engine/assets/scene_loader.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "slots/engine/effects/machine_fx_manager.h"
#include "slots/engine/lines/display_win_line_coins.h"
#include "slots/engine/lines/display_win_lines.h"
#include "slots/engine/reels/reel.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/minigames/wheel_minigame.h"
#include "slots/flow/server/virtual_server.h"
#include "slots/rules/client_logic.h"
#include "tests/support/slot_journey.h"
#include "tests/support/slot_replies.h"

namespace quellin {
namespace {

// Machines played on their own with replies fixed by the test: each reply is one that the machine's own rules drew,
// chosen for the feature it shows, so that what the reels show, what wins and what the board stops on agree.
class SlotFeatures : public SlotJourney {
 protected:
  void OpenMachine(std::string scene) {
    SlotJourney::OpenMachine(std::move(scene));
    m_server->Logic()->Chance().Seed(12);
  }

  // The first reply of the machine's rules that has what is asked for.
  SlotBetData FindReply(std::string_view what, FunctionRef<bool(const SlotBetData&)> wanted) {
    for (int bet = 0; bet < 200000; ++bet) {
      SlotBetData reply = m_server->Logic()->MakeSlotBetData();
      if (wanted(reply)) return reply;
    }
    ADD_FAILURE() << "the rules drew no reply with " << what;
    return {};
  }

  // Plays the reply on the next press of the spin button; the balance then ends at `Expected`.
  void Force(SlotBetData reply) {
    m_start = m_main->TotalUserCoin;
    reply.lastBalance = m_start - m_main->TotalBet();
    m_expected = reply.lastBalance + reply.totalPrize;
    m_server->Logic()->SetCannedReplies({reply}, 0);
  }

  // Scatters in view after the reels of the window have landed, reel by reel.
  std::vector<int> ScattersOf(const SpinResult& turn) {
    std::vector<int> counts;
    for (const std::vector<std::string>& reel : WindowOf(m_server->Configuration(), turn)) {
      counts.push_back(static_cast<int>(
          std::ranges::count_if(reel, [](const std::string& name) { return name.find('S') != std::string::npos; })));
    }
    return counts;
  }

  int ShownLines() const {
    const Ref<DisplayWinLines> lines = m_main->curMachine->WinLines();
    return lines ? static_cast<int>(std::ranges::count_if(
                       lines->Lines(),
                       [](const Ref<WinPolyline>& line) { return line->Object()->IsActiveInHierarchy(); }))
                 : 0;
  }

  Decimal m_start, m_expected;
};

TEST_F(SlotFeatures, slot_features) {
  SetScreenSize({1920, 1080});

  // A tumbling line machine: the winning line is drawn with the coin of what it paid, then the win counts up, and the
  // reels tumble three times from the one reply.
  OpenMachine("slots/machines/aps3/Tumble-3.scene");
  Click("Spin");
  WaitForIdle();
  const SlotBetData chain = FindReply("three tumbles of line wins", [](const SlotBetData& reply) {
    int steps = 0;
    while (steps < static_cast<int>(reply.turn.size()) && !reply.turn[steps].hitlines.empty() &&
           reply.turn[steps].reelIdx == 0 && reply.turn[steps].hitlines.front().lineIdx >= 0) {
      ++steps;
    }
    return steps >= 3 && reply.turn.size() == static_cast<size_t>(steps + 1) && !reply.turn[0].miniGame &&
           reply.turn[0].featureCount == 0;
  });
  Force(chain);
  Click("Spin");
  WaitUntil("the first tumble's line and coins",
            [&] { return ShownLines() > 0 && m_main->curMachine->LineCoins()->ShownCount() > 0; });
  RunFor(0.4s);
  Screenshot("line-win");
  EXPECT_GT(ShownLines(), 0);
  WaitFor("TotalWin/Plaque");
  RunFor(0.8s);
  Screenshot("win-text");
  WaitUntil("the third tumble", [&] { return m_main->TurnIndex == 2; });
  RunFor(0.6s);
  Screenshot("third-tumble");
  WaitForIdle();
  EXPECT_EQ(m_main->TotalUserCoin, m_expected);

  // A line machine whose third reel keeps spinning under its light while two scatters stand on the first two.
  OpenMachine("slots/machines/aps6/Safari-6.scene");
  Click("Spin");
  WaitForIdle();
  Force(FindReply("two scatters on the first reels", [&](const SlotBetData& reply) {
    if (reply.turn.size() != 1 || reply.turn[0].miniGame) return false;
    const std::vector<int> scatters = ScattersOf(reply.turn[0]);
    return scatters[0] == 1 && scatters[1] == 1 && scatters[2] + scatters[3] + scatters[4] == 0;
  }));
  Click("Spin");
  const Ref<Reel> third = m_main->curMachine->getReel(2);
  WaitUntil("the near miss", [&] { return third->ReelStatus() == Reel::eReelStatus::spin_nearmiss; });
  WaitFor("ufx_nearmiss");
  RunFor(0.1s);
  Screenshot("near-miss");
  WaitForIdle();
  EXPECT_EQ(m_main->TotalUserCoin, m_expected);

  // Three scatters open the wheel; it stops on the sector that the reply chose, whose free spins then play.
  const SlotBetData wheel = FindReply("the wheel", [](const SlotBetData& reply) {
    return reply.turn.size() > 1 && reply.turn[0].miniGame && !reply.turn[0].miniGame->empty();
  });
  Force(wheel);
  Click("Spin");
  const Ref<WheelMain> game = Get<WheelMain>("prefab_minigame_0");
  WaitUntil("the wheel waits for a tap", [&] { return game->State() == BaseMinigame::eMinigameState::Ready; });
  Screenshot("wheel");
  Click("WheelSpin");
  EXPECT_EQ(game->State(), BaseMinigame::eMinigameState::Play);
  RunFor(2s);
  Screenshot("wheel-spinning");
  const Ref<Wheel> board = Get<Wheel>("Wheel");
  WaitUntil("the wheel stops", [&] { return !board->IsStarted(); });
  Screenshot("wheel-stopped");
  const int sector = wheel.turn[0].miniGame->front().stopIdx;
  const float size = 360.f / static_cast<float>(board->SectorsAngles().size());
  EXPECT_NEAR(board->FinalAngle(), -((static_cast<float>(sector) + 0.5f) * size + 5 * 360), 0.01f);
  WaitUntil(
      "the free spins",
      [&] { return m_main->curMachine->sid == wheel.turn[1].reelIdx && m_main->curMachine->IsPlayToMachine(); }, 30s);
  RunFor(1s);
  Screenshot("free-spins");
  WaitForIdle(120s);
  EXPECT_EQ(m_main->TotalUserCoin, m_expected);

  // Thirty collected wilds open a pick: the chest the player opens shows the free spins that the reply chose.
  OpenMachine("slots/machines/aps2/Lagoon-2.scene");
  Click("Spin");
  WaitForIdle();
  const SlotBetData pick = FindReply("the treasure pick", [](const SlotBetData& reply) {
    return reply.turn.size() > 1 && reply.turn[0].miniGame && !reply.turn[0].miniGame->empty();
  });
  Force(pick);
  Click("Spin");
  WaitFor("Item2", 20s);
  Screenshot("pick");
  Click("Item2");
  const MiniGameList* chests = m_server->GetMiniGame(pick.turn[0].miniGame->front().idx);
  ASSERT_TRUE(chests);
  EXPECT_EQ(TextOf("Item2/Chest/Prize/TextValue"),
            std::to_string(chests->count[pick.turn[0].miniGame->front().stopIdx]));
  RunFor(0.5s);
  Screenshot("pick-opened");
  WaitForIdle(120s);
  EXPECT_EQ(m_main->TotalUserCoin, m_expected);
}

}  // namespace
}  // namespace quellin

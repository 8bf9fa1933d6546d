#include "data/all_tables.h"
#include "engine/assets/scene_loader.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "slots/engine/lines/display_win_lines.h"
#include "slots/engine/reels/reel.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/flow/server/virtual_server.h"
#include "tests/support/slot_journey.h"
#include "tests/support/slot_replies.h"

namespace quellin {
namespace {

// A machine played on its own, in test mode: the reels must land on what the reply says.
class SlotEngine : public SlotJourney {
 protected:
  void OpenMachine(std::string scene = "tests/slots/lines/Lines-90.scene") { SlotJourney::OpenMachine(scene); }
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
  // The one winning line stays drawn with its sentence while the reels rest.
  EXPECT_TRUE(m_main->curMachine->WinLines()->Lines()[2]->Object()->IsActiveInHierarchy());
  EXPECT_EQ(TextOf("LineWin"), "LINE 3 PAYS 50");
  Screenshot("after-win");
  // The sentence sits in the frame's band below the reels, its letters and their outline clear of the win's light
  // round the reels and of the frame's border.
  {
    const Ref<Text> sentence = WaitFor("LineWin/Sentence")->GetComponent<Text>();
    float top = -1e9f, bottom = 1e9f;
    for (const Rect& glyph : sentence->GlyphRects()) {
      top = std::max(top, sentence->Object()->ToWorld(Vec3(glyph.min.x, glyph.Max().y, 0)).y);
      bottom = std::min(bottom, sentence->Object()->ToWorld(Vec3(glyph.min, 0)).y);
    }
    const auto lowest = [&](std::string_view path) {
      const auto corners = WaitFor(std::string(path))->Rectangle()->WorldCorners();
      return std::ranges::min(corners, {}, [](Vec3 corner) { return corner.y; }).y;
    };
    const float light = lowest("ufx_winMachine/Ring"), frame = lowest("Transform_Frame/Frame");
    EXPECT_GT(bottom, frame + 6 + 4) << "above the border, with room for the outline";
    EXPECT_LT(top, light - 4) << "below the light, with room for the outline";
  }

  // Free spins, then respins, each from the one reply that started them; the balance is set when they end.
  for (const SlotBetData& feature :
       {Reply({Turn({7, 4, 7}, 0, 0, {}, 2),
               Turn({1, 2, 1}, 10, 40, {HitLines{.lineIdx = 0, .linePrize = 40, .hitPos = {2, 2, 2}}}),
               Turn({3, 3, 3}, 10)}),
        Reply({Turn({2, 2, 2}, 0, 0, {}, 2), Turn({5, 5, 5}, 20),
               Turn({6, 6, 6}, 20, 20, {HitLines{.lineIdx = 1, .linePrize = 20, .hitPos = {4, 4, 4}}})})}) {
    SlotBetData answer = feature;
    const Decimal start = m_main->TotalUserCoin;
    answer.lastBalance = start - m_main->TotalBet();
    m_server->Logic()->SetCannedReplies({answer}, 0);
    Click("Spin");
    const int featureWindow = feature.turn[1].reelIdx;
    WaitUntil("the feature's window plays", [&] { return m_main->curMachine->sid == featureWindow; });
    RunFor(1.5s);
    Screenshot(featureWindow == 10 ? "free-spin" : "respin");
    WaitForIdle();
    EXPECT_EQ(m_main->TotalUserCoin, start - m_main->TotalBet() + feature.totalPrize);
  }
}

// The first machine of the catalogue, on its own rules: tumbling ways.
TEST_F(SlotEngine, slot_machine_one) {
  SetScreenSize({1920, 1080});
  OpenMachine("slots/machines/aps1/Caverns-1.scene");
  // Seeded, so that the six spins are the same plain ones every run: a pick would wait for a tap.
  m_main->virtualServer()->Logic()->Chance().Seed(1);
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

  // A chain of three cascade steps and the step that ends it, all from one reply.
  const HitLines hit{.lineIdx = -1, .linePrize = 10, .hitPos = {1, 1, 1, 0, 0}};
  SlotBetData chain = Reply({Turn({0, 0, 0, 0, 0}, 0, 10, {hit}), Turn({1, 1, 1, 0, 0}, 0, 10, {hit}),
                             Turn({2, 2, 2, 0, 0}, 0, 10, {hit}), Turn({3, 3, 3, 0, 0})});
  const Decimal start = m_main->TotalUserCoin;
  chain.lastBalance = start - m_main->TotalBet();
  m_main->virtualServer()->Logic()->SetCannedReplies({chain}, 0);
  Click("Spin");
  WaitUntil("the second step", [&] { return m_main->TurnIndex == 1; });
  Screenshot("cascade");
  WaitForIdle();
  EXPECT_EQ(m_main->TotalUserCoin, start - m_main->TotalBet() + 30);
}

}  // namespace
}  // namespace quellin

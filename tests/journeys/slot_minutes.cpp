// The draw of every ten minutes, whose bar no shipped cabinet carries yet: the bar laid into a machine's HUD, followed
// through a whole draw against the slot server, until the machine claims what the player won in it.
#include "engine/assets/template.h"
#include "engine/scene/rect_transform.h"
#include "practice/frame/servers.h"
#include "scenes/scene_manager.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/minutes/hud_minutes_jackpot.h"
#include "slots/features/minutes/minutes_jackpot_rank.h"
#include "slots/hud/hud_manager.h"
#include "tests/support/client_journey.h"

namespace quellin {
namespace {

class SlotMinutes : public ClientJourney {
 protected:
  size_t Polls() const { return Received("game/tenMinutesJackpotGameInfo").size(); }
  size_t Claims() const { return Received("game/tenMinutesJackpotResult").size(); }
  Decimal Points() { return Servers().ledger.Balance(m_player.id, 6); }

  bool AtRest() const {
    return m_main->curMachine->sid == 0 && m_main->curMachine->GetCurrState() == eState::Idle &&
           !m_main->curMachine->IsPlayToMachine();
  }
  void WaitForRest() {
    WaitUntil("the machine is at rest", [&] { return AtRest(); }, 60s);
  }

  // Where a cabinet that shows the bar has it: in the landscape layout, left of the reels, which are wide here.
  void LayInTheBar() {
    Ref<HudManagerUI> landscape;
    for (const Ref<HudManagerUI>& layout : m_main->Hud()->Layouts()) {
      if (layout->orientation == eOrientationType::Landscape) landscape = layout;
    }
    ASSERT_TRUE(landscape);
    const Ref<SceneObject> bar =
        Instantiate(LoadTemplate("slots/features/minutes/minutes_jackpot"), landscape->Object());
    bar->GetComponent<RectTransform>()->SetAnchoredPosition({-760, 330});
    bar->SetLocalScale(0.9f);
    m_bar = bar->GetComponent<HudMinutesJackpot>();
    m_bar->SetStateCheck({this, [this] { return m_main->curMachine->GetCurrState(); }});
    m_bar->StartPlatformJackpot(m_main);
  }

  practice::Account m_player;
  Ref<SlotMain> m_main;
  Ref<HudMinutesJackpot> m_bar;
};

TEST_F(SlotMinutes, slot_minutes) {
  SetScreenSize({1920, 1080});
  m_player = ArriveHome();
  Master()->SceneToSlot("Aps1", eSlotWindow::Maximum);
  WaitForScene(SceneType::Slot);
  WaitUntil("the machine is ready", [&] {
    m_main = Scenes::FindComponent<SlotMain>();
    return m_main && m_main->IsConnect() && m_main->curMachine && AtRest();
  });
  LayInTheBar();

  // The first answer since the machine opened may follow a draw the player had a place in: the machine asks at its
  // next rest, and there is nothing to claim yet.
  WaitUntil("the draw's standing", [&] { return m_bar->State() == MinutesJackpotState::PLAY; });
  WaitUntil("the claim", [&] { return Claims() == 1 && AtRest(); });
  EXPECT_EQ(m_main->TotalUserCoin, Points());

  // A spin that leaves nothing to play asks for the standing again, in which the player's stakes are the score.
  for (int spin = 0; spin < 3; ++spin) {
    const size_t polls = Polls();
    Press(Key::Space);
    WaitUntil("the spin", [&] { return !AtRest(); });
    WaitForRest();
    m_bar->CheckStartPlatformJackpot(0);
    WaitUntil("the standing", [&] { return Polls() == polls + 1; });
  }
  // A poll started again while the last is under way takes both answers.
  const size_t asked = Polls();
  m_bar->CheckStartPlatformJackpot(0);
  m_bar->CheckStartPlatformJackpot(0);
  WaitUntil("both answers", [&] { return Polls() == asked + 2; });
  RunFor(0.5s);
  const Ref<MinutesJackpotRank> rank = m_bar->GetJackpotRank();
  const auto& around = m_bar->Data()->aroundMe;
  ASSERT_FALSE(around.empty());
  const auto own = std::ranges::find(around, m_player.nickname, &MinutesArroundMe::nickname);
  ASSERT_NE(own, around.end());
  EXPECT_EQ(own->score, 3 * m_main->TotalBet());
  EXPECT_TRUE(rank->Rows()[static_cast<size_t>(rank->MeIndex())]->IsMe);
  Screenshot("standing");

  // The top three and what each place wins, opened from the bar while the machine rests.
  Click("Topback");
  WaitUntil("the detail", [&] { return m_bar->GetJackpotDetail()->IsActive; });
  RunFor(0.5s);
  Screenshot("top three");
  Click("Topback");
  WaitUntil("the detail closed", [&] { return !m_bar->GetJackpotDetail()->IsActive; });

  // At rest the bar asks every 30 s.
  const size_t polls = Polls();
  RunFor(31s);
  EXPECT_EQ(Polls(), polls + 1);

  // The draw ends. Its result stands for half a minute, and the machine, at rest, claims the player's share.
  const SlotMinutesJackpotData& standing = *m_bar->Data();
  SkipTime(Seconds((standing.time - standing.now).TotalSeconds() - 5));
  const Decimal before = Points();
  WaitUntil("the result", [&] { return m_bar->State() == MinutesJackpotState::RESULT; }, 30s);
  WaitUntil("the claim of the draw", [&] { return Claims() == 2 && AtRest(); }, 30s);
  WaitUntil("the share", [&] { return Points() > before; });
  RunFor(1.5s);
  EXPECT_EQ(m_main->TotalUserCoin, Points()) << "the balance shows the share paid";
  Screenshot("result");
}

}  // namespace
}  // namespace quellin

#include <algorithm>
#include <functional>

#include "data/all_tables.h"
#include "data/json/slot_data_table.h"
#include "engine/assets/scene_loader.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/render/graphic.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "slots/engine/effects/machine_fx_manager.h"
#include "slots/engine/lines/display_win_line_coins.h"
#include "slots/engine/lines/display_win_lines.h"
#include "slots/engine/reels/reel.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/minigames/wheel_minigame.h"
#include "slots/flow/server/virtual_server.h"
#include "slots/hud/hud_bet.h"
#include "slots/hud/hud_manager.h"
#include "slots/popups/win_popup_manager.h"
#include "slots/rules/client_logic.h"
#include "slots/rules/slot_utils.h"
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
      counts.push_back(
          static_cast<int>(std::ranges::count_if(reel, [](const std::string& name) { return Contains(name, 'S'); })));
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

  std::string Win() { return TextOf(Target("TextWinCoin").In("Landscape")); }
  std::string Balance() { return TextOf(Target("DivisionUserCoin").In("Landscape")); }

  Decimal m_start, m_expected;
};

TEST_F(SlotFeatures, slot_features) {
  SetScreenSize({1920, 1080});

  // The HUD of the three-reel test machine. A line win: the win counter counts up to the turn's prize, and the
  // balance to what the reply leaves.
  OpenMachine("tests/slots/lines/Lines-90.scene");
  RunFor(0.5s);
  EXPECT_EQ(Win(), "0");
  Force(Reply({Turn({0, 1, 2}, 0, 50, {HitLines{.lineIdx = 2, .linePrize = 50, .hitPos = {1, 1, 1}}})}));
  Click("Spin");
  WaitForIdle();
  RunFor(1.2s);
  EXPECT_EQ(Win(), "50");
  EXPECT_EQ(m_main->TotalUserCoin, m_expected);
  EXPECT_EQ(Balance(), Format(SlotUtils::BalanceFormat, m_main->TotalUserCoin));
  Screenshot("hud-line-win");

  // A quick stop: the stop button snaps the reels once they have their result.
  Force(Reply({Turn({3, 3, 3})}));
  Click("Spin");
  Click("ButtonStop");
  EXPECT_TRUE(m_main->IsSkipStop);
  WaitForIdle();
  EXPECT_EQ(Win(), "0");

  // A big win, tapped through: the tap shows the whole amount at once, and the popup then goes by itself.
  SlotBetData big = Reply({Turn({0, 1, 2}, 0, 5000, {HitLines{.lineIdx = 2, .linePrize = 5000, .hitPos = {1, 1, 1}}})});
  big.turn[0].winType = eWinType::Bigwin;
  Force(big);
  Click("Spin");
  WaitFor(Words("BIG WIN"));
  RunFor(0.4s);
  Screenshot("big-win");
  Click("BlackPanel");
  WaitUntil("the whole win shows", [&] { return TextOf(Target("ScoreText").In("popup_win")) == "5,000"; }, 2s);
  Screenshot("big-win-tapped");
  WaitForIdle();
  EXPECT_EQ(m_main->TotalUserCoin, m_expected);
  RunFor(1.2s);
  EXPECT_EQ(Win(), "5,000");

  // Free spins: the start popup says how many, the free-spin button counts them, and the end popup sums them up.
  Force(Reply({Turn({7, 4, 7}, 0, 0, {}, 2),
               Turn({1, 2, 1}, 10, 40, {HitLines{.lineIdx = 0, .linePrize = 40, .hitPos = {2, 2, 2}}}),
               Turn({3, 3, 3}, 10)}));
  Click("Spin");
  // The machine sweeps into its free spins before it says how many.
  WaitFor("ScreenFX/ChangeFeature");
  RunFor(0.5s);
  Screenshot("free-spins-sweep");
  WaitFor(Words("FREE SPINS"));
  WaitUntil("the spins won show", [&] { return TextOf(Target("ScoreText").In("popup_freespin")) == "2"; });
  Screenshot("free-spins-start");
  WaitUntil("the free spins play", [&] {
    return m_main->curMachine->sid == 10 && m_main->curMachine->GetCurrState() != eState::FsStart &&
           !m_main->WinPopup()->IsOpenPopup;
  });
  EXPECT_TRUE(IsShown(Target("ButtonFree").In("Landscape")));
  WaitFor(Words("FREE SPINS WIN"), 60s);
  WaitUntil("the total shows", [&] { return TextOf(Target("ScoreText").In("popup_freespin_result")) == "40"; });
  EXPECT_EQ(TextOf(Target("CountText").In("popup_freespin_result")), "2");
  Screenshot("free-spins-end");
  WaitForIdle();
  EXPECT_EQ(m_main->TotalUserCoin, m_expected);
  EXPECT_TRUE(IsShown(Target("Spin").In("Landscape")));

  // A tumbling line machine: the winning line is drawn with the coin of what it paid, then the win counts up, and the
  // reels tumble three times from the one reply.
  OpenMachine("slots/machines/aps3/Tumble-3.scene");
  Click("Spin");
  WaitForIdle();
  const SlotBetData chain = FindReply("three tumbles of line wins", [](const SlotBetData& reply) {
    int steps = 0;
    while (steps < std::ssize(reply.turn) && !reply.turn[steps].hitlines.empty() && reply.turn[steps].reelIdx == 0 &&
           reply.turn[steps].hitlines.front().lineIdx >= 0) {
      ++steps;
    }
    return steps >= 3 && std::ssize(reply.turn) == steps + 1 && !reply.turn[0].miniGame &&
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
  EXPECT_EQ(m_main->Hud()->GetCurrHud()->hudType, eHudState::Respin) << "a chain plays as a respin";
  RunFor(0.6s);
  Screenshot("third-tumble");
  WaitForIdle();
  EXPECT_EQ(m_main->TotalUserCoin, m_expected);
  EXPECT_EQ(m_main->Hud()->GetCurrHud()->hudType, eHudState::Normal);
  RunFor(1.2s);
  EXPECT_EQ(Win(), Format(SlotUtils::BalanceFormat, chain.totalPrize))
      << "the win counter shows what the whole chain won";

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

// A free ticket chosen from the bet list plays a spin that takes nothing from the balance.
TEST_F(SlotFeatures, slot_ticket) {
  SetScreenSize({1920, 1080});
  OpenMachine("slots/machines/aps1/Caverns-1.scene");
  SlotData_Property* row = SlotData_Table::Instance()->GetProperty(1);
  ASSERT_TRUE(row);
  row->ticket.SetValue(SlotEventListData{.slotIdx = 1, .items = {{.betLevel = 2, .count = 1}}});
  row->ticketRefresh.SetValue(true);
  Click(Target("ButtonBetList").In("Landscape"));
  Click(Target("ButtonTicket").In("Landscape"));
  WaitFor(Target("ButtonSelectTicket").In("Landscape"));
  Screenshot("ticket-chosen");
  EXPECT_EQ(row->ticketIndex.Value(), 0);

  Force(Reply({Turn({0, 0, 0, 0, 0})}));
  const Decimal before = m_main->TotalUserCoin;
  EXPECT_FALSE(IsClickable(Target("ButtonBetList").In("Landscape"))) << "no list while a ticket is chosen";
  Click("Spin");
  const Ref<Button> chosen = Get<Button>(Target("ButtonSelectTicket").In("Landscape"));
  WaitUntil("the spin holds the bet buttons", [&] { return !chosen->IsInteractable(); });
  RunFor(0.3s);
  Screenshot("ticket-spinning");
  EXPECT_EQ(chosen->GetComponent<Graphic>()->Tint().a, 1.f) << "the stake shows through the ticket's plate";
  WaitForIdle();
  EXPECT_EQ(m_main->TotalUserCoin, before) << "a ticket spin takes no stake";
  EXPECT_EQ(m_server->CurFreeEvent(), eFreeEvent::LF);
  EXPECT_FALSE(row->ticket.Value() && row->ticket.Value()->items[0].count > 0) << "the ticket is used up";
  WaitForGone(Target("ButtonSelectTicket").In("Landscape"));
  Screenshot("ticket-used");

  // Leaving a chosen ticket for a bet bets again: the ticket is no longer in use, and is not spent. The tickets stay in
  // the list after that spin, and can be chosen again.
  const auto betsAgain = [&](std::string_view how, std::function<void()> leaveTicket) {
    Click(Target("ButtonBetList").In("Landscape"));
    Click(Target("ButtonTicket").In("Landscape"));
    WaitFor(Target("ButtonSelectTicket").In("Landscape"));
    leaveTicket();
    EXPECT_EQ(row->ticketIndex.Value(), -1) << how;
    WaitForGone(Target("ButtonSelectTicket").In("Landscape"));
    Force(Reply({Turn({0, 0, 0, 0, 0})}));
    const Decimal before = m_main->TotalUserCoin;
    Click("Spin");
    WaitForIdle();
    EXPECT_EQ(m_main->TotalUserCoin, before - m_main->TotalBet()) << how;
    EXPECT_EQ(m_server->CurFreeEvent(), eFreeEvent::Normal) << how << ": no ticket was spent";
  };
  row->ticket.SetValue(SlotEventListData{.slotIdx = 1, .items = {{.betLevel = 2, .count = 3}}});
  row->ticketRefresh.SetValue(true);
  betsAgain("bet max", [&] { Click(Target("ButtonBetMax").In("Landscape")); });
  // The list stays open on a chosen ticket; a key step onto a bet chooses that bet, as a click on its row would.
  betsAgain("a key step", [&] { Press(Key::Up); });

  // A free-spin ticket and a bonus ticket of the same bet and count read alike; their look tells them apart.
  row->ticket.SetValue(
      SlotEventListData{.slotIdx = 1, .items = {{.betLevel = 2, .count = 3}, {}, {}, {.betLevel = 2, .count = 3}}});
  row->ticketRefresh.SetValue(true);
  Click(Target("ButtonBetList").In("Landscape"));
  WaitFor(Target("ButtonTicket").In("Landscape"));
  RunFor(0.5s);
  Screenshot("two-kinds-of-ticket");
  // The list shows the first of them; the other lies below it.
  std::vector<Ref<SceneObject>> tickets;
  for (const Ref<SceneObject>& shown :
       WaitFor(Target("ButtonTicket").In("Landscape"))->Parent()->Parent()->Children()) {
    if (shown->IsActive() && shown->GetComponent<HudSelectTicketItem>()) tickets.push_back(shown->Find("ButtonTicket"));
  }
  ASSERT_EQ(tickets.size(), 2u);
  const auto lookOf = [](const Ref<SceneObject>& shown) {
    return shown->FindDescendant("ImageTicket")->GetComponent<Image>()->GetSprite()->name;
  };
  EXPECT_EQ(tickets[0]->GetComponentInChildren<Text>()->GetText(),
            tickets[1]->GetComponentInChildren<Text>()->GetText());
  EXPECT_NE(lookOf(tickets[0]), lookOf(tickets[1]));
  Click(tickets[0]);  // the bonus ticket, listed first
  WaitFor(Target("ButtonSelectTicket").In("Landscape"));
  // The list stays open, marking the chosen ticket and no other row.
  for (const Ref<SceneObject>& shown : tickets[0]->Parent()->Parent()->Children()) {
    const Ref<SceneObject> mark = shown->IsActive() ? shown->FindDescendant("ImageSelect") : nullptr;
    if (mark) EXPECT_EQ(mark->IsActive(), shown == tickets[0]->Parent()) << shown->Name();
  }
  RunFor(0.5s);
  Screenshot("bonus-ticket-chosen");
  EXPECT_EQ(row->ticketIndex.Value(), 3);
  EXPECT_TRUE(IsShown(Words("Bonus ticket").In("Landscape")));
  EXPECT_EQ(lookOf(WaitFor(Target("ButtonSelectTicket").In("Landscape"))), lookOf(tickets[0]));
  Click(Target("ButtonBetMax").In("Landscape"));
  WaitForGone(Target("ButtonSelectTicket").In("Landscape"));

  // A ticket at a level past the machine's bets reads and plays as its top bet, as the servers play it.
  const int top = static_cast<int>(m_server->GetBetList().size()) - 1;
  row->ticket.SetValue(SlotEventListData{.slotIdx = 1, .items = {{.betLevel = top + 3, .count = 2}}});
  row->ticketRefresh.SetValue(true);
  // The list is still open from the ticket chosen before.
  RunFor(0.5s);
  const Ref<SceneObject> past = WaitFor(Target("ButtonTicket").In("Landscape"));
  EXPECT_EQ(past->GetComponentInChildren<Text>()->GetText(), Format("#,0", m_server->GetUserBetMoney(top)) + "(x2)");
  Click(past);
  WaitFor(Target("ButtonSelectTicket").In("Landscape"));
  EXPECT_EQ(m_main->BetLevel, top);
  EXPECT_EQ(m_main->BetMoney, m_server->GetUserBetMoney(top));
}

}  // namespace
}  // namespace quellin

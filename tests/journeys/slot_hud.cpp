#include "core/player_prefs.h"
#include "data/all_tables.h"
#include "data/json/slot_data_table.h"
#include "engine/assets/scene_loader.h"
#include "engine/base/format.h"
#include "engine/input/pointer.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "slots/engine/orientation/slot_orientation.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/flow/server/virtual_server.h"
#include "slots/popups/win_popup_manager.h"
#include "slots/rules/slot_utils.h"
#include "tests/support/journey.h"
#include "tests/support/slot_at_rest.h"
#include "tests/support/slot_replies.h"

namespace quellin {
namespace {

// The first machine played from its HUD alone: the bet list, bet max, fast spin, a long press for 20 automatic spins,
// and the portrait layout.
class SlotHud : public Journey {
 protected:
  void OpenMachine() {
    Await(LoadAllTables());
    LoadSceneNow("slots/machines/aps1/Caverns-1.scene");
    WaitUntil("the machine is ready", [&] {
      m_main = Scenes::FindComponent<SlotMain>();
      return IsStartedAndAtRest(m_main) && m_main->WinPopup() && m_main->WinPopup()->IsReady();
    });
    m_server = m_main->virtualServer();
  }

  std::string Bet(const char* layout = "Landscape") { return TextOf(Target("TextBetCoin").In(layout)); }

  Ref<SlotMain> m_main;
  Ref<VirtualServer> m_server;
};

TEST_F(SlotHud, slot_hud) {
  SetScreenSize({1920, 1080});
  OpenMachine();
  RunFor(0.6s);
  Screenshot("landscape");

  // At every landscape shape the bar stands on the bottom edge with the spin button above it, and the running result
  // hangs from the top edge, as at 16:9; on 4:3 and 16:10 they used to float a fifth of the way in.
  for (const Vec2i& window :
       {Vec2i(1920, 1080), Vec2i(1440, 1080), Vec2i(1024, 768), Vec2i(1280, 800), Vec2i(2560, 1080)}) {
    SCOPED_TRACE(fmt::format("{}x{}", window.x, window.y));
    SetScreenSize(window);
    RunFor(0.2s);
    const float height = static_cast<float>(Screen::Size().y);
    const auto place = [&](const char* path) {
      return Pointer::ScreenRect(*WaitFor(Target(path).In("Landscape"))->Rectangle());
    };
    const Rect bar = place("PanelBottom/Bar"), spin = place("Spin"), result = place("PanelCenter/Result");
    // Screen heights grow upwards.
    EXPECT_LE(bar.min.y, 0.01f * height);
    EXPECT_GE(bar.min.y, 0.f);
    EXPECT_GT(spin.min.y, bar.Max().y);
    EXPECT_GE(result.Max().y, 0.93f * height);
    EXPECT_LE(result.Max().y, height);
    if (window == Vec2i(1024, 768)) Screenshot("landscape-4-3");
  }
  SetScreenSize({1920, 1080});
  RunFor(0.2s);
  // A long running result widens its pill to the right, where the caption used to give way to "Slots res...".
  const Rect shortResult = Pointer::ScreenRect(*WaitFor(Target("PanelCenter/Result").In("Landscape"))->Rectangle());
  const Decimal resultBefore = m_main->WinLoseAll.Value();
  m_main->WinLoseAll.SetValue(Decimal::Parse("-1413.48"));
  WaitUntil("the long result", [&] { return TextOf(Target("WinLoseAll").In("Landscape")) == "-1,413"; }, 3s);
  RunFor(0.2s);
  const Rect longResult = Pointer::ScreenRect(*WaitFor(Target("PanelCenter/Result").In("Landscape"))->Rectangle());
  EXPECT_FALSE(Get<Text>(Target("PanelCenter/Result/Caption").In("Landscape"))->IsTruncated());
  EXPECT_EQ(longResult.min.x, shortResult.min.x);
  Screenshot("long-result");
  m_main->WinLoseAll.SetValue(resultBefore);
  const std::vector<Decimal>& bets = m_server->GetBetList();
  ASSERT_GE(bets.size(), 3u);
  EXPECT_EQ(Bet(), Format("#,0", m_server->GetUserBetMoney(0) * m_main->LineBet));

  // Opened with its key, the panel marks the count that Return would take, each time it opens; Up moves the mark.
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time);
    Press(Key::A);
    WaitFor(Target("AutoPanelItem_20").In("Landscape"));
    RunFor(0.3s);
    EXPECT_TRUE(IsShown(Target("AutoPanelItem_20/ImageSelect").In("Landscape")));
    if (time == 0) {
      Press(Key::A);
      WaitForGone(Target("AutoPanelItem_20").In("Landscape"));
    }
  }
  Press(Key::Up);
  RunFor(0.1s);
  EXPECT_TRUE(IsShown(Target("AutoPanelItem_50/ImageSelect").In("Landscape")));
  EXPECT_FALSE(IsShown(Target("AutoPanelItem_20/ImageSelect").In("Landscape")));
  Press(Key::A);
  WaitForGone(Target("AutoPanelItem_20").In("Landscape"));

  // The bet list: its rows are the machine's bets by section, and choosing one changes the stake.
  Click(Target("ButtonBetList").In("Landscape"));
  WaitFor(Target("Body").In("HudSelectBet"));
  RunFor(0.3s);
  Screenshot("bet-list");
  Click(Words(Format("#,0", m_server->GetUserBetMoney(2))).In("Landscape"));
  WaitForGone(Target("Body").In("HudSelectBet"));
  RunFor(0.6s);
  EXPECT_EQ(m_main->BetLevel, 2);
  EXPECT_EQ(m_main->BetMoney, m_server->GetUserBetMoney(2));
  EXPECT_EQ(Bet(), Format("#,0", m_main->TotalBet()));

  // Bet max takes the highest, and fast spin turns on and off.
  Click(Target("ButtonBetMax").In("Landscape"));
  EXPECT_EQ(m_main->BetLevel, std::ssize(bets) - 1);
  Click(Target("ButtonFast").In("Landscape"));
  EXPECT_EQ(m_main->IsFast, eSlotFast::Quick);
  Click(Target("ButtonFast").In("Landscape"));
  EXPECT_EQ(m_main->IsFast, eSlotFast::Normal);
  Click(Target("ButtonBetList").In("Landscape"));
  Click(Words(Format("#,0", m_server->GetUserBetMoney(0))).In("Landscape"));
  WaitForGone(Target("Body").In("HudSelectBet"));

  // Held, the spin button opens the auto-spin panel instead of spinning; 20 then plays exactly 20 bets.
  m_server->Logic()->SetCannedReplies({Reply({Turn({0, 0, 0, 0, 0})})}, 0);
  const Decimal start = m_main->TotalUserCoin;
  Hold(Target("Spin").In("Landscape"), 0.8s);
  WaitFor(Target("AutoPanelItem_20").In("Landscape"));
  EXPECT_EQ(m_main->curMachine->GetCurrState(), eState::Idle) << "a hold starts no spin";
  RunFor(0.3s);
  Screenshot("auto-panel");
  // Up moves the keys' mark to the next count, which stands above it, as the bet list's larger bets do.
  Press(Key::Up);
  RunFor(0.1s);
  EXPECT_TRUE(IsShown(Target("AutoPanelItem_50/ImageSelect").In("Landscape")));
  // Screen heights grow upwards.
  EXPECT_GT(Pointer::ScreenRect(*WaitFor(Target("AutoPanelItem_50").In("Landscape"))->Rectangle()).Center().y,
            Pointer::ScreenRect(*WaitFor(Target("AutoPanelItem_20").In("Landscape"))->Rectangle()).Center().y);
  Click(Target("AutoPanelItem_20").In("Landscape"));
  WaitUntil("the automatic spins run", [&] { return IsShown(Target("ButtonAuto").In("Landscape")); });
  RunFor(0.5s);
  Screenshot("auto-spinning");
  WaitUntil(
      "the automatic spins end",
      [&] {
        return !m_main->curMachine->IsAutoSpin && m_main->curMachine->GetCurrState() == eState::Idle &&
               !m_main->curMachine->IsPlayToMachine();
      },
      120s);
  EXPECT_EQ(m_main->TotalUserCoin, start - 20 * m_main->TotalBet()) << "exactly 20 bets";
  RunFor(0.5s);
  EXPECT_EQ(m_main->TotalUserCoin, start - 20 * m_main->TotalBet());
  EXPECT_TRUE(IsShown(Target("Spin").In("Landscape")));

  // Turned upright, the machine shows the portrait layout, which carries the same bet and balance.
  SetScreenSize({1080, 1920});
  WaitUntil("the machine turns", [&] { return !SlotOrientationController::Instance()->IsLandscape(); });
  RunFor(0.5s);
  EXPECT_TRUE(IsShown(Target("Spin").In("Portrait")));
  EXPECT_FALSE(IsShown(Target("Spin").In("Landscape")));
  EXPECT_EQ(Bet("Portrait"), Format("#,0", m_main->TotalBet()));
  Screenshot("portrait");
  const Decimal before = m_main->TotalUserCoin;
  Click(Target("Spin").In("Portrait"));
  WaitUntil("the spin has ended", [&] {
    return m_main->curMachine->GetCurrState() == eState::Idle && !m_main->curMachine->IsPlayToMachine();
  });
  EXPECT_EQ(m_main->TotalUserCoin, before - m_main->TotalBet());
  RunFor(1.2s);
  EXPECT_EQ(TextOf(Target("DivisionUserCoin").In("Portrait")), Format(SlotUtils::BalanceFormat, m_main->TotalUserCoin));
  Screenshot("portrait-after-spin");
}

// A bet level stored in an earlier run that the machine no longer offers stands at its top bet, also once a ticket
// given meanwhile lays the bet list out again: the list marks that bet and the stake stays one that the machine takes.
TEST_F(SlotHud, a_stored_bet_the_machine_no_longer_has) {
  SetScreenSize({1920, 1080});
  PlayerPrefs::SetInt("APS1_BET_INDEX", 99, false);
  OpenMachine();
  const int top = static_cast<int>(m_server->GetBetList().size()) - 1;
  SlotData_Property* row = SlotData_Table::Instance()->GetProperty(1);
  ASSERT_TRUE(row);
  row->ticketRefresh.SetValue(true);
  RunFor(0.3s);
  Click(Target("ButtonBetList").In("Landscape"));
  WaitFor(Target("Body").In("HudSelectBet"));
  RunFor(0.3s);
  Click(Target("ButtonBetList").In("Landscape"));
  WaitForGone(Target("Body").In("HudSelectBet"));
  RunFor(0.6s);
  EXPECT_EQ(m_main->BetLevel, top);
  EXPECT_EQ(m_main->BetMoney, m_server->GetUserBetMoney(top));
  EXPECT_EQ(Bet(), Format("#,0", m_main->TotalBet()));
}

// A fast typist's keys come in within one slow frame, and act in the order they were pressed: Up then Return at the
// bet list takes the next bet, as they do half a second apart; A and Up twice open the automatic spins and mark the
// third count.
TEST_F(SlotHud, keys_pressed_within_one_frame_act_in_the_order_pressed) {
  SetScreenSize({1920, 1080});
  OpenMachine();
  ASSERT_EQ(m_main->BetLevel, 0);
  const auto betList = [&](std::initializer_list<Key> keys) {
    Press(Key::R);
    WaitFor(Target("Body").In("HudSelectBet"));
    RunFor(0.3s);
    PressWithinAFrame(keys);
    WaitForGone(Target("Body").In("HudSelectBet"));
    RunFor(0.6s);
  };
  betList({Key::Up, Key::Return});
  EXPECT_EQ(m_main->BetLevel, 1);
  EXPECT_EQ(m_main->BetMoney, m_server->GetUserBetMoney(1));
  EXPECT_EQ(Bet(), Format("#,0", m_main->TotalBet()));
  Screenshot("up-and-return");
  betList({Key::Down, Key::Return});
  EXPECT_EQ(m_main->BetLevel, 0);
  EXPECT_EQ(Bet(), Format("#,0", m_main->TotalBet()));

  PressWithinAFrame({Key::A, Key::Up, Key::Up});
  WaitFor(Target("AutoPanelItem_100").In("Landscape"));
  RunFor(0.3s);
  EXPECT_TRUE(IsShown(Target("AutoPanelItem_100/ImageSelect").In("Landscape")));
  EXPECT_FALSE(IsShown(Target("AutoPanelItem_20/ImageSelect").In("Landscape")));
  Screenshot("auto-spins-marked");
  Press(Key::A);
  WaitForGone(Target("AutoPanelItem_20").In("Landscape"));
  EXPECT_FALSE(m_main->curMachine->IsAutoSpin);
}

}  // namespace
}  // namespace quellin

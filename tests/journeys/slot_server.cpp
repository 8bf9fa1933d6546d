#include "app/game_master.h"
#include "data/all_tables.h"
#include "data/csv/coin_script.h"
#include "data/json/slot_data_table.h"
#include "engine/assets/scene_loader.h"
#include "engine/scene/scene.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/http/routes/agent.h"
#include "net/http/routes/limit.h"
#include "net/http/web_executer.h"
#include "practice/frame/servers.h"
#include "profile/player_host.h"
#include "scenes/scene_manager.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/flow/server/virtual_server.h"
#include "tests/support/client_journey.h"
#include "tests/support/slot_at_rest.h"
#include "ui/overlays/ui_loading.h"
#include "wallet/limits/player_gold_status_info.h"

namespace quellin {
namespace {

// The first machine played by a signed-in player against the practice slot server: what the reels show, what the
// ledger holds and what a lost or refused bet leaves behind.
class SlotServer : public ClientJourney {
 protected:
  // Stand-alone, the machine's scene alone against the slot server; signed in, the whole client from home, where the
  // player's loss limits hold and errors come as popups.
  void OpenMachine(bool signedIn = false) {
    if (signedIn) {
      m_player = ArriveHome();
      Master()->SceneToSlot("Aps1", eSlotWindow::Maximum);
      WaitForScene(SceneType::Slot);
    } else {
      m_player = SignIn();
      Await(LoadAllTables());
      LoadSceneNow("slots/machines/aps1/Caverns-1.scene");
      Scenes::FindComponent<VirtualServer>(Inactive::Include)->_serverType = eServerType::Server;
    }
    WaitUntil("the machine is ready", [&] {
      m_main = Scenes::FindComponent<SlotMain>();
      return IsStartedAndAtRest(m_main);
    });
  }

  // The machine's error popup with that text, closed.
  void Dismiss(std::string text) {
    WaitFor(WordsWith(std::move(text)));
    Click(WordsWith("OK"));
    WaitUntil("the popup is closed", [&] { return !IsShown(WordsWith("OK")); });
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

  // The player's loss limit of slot points, the same for every cycle, as the limit settings save it.
  void LimitPoints(Decimal limit) {
    const auto saved = Await(PlayerWeb()->Call(UpdateLossLimitSettingRequest{
        .houseSeq = Houses::kSlotPoint, .lossLimitD1 = limit, .lossLimitD7 = limit, .lossLimitD30 = limit}));
    ASSERT_TRUE(saved && saved->IsDone());
    Loss().ResetCall();
    WaitUntil("the limit is loaded",
              [&] { return Loss().GetLimitLossValue(Houses::kSlotPoint, LimitCycle::d1) == limit; });
  }

  // What the limit of slot points has counted.
  static Decimal PointsLost() { return Loss().GetCycleLimit(Houses::kSlotPoint, LimitCycle::d1)->loss; }

  static PlayerGoldStatusInfo& Loss() { return *GameMaster::Instance()->playerGoldStatusInfo; }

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
  OpenMachine(true);

  // A bet that never comes back, three times over: the stake comes back exactly, and the next spin plays.
  const Decimal before = m_main->TotalUserCoin;
  const Decimal result = m_main->WinLoseAll.Value();
  Servers().faults.Drop("game/bet", 3);
  SpinAndRest();
  EXPECT_EQ(Received("game/bet").size(), 3u);
  Dismiss("connection was lost");
  EXPECT_EQ(m_main->TotalUserCoin, before);
  EXPECT_EQ(m_main->WinLoseAll.Value(), result) << "the refunded stake is no loss";
  SpinAndRest();
  EXPECT_EQ(m_main->TotalUserCoin, Points());

  // Points that arrive from outside while a feature's reply is held, its base win of 100 already shown: the reply's
  // balance moves by them, so that the end of the feature does not pay that win again.
  const Decimal resting = m_main->TotalUserCoin;
  m_main->slotBetData = SlotBetData{.lastBalance = resting - 100};
  Master()->webExecuter->OnActionNetworkResponse(GetCryptoPaybackPointResponse{.houseSeq = 6, .payback = 500});
  EXPECT_EQ(m_main->slotBetData->lastBalance, resting + 400);
  EXPECT_EQ(m_main->TotalUserCoin, resting + 500);
  m_main->slotBetData.reset();
  // Taken back, the ledger never having held them.
  Master()->webExecuter->OnActionNetworkResponse(GetCryptoPaybackPointResponse{.houseSeq = 6, .payback = -500});
  EXPECT_EQ(m_main->TotalUserCoin, Points());

  // A reply that cannot be shown ends the same way.
  ExpectError("A slot reply that cannot be shown");
  Servers().faults.Answer("game/bet", R"({"error":0,"turn":[{"stopIdx":[1,2],"reelIdx":0}]})");
  const Decimal shown = m_main->TotalUserCoin;
  SpinAndRest();
  Dismiss("connection was lost");
  EXPECT_EQ(m_main->TotalUserCoin, shown);

  // Losing spins up to the loss limit of slot points, which the machine plays in while the lobby shows its own coin:
  // the next press, after a reload of the limits from the server, is refused with the limit's message and stakes
  // nothing.
  ASSERT_NE(MainMenuProfile::Instance()->houseKind, Houses::kSlotPoint);
  const Decimal most = PointsLost() + m_main->TotalBet() * 3;
  LimitPoints(most);
  for (int spin = 0; spin < 40 && PointsLost() < most; ++spin) SpinAndRest();
  ASSERT_GE(PointsLost(), most);
  Loss().ResetCall();
  RunFor(1s);
  EXPECT_GE(PointsLost(), most) << "the server counts them there too";
  const Decimal locked = m_main->TotalUserCoin;
  const size_t bets = Received("game/bet").size();
  Press(Key::Space);
  WaitFor(WordsWith("reached the loss limit"));
  RunFor(1s);
  EXPECT_EQ(m_main->curMachine->GetCurrState(), eState::Idle);
  EXPECT_EQ(Received("game/bet").size(), bets);
  EXPECT_EQ(m_main->TotalUserCoin, locked);
  EXPECT_EQ(m_main->TotalUserCoin, Points());
  Screenshot("loss-limit");
  Dismiss("reached the loss limit");
  LimitPoints(10'000'000);

  // Spent elsewhere: the server refuses the bet with code 150 and its balance, which the machine then shows.
  ASSERT_TRUE(Servers().ledger.Debit(m_player.id, 6, Points() - 1, "slot test"));
  SpinAndRest();
  Screenshot("refused");
  // The machine, back at rest, finds that the bet is not covered and says so too.
  WaitFor(WordsWith("not have enough slot points"));
  WaitFor(WordsWith("do not cover this bet"));
  for (int popup = 0; popup < 2; ++popup) Click(WordsWith("OK"));
  WaitUntil("the popups are closed", [&] { return !IsShown(WordsWith("OK")); });
  EXPECT_EQ(m_main->TotalUserCoin, Points());
}

// A question over the machine holds its keys: the bet warning keeps the bet until it is answered, and a spin pressed
// at the question about leaving stakes nothing. The bet list walked with the keys changes the bet at each step; a
// warning raised on the way goes once the bet comes back under its share of the balance.
TEST_F(SlotServer, slot_bet_warning) {
  SetScreenSize({1920, 1080});
  OpenMachine(true);
  const Decimal smallest = m_main->TotalBet();
  m_main->TotalUserCoin = smallest * 4;  // the smallest bet is a quarter of it; the next one is more than 30%
  Press(Key::R);
  RunFor(0.5s);
  Press(Key::Up);
  RunFor(0.5s);
  const Decimal warned = m_main->TotalBet();
  ASSERT_GT(warned, smallest);
  WaitFor(WordsWith("more than 30% of your balance"));
  Screenshot("warned");
  Press(Key::Down);
  RunFor(0.5s);
  EXPECT_EQ(m_main->TotalBet(), warned) << "the bet changed behind the warning";
  Click(WordsWith("OK"));
  WaitForGone(WordsWith("more than 30% of your balance"));
  Press(Key::Down);
  RunFor(0.5s);
  EXPECT_EQ(m_main->TotalBet(), smallest);
  EXPECT_FALSE(IsShown(WordsWith("more than 30% of your balance")));
  Press(Key::Return);
  RunFor(0.5s);
  Screenshot("back-to-the-smallest");

  const Decimal held = m_main->TotalUserCoin;
  const size_t bets = Received("game/bet").size();
  Press(Key::Escape);
  WaitFor(WordsWith("Leave this game"));
  Press(Key::Space);
  RunFor(1s);
  EXPECT_EQ(Received("game/bet").size(), bets) << "a spin pressed at the question";
  EXPECT_EQ(m_main->curMachine->GetCurrState(), eState::Idle);
  EXPECT_EQ(m_main->TotalUserCoin, held);
  Screenshot("leave-question");
  Press(Key::Escape);
  WaitForGone(WordsWith("Leave this game"));

  // The pay table covers the spin button, and so holds the key too.
  Press(Key::F1);
  WaitFor("Paytable/Window/Pages/Page0");
  Press(Key::Space);
  RunFor(1s);
  EXPECT_EQ(Received("game/bet").size(), bets) << "a spin pressed behind the pay table";
  EXPECT_EQ(m_main->curMachine->GetCurrState(), eState::Idle);
  Screenshot("pay-table");
  Click(Words("Close"));
  WaitForGone("Paytable/Window/Pages/Page0");
  SpinAndRest();
  EXPECT_EQ(Received("game/bet").size(), bets + 1) << "the keys answer again once the question is gone";
}

// The back key over a machine whose server has not yet answered lets its loading screen go at once, where the screen
// stayed for as long as the server was silent: the scene shows around the machine still hidden, the next press asks to
// leave as ever, and the machine comes once the answer does.
TEST_F(SlotServer, slot_back_key_over_a_machine_still_waiting) {
  m_player = ArriveHome();
  Servers().faults.Delay("game/init", 8s);
  Master()->SceneToSlot("Aps1", eSlotWindow::Maximum);
  WaitUntil("the machine's scene has started", [&] {
    m_main = Scenes::FindComponent<SlotMain>();
    return m_main && SceneNames::GetSceneTypeByName(Scenes::Active()->Path()) == SceneType::Slot;
  });
  const Ref<UILoading> loading = UILoading::Instance();
  RunFor(1s);
  ASSERT_TRUE(loading->IsLoading()) << "nothing held the loading screen";
  Press(Key::Escape);
  WaitUntil("the loading screen has gone", [&] { return !loading->IsLoading(); }, 2s);
  EXPECT_FALSE(m_main->IsConnect()) << "the server answered before the key";
  Screenshot("machine-still-waiting");

  Press(Key::Escape);
  WaitFor(WordsWith("Leave this game"));
  Screenshot("leave-question");
  Press(Key::Escape);
  WaitForGone(WordsWith("Leave this game"));
  WaitUntil("the machine is ready", [&] { return IsStartedAndAtRest(m_main); }, 30s);
  SpinAndRest();
}

TEST_F(SlotServer, slot_stop) {
  OpenMachine();
  // A bonus ticket whose request is lost three times: the window waits for the next press, the ticket's spin took
  // nothing and gives nothing back, and the next spin plays.
  SlotData_Property* row = SlotData_Table::Instance()->GetProperty(1);
  ASSERT_TRUE(row);
  row->ticket.SetValue(SlotEventListData{.slotIdx = 1, .items = {{}, {}, {}, {.betLevel = 0, .count = 1}}});
  row->ticketIndex.SetValue(3);
  ExpectError("Error : 4");
  const Decimal held = m_main->TotalUserCoin;
  Servers().faults.Drop("game/bet", 3);
  Press(Key::Space);
  WaitUntil("the window waits again", [&] { return m_main->curMachine->GetCurrState() == eState::Idle; }, 90s);
  EXPECT_EQ(Received("game/bet").size(), 3u);
  Dismiss("connection was lost");
  EXPECT_EQ(m_main->TotalUserCoin, held);
  EXPECT_EQ(m_main->curMachine->sid, 0);
  row->ticketIndex.SetValue(-1);
  SpinAndRest();
  EXPECT_EQ(m_main->TotalUserCoin, Points());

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

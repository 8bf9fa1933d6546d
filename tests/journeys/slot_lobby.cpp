// The slot lobby from home: the list and its tabs, a machine downloaded from the content server, the exchange of coins
// for slot points, the machine opened from its cell and played at another bet for twenty automatic spins, its
// paytable, and then the machine among the favourites; and an instant game opened from the same list.
#include "app/game_master.h"
#include "core/player_prefs.h"
#include "data/csv/coin_script.h"
#include "engine/assets/asset_store.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "lobby/alarms/reserve_entry_alarm.h"
#include "scenes/scene_manager.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/minigames/minigame_manager.h"
#include "slots/features/popups/ui_popup_manager.h"
#include "slots/features/ui/ui_base.h"
#include "slots/flow/server/virtual_server.h"
#include "slots/hud/hud_manager.h"
#include "slots/hud/hud_user_info.h"
#include "slots/lobby/popup_exchange_slot_point.h"
#include "slots/lobby/slot_list_tab.h"
#include "slots/lobby/ui_slot.h"
#include "slots/popups/win_popup_manager.h"
#include "slots/popups/win_popup_window.h"
#include "slots/rules/slot_utils.h"
#include "tests/support/client_journey.h"
#include "tests/support/slot_at_rest.h"
#include "ui/overlays/ui_loading.h"
#include "ui/overlays/wait_overlay.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

class SlotLobby : public ClientJourney {
 protected:
  Decimal Ledger(int coin) { return Servers().ledger.Balance(m_account.id, coin); }

  Ref<UI_Slot> OpenLobby() {
    Click("Games/Slots");
    WaitUntil("the slot lobby opens", [&] { return static_cast<bool>(Scenes::FindComponent<UI_Slot>()); });
    const Ref<UI_Slot> lobby = Scenes::FindComponent<UI_Slot>();
    WaitUntil("the machines are listed", [&] { return !lobby->Machines().empty() && !Cells().empty(); });
    RunFor(0.5s);
    return lobby;
  }

  std::vector<Ref<SlotListItem>> Cells() {
    std::vector<Ref<SlotListItem>> shown;
    for (const Ref<SlotListItem>& cell : Scenes::FindComponents<SlotListItem>()) {
      if (cell->IsActiveInHierarchy()) shown.push_back(cell);
    }
    return shown;
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (const Ref<SlotListItem>& cell : Cells()) labels.push_back(cell->ItemData()._slotLabel);
    return labels;
  }
  Ref<SlotListItem> CellOf(const std::string& label) {
    WaitUntil("the cell of " + label, [&] { return std::ranges::count(Labels(), label) > 0; });
    for (const Ref<SlotListItem>& cell : Cells()) {
      if (cell->ItemData()._slotLabel == label) return cell;
    }
    return nullptr;
  }

  practice::Account m_account;
};

TEST_F(SlotLobby, slot_lobby) {
  SetScreenSize({1920, 1080});
  // A fresh installation, whose packs come from the content server: the first machine's is not here yet.
  Assets().Open({.withTestContent = true});
  m_account = ArriveHome();
  EXPECT_EQ(UI_Slot::PackageStates().at("Aps1"), SlotDownloadState::NeedAll);
  Ref<UI_Slot> lobby = OpenLobby();
  Screenshot("all");
  // A wider screen widens the cells but keeps their share of the screen's height, so as many rows show as at 16:9.
  {
    const auto cellHeight = [&] {
      RunFor(0.3s);
      const std::vector<Ref<SlotListItem>> cells = Cells();
      return cells.empty() ? 0.0f : Pointer::ScreenRect(*cells.back()->Rectangle()).size.y / Screen::Height();
    };
    const float usual = cellHeight();
    EXPECT_GT(usual, 0);
    SetScreenSize({2560, 1080});
    EXPECT_NEAR(cellHeight(), usual, 0.01);
    Screenshot("all wide");
    SetScreenSize({1920, 1080});
  }
  // The seat banner rests beyond the left edge with its shadow, which spreads twice its blur of 18: no dark smudge
  // at the edge of the list.
  {
    const Ref<ReserveEntryAlarm> alarm = Scenes::FindComponent<ReserveEntryAlarm>();
    ASSERT_TRUE(alarm);
    const Ref<SceneObject> slide = alarm->Object()->FindDescendant("Slide");
    const float scale = Pointer::ScreenRect(*slide->Rectangle()).size.y / slide->Rectangle()->Size().y;
    EXPECT_LE(Pointer::ScreenRect(*slide->FindDescendant("Banner")->Rectangle()).Max().x, -2 * 18 * scale);
  }
  // The featured jackpot machine leads, in a big cell; then the hot ones.
  ASSERT_FALSE(Labels().empty());
  EXPECT_EQ(Labels().front(), "Aps1");
  EXPECT_TRUE(lobby->Machines().at(1).Has(eSlotType::Jackpot));
  EXPECT_TRUE(lobby->Machines().at(2).Has(eSlotType::Hot));

  // The low bet cases: the remembered first case, then another from the panel.
  Click("Tabs/Tab2");
  WaitUntil("the first low case", [&] { return Labels() == std::vector<std::string>{"Aps4", "Aps15"}; });
  RunFor(0.6s);
  Screenshot("low bets");
  Click("Tabs/BetPanel/Content/Item2");
  WaitUntil("the third low case", [&] { return Labels() == std::vector<std::string>{"Aps2", "Aps3"}; });
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefs::Key::SLOT_LOW_BETLEVEL), 3);
  // The high ones: the remembered fifth case.
  Click("Tabs/Tab3");
  WaitUntil("the first high case", [&] { return Labels() == std::vector<std::string>{"Aps1", "Aps11"}; });
  RunFor(0.6s);
  Screenshot("high bets");
  // No favourites yet.
  Click("Tabs/Tab1");
  WaitFor("FavoriteEmpty");
  EXPECT_TRUE(Labels().empty());
  Screenshot("no favourites");
  Click("Tabs/Tab0");
  WaitUntil("every machine again", [&] { return Labels().size() > 3; });

  // The machine asks to be downloaded before it opens, and is downloaded only when the player agrees.
  Click(CellOf("Aps1"));
  WaitFor(WordsWith("needs a download of"));
  RunFor(0.3s);
  Screenshot("download asked");
  Click(Words("No"));
  RunFor(0.5s);
  EXPECT_EQ(SceneManager::Instance()->CurrentSceneType(), SceneType::Home);
  EXPECT_GT(Assets().DownloadSize("Aps1"), 0);
  // A download that fails marks nothing: the machine still needs its pack, and its cell, in the list of the tab that
  // it was started from, asks again.
  const std::filesystem::path served = Servers().settings.contentFolder;
  const TemporaryFolder empty;
  Servers().settings.contentFolder = empty.Path();
  ExpectError("no such page");
  ExpectError("could not be downloaded");
  Click("Tabs/Tab3");
  WaitUntil("the first high case", [&] { return Labels() == std::vector<std::string>{"Aps1", "Aps11"}; });
  Click(CellOf("Aps1"));
  WaitFor(WordsWith("needs a download of"));
  Click(Words("Yes"));
  WaitUntil("the download gives up", [&] { return UIGameWaitPacket_Download::IsReceivePacket(); }, 60s);
  RunFor(0.5s);
  EXPECT_EQ(UI_Slot::PackageStates().at("Aps1"), SlotDownloadState::NeedAll);
  EXPECT_GT(Assets().DownloadSize("Aps1"), 0);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Aps1", "Aps11"}));
  EXPECT_TRUE(CellOf("Aps1")->Object()->FindDescendant("Download")->IsActiveInHierarchy());
  Screenshot("download failed");
  Servers().settings.contentFolder = served;
  Click("Tabs/Tab0");
  WaitUntil("every machine again", [&] { return Labels().size() > 3; });
  Click(CellOf("Aps1"));
  WaitFor(WordsWith("needs a download of"));
  Click(Words("Yes"));
  WaitUntil("the machine's pack is here", [&] { return Assets().DownloadSize("Aps1") == 0; }, 60s);
  WaitUntil("the lobby knows", [&] { return UI_Slot::PackageStates().at("Aps1") == SlotDownloadState::Complete; });
  WaitUntil("the list again", [&] { return !Cells().empty() && UIGameWaitPacket_Download::IsReceivePacket(); });
  RunFor(0.5s);
  Screenshot("downloaded");
  EXPECT_EQ(SceneManager::Instance()->CurrentSceneType(), SceneType::Home) << "a download opens nothing by itself";
  // Its cell shows the least bet, also once the list has been scrolled away from it and back.
  for (const float notches : {40.f, -40.f}) {
    Scroll("Shelf/List", notches);
    RunFor(0.5s);
  }
  const Ref<SceneObject> downloadedCell = CellOf("Aps1")->Object();
  EXPECT_FALSE(downloadedCell->FindDescendant("Download")->IsActiveInHierarchy());
  EXPECT_TRUE(downloadedCell->FindDescendant("MinBet")->IsActiveInHierarchy());

  // Five coins for slot points, the sub coin paying first; the points held have cents, which read as whole points.
  Servers().ledger.Credit(m_account.id, Houses::kSlotPoint, Decimal::Parse("0.67"), "cents");
  const Decimal points = Ledger(Houses::kSlotPoint), coins = Ledger(Houses::kDefault);
  const Decimal sub = Ledger(Houses::kEditionPoint);
  Click("Points/Exchange");
  WaitUntil("the exchange", [&] { return static_cast<bool>(Scenes::FindComponent<PopupExchangeSlotPoint>()); });
  const Ref<PopupExchangeSlotPoint> exchange = Scenes::FindComponent<PopupExchangeSlotPoint>();
  WaitUntil("the rate", [&] { return exchange->Amounts().rate > 1; });
  const Decimal rate = exchange->Amounts().rate;
  EXPECT_EQ(exchange->Amounts().Max(), (coins + sub).Floor()) << "a player without an agent may spend the sub coin too";
  WaitUntil("the points held", [&] { return !TextOf("Held/Points/Value").empty(); });
  EXPECT_EQ(TextOf("Held/Points/Value"), Format("#,0", points.Truncate(0) + 1)) << "0.67 rounds up";
  // The field opens holding 1, at its right end: a click in its empty left part and "10" typed give 10, not 101.
  EXPECT_EQ(TextOf("Give/Value"), "1");
  ClickAt(CenterOf("Give/Value") - Vec2(120, 0));
  Type("10");
  EXPECT_EQ(TextOf("Give/Value"), "10");
  Press(Key::Return);
  EXPECT_EQ(exchange->CurrentValue(), 10);
  // A field cleared with Backspace takes the digits typed next, and one left empty gives, and shows, the minimum.
  Click("Give/Value");
  Press(Key::A, Key::LeftControl);
  Press(Key::Backspace);
  Type("5");
  EXPECT_EQ(TextOf("Give/Value"), "5");
  Press(Key::Return);
  EXPECT_EQ(exchange->CurrentValue(), 5);
  Click("Give/Value");
  Press(Key::A, Key::LeftControl);
  Press(Key::Backspace);
  EXPECT_EQ(TextOf("Give/Value"), "");
  Press(Key::Return);
  EXPECT_EQ(TextOf("Give/Value"), "1");
  EXPECT_EQ(exchange->CurrentValue(), 1);
  // Amounts are whole: a fraction pasted or typed gives, and reads, the whole amount below it.
  Click("Give/Value");
  Press(Key::A, Key::LeftControl);
  Input::SetClipboard("1.5");
  Press(Key::V, Key::LeftControl);
  EXPECT_EQ(TextOf("Give/Value"), "1");
  EXPECT_EQ(exchange->CurrentValue(), 1);
  Press(Key::A, Key::LeftControl);
  Type("1.");
  EXPECT_EQ(TextOf("Give/Value"), "1.") << "a point on its way to a fraction stays";
  Type("5");
  EXPECT_EQ(TextOf("Give/Value"), "1");
  EXPECT_EQ(exchange->CurrentValue(), 1);
  Press(Key::Return);
  EXPECT_EQ(TextOf("Give/Value"), "1");
  EXPECT_EQ(exchange->CurrentValue(), 1);
  Click("Give/Value");
  Press(Key::A, Key::LeftControl);
  Type("5");
  Press(Key::Return);
  EXPECT_EQ(exchange->CurrentValue(), 5);
  Screenshot("exchange");
  SetScreenSize({1280, 720});
  Screenshot("exchange small");
  SetScreenSize({1920, 1080});
  Click("Buttons/Yes");
  WaitUntil("the points arrive", [&] { return Ledger(Houses::kSlotPoint) == points + 5 * rate; });
  EXPECT_EQ(Ledger(Houses::kEditionPoint) + Ledger(Houses::kDefault), sub + coins - 5);
  WaitUntil("the lobby shows them", [&] {
    const Decimal held = Ledger(Houses::kSlotPoint);
    return TextOf("Points/Value") == Format(SlotUtils::BalanceFormat, held);
  });
  const Decimal held = Ledger(Houses::kSlotPoint);
  EXPECT_EQ(held - held.Truncate(0), Decimal::Parse("0.67"));
  EXPECT_EQ(Master()->wallet->GetWalletCoin(WalletKind::Slot), held) << "only the text rounds";
  EXPECT_EQ(TextOf("Points/Value"), Format("#,0", held.Truncate(0) + 1)) << "0.67 rounds up";

  // The first machine, from its cell.
  Click(CellOf("Aps1"));
  WaitForScene(SceneType::Slot);
  WaitForMachine();
  RunFor(1s);
  Screenshot("machine");
  SetScreenSize({1280, 720});
  Screenshot("machine small");
  SetScreenSize({1920, 1080});

  // The guide's page for the machines points at a picture of the spin button, which is only a picture.
  const size_t spins = Received("game/bet").size();
  Click("MenuButtons/Guide");
  const Ref<SceneObject> picture = WaitFor("guide/Slot/HudSpin(Clone)");
  EXPECT_TRUE(picture->GetComponentsInChildren<UI_Base>(Inactive::Include).empty());
  RunFor(0.5s);
  Screenshot("guide");
  Click("guide/Close");
  WaitForGone("guide");
  RunFor(0.1s);  // its fade ends a frame before the popup goes
  EXPECT_EQ(Received("game/bet").size(), spins);
  const Ref<SlotMain> main = Scenes::FindComponent<SlotMain>();
  const Ref<VirtualServer> server = main->virtualServer();

  // A win popup dims the lobby's top bar with the rest of the screen, and a tap there is the popup's.
  ASSERT_TRUE(main->WinPopup());
  EXPECT_TRUE(IsClickable("MenuButtons/Guide"));
  EXPECT_TRUE(IsClickable("RightTop/Home"));
  main->WinPopup()->OpenPopup<WinPopupWindow>(eWinPopupType::Kind5);
  WaitFor(Target("BlackPanel").In("WinPopupManager"));
  RunFor(0.5s);
  Screenshot("win popup");
  EXPECT_FALSE(IsClickable("MenuButtons/Guide"));
  EXPECT_FALSE(IsClickable("RightTop/Home"));
  Click(Target("BlackPanel").In("WinPopupManager"));
  WaitUntil("the popup closes", [&] { return !main->WinPopup()->IsOpenPopup; }, 10s);
  EXPECT_TRUE(IsClickable("RightTop/Home"));

  // So does a bonus board, whose dim takes a tap on the top bar's middle buttons as it does on its corners.
  const Ref<MinigameManager> boards = main->Resource()->minigameManager();
  ASSERT_TRUE(boards);
  main->Start(boards->LoadMinigame(0, 0, {}));
  WaitFor(Target("Item2").In("Boards"));
  RunFor(0.5s);
  Screenshot("pick board");
  EXPECT_FALSE(IsClickable("MenuButtons/Guide"));
  EXPECT_FALSE(IsClickable("MenuButtons/MailBox"));
  Click(Target("Item2").In("Boards"));
  WaitForGone(Target("Dim").In("Boards"), 30s);
  EXPECT_TRUE(IsClickable("MenuButtons/Guide"));

  // The chat key asks the lobby's side panel for its chat, as the chat button does; the chat itself is to come.
  AllowNotYet("ChatPanel_KX");
  Press(Key::C);
  WaitFor(WordsWith("coming soon"));
  Click("Buttons/Yes");
  WaitForGone(WordsWith("coming soon"));

  // Another bet, from the bet list.
  Click(Target("ButtonBetList").In("Landscape"));
  WaitFor(Target("Body").In("HudSelectBet"));
  Click(Words(Format("#,0", server->GetUserBetMoney(1))).In("Landscape"));
  WaitForGone(Target("Body").In("HudSelectBet"));
  EXPECT_EQ(main->BetLevel, 1);

  // Held, the spin button offers the automatic spins: twenty are twenty bets, each of the new stake.
  const size_t betsBefore = Received("game/bet").size();
  const Decimal stake = main->TotalBet();
  Hold(Target("Spin").In("Landscape"), 0.8s);
  Click(Target("AutoPanelItem_20").In("Landscape"));
  WaitUntil(
      "the automatic spins end",
      [&] {
        return Received("game/bet").size() >= betsBefore + 20 && !main->curMachine->IsAutoSpin &&
               main->curMachine->sid == 0 && main->curMachine->GetCurrState() == eState::Idle &&
               !main->curMachine->IsPlayToMachine();
      },
      300s);
  RunFor(2s);
  EXPECT_EQ(Received("game/bet").size(), betsBefore + 20) << "exactly twenty bets";
  for (size_t at = betsBefore; at < betsBefore + 20; ++at) {
    EXPECT_THAT(Received("game/bet")[at], testing::HasSubstr(R"("betLevel":1)")) << at;
  }
  EXPECT_EQ(main->TotalUserCoin, Ledger(Houses::kSlotPoint));
  EXPECT_GT(stake, 0);
  Screenshot("after twenty spins");

  // Points got inside the machine count at once: its balance and its wallet both grow by them.
  const Decimal before = main->TotalUserCoin;
  Click(Target("ButtonDivisionBuyIn").In("Landscape"));
  WaitUntil("the exchange", [&] { return static_cast<bool>(Scenes::FindComponent<PopupExchangeSlotPoint>()); });
  WaitUntil("the rate", [&] { return Scenes::FindComponent<PopupExchangeSlotPoint>()->Amounts().rate > 1; });
  const Ref<PopupExchangeSlotPoint> topUp = Scenes::FindComponent<PopupExchangeSlotPoint>();
  const Decimal bought = topUp->Amounts().rate * topUp->CurrentValue();
  EXPECT_EQ(TextOf("Held/Points/Value"), Format(SlotUtils::BalanceFormat, before)) << "as the bar reads it";
  EXPECT_EQ(TextOf("Held/Points/Value"), TextOf(Target("DivisionUserCoin").In("Landscape")));
  Click("Buttons/Yes");
  WaitUntil("the points arrive", [&] { return Ledger(Houses::kSlotPoint) == before + bought; });
  WaitUntil("the machine counts them", [&] { return main->TotalUserCoin == before + bought; });
  EXPECT_EQ(Master()->wallet->GetWalletCoin(WalletKind::Slot), before + bought);
  WaitUntil("the exchange has faded", [&] { return !Scenes::FindComponent<PopupExchangeSlotPoint>(); });

  // The paytable, page by page: back is off on the first page, next on the last.
  Click(Target("ButtonPaytable").In("Landscape"));
  WaitFor("Paytable/Window/Pages/Page0");
  const Ref<UIPopupPaytable> paytable = Scenes::FindComponent<UIPopupPaytable>();
  ASSERT_GE(paytable->PageCount(), 3);
  EXPECT_FALSE(IsClickable("Footer/ButtonPrev"));
  // First how the machine plays, then what five of the top symbol pay, as its first pay row says.
  EXPECT_THAT(AllTexts(), testing::Contains(testing::StartsWith("Winning symbols vanish")));
  Screenshot("paytable");
  Click("Footer/ButtonNext");
  WaitUntil("the symbols' page", [&] { return paytable->PageIndex() == 1; });
  EXPECT_THAT(AllTexts(), testing::Contains(testing::StartsWith("5 - ")));
  while (paytable->PageIndex() < paytable->PageCount() - 1) {
    const int page = paytable->PageIndex();
    Click("Footer/ButtonNext");
    WaitUntil("the next page", [&] { return paytable->PageIndex() == page + 1; });
  }
  EXPECT_FALSE(IsClickable("Footer/ButtonNext"));
  EXPECT_TRUE(IsClickable("Footer/ButtonPrev"));
  Screenshot("paytable last page");
  Click("Footer/ButtonClose");
  WaitUntil("the paytable closes", [&] { return !paytable->IsActiveInHierarchy(); });

  // Back home, and the machine is the one favourite.
  Click("TopArea/Side/RightTop/Home");
  WaitForScene(SceneType::Home);
  lobby = OpenLobby();
  Click("Tabs/Tab1");
  WaitUntil("the favourite", [&] { return Labels() == std::vector<std::string>{"Aps1"}; });
  RunFor(0.5s);
  Screenshot("favourites");
  // Its heart stands beside the jackpot's plate, not over it.
  const Ref<SceneObject> favourite = CellOf("Aps1")->Object();
  ASSERT_TRUE(favourite->FindDescendant("Favorite")->IsActiveInHierarchy());
  ASSERT_TRUE(favourite->FindDescendant("Marks")->FindDescendant("Jackpot")->IsActiveInHierarchy());
  EXPECT_FALSE(
      Pointer::ScreenRect(*favourite->FindDescendant("Favorite")->Rectangle())
          .Overlaps(Pointer::ScreenRect(*favourite->FindDescendant("Marks")->FindDescendant("Jackpot")->Rectangle())));

  // An instant game from the same list.
  Click("Tabs/Tab0");
  WaitUntil("every machine again", [&] { return Labels().size() > 3; });
  Scroll("Shelf/List", 40);
  RunFor(0.5s);
  Screenshot("instant games");
  // A game without bet rules names no least bet.
  for (const std::string& shown : TextsOf(CellOf("Tower"))) {
    EXPECT_THAT(shown, testing::Not(testing::HasSubstr("Min bet")));
  }
  Click(CellOf("Tower"));
  WaitForScene(SceneType::Slot);
  WaitUntil("the game information", [&] { return !Received("api/tower/GameInfo").empty(); });
  RunFor(1s);
  Screenshot("tower");
}

// The stake comes in counting, as every change of bet does: from nothing up to the bet stored for the machine in half a
// second, at every kind of machine and again on coming back to one; the balance stands at once.
TEST_F(SlotLobby, a_machine_s_stake_counts_up_from_nothing_as_it_opens) {
  SetScreenSize({1920, 1080});
  m_account = ArriveHome();
  const Ref<UILoading> loading = UILoading::Instance();
  const auto seen = [&] { return !loading->IsLoading() || loading->GetComponent<CanvasGroup>()->Alpha() < 1; };
  const auto shown = [&](const char* name) -> std::optional<std::string> {
    const std::vector<Ref<SceneObject>> texts = AllShown(Target(name).In("Landscape"));
    if (texts.empty()) return std::nullopt;
    return texts.front()->GetComponent<Text>()->GetText();
  };
  // Lines, a cascade, ways, held cells with respins, and the cascade once more.
  for (const char* label : {"Aps2", "Aps3", "Aps11", "Aps4", "Aps3"}) {
    SCOPED_TRACE(label);
    OpenLobby();
    Click(CellOf(label));
    WaitUntil("the loading screen covers the lobby", [&] { return loading->IsLoading() && !seen(); });
    std::vector<std::string> stakes, balances;
    Ref<SlotMain> main;
    for (int frame = 0; frame < 20 * 60 && !(main && IsStartedAndAtRest(main) && !loading->IsLoading()); ++frame) {
      Step();
      main = Scenes::FindComponent<SlotMain>();
      if (!main || !seen()) continue;
      if (const std::optional<std::string> stake = shown("TextBetCoin"); stake && !stake->empty()) {
        stakes.push_back(*stake);
        balances.push_back(shown("DivisionUserCoin").value_or(""));
      }
    }
    ASSERT_TRUE(main && IsStartedAndAtRest(main)) << "the machine did not open";
    for (int frame = 0; frame < 60; ++frame) {
      Step();
      stakes.push_back(*shown("TextBetCoin"));
    }
    const Decimal stake = main->TotalBet();
    ASSERT_FALSE(stakes.empty()) << "the stake never showed";
    std::vector<Decimal> figures;
    for (std::string text : stakes) {
      std::erase(text, ',');
      figures.push_back(Decimal::Parse(text));
    }
    EXPECT_LT(figures.front(), stake) << "the stake stood at once";
    EXPECT_TRUE(std::ranges::is_sorted(figures)) << testing::PrintToString(stakes);
    EXPECT_EQ(figures.back(), stake);
    // Half a second at 60 frames, and the frame that shows the end once more.
    const auto reached = std::ranges::find(figures, stake);
    EXPECT_LE(reached - figures.begin(), 31) << testing::PrintToString(stakes);
    EXPECT_TRUE(std::all_of(reached, figures.end(), [&](Decimal figure) { return figure == stake; }));
    EXPECT_THAT(balances, testing::Each(Format(SlotUtils::BalanceFormat, main->TotalUserCoin)));
    Click("TopArea/Side/RightTop/Home");
    WaitForScene(SceneType::Home);
  }
}

// A win counts into the balance bar for a second after the spin comes to rest. The exchange, opened meanwhile, shows
// the slot points that the wallet and the servers already hold, and the bar ends on them. Points bought during the
// count are counted on from the win's end: the bar, the wallet and the ledger agree once it ends, and so does the
// lobby's balance on the way out.
TEST_F(SlotLobby, an_exchange_beside_a_win_still_counting) {
  SetScreenSize({1920, 1080});
  m_account = ArriveHome();
  OpenLobby();
  Click(CellOf("Aps2"));
  WaitForScene(SceneType::Slot);
  const Ref<SlotMain> main = WaitForMachine();
  const Ref<HudUserInfo> balance = main->Hud()->userInfoData();
  ASSERT_TRUE(balance);
  const Target bar = Target("DivisionUserCoin").In("Landscape");
  const auto shown = [](Decimal amount) { return Format(SlotUtils::BalanceFormat, amount); };
  const auto barFigure = [&] {
    std::string text = TextOf(bar);
    std::erase(text, ',');
    return Decimal::Parse(text);
  };
  const auto points = [&] { return Ledger(Houses::kSlotPoint); };
  const auto wallet = [&] { return Master()->wallet->GetWalletCoin(WalletKind::Slot); };
  // Spins until one wins, and gives back the balance that its stake left, in the frame in which the win begins to count
  // into the bar.
  const auto winAndCount = [&] {
    for (int spin = 0; spin < 30; ++spin) {
      const Decimal staked = balance->Coin() - main->TotalBet();
      Click(Target("Spin").In("Landscape"));
      WaitUntil(
          "the spin's win or its rest",
          [&] {
            return balance->Coin() > staked || (IsStartedAndAtRest(main) && !main->curMachine->IsPlayToMachine() &&
                                                balance->UserLastCoin() == staked);
          },
          60s);
      if (balance->Coin() > staked) return staked;
      RunFor(0.5s);
    }
    ADD_FAILURE() << "no win in thirty spins";
    return Decimal();
  };
  const auto openExchange = [&] {
    Click(Target("ButtonDivisionBuyIn").In("Landscape"));
    WaitUntil("the rate", [&] {
      const Ref<PopupExchangeSlotPoint> exchange = Scenes::FindComponent<PopupExchangeSlotPoint>();
      return exchange && exchange->Amounts().rate > 1;
    });
    return Scenes::FindComponent<PopupExchangeSlotPoint>();
  };

  // The exchange opened during the count: the bar is on its way from the stake's balance to the servers' figure,
  // which the popup and the wallet hold already.
  const Decimal from = winAndCount();
  openExchange();
  // The bar reads whole points, so a figure on its way may round to the stake's balance.
  EXPECT_GE(barFigure(), from.Round(0, Rounding::HalfAwayFromZero));
  EXPECT_NE(TextOf(bar), shown(points())) << "the count had ended before the exchange was up";
  EXPECT_EQ(TextOf("Held/Points/Value"), shown(points()));
  EXPECT_EQ(wallet(), points());
  Screenshot("exchange over a count");
  RunFor(1.5s);
  EXPECT_EQ(TextOf(bar), shown(points())) << "the bar ends on the servers' figure";
  EXPECT_EQ(TextOf(bar), TextOf("Held/Points/Value"));
  Click("Buttons/No");
  WaitUntil("the exchange closes", [&] { return !Scenes::FindComponent<PopupExchangeSlotPoint>(); });
  EXPECT_EQ(TextOf(bar), shown(points()));

  // Points bought during the count.
  winAndCount();
  const Decimal won = points();
  const Ref<PopupExchangeSlotPoint> exchange = openExchange();
  const Decimal bought = exchange->Amounts().rate * exchange->CurrentValue();
  ASSERT_NE(TextOf(bar), shown(won)) << "the count had ended before the exchange was up";
  Click("Buttons/Yes");
  WaitUntil("the points arrive", [&] { return points() == won + bought; });
  WaitUntil("the exchange closes", [&] { return !Scenes::FindComponent<PopupExchangeSlotPoint>(); });
  RunFor(1.5s);
  EXPECT_EQ(TextOf(bar), shown(won + bought));
  EXPECT_EQ(balance->Coin(), won + bought);
  EXPECT_EQ(balance->UserLastCoin(), won + bought);
  EXPECT_EQ(wallet(), won + bought);
  Screenshot("after an exchange during a count");
  // The next spin stakes from there.
  winAndCount();
  RunFor(1.5s);
  EXPECT_EQ(TextOf(bar), shown(points()));
  EXPECT_EQ(wallet(), points());

  // The lobby's balance and the wallet, on the way out, are the ledger's.
  Click("TopArea/Side/RightTop/Home");
  WaitForScene(SceneType::Home);
  OpenLobby();
  EXPECT_EQ(TextOf("Points/Value"), shown(points()));
  for (const int coin : {Houses::kSlotPoint, Houses::kDefault, Houses::kEditionPoint}) {
    EXPECT_EQ(Master()->wallet->GetWalletCoin(coin), Ledger(coin)) << coin;
  }
}

// A win popup or a bonus board that comes up while the side Menu is open, as at the end of spins played automatically,
// stays behind the Menu: the press aimed at "Quit the game" asks to quit. Once the Menu closes the popup or board is in
// front again and takes the tap meant for it.
TEST_F(SlotLobby, a_popup_over_the_machine_stays_behind_the_open_menu) {
  SetScreenSize({1920, 1080});
  m_account = ArriveHome();
  OpenLobby();
  Click(CellOf("Aps2"));
  Ref<SlotMain> main;
  WaitUntil("the machine is at rest", [&] {
    main = Scenes::FindComponent<SlotMain>();
    return main && IsStartedAndAtRest(main) && main->WinPopup() && main->WinPopup()->IsReady() &&
           !UILoading::Instance()->IsLoading();
  });
  Click("RightTop/Menu");
  WaitFor("side_main_menu_panel/Card/Screens/Quit");
  RunFor(1s);
  const Ref<WinPopupManager> popups = main->WinPopup();
  popups->OpenPopup<WinPopupWindow>(
      eWinPopupType::FreespinResult, false, 0,
      {this, [](Ref<WinPopupWindow> window) { window->SetValue(WinPopupEventValue(6, Decimal(1641), 1.f)); }});
  RunFor(1s);
  Screenshot("popup behind the menu");
  Click("side_main_menu_panel/Card/Screens/Quit");
  WaitFor(WordsWith("Do you want to quit"));
  EXPECT_TRUE(popups->IsOpenPopup);
  Click(Words("Stay"));
  WaitForGone(WordsWith("Do you want to quit"));
  Click("side_main_menu_panel/Card/Close");
  RunFor(1s);
  Click(Target("BlackPanel").In(popups->Object()->Name()));
  WaitUntil("the popup closes", [&] { return !popups->IsOpenPopup; });

  const Ref<MinigameManager> boards = main->Resource()->minigameManager();
  ASSERT_TRUE(boards);
  Click("RightTop/Menu");
  WaitFor("side_main_menu_panel/Card/Screens/Quit");
  RunFor(1s);
  main->Start(boards->LoadMinigame(0, 0, {}));
  WaitFor(Target("Item2").In("Boards"));
  RunFor(0.5s);
  Screenshot("board behind the menu");
  Click("side_main_menu_panel/Card/Screens/Quit");
  WaitFor(WordsWith("Do you want to quit"));
  Click(Words("Stay"));
  WaitForGone(WordsWith("Do you want to quit"));
  Click("side_main_menu_panel/Card/Close");
  RunFor(1s);
  Click(Target("Item2").In("Boards"));
  WaitForGone(Target("Dim").In("Boards"), 30s);
  EXPECT_FALSE(Engine::Get().IsQuitRequested());
}

// What the servers say of the list: a machine being serviced, the whole list closed, and a refused list.
TEST_F(SlotLobby, slot_lobby_closed) {
  SetScreenSize({1920, 1080});
  m_account = ArriveHome();
  Servers().faults.Answer(
      "game/featuredSlotList",
      R"({"error":0,"maintenance":0,"featuredSlotList":[{"state":-1,"slotIdx":2,"maintenanceCode":1},)"
      R"({"state":-1,"slotIdx":3,"maintenanceCode":2}]})");
  const Ref<UI_Slot> lobby = OpenLobby();
  EXPECT_TRUE(lobby->Machines().at(2).Has(eSlotType::Maintenance));
  EXPECT_FALSE(lobby->Machines().contains(3)) << "any other code hides the machine";
  Click(CellOf("Aps2"));
  WaitFor(WordsWith("being serviced"));
  Screenshot("machine serviced");
  Click(Words("OK"));
  EXPECT_EQ(SceneManager::Instance()->CurrentSceneType(), SceneType::Home);

  // An exchange whose only offer has no rate is not open: it says so and closes, dividing by nothing.
  Servers().faults.Answer("game/coinExchangeSpecificationList",
                          R"({"error":0,"list":[{"houseSeq":1,"coin":"USDT","exChangeCoin":0,"open":1}]})");
  Click("Points/Exchange");
  WaitFor(WordsWith("cannot be exchanged right now"));
  WaitUntil("the exchange closes", [&] { return !Scenes::FindComponent<PopupExchangeSlotPoint>(); });
  Screenshot("exchange not open");
  Click(Words("OK"));

  Click("Back");
  WaitForGone("screen(Clone)");
  RunFor(0.5s);
  Servers().faults.Answer("game/featuredSlotList", R"({"error":0,"maintenance":2,"featuredSlotList":[]})");
  Click("Games/Slots");
  WaitFor(WordsWith("slots are being serviced"));
  EXPECT_FALSE(IsClickable("Tabs/Tab1"));
  Screenshot("all serviced");
  Click("Back");
  WaitForGone("screen(Clone)");
  RunFor(0.5s);

  // A refused list leaves the lobby as a lost one does, and takes the covering overlay with it.
  Servers().faults.Fail("game/eventList", 2);
  Click("Games/Slots");
  WaitForGone("screen(Clone)");
  EXPECT_TRUE(UIGameWaitPacket_Download::IsReceivePacket());
  RunFor(0.5s);

  // A lobby taken away while its list loads, as a scene's start takes one opened over the floor, takes the cover
  // with it: the reply that would have lifted it finds no lobby.
  Servers().faults.Delay("game/featuredSlotList", 2s);
  Click("Games/Slots");
  WaitUntil("the list covers the screen", [] { return !UIGameWaitPacket_Download::IsReceivePacket(); });
  Scenes::FindComponent<UI_Slot>()->Object()->Destroy();
  WaitUntil("the lobby goes", [] { return !Scenes::FindComponent<UI_Slot>(); });
  RunFor(3s);
  EXPECT_TRUE(UIGameWaitPacket_Download::IsReceivePacket());
}

}  // namespace
}  // namespace quellin

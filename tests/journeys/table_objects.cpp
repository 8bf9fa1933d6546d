/*
 * Lays out a nine-seat hold'em table from fixed data and drives its 3D chips, cards, seat HUDs,
 * betting bar and buy-in popup directly, by method calls and simulated input. The fixture first
 * loads the tables and language, then instantiates the template, binds one HUD to each seat, and
 * fills the board and bar. The test depends on that setup, since its expected texts come from the
 * numbers laid there. It then moves through the camera rigs, a showdown and a win count, and ends
 * with the popup, taking screenshots on the way.
 */
#include "app/game_data.h"
#include "app/game_master.h"
#include "data/all_tables.h"
#include "data/assets/resource_table.h"
#include "data/csv/coin_script.h"
#include "data/lang.h"
#include "engine/assets/template.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "tables/common/betting/table_game_bet.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/cards/card_control.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/common/popups/popup_buy_in.h"
#include "tables/common/results/win_result.h"
#include "tests/support/journey.h"
#include "tests/support/ui_test.h"
#include "ui/popups/popup_manager.h"
#include "wallet/client_coin_manager.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

using BETSTATE = User::BETSTATE;
using HUD_STATE = PlayerHUD::HUD_STATE;

// Seat numbers count from zero and index both kPlayers and the HUD list, so the own seat 4 is the
// fifth row.
constexpr int kSeats = 9, kOwnSeat = 4, kDealerSeat = 1;

// What one seat shows. A bet of 0 leaves the HUD's bet value unset, and an action of NO leaves its
// betting state unset.
struct Player {
  const char* name;
  int stack, bet;
  BETSTATE action;
};

// Round the table; the player's own seat is the fifth.
constexpr std::array<Player, kSeats> kPlayers{{
    {"Mina", 1840, 12, BETSTATE::CALL},
    {"Oskar", 622, 0, BETSTATE::CHECK},
    {"Teodora", 2310, 36, BETSTATE::RAISE},
    {"Ravi", 415, 0, BETSTATE::DIE},
    {"You", 1845, 12, BETSTATE::NO},
    {"Lucía", 980, 0, BETSTATE::NO},
    {"Ben", 3120, 0, BETSTATE::NO},
    {"Aiko", 76, 76, BETSTATE::ALLIN},
    {"Jonas", 1204, 0, BETSTATE::DIE},
}};

class TableObjects : public Journey {
 protected:
  // The order matters: the HUDs are created only after the seats have had their steps, and the
  // count is asserted before LaySeat indexes the list. Look comes last because it points every HUD
  // at the camera.
  void Lay() {
    Await(LoadAllTables());
    Await(Lang::INITAsync(true));
    CreateUiManagers();
    GameData::Instance()->JoinRoomChips = {1, 5, 10, 50, 100};
    m_table = Instantiate(LoadTemplate("tests/tables/table_objects"));
    Step(2);  // the seats build their columns
    m_hud = Get<MainHUD>("HUDs");
    m_hud->SetHUDAsync<TableGameHUD>(ResourceType::TableGameHUD, kSeats, Background::GameType::HolemMulti,
                                     m_hud->Object());
    ASSERT_EQ(m_hud->hudList().size(), static_cast<size_t>(kSeats));
    for (int i = 0; i < kSeats; ++i) LaySeat(i);
    LayBoard();
    LayBar();
    Look("Surround", HUD_CAMERA_STATE::SURROUND_VIEW);
  }

  Ref<SceneObject> Seat(int i) const { return m_table->FindDescendant(fmt::format("Seat{}", i)); }
  Ref<TableGameHUD> Hud(int i) const { return m_hud->hudList().at(i).As<TableGameHUD>(); }

  // Fills one seat from its row in kPlayers: the HUD first, then the chips and the two cards in
  // the scene.
  void LaySeat(int i) {
    const Player& player = kPlayers[i];
    const Ref<SceneObject> seat = Seat(i);
    const Ref<TableGameHUD> hud = Hud(i);
    hud->SetTarget(seat->Find("HudTarget"), seat->Find("HudTopTarget"), seat->Find("HudEmptyTarget"),
                   seat->Find("Player")->GetComponent<Collider>());
    hud->Deactive();
    hud->SetNameBoxData(player.name, Chips(Decimal(player.stack)), 10, 0, 0, false, 2);
    hud->SetState(HUD_STATE::NONE);
    // The role is the distance from the dealer round the table: seat 1 gives 0, seat 2 gives 1,
    // and seat 0 gives (0 - 1 + 9) % 9 = 8. Adding kSeats keeps the left side of % from going
    // negative.
    hud->UpdateRoleName(kSeats, (i - kDealerSeat + kSeats) % kSeats);
    if (player.action != BETSTATE::NO) hud->UpdateBettingState(player.action);
    if (player.bet > 0) hud->UpdateBettingValue(Chips(Decimal(player.bet)), Chips(Decimal(player.bet)), 2, false);
    // The player's own box stays hidden in play: the bar shows the stack.
    if (i != kOwnSeat) hud->Show();
    seat->Find("Stack")->GetComponent<Chips3D>()->SetCoin(Decimal(player.stack), true);
    seat->Find("Bet")->GetComponent<Chips3DOne>()->SetCoinDirect(Chips(Decimal(player.bet)));
    const bool folded = player.action == BETSTATE::DIE;
    for (int k = 0; k < 2; ++k) {
      const Ref<SceneObject> card = seat->Find(fmt::format("Card{}", k));
      // A folded seat shows no cards, here seats 3 and 8. Their controls are still set up below.
      card->SetActive(!folded);
      const Ref<CardControl_Holdem> control = card->GetOrAddComponent<CardControl_Holdem>();
      control->InitAsync();
      // Only the player's own cards are known; the others lie face down.
      control->SetCard(i == kOwnSeat ? std::array{40, 27}[k] : 0);
      if (i != kOwnSeat) control->TurnClose();
    }
  }

  // Lays three open cards, a fourth face down and a fifth hidden. A 0 stands for a card not yet
  // known.
  void LayBoard() {
    const std::array<int, 5> board{13, 26, 30, 0, 0};
    for (int k = 0; k < 5; ++k) {
      const Ref<SceneObject> card = m_table->FindDescendant(fmt::format("Board{}", k));
      // The fourth card has the value 0 but is shown all the same, so a face-down board card is in
      // view too.
      card->SetActive(board[k] != 0 || k == 3);
      const Ref<CardControl_Holdem> control = card->GetOrAddComponent<CardControl_Holdem>();
      control->InitAsync();
      control->SetCard(board[k]);
      if (board[k] == 0) control->TurnClose();
    }
    Get<Chips3DList>("Pot")->AddStack(Chips(96), 7);
  }

  void LayBar() {
    const Ref<TableGameBettingUI> bar = Get<TableGameBettingUI>("BettingBar");
    // The limit equals the own seat's stack in kPlayers; change the two together.
    bar->tableGameBet()->FindMaxBetValue = {this, [] { return Decimal(1845); }};
    bar->UpdateBBValue(2);
    bar->Init(GAMETYPE::TEXASHOLDEM);
    bar->SetHoldemState(HoldemState::Start, BETSTATE::NO);
    bar->canRaise = true;
    bar->UpdateCallCheck(false);
    bar->UpdateCallValue(24);
    bar->tableGameBet()->SetDefaultBettingValue(60, true);
    bar->SetHoldemState(HoldemState::MyTurn, BETSTATE::NO);
    Hud(5)->TimerActive(12, 20, false);
  }

  // Shows the table through that rig, and has the HUDs follow it.
  void Look(const std::string& rig, HUD_CAMERA_STATE state) {
    // Exactly one rig stays active, so `rig` has to be one of these four names; any other would
    // switch them all off.
    for (const char* name : {"Surround", "Top", "Seat", "Dealer"})
      m_table->FindDescendant(name)->SetActive(name == rig);
    // Behind the player's own shoulder the view is the player's own.
    Seat(kOwnSeat)->Find("Player")->SetActive(rig != "Surround" && rig != "Seat");
    const Ref<CameraControl> control = m_table->FindDescendant(rig)->GetComponent<CameraControl>();
    m_hud->SetCam(control, state);
    // Each HUD switches between its two targets with the view. For the top view its screen
    // position is also updated at once.
    for (int i = 0; i < kSeats; ++i) {
      Hud(i)->ChangeTarget(state == HUD_CAMERA_STATE::TOP_VIEW);
      if (state == HUD_CAMERA_STATE::TOP_VIEW) Hud(i)->UpdateScreenPos();
    }
    RunFor(0.6s);
  }

  Ref<SceneObject> m_table;
  Ref<MainHUD> m_hud;
};

// One pass over a single table: each part starts from the state the part before it left, so the
// order of the steps counts.
TEST_F(TableObjects, table_objects) {
  SetScreenSize({1280, 720});
  Lay();
  EXPECT_EQ(Hud(2)->BetStateText(), "Raise");
  EXPECT_EQ(Hud(0)->WalletText(), "1,840");
  EXPECT_EQ(Get<TableGameBettingUI>("BettingBar")->CallValueText(), "24");
  EXPECT_TRUE(IsClickable(Words("Raise")));
  Screenshot("surround");
  Look("Top", HUD_CAMERA_STATE::TOP_VIEW);
  Screenshot("top");
  Look("Seat", HUD_CAMERA_STATE::SURROUND_VIEW);
  Screenshot("seat");
  Look("Dealer", HUD_CAMERA_STATE::SURROUND_VIEW);
  Screenshot("dealer");

  // The showdown, and a win counted up.
  Look("Surround", HUD_CAMERA_STATE::SURROUND_VIEW);
  // All five board cards are given here, including the two that LayBoard left unknown.
  const std::vector<uint8_t> board{13, 26, 30, 40, 7};
  // The first tuple fixes the element type, which lets the second be bare braces. Seat 2 gets a
  // ratio of 0.0 and so false for the third argument; seat 0 gets 1.0 and true, read back below as
  // "100%".
  for (const auto& [seat, cards, ratio] : {std::tuple(2, std::vector<uint8_t>{28, 41}, 0.0), {0, {1, 14}, 1.0}}) {
    Hud(seat)->ActiveCard(cards, true, ratio > 0, board, ratio, -1);
  }
  Hud(0)->SetWinner(true);
  Hud(0)->ShowWinner();
  EXPECT_EQ(Hud(0)->HandNameText(), Lang::GET_UI("HOLDEM_HAND_FULL"));
  EXPECT_EQ(Hud(0)->WinningText(), "100%");
  const Ref<WinResult> win =
      ResourceData_ScriptableTable::Instance()->LoadResourcesAsync<WinResult>(ResourceType::WinResult);
  win->ActiveWinResultCounting(WinResult::CHIP_KIND::GOLD, 1234567);
  RunFor(1.2s);
  EXPECT_EQ(win->ShownDigits(), "#######");
  Screenshot("showdown");
  // Removed at once, so that the win display is not left over the buy-in popup that follows.
  win->Object()->DestroyNow();

  // Topping up at the table: what the field shows is what is sent.
  const Ref<GameMaster> master = GameMaster::FindOrCreate();
  ClientCoinManager::Instance()->InitClientCoin();
  // The 1500 held is well above the popup's maximum of 400, so the cap checked below comes from
  // the table's rule and not from the wallet.
  const PlayerWalletInfo coin{.houseSeq = Houses::kDefault, .point = 1500};
  master->wallet->Init(std::span(&coin, 1), 0, 0, 0);
  const Ref<PopupBuyIn> buyIn = PopupManager::Instance()->ShowPopup<PopupBuyIn>(POPUP_TYPE::BuyIn);
  buyIn->InitBetRule({.id = 8001,
                      .type = Houses::kDefault,
                      .min_buy_in = 40,
                      .max_buy_in = 400,
                      .chip1 = 0.5_dec,
                      .tableCount = 12,
                      .allPersonCount = 83},
                     false, PopupBuyIn::BUTTON_TYPE::SetBuyIn);
  // The fraction is dropped, not rounded: 250.75 becomes 250 in both the field and the value,
  // where rounding would give 251.
  Fill("buy_in(Clone)/Amount", "250.75");
  Press(Key::Return);
  EXPECT_EQ(TextOf("buy_in(Clone)/Amount"), "250") << "a typed amount is whole";
  EXPECT_EQ(buyIn->currentBuyInValue(), 250);
  // Read before Return is pressed, because the cap has to apply while typing.
  Fill("buy_in(Clone)/Amount", "9000");
  EXPECT_EQ(TextOf("buy_in(Clone)/Amount"), "400") << "the table's maximum, at once";
  Press(Key::Return);
  // Puts the value back to 250, a known start between 40 and 400, so that the drag has room to
  // lower it.
  Fill("buy_in(Clone)/Amount", "250");
  Press(Key::Return);
  EXPECT_EQ(buyIn->currentBuyInValue(), 250);
  // Only the direction is checked, as the exact amount depends on the slider's width. The text is
  // then compared with the popup's own value, whatever that came to.
  Drag("buy_in(Clone)/Slider/Track/Handle", {-101, 0});
  EXPECT_LT(buyIn->currentBuyInValue(), 250);
  EXPECT_EQ(TextOf("buy_in(Clone)/Amount"), ClientCoinManager::ConvertCoinToString(buyIn->currentBuyInValue()))
      << "the slider's halves are shown, as they are sent";
  RunFor(0.5s);
  Screenshot("buy-in");
}

}  // namespace
}  // namespace quellin

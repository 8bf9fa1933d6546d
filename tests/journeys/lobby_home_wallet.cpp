#include <algorithm>
#include <cmath>

#include "app/game_master.h"
#include "data/csv/coin_script.h"
#include "engine/base/clock.h"
#include "engine/input/pointer.h"
#include "engine/render/bitmap.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/side/side_panel.h"
#include "tests/journeys/lobby_home.h"
#include "tests/support/client_journey.h"
#include "ui/boards/message_manager.h"
#include "ui/overlays/ui_loading.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/exchange_rate_for_coin.h"
#include "wallet/views/coin_widgets.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

TEST_F(LobbyHome, coin_choice) {
  using WalletKind = MainMenuProfile::WalletKind;
  EXPECT_EQ(Bar()->houseKind, Houses::kDefault);
  EXPECT_EQ(Bar()->walletKind, WalletKind::Blockchain);

  struct Case {
    int house;
    WalletKind kind;
  };
  for (const Case c : {Case{Houses::kBaccaratPoint, WalletKind::Club}, Case{Houses::kSlotPoint, WalletKind::Club},
                       Case{Houses::kEditionPoint, WalletKind::Club}, Case{102, WalletKind::Blockchain}}) {
    ASSERT_TRUE(Bar()->ChangeWalletKind(WalletKind::None, c.house, false)) << c.house;
    EXPECT_EQ(Bar()->houseKind, c.house);
    EXPECT_EQ(Bar()->walletKind, c.kind) << c.house;
  }

  // A coin that the wallet lacks is refused, and the choice stays as it was. Gold is the other edition's.
  EXPECT_FALSE(Bar()->ChangeWalletKind(WalletKind::None, Houses::kHbar, false));
  EXPECT_FALSE(Bar()->ChangeWalletKind(WalletKind::Gold, 0, false));
  EXPECT_EQ(Bar()->houseKind, 102);
  EXPECT_EQ(Bar()->walletKind, WalletKind::Blockchain);

  // Without a house, the kind names the coin; a temporary switch returns to the coin chosen before.
  Bar()->FakeChangeWalletKind(WalletKind::Baccarat);
  EXPECT_EQ(Bar()->houseKind, Houses::kBaccaratPoint);
  Bar()->RevertWalletKind();
  EXPECT_EQ(Bar()->houseKind, 102);
  EXPECT_EQ(Bar()->revertWalletKind, WalletKind::None);
}

TEST_F(LobbyHome, buy_in_box) {
  // The chips at a table come out of the coin played with, not out of coin 101.
  ASSERT_TRUE(Bar()->ChangeWalletKind(MainMenuProfile::WalletKind::None, 102, false));
  const Decimal trx = MyWallet().GetWalletCoin(102), usdt = MyWallet().GetWalletCoin(Houses::kDefault, true);
  Bar()->InitHoldemBuyIN(100, true);
  EXPECT_EQ(MyWallet().GetWalletCoin(102), trx - 100);
  Bar()->InitHoldemBuyIN(150, false);
  EXPECT_EQ(MyWallet().GetWalletCoin(102), trx - 150);
  Bar()->InitHoldemBuyIN(150, false);
  EXPECT_EQ(MyWallet().GetWalletCoin(102), trx - 150);
  EXPECT_EQ(MyWallet().GetWalletCoin(Houses::kDefault, true), usdt);
  RunFor(1s);
  EXPECT_TRUE(IsShown("Profile/BuyIn"));
  EXPECT_EQ(TextOf("Profile/BuyIn/Amount"), "150");
  // Worth what the coin at the table is worth, whichever coin the wallet row was sliding past.
  Bar()->StopSlide();
  Bar()->UpdateCurrency();
  ExchangeRateForCoin& rates = *GameMaster::Instance()->exchangeCoin;
  ASSERT_NE(rates.GetCurrencyValue(102, 150), rates.GetCurrencyValue(Houses::kDefault, 150));
  EXPECT_EQ(Part("Worth/Value")->GetComponent<Text>()->GetText(), rates.GetCurrencyValue(102, 150));
  EXPECT_FALSE(IsShown("Profile/Info"));
  // With amounts in a currency, the chips' worth shows beside the box's amount, clear of its top-up icon and the
  // switch.
  rates.SetCurrencyOption(true);
  RunFor(0.2s);
  ASSERT_TRUE(IsShown("Profile/Worth/Value")) << "the worth of the chips at the table";
  const auto place = [](std::string_view path) { return Pointer::ScreenRect(*Part(path)->Rectangle()); };
  const Rect box = place("BuyIn"), value = place("Worth/Value");
  EXPECT_TRUE(box.Intersection(value) == value) << "on the box";
  for (const char* clear : {"BuyIn/Rebuy", "Switch"}) {
    ASSERT_TRUE(IsShown(std::string("Profile/") + clear));
    EXPECT_FALSE(place("Worth").Overlaps(place(clear))) << clear;
  }
  Screenshot("buy_in");
  // The worth follows the chips as the table changes them, with their amount.
  Bar()->UpdateBuyINvalue(120);
  RunFor(1s);
  EXPECT_EQ(TextOf("Profile/BuyIn/Amount"), "120");
  EXPECT_EQ(Part("Worth/Value")->GetComponent<Text>()->GetText(), rates.GetCurrencyValue(102, 120));
  rates.SetCurrencyOption(false);

  // A win shows the wallet for a moment. Leaving the table meanwhile ends with the wallet, not with nothing.
  Bar()->FloatingCoin(25, 102);
  RunFor(0.3s);
  EXPECT_TRUE(IsShown("Profile/Info"));
  Bar()->HideHoldemBuyIN();
  RunFor(2s);
  EXPECT_TRUE(IsShown("Profile/Info"));
  EXPECT_FALSE(IsShown("Profile/BuyIn"));
  EXPECT_EQ(Bar()->buyINchips(), 0);
}

// A box that opens shows the chips at this table from its first frame, not what it read at the last table, or its
// empty "0"; a change while it shows follows later, with the chips that move.
TEST_F(LobbyHome, buy_in_box_opens_with_its_chips) {
  ASSERT_TRUE(Bar()->ChangeWalletKind(MainMenuProfile::WalletKind::None, 102, false));
  const auto shownSoon = [this] {
    RunFor(0.1s);
    return TextOf("Profile/BuyIn/Amount");
  };
  Bar()->InitHoldemBuyIN(40, true);
  EXPECT_EQ(shownSoon(), "40") << "a first sit-down";
  Bar()->UpdateBuyINvalue(38);
  EXPECT_EQ(shownSoon(), "40") << "a change while the box shows";
  RunFor(1s);
  EXPECT_EQ(TextOf("Profile/BuyIn/Amount"), "38");
  Bar()->HideHoldemBuyIN();
  Bar()->ShowKeptHoldemSeat(37);
  EXPECT_EQ(shownSoon(), "37") << "a seat come back to";
  Bar()->HideHoldemBuyIN();
  Bar()->InitHoldemBuyIN(55, true);
  EXPECT_EQ(shownSoon(), "55") << "the next table";
  Bar()->HideHoldemBuyIN();
}

// The wallet row slides its coins past two at a time; with one coin to show it stands still, and with none it is empty.
TEST_F(LobbyHome, wallet_slide) {
  const auto slides = [](int house) -> bool& {
    return const_cast<CoinMultipleScriptData*>(MyWallet().TryGetCoin(house)->data)->walletSlide;
  };
  const Ref<SceneObject> first = Part("Info/Wallet/Window/First"), second = Part("Info/Wallet/Window/Second");
  ASSERT_TRUE(slides(Houses::kDefault) && slides(102));
  slides(102) = false;
  Bar()->StartSlideWallet();
  for (int i = 0; i < 4; ++i) {
    RunFor(1.3s);
    EXPECT_EQ(first->Rectangle()->AnchoredPosition().y, 0) << "the one coin stays";
    EXPECT_TRUE(first->IsActive());
    EXPECT_FALSE(second->IsActive());
  }
  slides(Houses::kDefault) = false;
  Bar()->StartSlideWallet();
  RunFor(3s);
  EXPECT_FALSE(first->IsActive());
  EXPECT_FALSE(second->IsActive());
  slides(Houses::kDefault) = slides(102) = true;
  Bar()->StartSlideWallet();
  RunFor(2.4s);
  EXPECT_TRUE(first->IsActive() && second->IsActive());
  EXPECT_EQ(first->Rectangle()->AnchoredPosition().y, 0) << "the first coin stands for a turn";
  RunFor(1.1s);
  EXPECT_EQ(second->Rectangle()->AnchoredPosition().y, 0) << "the second coin has slid in";
}

// The fiat value rises with each coin, beside its sign, comes to rest in its place on the row and follows the balance.
TEST_F(LobbyHome, the_worth_keeps_beside_its_sign) {
  GameMaster::Instance()->exchangeCoin->SetCurrencyOption(true);
  Bar()->StartSlideWallet();
  const auto place = [](std::string_view path) { return Pointer::ScreenRect(*Part(path)->Rectangle()); };
  const Rect worth = place("Worth");
  for (const auto wait : {0.1s, 0.15s, 0.5s, 1.2s, 1.3s, 1.5s}) {
    RunFor(wait);
    const Rect sign = place("Worth/Symbol"), value = place("Worth/Value");
    EXPECT_LE(sign.Max().x, value.min.x) << "the sign stands left of the value";
    EXPECT_LE(value.Max().x, worth.Max().x + 0.5f) << "the value ends inside its row";
  }
  EXPECT_NEAR(place("Worth/Value").Center().y, worth.Center().y, 1) << "at rest, on the row's middle";
  Screenshot("worth");

  // A win or a bet of the coin on show changes its worth at once, not at the row's next turn.
  Bar()->StopSlide();
  const int shown = Houses::kDefault;  // the first of the row, where a stopped row rests
  MyWallet().AddValue(shown, 250);
  EXPECT_EQ(Part("Worth/Value")->GetComponent<Text>()->GetText(),
            GameMaster::Instance()->exchangeCoin->GetCurrencyValue(shown, MyWallet().GetWalletCoin(shown, false)));
}

// Each slide takes out the coin on show and brings in the next one with that coin's worth, from the first slide on; on
// every frame the worth stands level with the coin that it belongs to, never at rest beside the coin going out.
TEST_F(LobbyHome, each_slide_brings_in_the_next_coin_with_its_worth) {
  GameMaster::Instance()->exchangeCoin->SetCurrencyOption(true);
  const Ref<WalletCoin> first = Part("Info/Wallet/Window/First")->GetComponent<WalletCoin>();
  const Ref<WalletCoin> second = Part("Info/Wallet/Window/Second")->GetComponent<WalletCoin>();
  const Ref<Text> worth = Part("Worth/Value")->GetComponent<Text>();
  const std::vector<const Coin*> coins = MyWallet().GetSlideCoins();
  ASSERT_GE(coins.size(), 2u);
  ExchangeRateForCoin& rates = *GameMaster::Instance()->exchangeCoin;
  const auto worthOf = [&](int house) { return rates.GetCurrencyValue(house, MyWallet().GetWalletCoin(house, false)); };
  MyWallet().UpdateValue(coins[1]->coinSeq, MyWallet().GetWalletCoin(coins[1]->coinSeq, false) + 1);
  ASSERT_NE(worthOf(coins[0]->coinSeq), worthOf(coins[1]->coinSeq));

  Bar()->StartSlideWallet();
  int shown = coins[0]->coinSeq;
  RunFor(2.75s);  // half-way through the first slide, after the first coin's turn; each turn is 2.5 s
  for (size_t turn = 1; turn <= coins.size() + 1; ++turn) {
    const bool firstLeaves = first->Rectangle()->AnchoredPosition().y > 0;
    const Ref<WalletCoin> leaving = firstLeaves ? first : second, arriving = firstLeaves ? second : first;
    ASSERT_LT(arriving->Rectangle()->AnchoredPosition().y, 0) << "turn " << turn;
    EXPECT_EQ(leaving->houseKind, shown) << "turn " << turn;
    EXPECT_EQ(arriving->houseKind, coins[turn % coins.size()]->coinSeq) << "turn " << turn;
    EXPECT_EQ(worth->GetText(), worthOf(arriving->houseKind)) << "turn " << turn;
    shown = arriving->houseKind;
    int apart = 0;
    for (int frame = 0; frame < 150; ++frame) {
      // A win of the coin coming in, as it slides: its worth changes where it stands.
      if (turn == 1 && frame == 5) MyWallet().AddValue(arriving->houseKind, 1);
      RunFor(Seconds(1.0 / 60));
      const float coinAt =
          std::min(first->Rectangle()->AnchoredPosition().y, second->Rectangle()->AnchoredPosition().y);
      apart += std::abs(worth->Rectangle()->AnchoredPosition().y - coinAt) > 0.5f;
    }
    EXPECT_EQ(apart, 0) << "frames with the worth away from its coin, after turn " << turn;
  }
}

// The wallet row turns on from the sign-in through home and the floor, and starts afresh only after a table has
// stopped it: back from the floor, home's slides keep the beat of the floor's, every 2.5 s from the last one there.
TEST_F(LobbyHome, home_keeps_the_wallet_row_turning_where_the_floor_left_it) {
  const Ref<SceneObject> first = Part("Info/Wallet/Window/First"), second = Part("Info/Wallet/Window/Second");
  // At rest one coin stands at the row's middle; on the way, neither.
  const auto sliding = [&] {
    return first->Rectangle()->AnchoredPosition().y != 0 && second->Rectangle()->AnchoredPosition().y != 0;
  };
  const auto nextSlide = [&](std::string_view where) {
    WaitUntil(where, [&] { return !sliding(); }, 10s);
    WaitUntil(where, sliding, 10s);
    return Time::Now();
  };
  GoToFloor();
  const double onFloor = nextSlide("a slide on the floor");
  Click("RightTop/Home");
  WaitForScene(SceneType::Home);
  WaitUntil("the loading screen to go", [] { return !UILoading::Instance()->IsLoading(); });
  const double atHome = nextSlide("a slide at home");
  const double beat = std::fmod(atHome - onFloor, 2.5);
  EXPECT_LT(std::min(beat, 2.5 - beat), 2 * Time::kFrame)
      << "home's first slide came " << atHome - onFloor << " s after the floor's last";
}

}  // namespace
}  // namespace quellin

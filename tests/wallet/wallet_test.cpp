/*
 * Checks the player's wallet on the client against the ledger of the practice servers, then the
 * code that formats, converts, lists and draws its coins. Balances change in two ways, by a direct
 * call on the wallet or by a push or reply from the servers, and tests compare the outcome with
 * the ledger. The build flags in the shared config select the edition, so a test that needs
 * another one sets the flag before the calls that depend on it. Widget tests place templates on
 * one canvas and let time run before reading what is shown.
 */
#include "core/config.h"
#include "data/csv/product_scripts.h"
#include "data/csv/script_data_loader.h"
#include "engine/assets/template.h"
#include "engine/base/format.h"
#include "engine/render/graphic.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/widgets/button.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/http/routes/player.h"
#include "practice/player/wallets.h"
#include "tests/support/player_test.h"
#include "ui/popups/popup_manager.h"
#include "wallet/client_coin_manager.h"
#include "wallet/exchange_rate_for_coin.h"
#include "wallet/purchase/purchase_manager.h"
#include "wallet/views/coin_widgets.h"
#include "wallet/views/package_banner_scroll.h"
#include "wallet/views/popup_withdrawal_limits.h"
#include "wallet/views/profile_wallet.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using Coins = ClientCoinManager;
// The main coin, house 101, and its sub coin. A cost in the main coin is paid from the sub coin
// first and the rest from the main one. The player starts with 10,000 of the first and 250 of the
// second.
constexpr int kCoin = Houses::kDefault, kSub = Houses::kEditionPoint;

class WalletTest : public PlayerTest {
 protected:
  // The balance according to the server, which is the reference for the client's wallet.
  Decimal Booked(int coin) { return Servers().ledger.Balance(m_account.id, coin); }
  Ref<SceneObject> Place(std::string_view address) { return Instantiate(LoadTemplate(address), m_canvas); }

  // A reference to the wallet held by the player, so pushes and replies that change it are seen
  // here as well.
  Wallet& m_wallet = m_player->wallet;
  Ref<SceneObject> m_canvas = Instantiate(LoadTemplate("kit/canvas"));
};

// Runs 400 random gains and costs through ledger and wallet and compares both coins after each
// one. The seed is fixed, so a failing step number can be reproduced.
TEST_F(WalletTest, EqualsTheLedgerAfterGainsCostsAndRefusals) {
  Random random(7);
  int refused = 0, split = 0;
  for (int i = 0; i < 400; ++i) {
    // Amounts go up to 4,000 in steps of 0.00001, so a single lost digit shows up as a difference.
    const Decimal amount = Decimal(random.Range(1, 400'000'000)) / 100'000;
    if (random.Chance(0.45)) {
      const int coin = random.Chance(0.5) ? kCoin : kSub;
      Servers().ledger.Credit(m_account.id, coin, amount, "slot win");
      m_wallet.AddValue(coin, amount);
    } else {
      // Worked out before the payment, which changes the balances it looks at: the sub coin has
      // something, but not enough for the whole amount.
      const bool needsBoth = Booked(kSub) > 0 && Booked(kSub) < amount;
      if (practice::Pay(Servers(), m_account.id, kCoin, amount, "slot bet")) {
        split += needsBoth;
      } else {
        ++refused;
        // The wallet is given the refused cost too. It must log this error and leave its balances
        // as they were, like the ledger.
        ExpectError("Unable Value");
      }
      // The wallet is told only the main coin and the full amount; it has to make the same split
      // between the two coins as the ledger.
      m_wallet.AddValue(kCoin, -amount);
    }
    ASSERT_EQ(m_wallet.GetWalletCoin(kCoin), Booked(kCoin)) << "step " << i;
    ASSERT_EQ(m_wallet.GetWalletCoin(kSub), Booked(kSub)) << "step " << i;
  }
  // Guards the test itself: the random run must really have met refusals and split payments, or
  // the comparisons prove little.
  EXPECT_GT(refused, 5);
  EXPECT_GT(split, 5);
}

TEST_F(WalletTest, FollowsPushesButLeavesResultsToTheirGames) {
  JoinBus();
  std::vector<Decimal> told;
  m_wallet.AddWalletUpdateAction(kCoin, {m_player, [&](Decimal balance) { told.push_back(balance); }});
  // A slot win is pushed to nobody here, as the game reports its own result.
  Servers().ledger.Credit(m_account.id, kCoin, 5, "slot win");
  RunFor(1s);
  EXPECT_THAT(told, testing::IsEmpty());

  Servers().ledger.Credit(m_account.id, kCoin, 0.00001_dec, "deposit");
  Servers().ledger.Credit(m_account.id, kSub, 1, "gift");
  RunFor(1s);
  // The push carries the whole balance, so the earlier win of 5 appears in it: 10,000 + 5 +
  // 0.00001. The gift goes to the sub coin and does not call this listener.
  EXPECT_THAT(told, ElementsAre(10'005.00001_dec));
  // The club total takes in the sub coin: 10,005.00001 + 251.
  EXPECT_EQ(m_wallet.GetWalletCoin(WalletKind::Club, true), 10'256.00001_dec);
  EXPECT_FALSE(m_wallet.TryGetCoin(Houses::kGold)) << "of the other edition";
}

TEST_F(WalletTest, ACoinsListenersGoTogetherAndOthersStay) {
  int coinTold = 0, subTold = 0;
  m_wallet.AddWalletUpdateAction(kCoin, {m_player, [&](Decimal) { ++coinTold; }});
  m_wallet.AddWalletUpdateAction(kCoin, {m_player, [&](Decimal) { ++coinTold; }});
  m_wallet.AddWalletUpdateAction(kSub, {m_player, [&](Decimal) { ++subTold; }});
  // Removal is by coin and not by listener, so both listeners of the main coin go at once. The
  // value is still updated afterwards, and the missing listener is only logged.
  m_wallet.RemoveWalletUpdateAction(kCoin);
  m_wallet.UpdateValue(kCoin, 7);
  m_wallet.UpdateValue(kSub, 3);
  EXPECT_EQ(std::pair(coinTold, subTold), std::pair(0, 1));
  EXPECT_EQ(m_wallet.GetWalletCoin(kCoin), 7);
  EXPECT_TRUE(WasLogged("Not exist coin action to coinSeq:101"));
}

TEST_F(WalletTest, ACoinGivesBackTheRecordItWasMadeOf) {
  const PlayerWalletInfo record{.houseName = "USDT",
                                .houseSeq = kCoin,
                                .subCoinSeq = kSub,
                                .point = 12.5_dec,
                                .payback = 0.25_dec,
                                .chargeCount = 3};
  // Compared as JSON, so a field lost or altered on the way through `Coin` makes the texts differ.
  EXPECT_EQ(ToJson(Wallet::ConvertToPlayerWalletInfo(Coin(record))), ToJson(record));
}

TEST_F(WalletTest, TakesAFreeChargeAndTellsOnceThatThereAreNoMore) {
  Config::Current().BRINDLE_BUILD = true;
  m_wallet.Init(m_info.pwil, 0, 0, 7);
  EXPECT_EQ(m_wallet.GetWalletCoin(Houses::kDiamond), 7);
  ASSERT_TRUE(Servers().ledger.Debit(m_account.id, Houses::kGold, Booked(Houses::kGold), "slot bet"));
  Ask(PlayerChargeGold{});
  EXPECT_EQ(m_wallet.GetWalletCoin(Houses::kGold), Booked(Houses::kGold));
  EXPECT_EQ(m_wallet.GetCoin(Houses::kGold).chargeCount, 1);

  // Error 3 opens its popup the first time and stays silent the second, while error 4 still opens
  // one. The popups are cleared before each request, so one that is visible belongs to that
  // request.
  for (const auto [error, isShown] : {std::pair{3, true}, {3, false}, {4, true}}) {
    PopupManager::Instance()->AllClearPopup();
    Servers().faults.Fail("Player/ChargeGold", error);
    Ask(PlayerChargeGold{});
    EXPECT_EQ(PopupManager::Instance()->IsPopupVisible(), isShown);
  }
}

TEST_F(WalletTest, GrantsAsManyChargesADayAsThePlayerIsToldOf) {
  Config::Current().BRINDLE_BUILD = true;
  m_wallet.Init(m_info.pwil, 0, 0, 0);
  int granted = 0;
  // Asks once more than the daily count, so the last round should be the refused one. The gold is
  // emptied before each request, which is why the ledger must stand at 0 after the refusal.
  for (int i = 0; i <= MainMenuProfile::MAX_CHARGE_COUNT; ++i) {
    PopupManager::Instance()->AllClearPopup();
    ASSERT_TRUE(Servers().ledger.Debit(m_account.id, Houses::kGold, Booked(Houses::kGold), "slot bet"));
    Ask(PlayerChargeGold{});
    if (PopupManager::Instance()->IsPopupVisible()) break;
    ++granted;
    EXPECT_EQ(m_wallet.GetCoin(Houses::kGold).chargeCount, granted);
  }
  EXPECT_EQ(granted, MainMenuProfile::MAX_CHARGE_COUNT) << "charges granted before the first refusal";
  EXPECT_TRUE(PopupManager::Instance()->IsPopupVisible()) << "a charge past the day's count is refused";
  EXPECT_EQ(Booked(Houses::kGold), 0);
}

TEST_F(WalletTest, FormatsAmounts) {
  const Ref<Coins> coins = Coins::Instance();
  // The formats differ in how they drop digits. Plain amounts are cut toward zero, so -2.345678
  // gives -2.34567. BB texts round, 12.35 to 12.4, but the tournament form cuts 12.36 to 12.3.
  // Server values count millionths and are rounded to five places. A price of 3750 uses up the 250
  // KXP and leaves 3,500, shown as 3.5K USDT.
  const std::pair<std::string, std::string> cases[] = {
      {Coins::ConvertCoinToString(1234.567891_dec), "1,234.56789"},
      {Coins::ConvertCoinToString(0.000009_dec), "0"},
      {Coins::ConvertCoinToString(0.999999_dec), "0.99999"},
      {Coins::ConvertCoinToString(-2.345678_dec), "-2.34567"},
      {Coins::ConvertCoinToString(1234.509_dec, false, "#,0.##", 2), "1,234.5"},
      {Coins::ConvertCoinToString(1234.9_dec, true), "1,234"},
      {Coins::ConvertCoinToBBString(12.349_dec), "12.3 BB"},
      {Coins::ConvertCoinToBBString(12.35_dec), "12.4 BB"},
      {Coins::ConvertCoinToBBString(12.9_dec, 2, true), "12 BB"},
      {Coins::ConvertCoinToBBStringByTournament(12), "12.0 BB"},
      {Coins::ConvertCoinToBBStringByTournament(12.36_dec), "12.3 BB"},
      {coins->ConvertServerValueToString(kCoin, 1'234'567), "1.23457"},
      {coins->ItemBuyTextToCalculateSubCoin(kCoin, 250), "250 KXP"},
      {coins->ItemBuyTextToCalculateSubCoin(kCoin, 3750), "250 KXP 3.5K USDT"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
  // As a double, 1.005 lies slightly below its written value, so cutting the product could give
  // 1,004,999; the conversion must arrive at the full amount.
  EXPECT_EQ(coins->ConvertToServerLongValue(kCoin, 1.005), 1'005'000);

  // With this flag the same call shortens and rounds, 1250 to 1.3K, unless its second argument is
  // true.
  Config::Current().BRINDLE_BUILD = true;
  EXPECT_EQ(Coins::ConvertCoinToString(1250), "1.3K");
  EXPECT_EQ(Coins::ConvertCoinToString(1250, true), "1,250");
}

// Points and diamonds are no stake at a game; a house that is not listed stands for the default coin.
TEST_F(WalletTest, ListsTheCoinsOfGamesAndTheirSubCoins) {
  const Ref<Coins> coins = Coins::Instance();
  const auto gameHouses = [&] {
    std::vector<int> houses;
    for (const Coins::CoinData* coin : coins->GetGameCoinData()) houses.push_back(coin->script->houseSeq);
    return houses;
  };
  const auto icon = [](const AssetRef<Sprite>& sprite) { return sprite ? sprite->name : "none"; };
  EXPECT_THAT(gameHouses(), ElementsAre(kCoin, 102, 7, 8));
  EXPECT_TRUE(coins->IsSubCoin(kCoin));
  EXPECT_FALSE(coins->IsSubCoin(102));
  // House 555 is not in the table and gets the answer of the default coin, which has a sub coin.
  EXPECT_TRUE(coins->IsSubCoin(555));
  // The main coin is scaled by a million, the sub coin not at all.
  EXPECT_EQ(coins->ConvertToClientCoinValue(kCoin, 1'234'567), 1.234567);
  EXPECT_EQ(coins->ConvertToClientCoinValue(kSub, 7), 7);
  EXPECT_EQ(icon(coins->GetDefaultCoinSprite()), "Menu-Tether-0");
  EXPECT_EQ(icon(coins->GetDefaultTradingCoinSprite()), "Menu-Tether-0");

  Config::Current().BRINDLE_BUILD = true;
  // The coin list was built for the previous edition and has to be built again after the flag
  // changes.
  coins->InitClientCoin();
  EXPECT_THAT(gameHouses(), ElementsAre(2, 1));
  EXPECT_FALSE(coins->IsSubCoin(2));
  EXPECT_EQ(icon(coins->GetDefaultCoinSprite()), "Menu-Gold-0");
  EXPECT_EQ(icon(coins->GetDefaultTradingCoinSprite()), "Menu-Diamond-0");
}

// An edition whose table lacks its default house takes the first coin in display order for it, and so for a house that
// is not listed; the trading coin keeps its own house where it has one.
using ClientCoinTest = EngineTest;

TEST_F(ClientCoinTest, WithoutTheEditionsDefaultHouseTheFirstCoinStandsForIt) {
  struct Case {
    bool brindle;
    int defaultCoin, tradingCoin;
  };
  for (const Case& edition : {Case{false, 103, 103}, Case{true, 1, 99}}) {
    // Each case needs a fresh engine, since the coin manager and the tables are shared. The
    // edition and the replacement table must both be in place before the coins are initialised
    // from them.
    RestartEngine();
    Config::Current().BRINDLE_BUILD = edition.brindle;
    ScriptDataLoader::AddScriptEditor(std::make_unique<CoinMultipleScript>(), "tests/wallet/coins_without_default.csv");
    const Ref<Coins> coins = Coins::Instance();
    coins->InitClientCoin();
    // Gives 0 when there is no coin, so a missing default fails the comparison instead of ending
    // the run on a null pointer.
    const auto house = [](const Coins::CoinData* coin) { return coin ? coin->script->houseSeq : 0; };
    EXPECT_EQ(house(coins->GetDefaultCoin()), edition.defaultCoin) << edition.brindle;
    EXPECT_EQ(house(coins->GetClientCoinData(555)), edition.defaultCoin) << edition.brindle;
    EXPECT_EQ(house(coins->GetDefaultTradingCoin()), edition.tradingCoin) << edition.brindle;
  }
}

TEST_F(WalletTest, HasAnIconForEveryCoin) {
  for (const auto& row : GetScript<CoinMultipleScript>()->GetList()) EXPECT_TRUE(row.Icon()) << row.coin;

  // The Apple edition shows every coin of the table as gold, but only the house coin of the wallet.
  Config::Current().APPLE_PLATFORM_KX = true;
  // Returns two icon names for a house: that of its table row, then that of a wallet coin made
  // from the row.
  const auto iconsOf = [](int house) {
    const CoinMultipleScriptData* row = GetScript<CoinMultipleScript>()->Find(house);
    return std::vector<std::string>{row->Icon()->name, Coin(row).GetCoinIcon()->name};
  };
  EXPECT_THAT(iconsOf(kCoin), ElementsAre("Main-Gold-1", "Main-Gold-1"));
  EXPECT_THAT(iconsOf(102), ElementsAre("Main-Gold-1", "Menu-Tron-0"));
}

TEST_F(WalletTest, ShowsValuesInTheChosenCurrencyAndRefreshesThem) {
  ExchangeRateForCoin rates;
  rates.SetCurrencyOption(true);
  // The rate is not loaded yet, so a dash takes the place of the amount until the reply has
  // arrived.
  EXPECT_EQ(rates.GetCurrencyValueAndSymbol(102, 10), "$  -");
  Step(3);
  EXPECT_EQ(rates.GetCurrencyValueAndSymbol(102, 10), "$  2.5");
  rates.SetCurrency(CurrencySymbol::EUR);
  EXPECT_EQ(rates.GetCurrencyValueAndSymbol(102, 10), "€  -") << "no dollar rate under the euro sign";
  Step(3);
  EXPECT_EQ(rates.GetCurrencyValueAndSymbol(kCoin, 2.55_dec, 2), "€  2.34");
  // The sub coin has no value in a currency, so not even the symbol is shown.
  EXPECT_EQ(rates.GetCurrencyValueAndSymbol(kSub, 1), "");

  Skip(601s);
  Step(3);
  // One request for dollars, one for euros and one refresh after the ten minutes that were
  // skipped.
  EXPECT_EQ(Received("VirtualCurrency/GetCoinConversionRate").size(), 3u);
  // A newly made object already knows the euro, so the choice outlives the object it was made on.
  EXPECT_EQ(ExchangeRateForCoin().SelectCurrencyTitle(), "EUR (€)");

  // The late answer for a currency chosen a moment before is dropped.
  Step(3);
  Servers().faults.Delay("VirtualCurrency/GetCoinConversionRate", 2s);
  rates.SetCurrency(CurrencySymbol::JPY);
  rates.SetCurrency(CurrencySymbol::EUR);
  RunFor(3s);
  EXPECT_EQ(rates.GetCurrencyValueAndSymbol(kCoin, 2.55_dec, 2), "€  2.34");
}

TEST_F(WalletTest, FreesTheShopWhetherOrNotAPurchaseStarts) {
  // A copy, so that taking the product off sale below does not change the shared table.
  ProductScriptData product = *GetScript<ProductScript>()->Find(1);
  const auto manager = IPurchaseManager::Create();
  std::vector<bool> outcomes;
  manager->OnPurchaseCompleteAction.Add(m_player, [&](bool bought, int) { outcomes.push_back(bought); });
  EXPECT_EQ(manager->GetPriceString(product.code), "KRW 1,200");

  // Sets the purchasing mark as the shop does and expects the manager to clear it whatever the
  // outcome; a mark left standing would keep the shop blocked. The message is closed and waited
  // out, so the next purchase cannot match an old one.
  const auto buy = [&](int house, std::string words) {
    m_player->isPurchasing = true;
    manager->Purchase(product, "", house);
    WaitFor(WordsWith(words));
    Click(Words("OK"));
    WaitForGone(WordsWith(words));
    EXPECT_FALSE(m_player->isPurchasing);
  };
  buy(kCoin, "Handful of gold");
  buy(55, "Product/TestPurchase_2");
  product.Sell = false;
  buy(kCoin, "not on sale");
  // Three purchases give only two outcomes, so a refusal need not reach this action, and the mark
  // must not depend on it. The balance shows that only one purchase was booked: 10,000 + 10,000.
  EXPECT_THAT(outcomes, ElementsAre(true, false));
  EXPECT_EQ(Booked(kCoin), 20'000);
}

// A page marker for each package, in a row from (30, -18).
TEST_F(WalletTest, ThePackageBannerMarksEachPackageInARow) {
  const Ref<SceneObject> strip = Place("wallet/package_banner");
  strip->GetComponent<PackageBannerScroll>()->UpdateBannerItem({{0}, {1}, {2}, {3}});
  Step();
  std::vector<Vec2> markers;
  for (const Ref<SceneObject>& dot : strip->Find("Dots")->Children()) {
    // "Here" marks the current page and lies on top of the first marker, so it is left out of the
    // row and checked on its own.
    if (dot->IsActive() && dot->Name() != "Here") markers.push_back(dot->Rectangle()->AnchoredPosition());
  }
  EXPECT_THAT(markers, ElementsAre(Vec2(30, -18), Vec2(60, -18), Vec2(90, -18), Vec2(120, -18)));
  EXPECT_EQ(strip->Find("Dots/Here")->Rectangle()->AnchoredPosition(), Vec2(30, -18));
}

TEST_F(WalletTest, CoinWidgetShortensCountsAndCoolsDown) {
  const auto coin = Place("wallet/wallet_coin")->GetComponent<WalletCoin>();
  const auto icon = Coins::Instance()->GetCoinSprite(kCoin);
  for (const Decimal kxp : {Decimal(0), WalletCoin::kNoKxp}) {
    coin->PlayerCoin(kCoin, icon, 1, kxp);
    EXPECT_FALSE(IsShown("Kxp"));
  }
  coin->PlayerCoin(kCoin, icon, 12.3456_dec, 5);
  EXPECT_EQ(TextOf(coin), "12.34 5");
  coin->PlayerCoin(kCoin, icon, 12.3456_dec, WalletCoin::kNoKxp);
  EXPECT_EQ(coin->kxpValue(), 5) << "no KXP given leaves the last";
  // Up to 100,000 the balance is written out; above that it is shortened. A plain 0 leaves the
  // last text standing, and only the call with true hides it.
  for (const auto& [value, text] :
       {std::pair{100'000, "100,000"}, {100'001, "100K"}, {1'234'567, "1.2M"}, {0, "1.2M"}}) {
    coin->SetCoin(value);
    EXPECT_EQ(TextOf("Balance"), text);
  }
  coin->SetCoin(0, true);
  EXPECT_FALSE(IsShown("Balance"));
  for (const auto& [digits, text] : {std::pair{4, "12.3456"}, {0, "12"}}) {
    coin->SetDigits(digits);
    coin->SetCoin(12.3456_dec);
    EXPECT_EQ(TextOf("Balance"), text);
  }
  coin->SetCoin(100'001);
  coin->SetKxp(7);
  EXPECT_EQ(coin->kxpValue(), 7);
  EXPECT_TRUE(IsShown("Kxp"));
  coin->SetKxp(0);
  EXPECT_FALSE(IsShown("Kxp"));
  // In a slot scene new values are counted up over time instead of being set at once.
  m_player->place.isSlotScene = true;
  coin->SetKxp(9);
  RunFor(1.5s);
  EXPECT_EQ(coin->kxpValue(), 0) << "a hidden KXP does not count";
  // The count needs a KXP that is already shown. From 7 it runs for about a second, and `kxpValue`
  // keeps the old 7 until the count has ended.
  coin->SetKxpValue(7);
  coin->SetKxp(9);
  RunFor(0.5s);
  EXPECT_EQ(coin->kxpValue(), 7) << "until the count ends";
  RunFor(1s);
  EXPECT_EQ(coin->kxpValue(), 9);
  coin->SetCoin(100'501);
  RunFor(0.5s);
  EXPECT_EQ(coin->coinValue(), 100'001);
  // Half way from 100,001 to 100,501 is about 100,251, so only the leading digits are compared.
  // While counting, the text is written out in full.
  EXPECT_THAT(TextOf("Balance"), testing::StartsWith("100,2"));
  RunFor(1s);
  EXPECT_EQ(coin->coinValue(), 100'501);

  int picks = 0;
  coin->Init(kCoin, nullptr, 0, {coin, [&] { ++picks; }});
  // Of two clicks, a quarter of a second and a full second into the cool-down, only one is taken
  // as a pick.
  for (const float elapsed : {0.25f, 1.f}) {
    coin->CoolTime(elapsed);
    Click(coin);
  }
  EXPECT_EQ(picks, 1);
}

TEST_F(WalletTest, ViewsShowTheWallets) {
  const auto list = Place("wallet/profile_wallets")->GetComponent<ProfileWalletScrollView>();
  list->UpdateData({m_info.pwil.begin(), m_info.pwil.begin() + 5});
  EXPECT_EQ(WaitFor("Selected")->Parent(), WaitFor(Words("USDT"))->Parent());
  EXPECT_EQ(AllShown("Selected").size(), 1u);

  const Ref<Coins> coins = Coins::Instance();
  const auto icons = Place("wallet/coin_icons")->GetComponent<MultiCoinIconLayout>();
  icons->Rectangle()->SetAnchoredPosition({-600, 0});
  icons->SetCoin(false, {coins->GetClientCoinData(102)});
  // The second call replaces the coins of the first, so 102 must not be among the images. True
  // adds the sub coin's icon, and it comes first because earlier children are drawn behind later
  // ones.
  icons->SetCoin(true, {coins->GetDefaultCoin()});
  const auto shown = icons->GetComponentsInChildren<Image>();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->Object()->Name(), "KXP") << "behind its coin";

  const auto dropdown = Place("wallet/wallet_dropdown")->GetComponent<WalletDropdown>();
  dropdown->Rectangle()->SetAnchoredPosition({600, 280});
  EXPECT_TRUE(dropdown->Init());
  Click("Coins/TRX");
  RunFor(0.3s);
  Screenshot("widgets");
  // A click outside closes the list without applying, so the TRX picked before it must not become
  // the player's house.
  ClickAt({10, 10});
  RunFor(0.3s);
  EXPECT_EQ(m_player->house, kCoin);

  EXPECT_TRUE(dropdown->Init());
  Click("Coins/TRX");
  Click("Apply");
  WaitForGone("Apply");
  EXPECT_EQ(m_player->house, 102);

  // The coin in use applied again only closes the list, and a hidden list does not open.
  RunFor(0.3s);
  EXPECT_TRUE(dropdown->Init());
  Click("Apply");
  WaitForGone("Apply");
  EXPECT_EQ(m_player->house, 102);

  // While the list may not be applied, its pick waits.
  RunFor(0.3s);
  EXPECT_TRUE(dropdown->Init());
  Click("Coins/USDT");
  const auto apply = WaitFor("Apply")->GetComponent<Button>();
  // Reads the material at each call, as the look changes a little after the button is switched.
  const auto applyLook = [&] { return apply->GetComponent<Graphic>()->GetMaterial(); };
  EXPECT_EQ(applyLook(), GraphicMaterial::Normal);
  dropdown->SetSelectable(false);
  EXPECT_FALSE(apply->IsInteractable());
  RunFor(0.3s);
  EXPECT_EQ(applyLook(), GraphicMaterial::Grey) << "the Apply button looks disabled";
  Screenshot("apply-unselectable");
  dropdown->SetSelectable(true);
  RunFor(0.3s);
  EXPECT_EQ(applyLook(), GraphicMaterial::Normal);
  Screenshot("apply-selectable");
  // The USDT picked before the button was disabled is still the pick and is applied now.
  Click("Apply");
  WaitForGone("Apply");
  EXPECT_EQ(m_player->house, kCoin);

  dropdown->Object()->SetActive(false);
  EXPECT_FALSE(dropdown->Init());
}

TEST_F(WalletTest, StatusPopupGroupsResultsByDay) {
  const auto show = [] { return PopupManager::Instance()->ShowPopup(POPUP_TYPE::ProfileWalletStatus); };
  show();
  WaitFor("NoData");
  Click("Close");
  WaitForGone("NoData");

  practice::Ledger& ledger = Servers().ledger;
  ledger.Credit(m_account.id, Houses::kSlotPoint, 1234.5_dec, "slot win");
  // The day's heading is taken before the skip, because the clock then moves on to the next day.
  const std::string first = Format("MM.dd.yy", DateTime::UtcNow());
  Skip(24h);
  SignIn();
  ledger.Credit(m_account.id, kCoin, 1, "holdem win");
  ASSERT_TRUE(ledger.Debit(m_account.id, kCoin, 1.25_dec, "blackjack bet"));
  show();
  WaitFor(Words("-0.25"));
  // The newest day comes first. Within a day a coin has one line for all its games, here 1 - 1.25
  // = -0.25 from two of them. The 1,234.5 of the day before is shown without its fraction.
  EXPECT_THAT(TextsOf("Content"), ElementsAre(Format("MM.dd.yy", DateTime::UtcNow()), "Tether USDT", "-0.25", first,
                                              "Slot points", "+1,234"));
  RunFor(0.5s);
  Screenshot("status");

  PopupManager::Instance()
      ->ShowPopup<PopupWithdrawalLimits>(POPUP_TYPE::WithdrawalLimits)
      ->Init(1500.5_dec, "2027-01-02 03:04:05");
  // The end time is shown to the minute, so the 5 seconds are dropped.
  WaitFor(Words("Until 2027-01-02 03:04 UTC"));
}

}  // namespace
}  // namespace quellin

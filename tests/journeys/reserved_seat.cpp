#include <string>

#include "app/game_data.h"
#include "app/game_master.h"
#include "data/csv/coin_script.h"
#include "data/csv/script.h"
#include "engine/base/json.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "lobby/match/holdem_match_room_item.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/http/routes/player.h"
#include "practice/player/wallets.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tests/support/client_journey.h"
#include "ui/popups/popup_manager.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

class ReservedSeat : public ClientJourney {
 protected:
  // A seat reserved from the buy-in of a hold'em level, until the server lets the player in and the banner says so.
  BetRule2ScriptData ReserveUntilReady() {
    Click("Games/Holdem");
    const Ref<SceneObject> entry = WaitFor("Rooms/List/Entry");
    const BetRule2ScriptData rule = entry->GetComponentInParent<HoldemMatchRoomItem>()->RoomInfo().betData;
    Click(entry);
    Click(Words("Reserve"));
    WaitUntil("the reservation", [] { return GameData::Instance()->isReserveEntry; });
    RunFor(1s);
    while (PopupManager::Instance()->IsPopupVisible()) {
      Press(Key::Escape);
      RunFor(0.5s);
    }
    Click("Back");
    WaitUntil("home", [] { return AtHome(); });
    WaitFor(Words("Your reserved seat is ready"));
    RunFor(1s);
    return rule;
  }

  // A seat reserved at the first open level of the club's tables, from its buy-in at the amount that its button
  // `amount` sets ("Min" or "Max"; none keeps the amount it opens with), until the banner says that it is ready: at
  // home, since the club's list puts the icons at the left away, and the banner with them.
  void ReserveAtAClubLevelUntilReady(const std::string& amount = "") {
    WaitUntil("the hold'em rules", [] { return !GameData::Instance()->BetRuleScript.GetList().empty(); });
    Click(Words("Club tables"));
    WaitFor("Rules/List/rule_cell");
    RunFor(0.5s);
    const std::vector<Ref<SceneObject>> cells = AllShown("Rules/List/rule_cell");
    const auto open = std::ranges::find_if(
        cells, [](const Ref<SceneObject>& cell) { return !cell->FindDescendant("Block")->IsActive(); });
    ASSERT_NE(open, cells.end());
    Click(*open);
    const Ref<SceneObject> reserve = WaitFor(Words("Reserve"));
    if (!amount.empty()) {
      RunFor(0.5s);  // the popup's fade
      Click("buy_in(Clone)/" + amount);
    }
    Click(reserve);
    WaitUntil("the reservation", [] { return GameData::Instance()->isReserveEntry; });
    RunFor(1s);
    while (PopupManager::Instance()->IsPopupVisible()) {
      Press(Key::Escape);
      RunFor(0.5s);
    }
    RunFor(3s);  // the server's reports of the free seat
    EXPECT_FALSE(IsShown(Words("Your reserved seat is ready"))) << "over the club's list";
    Click("Back");
    WaitUntil("home", [] { return AtHome(); });
    WaitFor(Words("Your reserved seat is ready"));
    RunFor(1s);
  }
};

TEST_F(ReservedSeat, reserved_seat) {
  const practice::Account player = ArriveHome();

  // The side panel's reward fills with time, and a tap claims it.
  const Decimal points = Servers().ledger.Balance(player.id, 10);
  RunFor(60s);
  Click("RightTop/TimeEvent");
  WaitUntil("the reward", [&] { return Servers().ledger.Balance(player.id, 10) > points; });
  Screenshot("reward");

  const BetRule2ScriptData rule = ReserveUntilReady();
  Screenshot("banner");
  // The reserved buy-in carries the mark of its level's money.
  EXPECT_EQ(Get<Image>("ReserveEntryAlarm/Slide/Banner/Words/BuyIn/Value/Coin")->GetSprite(),
            MainMenuProfile::Instance()->GetWalletCoinIcon(rule.type));
  EXPECT_NE(MainMenuProfile::Instance()->GetWalletCoinIcon(rule.type),
            MainMenuProfile::Instance()->GetWalletCoinIcon(Houses::kGold))
      << "a level of another money than gold";
  // The banner leads to the table, bought in with the reserved level's coin.
  const size_t before = Received("Player/SetReBuyIn").size();
  // Another coin chosen meanwhile does not pay for the reserved level.
  ASSERT_NE(rule.type, 102);
  ASSERT_TRUE(MainMenuProfile::Instance()->ChangeWalletKind(WalletKind::None, 102, false));
  Click(Words("Your reserved seat is ready"));
  Click(Words("Sit down"));
  WaitUntil("the buy-in", [&] { return Received("Player/SetReBuyIn").size() > before; });
  const auto buyIn = FromJson<PlayerSetReBuyIn>(Received("Player/SetReBuyIn").back());
  EXPECT_EQ(buyIn.houseSeq, rule.type);
  WaitUntil("the join", [&] { return GameData::Instance()->JoinRoomBetRuleID == rule.id; });
  EXPECT_TRUE(GameData::Instance()->JoinRoomEntry);
  EXPECT_EQ(GameData::Instance()->JoinBuyIN, buyIn.value);
}

// The seat was the account's that signs out: the title offers none of it, and the back key there asks whether to quit
// rather than bringing back the lobby's menu.
TEST_F(ReservedSeat, reserved_seat_sign_out) {
  ArriveHome();
  ReserveUntilReady();
  SignOut();
  WaitForTitle();
  RunFor(1s);
  Screenshot("title");
  EXPECT_FALSE(IsShown(Words("Your reserved seat is ready")));
  Press(Key::Escape);
  RunFor(0.5s);
  EXPECT_FALSE(IsShown("MenuButtons/Setting"));
  EXPECT_TRUE(PopupManager::Instance()->IsPopupVisible()) << "the question whether to quit";
}

// Signed in again after a sign-out, the player reserves anew: the new lobby's banner tells of it and leads to the
// table.
TEST_F(ReservedSeat, a_seat_reserved_after_signing_in_again_has_its_banner) {
  ArriveHome();
  ReserveUntilReady();
  Click("MenuButtons/Setting");
  Click(Words("Account").In("Tabs"));
  Click(Words("Sign out"));
  WaitForTitle();
  SignInAtTitle();
  const BetRule2ScriptData rule = ReserveUntilReady();
  Screenshot("banner again");
  Click(Words("Your reserved seat is ready"));
  Click(Words("Sit down"));
  WaitUntil("the join", [&] { return GameData::Instance()->JoinRoomBetRuleID == rule.id; });
  EXPECT_TRUE(GameData::Instance()->JoinRoomEntry);
}

// Signed out from the gear's settings while the banner, which they put away with the icons at the left, is still
// sliding out: it goes at once, since the title stops every slide under way and would leave it there, and so do the
// settings, which would still send for the account.
TEST_F(ReservedSeat, a_reserved_seat_s_banner_goes_at_once_with_a_sign_out) {
  ArriveHome();
  ReserveUntilReady();
  const Ref<RectTransform> banner = Get<RectTransform>("ReserveEntryAlarm/Slide");
  ASSERT_GT(banner->AnchoredPosition().x, 0) << "the banner is in view";
  Click("MenuButtons/Setting");
  Click(Words("Account").In("Tabs"));
  ASSERT_GT(banner->AnchoredPosition().x, 0) << "the banner on its way out";
  Click(Words("Sign out"));
  EXPECT_EQ(banner->AnchoredPosition().x, 0);
  EXPECT_FALSE(PopupManager::Instance()->IsPopupVisible()) << "the settings that signed out";
  EXPECT_FALSE(GameData::Instance()->isReserveEntry);
  WaitForTitle();
  RunFor(1s);
  EXPECT_FALSE(IsShown(Words("Your reserved seat is ready")));
}

// A club's level is played in the coin chosen on the bar, which its "Sit down" pays with: the wallet holds none of the
// level's own. A seat reserved there shows that coin and is bought with it when it comes free.
TEST_F(ReservedSeat, a_seat_reserved_at_a_club_level_is_bought_with_the_coin_chosen) {
  const practice::Account player = ArriveHome();
  // The coin and its bonus: the level's chips are bought with the coin alone, though the bonus could pay.
  const int bonus = GetScript<CoinMultipleScript>()->Find(Houses::kDefault)->subCoin;
  const auto held = [&] {
    return std::pair(Servers().ledger.Balance(player.id, Houses::kDefault), Servers().ledger.Balance(player.id, bonus));
  };
  const auto before = held();
  ASSERT_GT(before.second, 0) << "a bonus that could pay";
  const Ref<MainMenuProfile> bar = MainMenuProfile::Instance();
  ASSERT_EQ(bar->houseKind, Houses::kDefault);
  ASSERT_NO_FATAL_FAILURE(ReserveAtAClubLevelUntilReady());
  const int level = GameData::Instance()->ReserveRoomCoinSeq;
  ASSERT_FALSE(GameMaster::Instance()->wallet->TryGetCoin(level)) << "a club level's coin that the wallet holds";
  Screenshot("club-banner");
  const std::shared_ptr<Sprite> usdt = bar->GetWalletCoinIcon(Houses::kDefault);
  ASSERT_TRUE(usdt);
  EXPECT_EQ(Get<Image>("ReserveEntryAlarm/Slide/Banner/Words/BuyIn/Value/Coin")->GetSprite(), usdt);

  const size_t asked = Received("Player/SetReBuyIn").size();
  Click(Words("Your reserved seat is ready"));
  Click(Words("Sit down"));
  WaitUntil("the buy-in", [&] { return Received("Player/SetReBuyIn").size() > asked; });
  const auto buyIn = FromJson<PlayerSetReBuyIn>(Received("Player/SetReBuyIn").back());
  EXPECT_EQ(buyIn.houseSeq, Houses::kDefault);
  EXPECT_EQ(buyIn.value, GameData::Instance()->ReserveBuyIN);
  WaitForScene(SceneType::Game_Holdem_1F);
  EXPECT_FALSE(IsShown(WordsWith("balance is too low")));
  EXPECT_EQ(bar->houseKind, Houses::kDefault);
  WaitUntil("the chips bought", [&] { return held() != before; });
  EXPECT_EQ(held(), std::pair(before.first - buyIn.value, before.second)) << "the coin and the bonus after the buy-in";
}

// The coin alone buys a club level's seat, so a reserved buy-in that the coin no longer covers when the seat comes
// free, spent elsewhere meanwhile, is lowered to what the coin holds, though the bonus would cover the rest: asked for
// the whole of it, the table would turn the player away.
TEST_F(ReservedSeat, a_reserved_club_seat_is_bought_with_what_the_coin_still_holds) {
  const practice::Account player = ArriveHome();
  const int bonus = GetScript<CoinMultipleScript>()->Find(Houses::kDefault)->subCoin;
  ASSERT_NO_FATAL_FAILURE(ReserveAtAClubLevelUntilReady("Max"));
  const auto rule = GameData::Instance()->BetRuleScript.GET(GameData::Instance()->ReserveRoomBetRuleID);
  ASSERT_TRUE(rule);
  const Decimal reserved = GameData::Instance()->ReserveBuyIN;
  ASSERT_GT(reserved, rule->min_buy_in) << "a reserved buy-in that a smaller coin can still seat";
  // Spent elsewhere: the coin keeps the table's least buy-in, the bonus the rest of the reserved one and more.
  const Decimal kept = rule->min_buy_in;
  ASSERT_TRUE(Servers().ledger.Debit(player.id, Houses::kDefault,
                                     Servers().ledger.Balance(player.id, Houses::kDefault) - kept, "spent elsewhere"));
  const Decimal bonusHeld = Servers().ledger.Balance(player.id, bonus);
  ASSERT_GE(kept + bonusHeld, reserved) << "a bonus that would cover the rest";
  practice::TellWallet(Servers(), player.id);
  WaitUntil("the wallet to follow", [&] { return GameMaster::Instance()->GetWalletCoin(Houses::kDefault) == kept; });

  const size_t asked = Received("Player/SetReBuyIn").size();
  Click(Words("Your reserved seat is ready"));
  Click(Words("Sit down"));
  WaitUntil("the buy-in", [&] { return Received("Player/SetReBuyIn").size() > asked; });
  EXPECT_EQ(FromJson<PlayerSetReBuyIn>(Received("Player/SetReBuyIn").back()).value, kept);
  WaitForScene(SceneType::Game_Holdem_1F);
  WaitUntil("the chips bought", [&] { return Servers().ledger.Balance(player.id, Houses::kDefault) == 0; });
  EXPECT_EQ(Servers().ledger.Balance(player.id, bonus), bonusHeld);
}

// A club level reserved with an empty coin keeps a buy-in of 0, since its box brings every amount within the wallet,
// and the banner comes all the same. The seat is not taken with nothing: the buy-in is refused, the player is told the
// balance is too low and stays in the lobby, and nothing is taken from the bonus.
TEST_F(ReservedSeat, a_club_seat_reserved_with_an_empty_coin_is_refused_when_it_comes_free) {
  const practice::Account player = ArriveHome();
  const int bonus = GetScript<CoinMultipleScript>()->Find(Houses::kDefault)->subCoin;
  ASSERT_TRUE(Servers().ledger.Debit(player.id, Houses::kDefault, Servers().ledger.Balance(player.id, Houses::kDefault),
                                     "spent elsewhere"));
  practice::TellWallet(Servers(), player.id);
  WaitUntil("the wallet to follow", [] { return GameMaster::Instance()->GetWalletCoin(Houses::kDefault) == 0; });
  const Decimal bonusHeld = Servers().ledger.Balance(player.id, bonus);
  ASSERT_GT(bonusHeld, 0) << "a bonus that the club's box leaves aside";

  // Its least amount is what the coin holds.
  ASSERT_NO_FATAL_FAILURE(ReserveAtAClubLevelUntilReady("Min"));
  EXPECT_EQ(GameData::Instance()->ReserveBuyIN, 0);
  Screenshot("empty-coin-banner");

  const size_t asked = Received("Player/SetReBuyIn").size();
  Click(Words("Your reserved seat is ready"));
  Click(Words("Sit down"));
  WaitUntil("the buy-in", [&] { return Received("Player/SetReBuyIn").size() > asked; });
  EXPECT_EQ(FromJson<PlayerSetReBuyIn>(Received("Player/SetReBuyIn").back()).value, 0);
  WaitFor(WordsWith("balance is too low"));
  RunFor(2s);
  Screenshot("empty-coin-refused");
  EXPECT_TRUE(AtHome());
  EXPECT_EQ(Servers().ledger.Balance(player.id, Houses::kDefault), 0);
  EXPECT_EQ(Servers().ledger.Balance(player.id, bonus), bonusHeld);
}

// The banner goes with the icons at the left, and while they are away the server's next reports of the free seat
// leave it away: it stands over neither the menu nor another game's stakes. It comes back with them.
TEST_F(ReservedSeat, a_reserved_seat_s_banner_stays_away_while_the_icons_at_the_left_are_away) {
  ArriveHome();
  ReserveUntilReady();
  const Ref<RectTransform> banner = Get<RectTransform>("ReserveEntryAlarm/Slide");
  const float in = banner->Size().x;
  ASSERT_EQ(banner->AnchoredPosition().x, in) << "in view";
  Click("RightTop/Menu");
  WaitFor("side_main_menu_panel");
  RunFor(6s);  // the server reports the free seat every two seconds
  Screenshot("menu");
  EXPECT_EQ(banner->AnchoredPosition().x, 0) << "over the menu";
  Click("side_main_menu_panel/Card/Close");
  WaitForGone("side_main_menu_panel");
  RunFor(1s);
  EXPECT_EQ(banner->AnchoredPosition().x, in) << "back with the icons";

  Click("Games/Baccarat");
  WaitFor(Words("Stakes"));
  RunFor(6s);
  Screenshot("baccarat");
  EXPECT_EQ(banner->AnchoredPosition().x, 0) << "over the baccarat stakes";
  Click("Back");
  WaitUntil("home", [] { return AtHome(); });
  RunFor(1s);
  EXPECT_EQ(banner->AnchoredPosition().x, in) << "back at home";
}

// Where the icons at the left stay, the banner stays with them as the server goes on reporting the free seat: on the
// floor, and at another level's table, once the choice of its view has put them away and brought them back.
TEST_F(ReservedSeat, a_reserved_seat_s_banner_stays_on_the_floor_and_at_another_table) {
  ArriveHome();
  ReserveUntilReady();
  const Ref<RectTransform> banner = Get<RectTransform>("ReserveEntryAlarm/Slide");
  const float in = banner->Size().x;
  GoToFloor();
  RunFor(6s);  // the server reports the free seat every two seconds
  Screenshot("floor");
  EXPECT_EQ(banner->AnchoredPosition().x, in) << "on the floor";
  Click("RightTop/Home");
  WaitForScene(SceneType::Home);

  Click("Games/Holdem");
  WaitFor("Rooms/List/Entry");
  const std::vector<Ref<SceneObject>> levels = AllShown("Rooms/List/Entry");
  ASSERT_GE(levels.size(), 2u);
  Click(levels[1]);
  Click(WaitFor(Words("Sit down")));
  WaitForScene(SceneType::Game_Holdem_1F);
  WaitUntil("the own seat", [] { return Table() && Table()->PosIndex >= 0; }, 30s);
  WaitFor(Words("Choose your view"));  // the first table of a new player
  RunFor(1s);
  EXPECT_EQ(banner->AnchoredPosition().x, 0) << "over the choice of the view";
  Click("select_camera(Clone)/Views/Surround");
  WaitForGone(Words("Choose your view"));
  RunFor(6s);
  Screenshot("table");
  EXPECT_EQ(banner->AnchoredPosition().x, in) << "at another table";
}

}  // namespace
}  // namespace quellin

#include <gmock/gmock.h>

#include "app/game_data.h"
#include "data/csv/coin_script.h"
#include "data/csv/script.h"
#include "engine/input/pointer.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "lobby/master_canvas.h"
#include "lobby/match/holdem_match_room_item.h"
#include "lobby/profile/main_menu_profile.h"
#include "practice/rooms/rooms.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_result_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tests/journeys/holdem_hand.h"
#include "ui/overlays/ui_loading.h"
#include "ui/popups/popup_manager.h"
#include "wallet/client_coin_manager.h"
#include "wallet/views/coin_widgets.h"

namespace quellin::journeys {
namespace {

// "Top up automatically", on as the buy-in first shows it: a player who loses every chip is bought in again before the
// next hand and plays it with the new stack, which the wallet has paid for. Turned off at the table, the next loss of
// every chip sends the player away, and the floor says why.
TEST_F(HoldemHand, a_player_who_loses_every_chip_tops_up_only_when_asked) {
  SetScreenSize({1280, 720});
  practice::HoldemTable& table = SitDown(BustDeck({0, 1, 2, 3, 4, 5, 6}, 2));
  m_table = &table;
  const int coin = Master()->GetWalletKind();
  const Decimal stack = table.Stacks().at(kServerSeat).value_or(0);
  // The wallet as the bar shows it and as the ledger has it, the coin and its sub coin, which pays first.
  const int subCoin = GetScript<CoinMultipleScript>()->Find(coin)->subCoin;
  const auto shown = [&] { return std::pair(Master()->GetWalletCoin(coin), Master()->GetWalletCoin(subCoin)); };
  const auto ledger = [&] {
    return std::pair(Servers().ledger.Balance(m_account.id, coin), Servers().ledger.Balance(m_account.id, subCoin));
  };
  const auto money = [&] { return ledger().first + ledger().second; };
  WaitUntil("the wallet to follow the ledger", [&] { return shown() == ledger(); }, 30s);
  const Decimal afterBuyIn = money();
  const auto goAllIn = [&] {
    WaitUntil("the player's turn", [&] { return IsMyTurnShown(); }, 120s);
    RunFor(0.5s);
    const size_t sent = Bets().size();
    Press(Key::A);
    Tap(Words("All-in").In("check_box(Clone)"));
    WaitUntil("the all-in to go", [&] { return Bets().size() > sent; });
    EXPECT_EQ(Bets().back().coin.GetCoin(), stack);
  };
  WaitForGone(WordsWith("Pick the view"));
  const int first = table.HandsPlayed();
  goAllIn();
  WaitUntil("the hand's end", [&] { return !table.Hand(); }, 120s);
  EXPECT_EQ(table.Stacks().at(kServerSeat), stack) << "bought in again at once";
  EXPECT_EQ(money(), afterBuyIn - stack) << "the wallet pays the top-up and nothing more";
  WaitUntil("the new stack shown", [&] { return Table()->GetMyPlayer()->MyChips->_Chips().GetCoin() == stack; }, 30s);
  WaitUntil("the wallet to show the top-up taken", [&] { return shown() == ledger(); }, 10s);
  WaitUntil(
      "the bar's buy-in box to show it",
      [&] { return TextOf("BuyIn/Amount") == ClientCoinManager::ConvertCoinToString(stack, false); }, 10s);
  Screenshot("topped-up");
  WaitUntil("the next hand's cards", [] { return Table()->GetMyPlayer()->IsCanSqueeze; }, 60s);
  EXPECT_EQ(table.HandsPlayed(), first + 1);
  ASSERT_TRUE(table.Hand() && table.Hand()->At(kServerSeat)) << "the player plays on";
  EXPECT_EQ(shown(), ledger());

  // The re-buy-in at the table, from the bar's buy-in box, turns the top-up off. A refusal leaves the popup to be
  // confirmed again, and its OK pressed again as the popup closes sets it once.
  Click("BuyIn");
  WaitFor("buy_in(Clone)/ReBuyInOk");
  RunFor(0.5s);
  Click("buy_in(Clone)/Auto/Switch");
  Screenshot("top-up-off");
  Servers().faults.Fail("Player/SetReBuyIn", 3);
  Click("buy_in(Clone)/ReBuyInOk");
  WaitFor("error(Clone)/Window/Buttons/Yes");
  Screenshot("re-buy-in-refused");
  Click("error(Clone)/Window/Buttons/Yes");
  const size_t asked = Received("Player/SetReBuyIn").size();
  const Vec2 ok = CenterOf("buy_in(Clone)/ReBuyInOk");
  ClickAt(ok);
  WaitUntil("the buy-in set", [&] { return Received("Player/SetReBuyIn").size() > asked; });
  RunFor(Seconds{2 * Time::kFrame});
  ASSERT_TRUE(IsShown("buy_in(Clone)/ReBuyInOk")) << "the popup on its way out";
  ClickAt(ok);
  RunFor(1s);
  EXPECT_EQ(Received("Player/SetReBuyIn").size(), asked + 1);
  EXPECT_THAT(Received("Player/SetReBuyIn").back(), testing::HasSubstr(R"("refill":0)"));
  // This hand is folded; in the next the player loses every chip again, to the bot with the most chips.
  while (table.Hand()) {
    WaitUntil("the player's turn or the hand's end", [&] { return !table.Hand() || IsMyTurnShown(); }, 120s);
    if (IsMyTurnShown()) Press(Key::F);
    RunFor(0.3s);
  }
  std::vector<int> bots;
  for (int seat = 0; seat < kServerSeat; ++seat) {
    if (const auto& at = table.Seats()[seat]; at && at->chips > 0 && !at->isAway) bots.push_back(seat);
  }
  table.StackDeck(
      BustDeck(bots, *std::ranges::max_element(bots, {}, [&](int seat) { return table.Seats()[seat]->chips; })));
  goAllIn();
  WaitUntil("the table left", [] { return !Table(); }, 120s);
  WaitForScene(SceneType::Indoor_KX_1F);  // the floor, where the table was chosen
  EXPECT_FALSE(table.Stacks().at(kServerSeat));
  WaitUntil("the wallet to follow the ledger", [&] { return shown() == ledger(); }, 30s);
  EXPECT_EQ(money(), afterBuyIn - stack) << "no second top-up";
  WaitForGone(Words("Please wait"));
  // The player is told why the table was left.
  WaitFor(Words("\"Your chips ran out, so you have left the table.\""));
  Screenshot("gone");
  Click(Words("OK"));
  WaitForGone(WordsWith("Your chips ran out"));
}

// The player goes all in against a bot of 40, who calls with aces and wins: the pot on the hands' overlay and on the
// showdown's panel is what the bot's 40 can win, both 40s and nothing of the player's chips beyond them, which come
// back.
TEST_F(HoldemHand, an_all_in_that_the_only_caller_matches_in_part_shows_the_pot_that_can_be_won) {
  SetScreenSize({1280, 720});
  practice::HoldemTable& table = AgainstABot(40, "AsAd7h2cKhQd9s4c3d");
  WaitUntil("the player's turn", [&] { return IsMyTurnShown(); }, 120s);
  RunFor(0.5s);
  ASSERT_TRUE(table.Hand()->At(kBesideTheBot));
  const Decimal stack = table.Hand()->At(kBesideTheBot)->stack + table.Hand()->At(kBesideTheBot)->bet;
  Press(Key::A);
  Tap(Words("All-in").In("check_box(Clone)"));
  const Ref<HighlightShowdown> overlay = Canvas()->highlightShowdown();
  WaitUntil("the hands' overlay", [&] { return overlay->IsActiveHighlight(); }, 60s);
  ASSERT_EQ(table.Hand()->Uncalled(), stack - 40) << "the bot's call is all of its 40";
  WaitUntil("the pot on the overlay", [&] { return overlay->PotText() == "80"; }, 10s);
  WaitUntil("the pot on the showdown's panel", [&] { return Canvas()->ShowdownPanel()->PotText() == "80"; }, 10s);
  Screenshot("all-in-against-40");
  WaitUntil("the hand's end", [&] { return !table.Hand(); }, 120s);
  EXPECT_EQ(table.Stacks().at(kBesideTheBot), stack - 40) << "the chips that no one could win come back";
}

// The player's clock runs out while the all-in question is open and the table is slow to take the fold: the question
// goes with the turn, as the fold is sent, and its answer, pressed afterwards, sends nothing.
TEST_F(HoldemHand, the_all_in_question_goes_as_the_clock_folds_the_turn) {
  SetScreenSize({1280, 720});
  AgainstABot(40, "AsAd7h2cKhQd9s4c3d");
  WaitUntil("the player's turn", [&] { return IsMyTurnShown(); }, 120s);
  Servers().faults.Drop("HOLDEMBETTINGCMD");
  Press(Key::A);
  WaitFor(Words("All-in").In("check_box(Clone)"));
  const Vec2 where = CenterOf(Words("All-in").In("check_box(Clone)"));
  WaitUntil("the clock's fold", [&] { return !Bets().empty(); }, 20s);
  EXPECT_EQ(Bets().back().betState, User::BETSTATE::DIE);
  // The question fades as it goes; the table's answer to the fold never comes.
  WaitForGone(Words("All-in").In("check_box(Clone)"), 1s);
  Screenshot("the-clock-folded");
  ClickAt(where);
  RunFor(1s);
  EXPECT_EQ(Bets().size(), 1u) << "an answer sent after the turn";
}

// Heads-up against a bot with aces, the player all in before the flop, and the hands' overlay up.
class AllInView : public HoldemHand {
 protected:
  practice::HoldemTable& AllInAgainstTheBotsAces() {
    practice::HoldemTable& table = AgainstABot(40, "AsAd7h2cKhQd9s4c3d");
    WaitUntil("the player's turn", [&] { return IsMyTurnShown(); }, 120s);
    RunFor(0.5s);
    Press(Key::A);
    Tap(Words("All-in").In("check_box(Clone)"));
    WaitUntil("the hands' overlay", [&] { return Canvas()->highlightShowdown()->IsActiveHighlight(); }, 60s);
    return table;
  }
};

// The camera whose picture is the screen's: the last of those that draw to it. Null while the fade hides them all.
Camera* OnTheScreen(const Ref<HoldemCanvas>& canvas) {
  if (!canvas->IsFadeMaskClear()) return nullptr;
  const std::vector<Camera*> drawing = Camera::All();
  const auto last = std::ranges::find_if(drawing.rbegin(), drawing.rend(), [](Camera* at) { return !at->target; });
  return last == drawing.rend() ? nullptr : *last;
}

// The player goes all in against the bot's aces: while the streets that are left are dealt, the screen shows the view
// on the hands, under the overlay, and the leader's close-up waits under it; once the result comes, the winner's
// close-up is what the screen shows, until the table is cleared for the next hand.
TEST_F(AllInView, the_winner_of_an_all_in_showdown_is_shown_close_up_once_the_result_comes) {
  SetScreenSize({1920, 1080});
  practice::HoldemTable& table = AllInAgainstTheBotsAces();
  const Ref<HighlightShowdown> overlay = Canvas()->highlightShowdown();
  Camera* const hands = Table()->ShowDownCameraController->MyCamera().Get();
  int streets = 0, steps = 0;
  while (!GameData::Instance()->isGameResultPlaying) {
    ASSERT_LT(++steps, 1200) << "the result";
    RunFor(0.05s);
    Camera* const shown = OnTheScreen(Canvas());
    if (!shown || !overlay->IsActiveHighlight()) continue;
    // The dealer's camera takes the screen while it deals.
    for (const Ref<HoldemPlayer>& at : Table()->player)
      ASSERT_NE(shown, at->WinCamera->MyCamera().Get()) << "a close-up while the streets are dealt";
    if (shown == hands && streets++ == 0) Screenshot("the-streets");
  }
  Ref<HoldemPlayer> winner;
  WaitUntil("the winner's camera", [&] {
    for (const Ref<HoldemPlayer>& at : Table()->player)
      if (at->IsActiveWinCamera()) winner = at;
    return winner != nullptr;
  });
  int closeUp = 0;
  while (winner->IsActiveWinCamera()) {
    RunFor(0.05s);
    if (OnTheScreen(Canvas()) == winner->WinCamera->MyCamera().Get() && closeUp++ == 0) Screenshot("the-winner");
  }
  EXPECT_GT(streets, 0) << "the streets, seen";
  EXPECT_GT(closeUp, 20) << "the winner's close-up, seen for more than a second";
  WaitUntil("the hand's end", [&] { return !table.Hand(); }, 120s);
}

// During the all-in view the player opens the Play panel: it stands over the view's columns, and the view's close
// button, which the view lends to the side panel's right icon strip, keeps under it; the panel's own X closes it, and
// the view's close button is back.
TEST_F(AllInView, the_play_panel_opens_over_the_all_in_view_and_its_close_button) {
  SetScreenSize({2560, 1440});
  AllInAgainstTheBotsAces();
  const Ref<HighlightShowdown> overlay = Canvas()->highlightShowdown();
  const Rect viewsX = Pointer::ScreenRect(*WaitFor("RightIcons/Area/Close")->Rectangle());
  RunFor(0.5s);
  Click("RightTop/Play");
  const Ref<SceneObject> card = WaitFor("support_game_panel(Clone)/Area/Card");
  RunFor(1s);  // its slide
  Screenshot("play-over-the-view");
  ASSERT_TRUE(Pointer::ScreenRect(*card->Rectangle()).Overlaps(viewsX)) << "the panel where the view's X stands";
  EXPECT_FALSE(IsShown("RightIcons/Area/Close")) << "the view's X over the panel";
  Click("support_game_panel(Clone)/Area/Card/Close");
  WaitForGone("support_game_panel");
  EXPECT_TRUE(overlay->IsActiveHighlight());
  EXPECT_TRUE(IsClickable("RightIcons/Area/Close")) << "the view's X, back once the panel is closed";
}

// Heads-up, the board is a royal flush that both play, and the player calls or checks to the end: the pot is split.
// The gain that floats over the buy-in, the result panel and the stack all say the half of the pot that the player
// took, and the table keeps the stack that the player brought.
TEST_F(HoldemHand, a_split_pot_floats_the_half_that_the_player_took) {
  SetScreenSize({1280, 720});
  practice::HoldemTable& table = AgainstABot(200, "AhAd2d3cAsKsQsJsTs");  // the bot's aces play the board too
  WaitUntil("the deal", [&] { return table.Hand() && table.Hand()->At(kBesideTheBot); }, 120s);
  const Decimal brought = table.Hand()->At(kBesideTheBot)->stack + table.Hand()->At(kBesideTheBot)->committed;
  Decimal pot;
  WaitUntil(
      "the hand's end",
      [&] {
        if (!table.Hand()) return true;
        pot = table.Hand()->TotalPot();
        if (IsClickable("betting_bar(Clone)/Group/Actions/Call"))
          ClickAt(CenterOf("betting_bar(Clone)/Group/Actions/Call"));
        if (IsClickable(Words("All-in").In("check_box(Clone)")))
          ClickAt(CenterOf(Words("All-in").In("check_box(Clone)")));
        return false;
      },
      240s);
  const Ref<Text> gain =
      MainMenuProfile::Instance()->Object()->Find("BuyIn/Winnings/Coins/Amount")->GetComponent<Text>();
  WaitUntil("the gain", [&] { return gain->Object()->IsActiveInHierarchy() && !gain->GetText().empty(); }, 60s);
  const Decimal half = pot / 2;
  ASSERT_GT(half, 0);
  EXPECT_EQ(gain->GetText(), "+" + ClientCoinManager::ConvertCoinToString(half));
  WaitUntil("the amount won", [&] { return !Canvas()->ResultPanel()->PotText().empty(); }, 30s);
  RunFor(1.5s);  // the figure rolls in
  EXPECT_EQ(Canvas()->ResultPanel()->PotText(), HoldemAmountPanel::MoneyText(half));
  EXPECT_EQ(Table()->MyChips()->_Chips().GetCoin(), brought);
  EXPECT_EQ(table.Stacks().at(kBesideTheBot), brought);
}

// Every way that a cash table's stack runs out for good, with gold charges left or not: none left, the player leaves
// at once; some left (as once the gold balance has changed this session), the player is kept on a break until the
// table takes the seat. Either way the floor says that the chips ran out: the player never sat out a turn.
TEST_F(HoldemHand, a_player_whose_chips_run_out_is_told_so_whatever_charges_are_left) {
  SetScreenSize({1280, 720});
  struct Case {
    const char* name;
    bool isTopUpOn;  // then the wallet cannot pay for it
    int chargesLeft;
  };
  // The switch is a stored setting, so the case that turns it off comes last.
  const Case cases[] = {
      {"a wallet short of a top-up, no charges left", true, 0},
      {"a wallet short of a top-up, charges left", true, MainMenuProfile::MAX_CHARGE_COUNT},
      {"the top-up turned off, charges left", false, MainMenuProfile::MAX_CHARGE_COUNT},
  };
  m_account = ArriveHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    practice::HoldemTable& table = SitDownFromHome(BustDeck({0, 1, 2, 3, 4, 5, 6}, 2));
    m_table = &table;
    const int coin = Master()->GetWalletKind();
    const int subCoin = GetScript<CoinMultipleScript>()->Find(coin)->subCoin;
    std::vector<std::pair<int, Decimal>> taken;
    if (c.isTopUpOn) {
      for (const int held : {coin, subCoin}) {
        const Decimal all = Servers().ledger.Balance(m_account.id, held);
        if (all > 0 && Servers().ledger.Debit(m_account.id, held, all, "holdem test")) taken.emplace_back(held, all);
      }
    } else {
      Click("BuyIn");
      WaitFor("buy_in(Clone)/ReBuyInOk");
      RunFor(0.5s);
      Click("buy_in(Clone)/Auto/Switch");
      const size_t asked = Received("Player/SetReBuyIn").size();
      Click("buy_in(Clone)/ReBuyInOk");
      WaitUntil("the buy-in set", [&] { return Received("Player/SetReBuyIn").size() > asked; });
    }
    const Ref<MainMenuProfile> profile = MainMenuProfile::Instance();
    profile->SetGoldChargeCount(c.chargesLeft);
    WaitForGone(WordsWith("Pick the view"));
    WaitUntil("the player's turn", [&] { return IsMyTurnShown(); }, 120s);
    RunFor(0.5s);
    Press(Key::A);
    Click(Words("All-in").In("check_box(Clone)"));
    WaitUntil("the table left", [] { return !Table(); }, 120s);
    WaitForScene(SceneType::Indoor_KX_1F);
    EXPECT_FALSE(table.Stacks().at(kServerSeat));
    WaitForGone(Words("Please wait"));
    // In quotation marks, as every table's popup is, whichever popup tells it.
    WaitFor(Words("\"Your chips ran out, so you have left the table.\""));
    EXPECT_FALSE(IsShown(WordsWith("sat out")));
    Screenshot(c.name);
    Click(Words("OK"));
    WaitForGone(WordsWith("Your chips ran out"));
    for (const auto& [held, amount] : taken) Servers().ledger.Credit(m_account.id, held, amount, "holdem test");
    Click("TopArea/Side/RightTop/Home");
    WaitForScene(SceneType::Home);
  }
}

// At 10/20 with an ante of 2 and six seated, the pot on screen is the table's at each of the player's turns: before
// the flop, with the blinds and every ante in it, and street by street after. The player's wallet follows the ledger
// when the player has gone home.
TEST_F(HoldemHand, at_a_table_with_an_ante_the_pot_on_screen_is_the_table_s) {
  const Ref<SceneObject> entry = HomeToTheAnteTable();
  ASSERT_TRUE(entry) << "no row of 10/20 with an ante of 2";
  practice::HoldemTable& table = EmptyNineSeatTableOf(Servers(), *entry);
  for (int seat = 0; seat < 5; ++seat) table.SeatBot(seat, 2000);
  BuyInAtTheMost(entry);
  const int first = table.HandsPlayed();
  int turns = 0, preFlop = 0, later = 0;
  std::set<int> hands;
  while (hands.size() < 3 || later == 0) {
    WaitUntil("the own turn", [&] { return IsMyTurnShown(); }, 240s);
    ASSERT_TRUE(table.Hand());
    const Decimal pot = table.Hand()->TotalPot();
    EXPECT_EQ(Canvas()->PublicCardPanel()->PotValue(), pot) << "turn " << turns;
    RunFor(1s);  // the figure rolls in
    EXPECT_EQ(TextOf("public_card_panel(Clone)/Group/Pot/Amount"), HoldemAmountPanel::MoneyText(pot))
        << "turn " << turns;
    const bool isPreFlop = table.Hand()->Board().empty();
    (isPreFlop ? preFlop : later) += 1;
    if (turns++ == 0) Screenshot("ante-pot");
    hands.insert(table.HandsPlayed());
    ASSERT_LT(turns, 40);
    CallOrCheck(turns % 2 == 0);
    WaitUntil("the action taken", [&] { return !Table()->IsMyTurn() || !table.Hand(); }, 30s);
  }
  EXPECT_GT(table.HandsPlayed(), first);
  EXPECT_GT(preFlop, 0);
  Leave("Go home", [] { return !Table(); });
  WaitForScene(SceneType::Home);
  ExpectTheWalletAsTheLedger();
}

// At the table the buy-in stands in front of the wallet's coins, which stop sliding behind it until home. There the
// coin played with, the first of the row, stays on show for a whole turn before the next one slides in.
TEST_F(HoldemHand, the_wallet_s_coins_rest_behind_the_buy_in) {
  SitDown();
  const int coin = Master()->GetWalletKind();
  const Ref<SceneObject> first = MainMenuProfile::Instance()->Object()->Find("Info/Wallet/Window/First");
  ASSERT_EQ(first->GetComponent<WalletCoin>()->houseKind, coin);
  for (int i = 0; i < 4; ++i) {
    RunFor(1.3s);
    EXPECT_EQ(first->Rectangle()->AnchoredPosition().y, 0) << "the first coin stays";
  }
  Click("RightTop/Exit");
  Click(Words("Go home"));
  WaitUntil("the table to let the player go", [] { return !Table(); }, 180s);
  WaitForScene(SceneType::Home);
  WaitUntil("the loading screen to go", [] { return !UILoading::Instance()->IsLoading(); });
  int moved = 0;
  for (int frame = 0; frame < 60; ++frame) {
    RunFor(Seconds(1.0 / 60));
    moved += first->Rectangle()->AnchoredPosition().y != 0 || first->GetComponent<WalletCoin>()->houseKind != coin;
  }
  EXPECT_EQ(moved, 0) << "frames of home's first second without the coin played with on show";
  const Ref<SceneObject> second = MainMenuProfile::Instance()->Object()->Find("Info/Wallet/Window/Second");
  WaitUntil("the next coin to slide in", [&] { return second->Rectangle()->AnchoredPosition().y == 0; }, 10s);
}

// The bar's switch, pressed on the player's own turn, only turns the bar from the chips to the wallet and back: it
// asks nothing of the servers, so the table stays in view with no fade or message, the room's connection and the turn
// stay, and the call or check made after it goes out and is paid from the chips.
TEST_F(HoldemHand, the_bar_s_switch_on_the_own_turn_keeps_the_view_the_turn_and_the_money) {
  AgainstABot(40, "AsAd7h2cKhQd9s4c3d");
  WaitUntil("the player's turn", [&] { return IsMyTurnShown(); }, 120s);
  const Ref<MainMenuProfile> bar = MainMenuProfile::Instance();
  const int coin = Master()->GetWalletKind();
  const Decimal wallet = Master()->GetWalletCoin(coin), chips = Table()->GetMyUser()->coin.GetCoin();
  const size_t sent = Bets().size();
  for (const auto state : {MainMenuProfile::ProfileState::Profile, MainMenuProfile::ProfileState::BuyIn}) {
    Click("Profile/Switch");
    EXPECT_EQ(bar->ProfileWalletState(), state);
    EXPECT_EQ(IsShown("Profile/Info"), state == MainMenuProfile::ProfileState::Profile);
    for (int frame = 0; frame < 30; ++frame) {
      RunFor(Seconds(1.0 / 30));
      ASSERT_TRUE(Canvas()->IsFadeMaskClear()) << "the table faded out after the switch";
      ASSERT_FALSE(PopupManager::Instance()->IsPopupVisible()) << "a message after the switch";
      ASSERT_TRUE(Master()->RoomSocketHandler()->IsConnect()) << "the room's connection dropped by the switch";
    }
    EXPECT_TRUE(IsMyTurnShown()) << "the turn lost to the switch";
  }
  EXPECT_EQ(Bets().size(), sent);
  EXPECT_EQ(Master()->GetWalletCoin(coin), wallet);
  EXPECT_EQ(Table()->GetMyUser()->coin.GetCoin(), chips);
  const Decimal toCall = Bar()->callValue();
  CallOrCheck(false);
  WaitUntil("the call taken from the chips", [&] { return Table()->GetMyUser()->coin.GetCoin() == chips - toCall; });
  ExpectTheWalletAsTheLedger(coin);
}

// A buy-in takes the bonus coin first, and the chips go back into it as far as it paid for them: the leave question
// says so, as the coin's own balance may not change by them.
TEST_F(HoldemHand, the_chips_that_the_bonus_paid_for_go_back_to_it) {
  SitDown();
  const int coin = Master()->GetWalletKind();
  const auto booked = [&](std::string_view reason) {
    Decimal bonus;
    for (const practice::Ledger::Entry& entry : Servers().ledger.History(m_account.id)) {
      if (entry.coin == Houses::kEditionPoint && entry.reason == reason) bonus += entry.amount;
    }
    return bonus;
  };
  ASSERT_LT(booked("holdem buy-in"), 0) << "the bonus paid for the chips";
  Click("RightTop/Exit");
  WaitFor(Words("Go home"));
  RunFor(0.5s);
  EXPECT_THAT(TextOf(WordsWith("return to your wallet")), testing::HasSubstr("into Bonus KXP first"));
  Screenshot("leave-with-bonus");
  Click("multi_selector(Clone)/Window/Close");
  WaitForGone(Words("Go home"));
  Leave("Go home", [] { return !Table(); });
  WaitForScene(SceneType::Home);
  EXPECT_GT(booked("holdem cash-out"), 0) << "the chips went back into the bonus";
  WaitUntil(
      "the wallet to follow the ledger",
      [&] {
        return Master()->GetWalletCoin(Houses::kEditionPoint) ==
                   Servers().ledger.Balance(m_account.id, Houses::kEditionPoint) &&
               Master()->GetWalletCoin(coin) == Servers().ledger.Balance(m_account.id, coin);
      },
      30s);
}

}  // namespace

}  // namespace quellin::journeys

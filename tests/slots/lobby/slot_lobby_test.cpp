/*
 * Checks how the lobby orders, packs and draws its slot tiles, remembers favorites, exchanges slot
 * points, picks bet tabs and words paytable rows. The rules that need no scene are called directly
 * with tables of cases, so a new rule usually means a new row there. The rest instantiate lobby
 * and machine templates on the engine fixture, feed them through UpdateContent or the wallet, and
 * read back positions, sprites and texts. Those tests await the data tables before they make a
 * template, and what they compare against, such as an authored position, is taken before the
 * update that may change it.
 */
#include <gtest/gtest.h>

#include "app/game_master.h"
#include "core/player_prefs.h"
#include "data/all_tables.h"
#include "engine/assets/template.h"
#include "engine/base/strings.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "slots/features/popups/ui_popup_manager.h"
#include "slots/hud/hud_user_info.h"
#include "slots/lobby/popup_exchange_slot_point.h"
#include "slots/lobby/slot_list.h"
#include "slots/lobby/slot_list_tab.h"
#include "slots/lobby/ui_slot.h"
#include "tests/support/engine_test.h"
#include "wallet/client_coin_manager.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

// Builds an entry from its row id and flags alone, so a comparison can turn on nothing else the
// test has set.
SlotData Entry(int index, std::initializer_list<eSlotType> flags = {}) {
  SlotData entry{._index = index};
  for (const eSlotType flag : flags) entry.Add(flag);
  return entry;
}

// A negative result puts the first entry ahead. In most rows the entry with the stronger flags has
// the higher id, so ordering by id alone would give the opposite sign. MF is the counterexample:
// it carries no weight, so 9 against 1 falls to the ids and gives 1. Hot with New against Hot
// alone shows that a tie on one flag passes to the next flag before the id is asked.
TEST(SlotLobbyOrder, FlagsDecideBeforeTheRowId) {
  struct Case {
    SlotData a, b;
    int expected;
  };
  const Case cases[] = {
      {Entry(9, {eSlotType::Jackpot}), Entry(1, {eSlotType::Hot}), -1},
      {Entry(9, {eSlotType::Hot}), Entry(1, {eSlotType::New}), -1},
      // New beats tickets alone; of the ticket kinds only the bets' order counts.
      {Entry(9, {eSlotType::New}), Entry(1, {eSlotType::MB}), -1},
      {Entry(9, {eSlotType::LF}), Entry(1), -1},
      {Entry(9, {eSlotType::MF}), Entry(1), 1},
      {Entry(2, {eSlotType::Hot, eSlotType::New}), Entry(1, {eSlotType::Hot}), -1},
      {Entry(3, {eSlotType::Hot}), Entry(4, {eSlotType::Hot}), -1},
      {Entry(4), Entry(4), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UI_Slot::Compare(c.a, c.b), c.expected) << c.a._index << " against " << c.b._index;
    // The swapped call must give the opposite sign; a sort that uses Compare relies on that, and
    // equal entries must give 0 both ways.
    EXPECT_EQ(UI_Slot::Compare(c.b, c.a), -c.expected) << c.b._index << " against " << c.a._index;
  }
}

TEST(SlotLobbyGrid, TheBigCellSharesTheFirstRow) {
  const Vec2 size{300, 400};
  // Without a big cell nothing is in an add row.
  for (const auto& layout : PackSlotRows(6, 4, 0, 0, size)) EXPECT_FALSE(layout);

  // Of seven entries the first three get a placement: the big one at 0 and two of normal size at 1
  // and 2. Entries 3 to 6 come back empty, which marks them as outside the shared row.
  const auto seven = PackSlotRows(7, 4, 1, 1, size);
  ASSERT_EQ(seven.size(), 7u);
  // The placements are optional, so they are asserted before the lines below dereference them.
  ASSERT_TRUE(seven[0] && seven[1] && seven[2]);
  EXPECT_TRUE(seven[0]->isBig);
  EXPECT_FALSE(seven[1]->isBig);
  EXPECT_EQ(std::tuple(seven[1]->index, seven[2]->index), std::tuple(1, 2));
  EXPECT_EQ(seven[2]->cellSize, size);
  for (size_t at = 3; at < seven.size(); ++at) EXPECT_FALSE(seven[at]) << at;

  // With too few entries to fill the row, the big cell still keeps its normal neighbour beside it.
  const auto two = PackSlotRows(2, 4, 1, 1, size);
  ASSERT_TRUE(two[0] && two[1]);
  EXPECT_TRUE(two[0]->isBig && two[1]->isAddTemplate && !two[1]->isBig);
}

class SlotLobbyFavorites : public EngineTest {};

// The list is stored newest first, joined by commas. Saving 1 to 21 pushes Aps1 off the end, so
// the text runs from Aps21 down to Aps2. Saving Aps5 again moves it to the front instead of adding
// a second copy, which is why the count stays at 20 and nothing else drops out.
TEST_F(SlotLobbyFavorites, KeepsTheTwentyLatestWithoutRepeats) {
  for (int slot = 1; slot <= 21; ++slot) UI_Slot::SetFavoriteList(fmt::format("Aps{}", slot));
  std::string stored = PlayerPrefs::GetString(PlayerPrefs::Key::SLOT_FAVORITE_LIST);
  EXPECT_TRUE(stored.starts_with("Aps21,Aps20,")) << stored;
  EXPECT_TRUE(stored.ends_with(",Aps2")) << stored;
  UI_Slot::SetFavoriteList("Aps5");
  stored = PlayerPrefs::GetString(PlayerPrefs::Key::SLOT_FAVORITE_LIST);
  EXPECT_TRUE(stored.starts_with("Aps5,Aps21,")) << stored;
  EXPECT_EQ(std::ranges::count(Split(stored, ','), "Aps5"), 1);
  EXPECT_EQ(Split(stored, ',').size(), 20u);
}

class SlotLobbyCell : public EngineTest {};

// A tile takes its picture's own size; without a jackpot counter above it, it moves to the middle of its cell.
TEST_F(SlotLobbyCell, TheTileTakesItsPicturesSizeAndWithoutAJackpotTheMiddle) {
  Await(LoadAllTables());
  Await(SlotData_Table::CreateInstanceAsync());
  for (const bool jackpot : {false, true}) {
    const Ref<SceneObject> cell = Instantiate(LoadTemplate("slots/lobby/cell"));
    const Ref<SceneObject> tile = cell->Find("Tile");
    // Read before UpdateContent, which may move the tile; afterwards the authored place could no
    // longer be told.
    const Vec3 authored = tile->LocalPosition();
    // If the template placed the tile at zero, the cases with and without a jackpot would expect
    // the same position and prove nothing.
    ASSERT_NE(authored, Vec3(0)) << "the tile is authored below the marks";
    // A size set by hand beforehand, so that the match with the sprite's size has to come from
    // UpdateContent and not from the template.
    tile->Rectangle()->SetSize({100, 100});
    SlotData entry{._slot = 2, ._slotLabel = "Aps2"};
    if (jackpot) entry._jackpotValues = std::vector<Decimal>{Decimal(1000)};
    cell->GetComponent<SlotListItem>()->UpdateContent(entry);
    ASSERT_TRUE(tile->GetComponent<Image>()->GetSprite()) << jackpot;
    EXPECT_EQ(tile->Rectangle()->Size(), tile->GetComponent<Image>()->GetSprite()->size) << jackpot;
    EXPECT_EQ(tile->LocalPosition(), jackpot ? authored : Vec3(0)) << jackpot;
  }
}

// The counter climbs from 90% of the jackpot over 1000 s; below a thousand it reads in whole points.
TEST_F(SlotLobbyCell, TheJackpotCountsInTheJackpotsOwnSteps) {
  Await(LoadAllTables());
  Await(SlotData_Table::CreateInstanceAsync());
  const struct {
    Decimal jackpot;
    // Ten of the 1000 seconds add a hundredth of the last tenth. For 500 that is 450 + 0.5, shown
    // as 450; for 512.50 it is 461.25 + 0.5125 = 461.7625, shown as 462; for 20000 it is 18000 +
    // 20, shown as 18K.
    std::string after10s;
  } cases[] = {{500, "450"}, {Decimal::Parse("512.50"), "462"}, {20000, "18K"}};
  for (const auto& each : cases) {
    const Ref<SceneObject> cell = Instantiate(LoadTemplate("slots/lobby/cell"));
    SlotData entry{._slot = 2, ._slotLabel = "Aps2"};
    entry._jackpotValues = std::vector<Decimal>{each.jackpot};
    cell->GetComponent<SlotListItem>()->UpdateContent(entry);
    RunFor(10s);
    EXPECT_EQ(cell->Find("Marks/Jackpot/Amount")->GetComponent<Text>()->GetText(), each.after10s);
    // Removed before the next case, so that no earlier cell goes on counting through the next ten
    // seconds.
    cell->DestroyNow();
  }
}

class SlotPointsCoin : public EngineTest {};

// Slot points wear the wallet's coin for them wherever they are counted, as in their exchange: beside the lobby's
// balance, beside a machine's and beside each bet of its list.
TEST_F(SlotPointsCoin, TheLobbyAndAMachineShowTheWalletsCoinBesideTheSlotPoints) {
  Await(LoadAllTables());
  const AssetRef<Sprite> coin = ClientCoinManager::Instance()->GetCoinSprite(WalletKind::Slot);
  // Without this check a missing coin would equal an icon that has no sprite, and the comparison
  // below would pass on two nulls.
  ASSERT_TRUE(coin);
  const Ref<SceneObject> lobby = Instantiate(LoadTemplate("slots/lobby/screen"));
  const Ref<SceneObject> machine = Instantiate(LoadTemplate("slots/hud/hud"));
  std::vector<Ref<SceneObject>> shown{lobby->Find("SafeArea/Header/Points/Coin")};
  // Inactive balances are included, since a layout that is switched off must carry the right coin
  // as well.
  for (const Ref<HudUserInfoUI>& balance : machine->GetComponentsInChildren<HudUserInfoUI>(Inactive::Include)) {
    shown.push_back(balance->Object()->Find("Plate/Line/Coin"));
  }
  const Ref<SceneObject> bet = Instantiate(LoadTemplate("slots/shared/SelectBetItem"));
  shown.push_back(bet->Find("ButtonBet/Face/Coin"));
  ASSERT_GE(shown.size(), 2u) << "a machine shows its balance";
  for (const Ref<SceneObject>& icon : shown) {
    ASSERT_TRUE(icon);
    const std::shared_ptr<Sprite>& sprite = icon->GetComponent<Image>()->GetSprite();
    EXPECT_TRUE(sprite == coin) << icon->Path() << " shows " << (sprite ? sprite->name : "nothing");
  }
}

// The lobby's balance of slot points reads in whole points, and shrinks to show a large one whole, where it cut its
// last figures off.
TEST_F(SlotPointsCoin, TheLobbysBalanceShowsALargeAmountWhole) {
  Await(LoadAllTables());
  ClientCoinManager::Instance()->InitClientCoin();
  const Ref<GameMaster> master = GameMaster::FindOrCreate();
  // The wallet is given a single row, the slot points; the span views this local variable for the
  // length of the call.
  const PlayerWalletInfo held{.houseSeq = Houses::kSlotPoint};
  master->wallet->Init(std::span(&held, 1), 0, 0, 0);
  const Ref<SceneObject> lobby = Instantiate(LoadTemplate("slots/lobby/screen"));
  const Ref<Text> value = lobby->Find("SafeArea/Header/Points/Value")->GetComponent<Text>();
  // The label rounds to whole points and does not cut: 999999999.99 gains a digit and becomes
  // 1,000,000,000, while 14663000.25 goes down. Amounts are written as strings so that Decimal
  // parses them exactly.
  for (const auto& [points, text] : {std::pair{"14663000.25", "14,663,000"},
                                     {"999999999.99", "1,000,000,000"},
                                     {"14663000123.5", "14,663,000,124"}}) {
    master->wallet->UpdateValue(Houses::kSlotPoint, Decimal::Parse(points));
    // Changing the wallet is followed by an explicit redraw of the label, and a frame passes
    // before its text and fit are read.
    lobby->GetComponent<UI_Slot>()->UpdateSlotPointText();
    Step(1);
    EXPECT_EQ(value->GetText(), text);
    // Rounding belongs to the label; the wallet must still hold the fraction.
    EXPECT_EQ(master->wallet->GetWalletCoin(WalletKind::Slot), Decimal::Parse(points));
    EXPECT_FALSE(value->IsTruncated()) << value->GetText();
  }
}

TEST(SlotLobbyExchange, RangesFollowTheGivingSide) {
  struct Case {
    SlotExchangeAmounts amounts;
    Decimal min, max;
    // WhileTyping and Settled answer with an amount to give, Received with what the other side
    // gets. Settled holds the typed amount within the limits: 7 coins fall to 2, and 12 points
    // rise to 1000. Received converts the typed amount as it stands, without limits: 7 coins give
    // 7000 points and 12 points give 0.012 of a coin.
    Decimal typed, whileTyping, settled, received;
  };
  const Case cases[] = {
      // A crypto coin for points: whole coins, the fraction cut off.
      {{.givingHouse = 101, .rate = 1000, .isExchangePoint = true, .total = Decimal::Parse("2.75")},
       1,
       2,
       2,
       2,
       2,
       2000},
      {{.givingHouse = 101, .rate = 1000, .isExchangePoint = true, .total = Decimal::Parse("2.75")},
       1,
       2,
       7,
       2,
       2,
       7000},
      // A fraction typed or pasted gives the whole amount below it, as the field shows.
      {{.givingHouse = 101, .rate = 1000, .isExchangePoint = true, .total = Decimal::Parse("2.75")},
       1,
       2,
       Decimal::Parse("1.5"),
       1,
       1,
       1500},
      // Points back into the coin, in multiples of the rate.
      {{.givingHouse = 6, .rate = 1000, .isExchangePoint = false, .total = 2500},
       1000,
       2000,
       1500,
       1000,
       1500,
       Decimal::Parse("1.5")},
      {{.givingHouse = 6, .rate = 1000, .isExchangePoint = false, .total = 2500},
       1000,
       2000,
       12,
       1000,
       1000,
       Decimal::Parse("0.012")},
      // Too little to give anything: the minimum stands.
      {{.givingHouse = 6, .rate = 1000, .isExchangePoint = false, .total = 400}, 1000, 0, 5000, 0, 1000, 5},
  };
  for (const Case& c : cases) {
    const SlotExchangeAmounts& a = c.amounts;
    SCOPED_TRACE(fmt::format("giving {} of {}, typed {}", a.givingHouse, a.total.ToDouble(), c.typed.ToDouble()));
    EXPECT_EQ(a.Min(), c.min);
    EXPECT_EQ(a.Max(), c.max);
    EXPECT_EQ(a.CanGive(), a.total >= c.min);
    // WhileTyping is compared only when something can be given. In the last row 400 is below the
    // minimum of 1000, so its whileTyping value goes unchecked, while Settled must still answer
    // with the minimum although Max is 0.
    if (a.CanGive()) EXPECT_EQ(a.WhileTyping(c.typed), c.whileTyping);
    EXPECT_EQ(a.Settled(c.typed), c.settled);
    EXPECT_EQ(a.Received(c.typed), c.received);
  }
}

// The first tab owns cases 1 to 4 and the second 5 to 8; 4, 5, 1 and 8 test the borders. In {6, 2}
// both numbers are real cases but stand in each other's half, so the result is {1, 5}.
TEST(SlotLobbyBetTabs, ARememberedCaseOutsideItsHalfTakesTheHalfsFirst) {
  struct Case {
    std::array<int, 2> stored, shown;
  };
  const Case cases[] = {
      {{3, 7}, {3, 7}},
      {{4, 5}, {4, 5}},
      {{1, 8}, {1, 8}},
      // Outside the cases, or in the other half: tab 2 would otherwise filter by nothing, or by a high case.
      {{0, 5}, {1, 5}},
      {{-3, 9}, {1, 5}},
      {{6, 2}, {1, 5}},
      {{9, 0}, {1, 5}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SlotBetLevelsOrDefault(c.stored), c.shown) << c.stored[0] << ", " << c.stored[1];
  }
}

TEST(SlotPaytableRows, LabelEachBandOfCounts) {
  // A band starts at index and spans count numbers: 3 with count 2 covers 3 to 3 + 2 - 1 = 4 and
  // reads "3 ~ 4", while a count of 1 shows the number alone. From 5 with count 3 the label is
  // open, "5+", and not "5 ~ 7". The W and ANY symbols leave the numbers out and show a fixed word
  // before the value.
  const std::vector<PayTable> bands = {{.index = 5, .count = 1, .value = 200}, {.index = 3, .count = 2, .value = 20}};
  EXPECT_EQ(UIPaytableSymbol::Rows("N_01", bands), (std::vector<std::string>{"5 - 200", "3 ~ 4 - 20"}));
  EXPECT_EQ(UIPaytableSymbol::Rows("W", bands), (std::vector<std::string>{"W Jackpot - 200", "W Jackpot - 20"}));
  EXPECT_EQ(UIPaytableSymbol::Rows("ANY_N", bands), (std::vector<std::string>{"ANY - 200", "ANY - 20"}));
  const std::vector<PayTable> wide = {{.index = 5, .count = 3, .value = Decimal::Parse("6.75")}};
  EXPECT_EQ(UIPaytableSymbol::Rows("H_01", wide), std::vector<std::string>{"5+ - 6.75"});
}

}  // namespace
}  // namespace quellin

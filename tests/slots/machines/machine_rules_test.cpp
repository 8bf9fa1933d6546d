/*
 * Plays slot rules bet by bet and checks the replies, with no scene and no drawing. The first
 * cases describe a small machine in a Machine value, and its Rules() turns that into seeded rules.
 * Each MakeSlotBetData() call then draws one bet, whose turn list holds the base spin first and
 * any free spins or respins after it. Strips are built so that what a case checks does not hang on
 * where the reels stop. Rules keep their symbol counts from bet to bet, so the number and order of
 * calls on one rules object matter. The last cases use the machines' own data, over thousands of
 * seeded bets or over the whole lobby list.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "data/csv/script_data_loader.h"
#include "data/csv/slot_scripts.h"
#include "engine/base/errors.h"
#include "slots/rules/slot_machine_rules.h"
#include "slots/rules/slot_utils.h"
#include "tests/support/engine_test.h"

// Each machine's rules, on windows made to show what the case needs, and on the machines' own data.
namespace quellin {
namespace {

using Reels = std::vector<std::vector<std::string>>;

// A strip that shows the same on every stop: one symbol, or as many as the window has rows.
std::vector<std::string> Always(std::string symbol) { return {std::move(symbol)}; }

// Five reels of three rows, 20 lines, a bet unit of one. Symbols that no row pays are distinct names per reel.
struct Machine {
  int slot;
  // Strips of each window by its id. Window 0 plays the base spin, and the others are reached
  // through free spins or respins.
  std::map<int, Reels> windows;
  // A window with no entry here plays as eGameType::Normal.
  std::map<int, eGameType> games;
  std::vector<MiniGameList> minigames;
  // Entry n - 1 is what n of the symbol on a line pay: three N_02 pay 3, four pay 6. No other
  // symbol has a row, so the filler names cannot win.
  std::vector<PayList> pays = {{"W_01", {0, 0, 10, 20, 50}}, {"N_02", {0, 0, 3, 6, 9}}};

  // Reads the fields anew on each call, so a case may edit a window and call again. Counts
  // gathered by rules made earlier do not carry into the new ones.
  std::unique_ptr<ClientLogic> Rules() const {
    SlotMachineData data;
    SlotInitData& init = data.initData;
    std::tie(init.width, init.height, init.unitTotalbet) = std::tuple(5, 3, Decimal(1));
    init.betList = {1, 2, 5};
    init.payTable = pays;
    // Left unset when the case names no minigames, rather than set to an empty list.
    if (!minigames.empty()) init.miniGame = minigames;
    std::vector<std::vector<int>> lines;
    // A line holds one row mask per reel, with bit r standing for row r. Row 2 gives {4, 4, 4, 4,
    // 4}, so there is one straight line per row.
    for (int row = 0; row < 3; ++row) lines.push_back(std::vector(5, 1 << row));
    for (const auto& [sid, reels] : windows) {
      init.reelList.push_back({.reelIdx = sid, .reel = reels, .payLines = lines});
      data.settings.windows.push_back({sid, games.contains(sid) ? games.at(sid) : eGameType::Normal});
    }
    auto rules = MakeSlotRules(slot, data);
    // A fixed seed repeats the same draws on every run. Cases with longer strips still get varying
    // stops, but the same ones each time.
    rules->Chance().Seed(5);
    return rules;
  }
};

// Names each symbol after its window and reel, such as H_102 for reel 2 of window 10, so no two
// reels of a window match and nothing pays.
Reels Plain(int sid) {
  Reels reels;
  for (int x = 0; x < 5; ++x) reels.push_back(Always(fmt::format("H_{}{}", sid, x)));
  return reels;
}

// Starts from Plain and swaps in the given strips. Keys are reel indexes from 0 to 4, and they are
// not checked before they index the vector.
Reels With(int sid, std::map<int, std::vector<std::string>> reels) {
  Reels all = Plain(sid);
  for (auto& [x, strip] : reels) all[x] = strip;
  return all;
}

// Counts turns on exactly this window. Respins that move on to window 21 are not part of the count
// for window 20.
int Count(const SlotBetData& reply, int sid) {
  return static_cast<int>(std::ranges::count(reply.turn, sid, &SpinResult::reelIdx));
}

// Gives the first conversion to the symbol, or null when the turn has none. The pointer leads into
// the turn, so the reply must outlive it.
const ConvertInfo* Find(const SpinResult& turn, std::string_view symbol) {
  const auto found = std::ranges::find(turn.convert, symbol, &ConvertInfo::symbolName);
  return found == turn.convert.end() ? nullptr : &*found;
}

// The one-symbol strip puts W_01 in all three rows of reel 0, so each base spin adds 3 to the
// count of its bet level. Ten spins at level 0 make 30 and open the five free spins, while level 1
// keeps its own count.
TEST(MachineRulesTest, Aps2CollectsWildsPerBetLevelAndMultipliesItsFreeSpins) {
  // Each free spin pays three lines of three N_02, 3 each.
  const std::vector<std::string> pays = Always("N_02");
  Machine machine{.slot = 2,
                  .windows = {{0, With(0, {{0, Always("W_01")}})}, {10, With(10, {{0, pays}, {1, pays}, {2, pays}})}}};
  machine.minigames = {{.idx = 0, .gameIdx = {10}, .count = {5}}};
  const auto rules = machine.Rules();
  EXPECT_EQ(rules->MakeSlotBetData().turn[0].stackCnt, 3);
  rules->Context().betLevel = 1;
  EXPECT_EQ(rules->MakeSlotBetData().turn[0].stackCnt, 3);
  rules->Context().betLevel = 0;
  SlotBetData reply;
  // One spin at level 0 was already drawn above, so these nine end on the tenth, and reply keeps
  // only that last one.
  for (int spin = 0; spin < 9; ++spin) reply = rules->MakeSlotBetData();
  // The tenth spin at level 0 brings 27 to 30.
  ASSERT_EQ(reply.turn.size(), 6u);
  EXPECT_EQ(reply.turn[0].stackCnt, 30);
  EXPECT_EQ(reply.turn[0].featureCount, 5);
  EXPECT_TRUE(reply.turn[0].miniGame);
  std::vector<int> multipliers;
  for (const SpinResult& turn : reply.turn) multipliers.push_back(turn.multiplier);
  // Zero stands for no multiplier: the base spin has none, and neither has the last of the five
  // free spins.
  EXPECT_EQ(multipliers, (std::vector{0, 2, 2, 2, 2, 0}));
  // A multiplied free spin pays twice the pay table, and counts as the larger win it is at a bet of 1.
  std::vector<Decimal> prizes;
  std::vector<eWinType> wins;
  for (const SpinResult& turn : reply.turn) {
    prizes.push_back(turn.prize);
    wins.push_back(turn.winType);
    // The line prize already includes the multiplier: a doubled spin has three lines of 6, which
    // make 18. The base turn has no hits, so it is not checked here.
    for (const HitLines& hit : turn.hitlines) EXPECT_EQ(hit.linePrize * 3, turn.prize) << turn.multiplier;
  }
  EXPECT_EQ(prizes, (std::vector<Decimal>{0, 18, 18, 18, 18, 9}));
  EXPECT_EQ(wins[1], eWinType::Ultrawin);
  EXPECT_EQ(wins[5], eWinType::Megawin);
  // Four doubled spins of 18 and a plain one of 9.
  EXPECT_EQ(reply.totalPrize, 81);
  // Opening the feature starts level 0 over at 3, while level 1 goes on from its earlier 3 to 6.
  EXPECT_EQ(rules->MakeSlotBetData().turn[0].stackCnt, 3);
  rules->Context().betLevel = 1;
  EXPECT_EQ(rules->MakeSlotBetData().turn[0].stackCnt, 6);
}

TEST(MachineRulesTest, Aps3GivesFreeSpinsByTheScattersAtTheEndOfABaseTumble) {
  for (const auto& [scatters, spins] : std::vector<std::pair<int, int>>{{2, 0}, {3, 8}, {4, 10}, {5, 12}}) {
    std::map<int, std::vector<std::string>> reels;
    // Three symbols on a three-row reel show exactly one scatter at any stop, so the number of
    // reels changed is the number of scatters. The fillers differ per reel, so nothing wins and
    // tumbles.
    for (int x = 0; x < scatters; ++x) reels[x] = {"S_01", fmt::format("H_a{}", x), fmt::format("H_b{}", x)};
    // The free-spin window holds the same scatters, yet the count of free turns stays at the
    // number first given: they add no spins there.
    Machine machine{.slot = 3,
                    .windows = {{0, With(0, reels)}, {10, With(10, reels)}},
                    .games = {{0, eGameType::Cascade}, {10, eGameType::Cascade}}};
    const SlotBetData reply = machine.Rules()->MakeSlotBetData();
    EXPECT_EQ(reply.turn[0].featureCount, spins) << scatters;
    EXPECT_EQ(Count(reply, kFreeSpinWindow), spins) << scatters;
  }
}

TEST(MachineRulesTest, Aps4HoldsTheSymbolsOfAWildWinForARespin) {
  Machine machine{
      .slot = 4,
      .windows = {{0, With(0, {{0, Always("W_01")}, {1, Always("N_02")}, {2, Always("N_02")}, {3, Always("N_02")}})},
                  {20, Plain(20)}}};
  const SlotBetData reply = machine.Rules()->MakeSlotBetData();
  ASSERT_EQ(reply.turn.size(), 2u);
  EXPECT_EQ(reply.turn[0].featureCount, 1);
  EXPECT_EQ(reply.turn[1].reelIdx, kRespinWindow);
  ASSERT_NE(Find(reply.turn[1], "N_02"), nullptr);
  // Mask 7 is all three rows, so reels 1 to 3 are held. The wild on reel 0 is not held as an N_02.
  EXPECT_EQ(Find(reply.turn[1], "N_02")->convertPos, (std::vector{0, 7, 7, 7, 0}));

  // Four N_02 still win on each row, but without a wild in the win there is no respin.
  machine.windows[0][0] = Always("N_02");
  EXPECT_EQ(machine.Rules()->MakeSlotBetData().turn.size(), 1u);
}

TEST(MachineRulesTest, Aps5FillsAReelWithItsWildAndWalksItUp) {
  Machine machine{.slot = 5,
                  .windows = {{0, With(0, {{2, {"W_02", "H_a", "H_b"}}})}, {20, Plain(20)}, {21, Plain(21)}}};
  const SlotBetData reply = machine.Rules()->MakeSlotBetData();
  ASSERT_EQ(reply.turn.size(), 4u);
  // The two cells beside the landed wild.
  EXPECT_EQ(SlotUtils::BitToPosSymbol(Find(reply.turn[0], "W_02")->convertPos).size(), 2u);
  // The full reel, mask 7, loses one row with each respin: 6 is rows 1 and 2, 4 is row 2 alone,
  // and the third respin shows no wild.
  EXPECT_EQ(Find(reply.turn[1], "W_02")->convertPos, (std::vector{0, 0, 6, 0, 0}));
  EXPECT_EQ(Find(reply.turn[2], "W_02")->convertPos, (std::vector{0, 0, 4, 0, 0}));
  EXPECT_EQ(Find(reply.turn[3], "W_02"), nullptr);
  EXPECT_EQ(Count(reply, kRespinWindow), 3);
}

TEST(MachineRulesTest, Aps6StopsTheMiddleReelsOfItsFirstFreeGameTogether) {
  // Seven symbols give the middle reels many possible stops, so equal stops on all six spins come
  // from the rule and not from short strips.
  Machine machine{.slot = 6,
                  .windows = {{0, With(0, {{0, Always("S_01")}})},
                              {10, With(10, {{1, {"H_1", "H_2", "H_3", "H_4", "H_5", "H_6", "H_7"}},
                                             {2, {"H_1", "H_2", "H_3", "H_4", "H_5", "H_6", "H_7"}},
                                             {3, {"H_1", "H_2", "H_3", "H_4", "H_5", "H_6", "H_7"}}})}}};
  machine.minigames = {{.idx = 0, .gameIdx = {10}, .count = {6}}};
  const SlotBetData reply = machine.Rules()->MakeSlotBetData();
  ASSERT_EQ(Count(reply, kFreeSpinWindow), 6);
  for (const SpinResult& turn : reply.turn) {
    if (turn.reelIdx != kFreeSpinWindow) continue;
    EXPECT_EQ(turn.stopIdx[2], turn.stopIdx[1]);
    EXPECT_EQ(turn.stopIdx[3], turn.stopIdx[1]);
  }
}

TEST(MachineRulesTest, Aps6RaisesTheMultiplierByTheWildsOfAWinOnItsWalkingWindows) {
  // Reels 0 and 3 show one wild each, in whatever row they stop. Every row still reads as four
  // N_02, since the other cells are N_02 and the wilds stand in for it.
  Machine machine{.slot = 6,
                  .windows = {{0, With(0, {{0, Always("S_01")}})},
                              {12, With(12, {{0, {"W_02", "N_02", "N_02"}},
                                             {1, Always("N_02")},
                                             {2, Always("N_02")},
                                             {3, {"W_03", "N_02", "N_02"}}})}}};
  machine.minigames = {{.idx = 0, .gameIdx = {12}, .count = {1}}};
  const SlotBetData reply = machine.Rules()->MakeSlotBetData();
  ASSERT_EQ(reply.turn.size(), 2u);
  EXPECT_EQ(reply.turn[1].reelIdx, 12);
  EXPECT_EQ(reply.turn[1].multiplier, 5);
  // Each row pays four N_02 (6) five times over.
  std::vector<Decimal> lines;
  for (const HitLines& hit : reply.turn[1].hitlines) lines.push_back(hit.linePrize);
  EXPECT_EQ(lines, (std::vector<Decimal>{30, 30, 30}));
  EXPECT_EQ(reply.turn[1].prize, 90);
  // The base spin adds nothing, so the total is the free spin's 90.
  EXPECT_EQ(reply.totalPrize, 90);
}

TEST(MachineRulesTest, Aps5ShowsAtMostTwoScattersWhileAWildWalks) {
  Machine machine{.slot = 5,
                  .windows = {{0, With(0, {{1, Always("W_02")},
                                           {2, {"S_01", "H_a", "H_b"}},
                                           {3, {"S_01", "H_c", "H_d"}},
                                           {4, {"S_01", "H_e", "H_f"}}})},
                              {20, Plain(20)},
                              {21, Plain(21)}}};
  // Copied, because the reply it comes from is a temporary that is gone at the end of this
  // statement.
  const SpinResult base = machine.Rules()->MakeSlotBetData().turn[0];
  size_t replaced = 0;
  for (const ConvertInfo& info : base.convert) {
    // Conversions to W_02 belong to the wild itself. What is left are cells changed to other
    // symbols: three scatters landed, so one must go to leave two.
    if (info.symbolName != "W_02") replaced += SlotUtils::BitToPosSymbol(info.convertPos).size();
  }
  EXPECT_EQ(replaced, 1u);
}

TEST(MachineRulesTest, Aps24FillsTheReelsOfItsGoldenWildOnceFortyWildsOpenTheFeature) {
  Machine machine{.slot = 24,
                  .windows = {{0, With(0, {{0, Always("W_01")}})}, {10, With(10, {{2, {"W_02", "H_a", "H_b"}}})}}};
  machine.minigames = {{.idx = 0, .gameIdx = {10}, .count = {2}}};
  const auto rules = machine.Rules();
  SlotBetData reply;
  // Thirteen spins count 39, one short of forty, and the fourteenth reaches 42. The surplus of 2
  // is not kept, as the next spin shows 3.
  for (int spin = 0; spin < 14; ++spin) reply = rules->MakeSlotBetData();
  EXPECT_EQ(reply.turn[0].stackCnt, 42);
  ASSERT_EQ(Count(reply, kFreeSpinWindow), 2);
  EXPECT_EQ(SlotUtils::BitToPosSymbol(Find(reply.turn[1], "W_02")->convertPos).size(), 2u);
  EXPECT_EQ(rules->MakeSlotBetData().turn[0].stackCnt, 3);
}

TEST(MachineRulesTest, Aps19ConvertsByItsWildsAndGivesFreeSpinsForBoth) {
  Machine machine{.slot = 19,
                  .windows = {{0, With(0, {{0, Always("W_01")},
                                           {1, Always("W_02")},
                                           {2, Always("N_01")},
                                           {3, Always("H_01")},
                                           {4, Always("N_03")}})},
                              {10, Plain(10)}}};
  const SlotBetData reply = machine.Rules()->MakeSlotBetData();
  ASSERT_EQ(reply.turn.size(), 9u);
  EXPECT_EQ(reply.turn[0].featureCount, 8);
  const int low = static_cast<int>(SlotUtils::BitToPosSymbol(Find(reply.turn[0], "W_03")->convertPos).size());
  const int high = static_cast<int>(SlotUtils::BitToPosSymbol(Find(reply.turn[0], "W_04")->convertPos).size());
  // The number of converted cells is drawn, so the case checks its bounds and not one value.
  EXPECT_GE(low, 2);
  EXPECT_LE(low, 4);
  EXPECT_GE(high, 2);
  EXPECT_LE(high, 3);
  EXPECT_EQ(reply.turn[0].convert[0].symbolName, "W_03");

  // With W_02 gone, W_01 still converts to W_03, but no free spins follow: they need both wilds.
  machine.windows[0][1] = Always("H_02");
  const SlotBetData alone = machine.Rules()->MakeSlotBetData();
  EXPECT_EQ(alone.turn.size(), 1u);
  EXPECT_NE(Find(alone.turn[0], "W_03"), nullptr);
}

TEST(MachineRulesTest, Aps20LeavesIceWhereTheCometStoodBesideTheSun) {
  Machine machine{.slot = 20,
                  .windows = {{0, With(0, {{0, Always("W_01")}, {1, Always("W_02")}, {2, Always("W_02")}})},
                              {20, Plain(20)},
                              {21, Plain(21)}}};
  auto rules = machine.Rules();
  SlotRulesSettings settings{.windows = {{0}, {20}, {21}}, .moveSymbols = {{eMoveType::Right, "W_02"}}};
  // The move of W_02 to the right comes from these settings, so they are set before the first bet
  // is drawn.
  rules->SetSettings(settings);
  const SlotBetData reply = rules->MakeSlotBetData();
  ASSERT_GE(reply.turn.size(), 3u);
  // The cells of reel 2 are claimed by the walked comet, not by the ice.
  EXPECT_EQ(Find(reply.turn[1], "W_03")->convertPos, (std::vector{0, 7, 0, 0, 0}));
  EXPECT_EQ(Find(reply.turn[1], "W_02")->convertPos, (std::vector{0, 0, 7, 7, 0}));
  // Three respins in a row on window 20, then 21.
  EXPECT_EQ(reply.turn.back().reelIdx, kRespinWindow + 1);
  EXPECT_EQ(Count(reply, kRespinWindow), 3);
}

TEST(MachineRulesTest, Aps22AndAps38CountPerBetLevelUpToTheirFreeSpins) {
  // No minigames are given, so the free spins expected here, 7 at a count of 21, do not come from
  // the case's own data.
  Machine wolf{.slot = 22, .windows = {{0, With(0, {{0, Always("W_02")}})}, {10, Plain(10)}}};
  const auto rules = wolf.Rules();
  SlotBetData reply;
  for (int spin = 0; spin < 6; ++spin) reply = rules->MakeSlotBetData();
  EXPECT_EQ(reply.turn[0].stackCnt, 18);
  rules->Context().betLevel = 2;
  EXPECT_EQ(rules->MakeSlotBetData().turn[0].stackCnt, 3);
  rules->Context().betLevel = 0;
  reply = rules->MakeSlotBetData();
  EXPECT_EQ(reply.turn[0].stackCnt, 21);
  EXPECT_EQ(Count(reply, kFreeSpinWindow), 7);
  EXPECT_EQ(rules->MakeSlotBetData().turn[0].stackCnt, 3);

  // Two, two and one N_01 show at any stop, so each spin adds 5: 95 after nineteen spins and 100
  // on the twentieth, which opens the feature.
  Machine harvest{
      .slot = 38,
      .windows = {
          {0, With(0, {{0, {"N_01", "N_01", "H_1"}}, {1, {"N_01", "N_01", "H_2"}}, {2, {"N_01", "H_3", "H_4"}}})},
          {10, Plain(10)}}};
  const auto counting = harvest.Rules();
  for (int spin = 0; spin < 19; ++spin) reply = counting->MakeSlotBetData();
  EXPECT_EQ(reply.turn[0].stackCnt, 95);
  reply = counting->MakeSlotBetData();
  EXPECT_EQ(reply.turn[0].stackCnt, 100);
  EXPECT_EQ(Count(reply, kFreeSpinWindow), 10);
  EXPECT_EQ(counting->MakeSlotBetData().turn[0].stackCnt, 5);
}

TEST(MachineRulesTest, Aps16EndsABetOfTwoScattersAtOnce) {
  Machine machine{
      .slot = 16,
      .windows = {{0, With(0, {{0, {"S_01", "H_a", "H_b"}}, {1, {"S_01", "H_c", "H_d"}}})}, {10, Plain(10)}}};
  machine.minigames = {{.idx = 0, .gameIdx = {10}, .count = {4}}};
  EXPECT_EQ(machine.Rules()->MakeSlotBetData().turn.size(), 1u);
  // A third scatter opens the minigame, which gives the 4 spins set above.
  machine.windows[0][2] = {"S_01", "H_e", "H_f"};
  EXPECT_EQ(Count(machine.Rules()->MakeSlotBetData(), kFreeSpinWindow), 4);
}

// On the machines' own data.
struct MachineDataTest : EngineTest {};

TEST_F(MachineDataTest, Aps1OpensItsMinigameAfterFiveTumbleWins) {
  auto rules = MakeSlotRules(1);
  rules->Chance().Seed(3);
  int opened = 0;
  for (int bet = 0; bet < 3000; ++bet) {
    const SlotBetData reply = rules->MakeSlotBetData();
    const int wins = static_cast<int>(std::ranges::count_if(
        reply.turn, [](const SpinResult& turn) { return turn.reelIdx == 0 && !turn.hitlines.empty(); }));
    const bool opens =
        std::ranges::any_of(reply.turn, [](const SpinResult& turn) { return turn.miniGame.has_value(); });
    // Checked both ways: five wins on the base window must open the minigame, and fewer must not.
    EXPECT_EQ(opens, wins >= 5);
    opened += wins >= 5;
  }
  // Without this the case would pass on a run in which no bet ever reached five wins.
  EXPECT_GT(opened, 0);
}

TEST_F(MachineDataTest, Aps11LaysItsPictureAfterThreeTumbleWins) {
  auto rules = MakeSlotRules(11);
  rules->Chance().Seed(3);
  int laid = 0;
  for (int bet = 0; bet < 3000; ++bet) {
    const SlotBetData reply = rules->MakeSlotBetData();
    for (size_t at = 0; at < reply.turn.size(); ++at) {
      if (reply.turn[at].convert.empty()) continue;
      ++laid;
      // Stops the case before the lookups below, since at - 3 would wrap round for a smaller index
      // and read outside the turns.
      ASSERT_GE(at, 3u);
      EXPECT_EQ(reply.turn[at].stackCnt == 0 || reply.turn[at].stackCnt == 1, true);
      EXPECT_EQ(reply.turn[at - 1].stackCnt, 3);
      // The turn before the picture and the one two turns earlier name the same pattern, so it was
      // already set at the first of the three counted wins.
      EXPECT_EQ(reply.turn[at - 1].symbolPatternIdx, reply.turn[at - 3].symbolPatternIdx);
    }
  }
  EXPECT_GT(laid, 0);
}

// The lobby's Low bets and High bets tabs list the machines of bet cases 1 to 4 and 5 to 8, with the least and the
// largest amount of the case's rows: every machine stands in one of them and offers the amounts that its tab shows,
// and every case has rows to show.
TEST_F(MachineDataTest, EveryMachineStandsInABetCaseOfTheTabsAndOffersItsAmounts) {
  ScriptDataLoader::LoadNow();
  const SlotBetRuleScript& rules = *GetScript<SlotBetRuleScript>();
  for (int betCase = 1; betCase <= 8; ++betCase) {
    EXPECT_FALSE(rules.GetBetLevelPlayer(betCase).empty()) << "case " << betCase;
  }
  int machines = 0;
  for (const SlotListScriptData* row : GetScript<SlotListScript>()->GetViewSlotList()) {
    SlotMachineData machine;
    // A row whose data cannot be loaded also ends in the catch. If it has a bet case of 1 to 8,
    // the check there fails, so a broken machine is not passed over as an instant game.
    try {
      machine = LoadSlotMachine(row->slot);
    } catch (const DataError&) {
      // An instant game of the list, which has no reels and no bets.
      EXPECT_EQ(row->betCase, -1) << row->name;
      continue;
    }
    ++machines;
    EXPECT_GE(row->betCase, 1) << row->name;
    EXPECT_LE(row->betCase, 8) << row->name;
    std::vector<Decimal> offered;
    for (const Decimal bet : machine.initData.betList) offered.push_back(bet * machine.initData.unitTotalbet);
    std::vector<Decimal> shown;
    for (const SlotBetRuleScriptData& bet : rules.GetList()) {
      if (bet.betCase == row->betCase) shown.push_back(bet.bet_Amount);
    }
    // Compares the lists in order and in length, so a missing, repeated or misplaced amount fails
    // as well as a wrong one.
    EXPECT_EQ(offered, shown) << row->name;
  }
  // Keeps the case from passing when nearly every row of the list took the instant-game branch.
  EXPECT_GE(machines, 8);
}

}  // namespace
}  // namespace quellin

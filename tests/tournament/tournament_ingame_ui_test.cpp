/*
 * Tests what a player sees of a running tournament: the blind clock, the overlay with its level
 * box and wait popup, and the side panel with prizes and ranking. The fixture puts a tournament
 * starting in 30 seconds into both GameData and the overlay, and the tests move through it with
 * RunFor, or jump ahead with SetGamingTime. Tests that open the side panel first set LastRoomLevel
 * and run past the start. Rows and texts are found by their path in the template, so renaming a
 * part there breaks the lookups here.
 */
#include "tournament/ingame/tournament_ingame_ui.h"

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/text/color_util.h"
#include "data/csv/script.h"
#include "data/csv/tournament_scripts.h"
#include "data/lang.h"
#include "engine/assets/template.h"
#include "engine/base/format.h"
#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "net/models/tournament_data.h"
#include "tables/holdem/holdem_receiver.h"
#include "tests/support/ui_test.h"
#include "tournament/ingame/in_tournament_rank_scroll_view.h"
#include "tournament/ingame/side_tournament_detail_info.h"
#include "tournament/ingame/tournament_prize_item.h"
#include "tournament/ingame/tournament_wait_popup.h"
#include "wallet/client_coin_manager.h"

namespace quellin {
namespace {

TEST(TournamentBlindClock, LevelsLastOneIntervalWhileEntryIsOpenAndAnotherAfterAndStopAtTheLast) {
  // Entry covers three levels of 600 seconds, and the levels after it last 300. At 1900 seconds
  // those three are over and 100 seconds of the fourth have gone, which leaves 200.
  const TournamentBlindClock clock{.firstInterval = 600, .secondInterval = 300, .entrySeconds = 1800, .lastLevel = 9};
  struct Case {
    double played;
    bool early;
    int level;
    double left;
  };
  // At 1e6 seconds the level stops at 9 but the countdown still cycles: 998,200 seconds after
  // entry leave a remainder of 100 in an interval of 300, so 200 are left.
  for (const Case& c : std::initializer_list<Case>{{0, true, 1, 600},
                                                   {1700, true, 3, 100},
                                                   {1900, false, 4, 200},
                                                   {2100, false, 5, 300},
                                                   {1e6, false, 9, 200}}) {
    EXPECT_EQ(clock.Level(c.played, c.early), c.level) << c.played;
    EXPECT_DOUBLE_EQ(clock.SecondsToNextLevel(c.played, c.early), c.left) << c.played;
  }
  // Without a last level of its own the clock is still bounded: 1e7 seconds at 60 each would be
  // past level 166,000, and kMaxBlindLevel is returned.
  const TournamentBlindClock endless{.firstInterval = 60, .secondInterval = 60};
  EXPECT_EQ(endless.Level(1e7, true), TournamentBlindClock::kMaxBlindLevel);
}

// Formats the big blind of blind type 3, the one the fixture plays. The level must exist in that
// table, since the row is used without a check.
std::string BlindAmountOf(int level) {
  return ClientCoinManager::ConvertCoinToString(GetScript<TournamentBlindScript>()->GET(3, level)->bb);
}

class TournamentIngameUITest : public UiTest {
 protected:
  TournamentIngameUITest() {
    Await(Lang::INITAsync(true));
    TournamentData data;
    data.blindType = 3;  // the turbo, of thirteen levels
    data.blindStartLevel = 1;
    // Equal intervals keep the level times the same whether entry is open or closed.
    data.levelUpInterval = data.levelUpInterval2 = 600;
    data.startTime = DateTime::UtcNow() + TimeSpan::FromSeconds(30);
    data.enterTime = data.startTime + TimeSpan::FromSeconds(3600);
    // The record is shared through GameData, so it is set before the overlay is created and
    // initialised.
    GameData::Instance()->tournamentData = data;
    overlay =
        Instantiate(LoadTemplate("tournament/ingame/tournament_ingame_ui"), Instantiate(LoadTemplate("kit/canvas")))
            ->GetComponent<TournamentIngameUI>();
    overlay->Init(data, true);
    Step();
  }

  Ref<TournamentIngameUI> overlay;
};

TEST_F(TournamentIngameUITest, TheLevelCountsDownAndNeverPassesTheLastLevelOfTheBlinds) {
  EXPECT_EQ(overlay->Level(), 1);
  EXPECT_EQ(overlay->RemainTimeText(), "10:00") << "before the start";
  EXPECT_EQ(overlay->PlayersText(), Lang::GET_UI("TOURNAMENT_BLINDLEVEL_READY"));
  // The start is 30 seconds away, so this is half a second into level 1 and the clock still reads
  // the full ten minutes.
  RunFor(30.5s);
  EXPECT_EQ(overlay->RemainTimeText(), "10:00");
  // 541.5 seconds have been played, which leaves 58.5 of the 600 and falls within the blinking
  // minute. The next 60 seconds cross into level 2, where the blinking stops.
  RunFor(541s);
  EXPECT_TRUE(overlay->IsBlinking()) << "the last minute of a level";
  RunFor(60s);
  EXPECT_EQ(overlay->Level(), 2);
  EXPECT_FALSE(overlay->IsBlinking());

  const TournamentBlindScriptData* last = GetScript<TournamentBlindScript>()->GET(3, 13);
  ASSERT_TRUE(last);
  // Forty intervals of 600 seconds would make level 41, far beyond the thirteen of this blind
  // table.
  overlay->SetGamingTime(600 * 40);
  EXPECT_EQ(overlay->Level(), 13) << "the blind table ends there";
  EXPECT_EQ(overlay->LevelText(), FormatText(Lang::GET_UI("TOURNAMENT_DETAIL_LEVEL"), 13));
  EXPECT_EQ(overlay->CurrentBB(), last->bb);
}

TEST_F(TournamentIngameUITest, TheWaitPopupCountsToTheStartThenToTheEndOfEntryUntilThePlayerSits) {
  const Ref<TournamentWaitPopup> popup = overlay->WaitPopup();
  ASSERT_TRUE(popup->IsInit());
  EXPECT_EQ(popup->TimeState(), TournamentWaitPopup::LEFT_TIME_STATE::atStartTime);
  // The two numbers are the players still in and the entries made. The maximum reads 0 because the
  // fixture's data sets none.
  overlay->SetActiveWaitPopup(true, 1, 1);
  EXPECT_EQ(popup->EnrollmentText(), "1 playing · 1 entry · 0 max") << "in the singular under one entry";
  overlay->SetActiveWaitPopup(true, 3, 10);
  EXPECT_EQ(popup->EnrollmentText(), "3 playing · 10 entries · 0 max");
  EXPECT_TRUE(popup->Object()->IsActive()) << "the enrolment is written, the popup left as it is";
  // This passes the start at 30 seconds, after which the popup counts to the close of entry, an
  // hour later.
  RunFor(31s);
  EXPECT_EQ(popup->TimeState(), TournamentWaitPopup::LEFT_TIME_STATE::atEnterTime);
  // Turning the popup off also ends its initialised state, so it is not merely hidden.
  overlay->SetActiveWaitPopup(false, 0, 0);
  EXPECT_FALSE(popup->IsInit());
  EXPECT_FALSE(popup->Object()->IsActive());
}

// The countdown can be set from a time span, a level's rise among them; the level caption replaces the wait's.
TEST_F(TournamentIngameUITest, TheWaitPopupShowsATimeItIsGivenAndTheLevelCaption) {
  const Ref<TournamentWaitPopup> popup = overlay->WaitPopup();
  const auto shown = [&](const char* part) {
    return popup->Object()->Find(std::string("Time/") + part)->GetComponent<Text>()->GetText();
  };
  // Below an hour the time reads in minutes and seconds; with hours in it, the seconds give way to
  // hours and minutes.
  const std::pair<TimeSpan, std::string> times[] = {{TimeSpan::FromSeconds(45 * 60 + 7), "45M 07S"},
                                                    {TimeSpan::FromSeconds(2 * 3600 + 5 * 60), "02H 05M"}};
  for (const auto& [time, text] : times) {
    popup->UpdateTimer(time);
    EXPECT_EQ(shown("Value"), text);
  }
  // Setting the time of a level's rise changes the value alone. The caption still speaks of the
  // start until ActiveTimeGroup switches it.
  popup->BetLevelUpTime(TimeSpan::FromSeconds(59));
  EXPECT_EQ(shown("Value"), "00M 59S");
  EXPECT_EQ(shown("Caption"), Lang::GET_UI("TOURNAMENT_INGAME_INFO_STARTTIME"));
  popup->ActiveTimeGroup(false, 12);
  EXPECT_EQ(shown("Caption"), Lang::GET_UI("TOURNAMENT_INFO_UI_LEVELUP"));
  // If both captions had the same words, the checks above could not tell whether the switch took
  // place.
  EXPECT_NE(Lang::GET_UI("TOURNAMENT_INFO_UI_LEVELUP"), Lang::GET_UI("TOURNAMENT_INGAME_INFO_STARTTIME"));
}

// Free, coins only, or a ticket and coins: the entry's cost ends at the right edge, as the other rows' values do.
TEST_F(TournamentIngameUITest, TheWaitPopupsEntryCostKeepsToTheRightEdge) {
  const Ref<TournamentWaitPopup> popup = overlay->WaitPopup();
  const Ref<SceneObject> rows = popup->Object()->Find("Rows");
  // The start time's value serves as the reference, so the test holds wherever the layout puts the
  // right edge.
  const float edge = Pointer::ScreenRect(*rows->Find("Start/Value")->Rectangle()).Max().x;
  const std::pair<int, int> costs[] = {{0, 0}, {0, 100}, {2, 100}};
  for (const auto& [ticket, coins] : costs) {
    TournamentData data;  // anew: a record keeps the kind of fee that it first worked out
    data.blindType = 3;
    data.startTime = DateTime::UtcNow() + TimeSpan::FromSeconds(30);
    data.ticketCost = ticket;
    data.joinCost = coins;
    popup->Init(data);
    // The prices that show depend on the fee, so the row is given frames to lay itself out before
    // it is measured.
    Step(2);
    // Only active prices count, and the rightmost of them decides. If none were active, right
    // would stay 0 and miss the edge.
    float right = 0;
    for (const Ref<SceneObject>& price : rows->Find("Cost/Prices")->Children())
      if (price->IsActive()) right = std::max(right, Pointer::ScreenRect(*price->Rectangle()).Max().x);
    EXPECT_NEAR(right, edge, 1) << ticket << " tickets, " << coins << " coins";
  }
}

TEST_F(TournamentIngameUITest, TheBoxTurnsBetweenLateEntryAndTheAverageAndStaysOnTheAverageOnceEntryCloses) {
  overlay->UpdateBlindLevel("3 / 10", "1.2K");
  EXPECT_TRUE(overlay->IsReentryShown());
  // Half a second more than the five-second turn keeps the check clear of the moment of the
  // change.
  RunFor(5.5s);
  EXPECT_FALSE(overlay->IsReentryShown()) << "the average after five seconds";
  RunFor(5.5s);
  EXPECT_TRUE(overlay->IsReentryShown());
  // A negative time means that entry is over.
  overlay->SetReentryTime(-1);
  // Thirty seconds hold six turns, an even number, so a box that still turned would be back on
  // late entry here and the check would catch it.
  RunFor(30s);
  EXPECT_FALSE(overlay->IsReentryShown()) << "entry has closed";
}

// The caption before the start is the longest that the box holds: it and its title read whole, apart, in the box.
TEST_F(TournamentIngameUITest, TheLateEntryBoxReadsItsTitleAndItsValueInFullOnEveryScreen) {
  const Ref<SceneObject> box = overlay->Object()->Find("Level/Box/Slide/Reentry");
  // The box takes turns with the average, so it is switched on here to be measured whichever of
  // the two was showing.
  box->SetActive(true);
  const Ref<Text> title = box->Find("Lines/Title")->GetComponent<Text>();
  const Ref<Text> value = box->Find("Lines/Value")->GetComponent<Text>();
  for (const Vec2i& size : {Vec2i{1280, 720}, Vec2i{1920, 1080}}) {
    // The longest caption tests the width, and a countdown above an hour, given in minutes, stands
    // for the usual value.
    for (const std::string& shown : {Lang::GET_UI("TOURNAMENT_BLINDLEVEL_READY"), std::string("75:05")}) {
      value->SetText(shown);
      SetScreenSize(size);
      const std::string where = fmt::format("{}x{}, {}", size.x, size.y, shown);
      const Rect area = Pointer::ScreenRect(*box->Rectangle());
      for (const Ref<Text>& text : {title, value}) {
        EXPECT_FALSE(text->IsTruncated()) << where;
        EXPECT_GE(text->FittedFontSize(), 14) << where;
        // The drawn text must fit the width of its own rectangle, with half a pixel allowed for
        // rounding. The check below then keeps that rectangle inside the box.
        EXPECT_LE(text->TextBounds().size.x, text->Object()->Rectangle()->Size().x + 0.5f) << where;
        const Rect drawn = Pointer::ScreenRect(*text->Object()->Rectangle());
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(drawn.min, area.min - 0.5f)) &&
                    glm::all(glm::lessThanEqual(drawn.Max(), area.Max() + 0.5f)))
            << where;
      }
      const Vec2 shared = Pointer::ScreenRect(*title->Object()->Rectangle())
                              .Intersection(Pointer::ScreenRect(*value->Object()->Rectangle()))
                              .size;
      // Two rectangles overlap only if they share both width and height, so the smaller side
      // decides. Neighbours that merely touch share an edge of nearly no thickness and pass.
      EXPECT_LT(std::min(shared.x, shared.y), 0.5f) << where << ": the title and the value overlap";
    }
  }
}

TEST_F(TournamentIngameUITest, TheSidePanelSpreadsTheChipsOverThePlayersInPlayAndEndsTheBlindsAtTheLastLevel) {
  const Ref<SideTournamentDetailInfo> side = overlay->SideInfo();
  // The average divides by the players in play given as the second argument, not by the length of
  // the list: 9,200 chips over 3 make 3,066.67, where four entries would give 2,300. The player
  // with 0 chips does not count as the minimum, so that is 1,200.
  const auto [min, max, avg] = side->ConvertMiniMaxAvg({{.C = 5000}, {.C = 0}, {.C = 1200}, {.C = 3000}}, 3);
  EXPECT_EQ(min, 1200);
  EXPECT_EQ(max, 5000);
  EXPECT_EQ(avg.Round(2), 3066.67_dec);
  // With no chips anywhere the three figures are 0, and the average's text is left empty instead
  // of reading 0.
  const auto [none, nothing, noAverage] = side->ConvertMiniMaxAvg({{.C = 0}, {.C = 0}}, 3);
  EXPECT_EQ(none, 0);
  EXPECT_EQ(nothing, 0);
  EXPECT_EQ(noAverage, 0);
  EXPECT_EQ(side->currentAvgToString(), "");
  // A big blind of 0 is kept as 1, since chip counts are divided by it to show them in big blinds.
  side->UpdateBB(0);
  EXPECT_EQ(side->currentGameBB(), 1);

  side->UpdateLevelData(13);
  const auto text = [&side](const char* path) { return side->Object()->Find(path)->GetComponent<Text>()->GetText(); };
  EXPECT_EQ(text("Column/Blinds/Next/BB"), "-") << "the blind table has no level 14";
  EXPECT_EQ(text("Column/Blinds/Now/BB"), BlindAmountOf(13));

  // Entries with a BC of 1, 2 and 0 read as 2 here, not as their sum of 3.
  side->CallRenewalInfO({{.N = "a", .C = 10, .BC = 1}, {.N = "b", .C = 20, .BC = 2}, {.N = "c", .C = 30}}, true, false);
  EXPECT_EQ(text("Column/Figures/ReEntries/Value"), "2");
}

TEST_F(TournamentIngameUITest, TheBoxOpensAndClosesTheSidePanelOnceTheTournamentRunsAndTheGuideShowsOnce) {
  // The first call decides whether the guide shows. The second, with false, leaves it alone, and
  // it goes away when the box is opened.
  overlay->ActiveTouranmentInfo(true);
  const Ref<SceneObject> guide = overlay->Object()->Find("Level/Guide");
  EXPECT_TRUE(guide->IsActive());
  overlay->ActiveTouranmentInfo(false);
  EXPECT_TRUE(guide->IsActive()) << "the guide is settled the first time";

  overlay->OnClickBox();
  EXPECT_FALSE(overlay->SideInfo()->IsActive()) << "not before the start";
  // The panel opens once the room level is set and the start has passed, so both are arranged
  // before the second click.
  GameData::Instance()->LastRoomLevel = ROOM_LEVEL::START_1;
  RunFor(31s);
  overlay->OnClickBox();
  EXPECT_TRUE(overlay->SideInfo()->IsActive());
  EXPECT_FALSE(guide->IsActive());
  overlay->OnClickBox();
  // Closing fades the panel, and it turns inactive only when the fade has ended.
  RunFor(0.3s);
  EXPECT_FALSE(overlay->SideInfo()->IsActive()) << "faded out";
}

// The details stand over the table's middle as tall as their columns, on a tall screen too, so that the table's own
// buttons along the bottom stay in reach.
TEST_F(TournamentIngameUITest, TheSidePanelIsAsTallAsItsColumnsOnEveryScreenShape) {
  GameData::Instance()->LastRoomLevel = ROOM_LEVEL::START_1;
  RunFor(31s);
  overlay->OnClickBox();
  const Ref<SceneObject> side = overlay->SideInfo()->Object();
  for (const Vec2i& size : {Vec2i{1600, 900}, Vec2i{1024, 768}, Vec2i{1280, 1024}}) {
    SetScreenSize(size);
    const Rect panel = Pointer::ScreenRect(*side->Rectangle());
    const Rect last = Pointer::ScreenRect(*side->Find("Places/Ranking/Mine")->Rectangle());
    // The own place is the last row of its column, so the space between its lower edge and the
    // panel's tells how much height is unused. For a panel 700 pixels tall, less than 42 may be
    // left.
    EXPECT_LT(last.min.y - panel.min.y, panel.size.y * 0.06f) << size.x << "x" << size.y;
  }
}

TEST_F(TournamentIngameUITest, TheTournamentInfoKeyOpensAndClosesTheBoxAndFailsWithoutAnOverlay) {
  GameData::Instance()->LastRoomLevel = ROOM_LEVEL::START_1;
  RunFor(31s);
  // The receiver gets the overlay alone, as that is what this key works on. Each press acts like a
  // click on the box, and both opening and closing count as success.
  TournamentReceiver keys(nullptr, nullptr, nullptr, overlay);
  EXPECT_EQ(keys.ShowGameInfo(), ACTION_RESULT::SUCCESS);
  EXPECT_TRUE(overlay->SideInfo()->IsActive());
  EXPECT_EQ(keys.ShowGameInfo(), ACTION_RESULT::SUCCESS);
  RunFor(0.3s);
  EXPECT_FALSE(overlay->SideInfo()->IsActive());

  EXPECT_EQ(TournamentReceiver(nullptr, nullptr, nullptr, nullptr).ShowGameInfo(), ACTION_RESULT::FAILED);
  EXPECT_EQ(HoldemReceiver(nullptr, nullptr, nullptr).ShowGameInfo(), ACTION_RESULT::FAILED)
      << "a cash table has no such box";
}

// Paid places 1, 2, 3 and 4-10 of a field of twelve, and the live ranking with the player's own place below it.
TEST_F(TournamentIngameUITest, TheSidePanelListsWhatEachPlacePaysAndTheRankingWithTheOwnPlace) {
  TournamentData data;
  data.blindType = 3;
  // Places and shares are matched by position: place 1 gets 0.4 of 1,000, which is 400, and "4-10"
  // is one entry with a share of 0.3, so four rows are expected for ten paid places.
  data.data = R"([{"type": "PointFixed", "value": 1000, "houseSeq": 101, "prizeRank": ["1", "2", "3", "4-10"],
                   "prizeRankValue": [0.4, 0.2, 0.1, 0.3]}])";
  data.playerCount = data.joinPlayer = 12;
  GameData::Instance()->tournamentData = data;
  const Ref<SideTournamentDetailInfo> side = overlay->SideInfo();
  side->Init(data);
  side->Init(data);  // again, as after a table move: the rows are made anew
  Step();
  const Ref<SceneObject> prizes = side->Object()->Find("Places/Prizes");
  std::vector<Ref<TournamentPrizeItem>> rows;
  for (const Ref<SceneObject>& child : prizes->Children()) {
    // Inactive children are passed over, so that only rows on display are counted.
    if (child->IsActive()) rows.push_back(child->GetComponent<TournamentPrizeItem>());
  }
  ASSERT_EQ(rows.size(), 4u);
  const auto rankOf = [](const Ref<TournamentPrizeItem>& row) {
    return row->Object()->Find("Rank")->GetComponent<Text>();
  };
  EXPECT_EQ(rows[0]->Object()->Name(), "1");
  // A row for a range is named after its first place, while its text keeps the whole range.
  EXPECT_EQ(rows[3]->Object()->Name(), "4");
  EXPECT_EQ(rankOf(rows[3])->GetText(), "4-10");
  EXPECT_EQ(rankOf(rows[0])->GetColor(), ColorUtil::KX_TOP1_RANKCOLOR);
  EXPECT_EQ(rankOf(rows[3])->GetColor(), ColorUtil::KX_OTHER_RANKCOLOR);
  ASSERT_EQ(rows[0]->prizeItems().size(), 1u);
  // The filled prize is the last child of the box, so it is read from the back.
  EXPECT_EQ(rows[0]->Object()->Find("Box")->Children().back()->Find("Value")->GetComponent<Text>()->GetText(), "400");

  // The player's own entry is picked from the ranking by name, so the name is set before the
  // ranking arrives.
  GameMaster::PlayerName() = "Me";
  const auto own = [&](const char* part) {
    return side->Object()->Find(std::string("Places/Ranking/Mine/") + part)->GetComponent<Text>()->GetText();
  };
  side->UpdateBB(200);
  // A ranking that arrives while the panel is closed is not written to the rows yet; Show brings
  // it in.
  side->CallRenewalInfO({{.R = 1, .N = "Bo", .C = 5000, .BC = 2}, {.R = 2, .N = "Me", .C = 3000}}, true, false);
  EXPECT_EQ(own("Rank"), "-") << "closed, the list waits";
  side->Show();
  const Ref<InTournamentRankScrollView> list =
      side->Object()->Find("Places/Ranking")->GetComponent<InTournamentRankScrollView>();
  EXPECT_EQ(list->rankList().size(), 2u);
  EXPECT_EQ(own("Rank"), "2");
  // 3,000 chips at a big blind of 200 are 15.0 big blinds.
  EXPECT_EQ(own("Chips"), "3,000 (15.0 BB)");
  Step();
  EXPECT_FALSE(side->Object()->Find("Places/Ranking/List/Empty")->IsActive());

  // An empty ranking resets the own place and shows the empty notice, but the rows stay until
  // ClearList removes them.
  side->CallRenewalInfO({}, true, false);
  EXPECT_EQ(own("Rank"), "-") << "an empty ranking empties the own place at once";
  EXPECT_TRUE(side->Object()->Find("Places/Ranking/List/Empty")->IsActive());
  EXPECT_EQ(list->rankList().size(), 2u) << "the list keeps its rows";
  list->ClearList();
  EXPECT_TRUE(list->rankList().empty()) << "cleared, the list shows no rows";
}

TEST_F(TournamentIngameUITest, ARankRowShowsReentriesAndTheChipsInBigBlindsOrTheDropOut) {
  const Ref<TournamentInGameRankItem> row =
      overlay->SideInfo()->Object()->Find("Places/Ranking/Mine")->GetComponent<TournamentInGameRankItem>();
  const auto text = [&](const char* part) { return row->Object()->Find(part)->GetComponent<Text>()->GetText(); };
  struct Case {
    RankInfo rank;
    Decimal bigBlind;
    std::string rankText, name, chips;
  };
  const std::string out = Lang::GET_UI("UI_TOURNAMENT_DETAIL_INFO_RANK_DROP_OUT");
  // BC follows the name in brackets and is left out at 0. A big blind of 0 divides as 1, so 5,000
  // chips read as 5,000.0 BB. Chips of -1 mark a player who has dropped out, and a rank of 0
  // leaves the place blank.
  for (const Case& c :
       std::initializer_list<Case>{{{.R = 1, .N = "Bo", .C = 5000, .BC = 2}, 200, "1", "Bo[2]", "5,000 (25.0 BB)"},
                                   {{.R = 4, .N = "Al", .C = 5000}, 0, "4", "Al", "5,000 (5,000.0 BB)"},
                                   {{.R = 0, .N = "Cy", .C = -1}, 200, "", "Cy", out}}) {
    row->UpdateContent({c.rank, c.bigBlind});
    EXPECT_EQ(text("Rank"), c.rankText);
    EXPECT_EQ(text("Name"), c.name);
    EXPECT_EQ(text("Chips"), c.chips);
  }
  EXPECT_EQ(row->Object()->Find("Rank")->GetComponent<Text>()->GetColor(), ColorUtil::KX_OTHER_RANKCOLOR);
}

// At most two prizes show on a row: coins of one house share an entry, a third kind finds none.
TEST_F(TournamentIngameUITest, APrizeRowHoldsTwoEntriesAndCoinsOfOneHouseShareOne) {
  // A copy is filled, so the row in the panel stays as it was.
  const Ref<TournamentPrizeItem> row =
      Instantiate(overlay->SideInfo()->Object()->Find("Places/Prizes/Row"))->GetComponent<TournamentPrizeItem>();
  row->Init();
  row->SetData(PrizeType::Point, 101, "100");
  // The same house finds the entry made by the call before, and its value replaces the old one:
  // the row reads 150, not 250.
  row->SetData(PrizeType::PointFixed, 101, "150");
  row->SetData(PrizeType::TournamentTicket, 3, "");
  // Both entries are taken by now, by the coins and the ticket, so this prize is passed over
  // without adding a third.
  row->SetData(PrizeType::TournamentPoint, 8, "40");
  // The entries are checked after this call, once the prizes have been set.
  row->UpdatItem();
  ASSERT_EQ(row->prizeItems().size(), 2u);
  EXPECT_EQ(row->prizeItems()[0]->Object()->Find("Value")->GetComponent<Text>()->GetText(), "150");
  EXPECT_EQ(row->prizeItems()[1]->type, TournamentPrizeItemDetail::TournamentPrizeType::Ticket);
  EXPECT_EQ(row->prizeItems()[1]->Object()->GetComponent<CanvasGroup>()->Alpha(), 0) << "an empty value hides";
  EXPECT_EQ(row->allHeight(), 36 * 3) << "each entry filled adds its height, the hidden one too";
  EXPECT_TRUE(row->Object()->IsActive());
}

}  // namespace
}  // namespace quellin

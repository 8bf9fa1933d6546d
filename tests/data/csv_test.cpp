/*
 * Loads script tables from short texts, and from the shipped files where a test needs real data,
 * and checks both the parsing and the lookups. Rows go from text through LoadScript into a table,
 * which then answers by id, code, range or edition. Broken structure throws with file and line,
 * whereas a bad cell is logged and replaced by a default. Results also depend on the current
 * Config and language, so tests set these before they ask.
 */
#include "core/config.h"
#include "core/deployment.h"
#include "data/assets/table_files.h"
#include "data/csv/avatar_scripts.h"
#include "data/csv/coin_script.h"
#include "data/csv/product_scripts.h"
#include "data/csv/reward_scripts.h"
#include "data/csv/script_data_loader.h"
#include "data/csv/slot_scripts.h"
#include "data/csv/text_scripts.h"
#include "data/csv/tournament_scripts.h"
#include "data/csv/ui_state_scripts.h"
#include "data/lang.h"
#include "engine/text/markup.h"
#include "tests/support/data_test.h"
#include "tests/support/thrown.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Parses `text` into a new table of the given class. "sample" takes the place of the file name, so
// expected messages begin with "sample:" and the line.
template <class Table>
Table Read(std::string_view text) {
  Table table;
  table.LoadScript(text, "sample");
  return table;
}

// Keeps the order of the list, so that one ElementsAre checks both which coins are in it and how
// they are sorted.
std::vector<int> HousesOf(const CoinMultipleScript::Coins& coins) {
  return Column(coins, &CoinMultipleScriptData::houseSeq);
}

using CsvTest = EngineTest;

TEST_F(CsvTest, EveryTableOfBothEditionsLoads) {
  for (const bool brindle : {false, true}) {
    // Each edition gets a fresh engine, and the flag is set before the load because it decides
    // which tables and rows come in: DiashopScript is there only with the flag on.
    RestartEngine();
    Config::Current().BRINDLE_BUILD = brindle;
    Await(LoadAllTables());
    for (const auto& [table, fileName] : ScriptDataLoader::GetAllCsvMetaDatas()) {
      // typeid of a reference to a polymorphic object gives its real class, so each listed loader
      // is looked up as its own table type, not as the interface.
      const IScriptLoader& empty = *table;
      EXPECT_TRUE(detail::FindScript(typeid(empty))) << fileName;
    }
    EXPECT_EQ(GetScript<DiashopScript>() != nullptr, brindle);
    EXPECT_EQ(GetScript<ProductScript>()->GET("diamond_small") != nullptr, brindle);
    EXPECT_EQ(GetScript<CoinMultipleScript>()->GET_HOLDEM_COIN_LIST().at(0)->houseSeq, brindle ? 2 : 101);
  }
}

TEST_F(CsvTest, TheHeaderIsRowZeroAndABadCellKeepsItsDefault) {
  ExpectError("ex : sample:5");
  ExpectError("i : 5, fieldType : SlotListScriptData::eOpenType, list[i] : open");
  const auto table = Read<SlotListScript>(
      "\xEF\xBB\xBFid,slot,name,openLevel,betCase,openType\r\n1,7,\"A\", 2 "
      ",3,New\r\n\n2,8,,1,1,2,extra\n3,9,C,1,1,open\n");
  using enum SlotListScriptData::eOpenType;
  // The header is stored like any row. Its "id" is no number, so the id stays 0 and the row is
  // found under 0, with the column title as its name.
  EXPECT_EQ(table.GET(0)->name, "name");
  // Quotes are ordinary characters to this reader, unlike LOAD_CSV, which interprets them.
  EXPECT_EQ(table.GET(1)->name, "\"A\"");
  EXPECT_THAT(table.GetLevelupSlotList(2), ElementsAre(7));
  // An enum cell may hold a name or a number: "2" is Comingsoon. The row whose cell was bad is not
  // in the view list.
  EXPECT_THAT(Column(table.GetViewSlotList(), &SlotListScriptData::openType), ElementsAre(New, Comingsoon));
}

TEST_F(CsvTest, AHeaderIsReadWithoutAThrow) {
  const int thrown = ThrownSoFar();
  const auto table = Read<SlotListScript>("id,slot,name,openLevel,betCase,openType\n1,7,A,2,3,New\n");
  // The counts before and after are compared because a throw caught inside the loader would never
  // reach the test.
  EXPECT_EQ(ThrownSoFar(), thrown);
  EXPECT_EQ(table.GET(0)->slot, SlotListScriptData().slot);
  EXPECT_EQ(table.GET(0)->openType, SlotListScriptData().openType);
  EXPECT_EQ(table.GET(1)->slot, 7);
}

TEST_F(CsvTest, ABadTableNamesItsFileAndLine) {
  EXPECT_THAT([] { Read<CountryScript>("1,DE,Germany\n2,FR\n"); },
              ThrowsMessage<DataError>(HasSubstr("sample:2: there is no cell for country")));
  EXPECT_THAT([] { Read<CountryScript>("id,code,country\n\n0,FR,France"); },
              ThrowsMessage<DataError>(HasSubstr("sample:3: an earlier row")));
  // A message that cannot be given is logged and comes out as empty text; it does not throw like
  // the two tables above.
  ExpectError("not exist id : LottoWinNumber:1");
  EXPECT_EQ(Read<SystemChatScript>("1,").GET_MSG(SystemChatScriptData::Id::LottoWinNumber), "");
}

TEST_F(CsvTest, AWinnersNicknameInASystemMessageIsShownAsWritten) {
  Await(Lang::INITAsync(true));
  const std::string message = Read<SystemChatScript>("2,").GET_COLOR_MSG(SystemChatScriptData::Id::LottoWinnderSolo,
                                                                         "7", "<size=900><color=red>Eve</color>");
  // Parsing takes out the message's own colour tags, while those in the nickname must come through
  // as plain letters and restyle nothing.
  EXPECT_EQ(StyledText::FromMarkup(message).text, "<size=900><color=red>Eve</color> won lotto round 7!");
}

// The messages that count the other winners agree with that number; a prize of 1 is only a value.
TEST_F(CsvTest, ASystemMessageAgreesWithTheNumberOfOtherWinners) {
  using enum SystemChatScriptData::Id;
  Await(Lang::INITAsync(true));
  // The rows hold an id and an empty cell, so the wording cannot come from them; Lang has to be
  // loaded first.
  const auto table = Read<SystemChatScript>("3,\n12,\n21,\n22,");
  // "many" is not a number and takes the plural, as 2 and 12 do.
  const std::tuple<SystemChatScriptData::Id, const char*, const char*> cases[] = {
      {LottoWinnder, "1", "Eve and 1 other won lotto round 7!"},
      {LottoWinnder, "2", "Eve and 2 others won lotto round 7!"},
      {LottoWinnder, "many", "Eve and many others won lotto round 7!"},
      {BigWheelTopAmount, "1", "Eve and 1 other took the top prize in big wheel round 7!"},
      {LottoTopAmount, "1", "Eve and 1 other took the top prize in lotto round 7!"},
      {LottoTopAmount, "12", "Eve and 12 others took the top prize in lotto round 7!"},
      {LottoTopAmountSolo, "1", "Eve took the top prize of 1 in lotto round 7!"},
  };
  for (const auto& [kind, others, words] : cases) {
    EXPECT_EQ(table.GET_MSG(kind, "7", "Eve", others), words) << others;
    // Colour tags around the values must not disturb the choice between singular and plural, so
    // the coloured message has to read the same once parsed.
    EXPECT_EQ(StyledText::FromMarkup(table.GET_COLOR_MSG(kind, "7", "Eve", others)).text, words) << others;
  }
}

TEST_F(CsvTest, TheToolsReaderMindsQuotes) {
  std::vector<std::string> cells;
  EXPECT_TRUE(ScriptDataLoader::LOAD_CSV("\"a,b\",\"say \"\"hi\"\"\",\r\n", [&](const auto& line) { cells = line; }));
  // A comma inside quotes does not split the cell, a doubled quote gives one, and the comma at the
  // end of the line leaves an empty last cell.
  EXPECT_THAT(cells, ElementsAre("a,b", "say \"hi\"", ""));
}

// The tables' cell readers: a cell that does not parse, or lies outside its range, is logged and gives 0.
TEST_F(CsvTest, ACellReaderGivesZeroForWhatDoesNotParseOrLiesOutsideItsRange) {
  using ScriptDataLoader::ParseFloat;
  using ScriptDataLoader::ParseInt;
  using enum SlotListScriptData::eOpenType;
  EXPECT_EQ(ParseInt("7", "sample", 1, 0, 10), 7);
  // Both bounds belong to the range: 10 passes for 0 to 10, and -3 for -3 to 0.
  EXPECT_EQ(ParseInt("10", "sample", 1, 0, 10), 10);
  EXPECT_EQ(ParseInt("-3", "sample", 1, -3, 0), -3);
  EXPECT_FLOAT_EQ(ParseFloat("2.5", "sample", 2, 0, 2.5f), 2.5f);
  EXPECT_FLOAT_EQ(ParseFloat("-0.25", "sample", 2, -1, 1), -0.25f);
  EXPECT_EQ(ScriptDataLoader::ParseEnum<SlotListScriptData::eOpenType>("New", "sample", 3), New);
  EXPECT_EQ(ScriptDataLoader::ParseEnum<SlotListScriptData::eOpenType>("2", "sample", 3), Comingsoon);
  // Nothing may have been logged so far; from here on each failing call has its message announced
  // just before it.
  EXPECT_EQ(ErrorsLogged(), 0u);

  ExpectError("[sample] Script int parse Error -> index : 4, str : 11");
  EXPECT_EQ(ParseInt("11", "sample", 4, 0, 10), 0);
  ExpectError("[sample] Script int parse Error -> index : 5, str : -1");
  EXPECT_EQ(ParseInt("-1", "sample", 5, 0, 10), 0);
  ExpectError("[sample] Script int parse Error -> index : 6, str : seven");
  EXPECT_EQ(ParseInt("seven", "sample", 6, 0, 10), 0);
  ExpectError("[sample] Script float parse Error -> index : 7, str : 2.51");
  // Just over the upper bound of 2.5: a value out of range becomes 0 and is not clamped to the
  // bound.
  EXPECT_FLOAT_EQ(ParseFloat("2.51", "sample", 7, 0, 2.5f), 0);
  ExpectError("[sample] Script float parse Error -> index : 8, str : half");
  EXPECT_FLOAT_EQ(ParseFloat("half", "sample", 8, -1, 1), 0);
  ExpectError("[sample] Script enum parse Error -> Type : SlotListScriptData::eOpenType, index : 9, str : Shut");
  EXPECT_EQ(ScriptDataLoader::ParseEnum<SlotListScriptData::eOpenType>("Shut", "sample", 9), Lock);
}

// A machine's tickets: the first row of that machine and bet group or level; the picture is counted from 0.
TEST_F(CsvTest, AMachinesTicketIsItsFirstRowOfThatBetGroupOrLevel) {
  const auto table = Read<SlotTicketScript>(
      "id,slotID,betGroup,betLevel,givenCnt,kind,endDate\n"
      "10,7,1,3,1,0,0\n11,7,2,3,1,0,0\n12,8,2,4,1,0,0\n13,7,2,5,1,0,0\n");
  EXPECT_EQ(table.GetKeyByBetGroup(7, 1), 10);
  // Rows 11 and 13 both belong to machine 7 and group 2; the earlier one wins. By level, rows 10
  // and 11 tie on level 3 in the same way.
  EXPECT_EQ(table.GetKeyByBetGroup(7, 2), 11);
  EXPECT_EQ(table.GetKeyByBetGroup(8, 2), 12);
  EXPECT_EQ(table.GetKeyByBetLevel(7, 3), 10);
  EXPECT_EQ(table.GetKeyByBetLevel(7, 5), 13);
  EXPECT_EQ(table.GetKeyByBetLevel(8, 4), 12);
  EXPECT_EQ(table.GetKeyByBetGroup(8, 1), std::nullopt);
  // Level 4 does occur, but on machine 8 only; machine and level have to match in the same row.
  EXPECT_EQ(table.GetKeyByBetLevel(7, 4), std::nullopt);
  EXPECT_EQ(table.GET(10)->GetImageName(), "Coupon-Slot-0");
  // Row 12 has bet group 2, which gives picture 2 - 1 = 1.
  EXPECT_EQ(table.GET(12)->GetImageName(), "Coupon-Slot-1");
}

// A tool adds a table from an address once; a second of the same class is refused and the first stays.
TEST_F(CsvTest, AToolAddsATableFromItsAddressOnce) {
  ScriptDataLoader::AddScriptEditor(std::make_unique<CountryScript>(), CsvAddress("country"));
  const CountryScript* first = GetScript<CountryScript>();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->GET_ALL().empty());

  ExpectError("Script Is Existed - CountryScript");
  ScriptDataLoader::AddScriptEditor(std::make_unique<CountryScript>(), CsvAddress("country"));
  // The same address, so the table already there was not swapped for an equal copy and pointers
  // taken earlier still hold.
  EXPECT_EQ(GetScript<CountryScript>(), first);
}

// A notice is in Korean for Korean and in English for every other language.
TEST_F(CsvTest, ANoticeIsInKoreanOrElseInEnglish) {
  const auto table = Read<NoticeScript>(
      "index,kor,eng,es,jp,id,th,tw,vn\n1,\xEC\x95\x88\xEB\x85\x95,Hello,Hola,Konnichiwa,Halo,Sawasdee,Ni hao,Xin "
      "chao\n");
  // The row has its own text for Thai and Spanish, so "Hello" comes from the rule and not from an
  // empty cell.
  const std::pair<Lang::Language, const char*> cases[] = {
      {Lang::Language::kor, "\xEC\x95\x88\xEB\x85\x95"},
      {Lang::Language::eng, "Hello"},
      {Lang::Language::tha, "Hello"},
      {Lang::Language::spa, "Hello"},
  };
  for (const auto& [language, words] : cases) {
    Await(Lang::SET_LANGAsync(language, false));
    EXPECT_EQ(table.GetMessage(1), words) << EnumName(language);
  }
}

TEST_F(CsvTest, ACountryIsFoundByItsExactCode) {
  // Two rows share "FR" and the first one answers. Letters must match in case too, and an unknown
  // code gives a null pointer.
  const auto table = Read<CountryScript>("id,code,country\n1,DE,Germany\n2,FR,France\n3,FR,Second France\n");
  ASSERT_NE(table.GET_BY_CODE("FR"), nullptr);
  EXPECT_EQ(table.GET_BY_CODE("FR")->country, "France");
  EXPECT_EQ(table.GET_BY_CODE("DE")->id, 1);
  EXPECT_EQ(table.GET_BY_CODE("de"), nullptr);
  EXPECT_EQ(table.GET_BY_CODE("IT"), nullptr);
}

TEST_F(CsvTest, ExperienceThatFillsALevelStaysInIt) {
  const auto table = Read<PlayerExpScript>("0,100,0\n1,100,0\n2,100,0");
  // Each row takes 100. At 100 the player is still at level 0 with a full bar, and 150 is level 1
  // with 50. Levels go on past the last row in steps of 100: 301 - 300 leaves 1 at level 3, and
  // 1000 is level 9 with 100.
  const std::pair<int, PlayerExpScript::Progress> cases[] = {
      {0, {0, 0}}, {100, {0, 100}}, {150, {1, 50}}, {301, {3, 1}}, {1000, {9, 100}}};
  for (const auto& [exp, progress] : cases) EXPECT_EQ(table.GetLevel(exp), progress) << exp;
}

TEST_F(CsvTest, ForbiddenWordsCountBetweenSpacesInAnyCase) {
  const auto words = Read<ForbiddenWordScript>("COMMON,darn\nNICKNAME,admin");
  // "darn" is hidden whatever its case, "darned" is another word, and "admin" is forbidden in
  // nicknames alone. The line break becomes a space, but the double space stays.
  EXPECT_EQ(words.ChangeForbiddenWordInChat("oh  DaRn\nadmin darned"), "oh  **** admin darned");
  EXPECT_TRUE(words.CheckForbiddenWordInNickname("the Admin"));
  EXPECT_FALSE(words.CheckForbiddenWordInNickname("admin2"));
}

TEST_F(CsvTest, CoinListsFollowTheEdition) {
  // The rows are out of order: GET_LIST keeps the file's order, 102 before 101, while the holdem
  // list puts 101 first. Row 111 appears in none of the four lists.
  const auto coins = Read<CoinMultipleScript>(
      "102,2,1,B,B,false,0,TRUE,false,true,false,false\n101,1,1,A,A,false,0,true,false,true,true,false\n"
      "111,0,1,H,H,false,0,true,false,true,true,true\n6,0,1,S,S,false,0,false,true,false,false,false");
  EXPECT_THAT(HousesOf(coins.GET_LIST()), ElementsAre(102, 101));
  EXPECT_THAT(HousesOf(coins.GET_HOLDEM_COIN_LIST()), ElementsAre(101, 102));
  // Set after the table was read, so the lists below are asked for under a flag that was off
  // during the load.
  Config::Current().APPLE_PLATFORM_KX = true;
  EXPECT_THAT(HousesOf(coins.GET_ACTIVE_LIST()), ElementsAre(101));
  EXPECT_THAT(HousesOf(coins.GET_SORT_LIST()), ElementsAre(101, 6));
}

TEST_F(CsvTest, AnAvatarItemsGenderMattersOnlyAmongSeveral) {
  const auto items = Read<AvatarItemScript>(
      "1,5,Hair,Man,false,0,0,0,false,0\n2,5,Hair,Woman,false,0,0,0,false,0\n3,6,Hair,Man,false,0,0,0,false,0");
  using enum AvatarItemScriptData::Kind;
  // Item 5 has a row for each gender, so the gender decides, and one that neither row carries
  // finds nothing. Item 6 has a single row, which is given to a woman although it says Man.
  EXPECT_EQ(items.GET(Hair, 5, Gender::Woman)->GetImageName(), "Hair-W-5");
  EXPECT_EQ(items.GET(Hair, 6, Gender::Woman)->id, 3);
  EXPECT_EQ(items.GET(Hair, 5, Gender::Commom), nullptr);
  EXPECT_THAT(Read<VoiceScript>("1,4,Woman,7,2,1").GET(1)->GetFilePath(false),
              testing::EndsWith("/Sounds/Casino/Voice/Player/P-Woman/P-W-4/E-G-2-4.wav"));
}

TEST_F(CsvTest, UiStatesComeAsFlagsAndSideButtonsMindThePlayer) {
  using enum UIStateTableScriptData::EXECUTE_STATE;
  const auto states =
      Read<UIStateTableScript>("UI_Main,true,True,False,True,2,2,2,2,True\nUI_Intro,false,0,0,0,0,0,0,0,0");
  // The eight cells after the first are bits 0 to 7. True stands in bits 0, 2 and 7, hence 1 + 4 +
  // 128; the cells with 2 are another state and do not count.
  EXPECT_EQ(ToInt(states.AllGetState(GAME_UI_MODE::UI_Main, True)), 1 + 4 + 128);
  // No cell of this row is True, and the answer is bit 30 alone, not 0.
  EXPECT_EQ(ToInt(states.AllGetState(GAME_UI_MODE::UI_Intro, True)), 1 << 30);

  using State = UISideButtonStateTableScriptData::STATE;
  const UISideButtonStateTableScriptData row{
      .emotion = State::Left, .deposit = State::Right, .observeButton = State::Left};
  EXPECT_EQ(row.GetState(SidePanelType::CoinWalletManageDeposit, {}), State::Right);
  // The player's situation overrides the row: a blocked address turns off the deposit button and
  // observing turns off emotions, whatever side the row gives them. The observe button keeps its
  // side.
  EXPECT_EQ(row.GetState(SidePanelType::CoinWalletManageDeposit, {.blockedAddress = true}), State::Deactive);
  EXPECT_EQ(row.GetState(SidePanelType::EmotionPanel, {.observing = true}), State::Deactive);
  EXPECT_EQ(row.GetState(SidePanelType::ObserveButton, {.observing = true, .inTournament = true}), State::Left);
}

TEST_F(CsvTest, RankingRewardsFallBackToSeasonZeroAndGroupsAreRanges) {
  RankingRewardScript points;
  points.ChangeDataList({{.ID = 1, .type = kWeeklyRanking}, {.ID = 2, .season = 7, .type = kSeasonRanking}});
  // The weekly row has no season, so it serves season 7, which has no weekly row of its own. The
  // seasonal row matches 7 directly.
  EXPECT_EQ(points.GetWeekly(7).at(0).ID, 1);
  EXPECT_EQ(points.GetSeasonly(7).at(0).ID, 2);
  RankingRewardResourceScript items;
  items.ChangeDataList({{0, 1, 2, "1;3", 40}, {0, 1, 2, "3", 41}});
  // "1;3" covers groups 1 to 3, so group 3 fits both rows, yet only the first one's 40 comes back.
  // Group 4 is outside and gives an empty list.
  EXPECT_THAT(items.GetItemIds(3, 0, 1), ElementsAre(std::pair(2, 40)));
  EXPECT_THAT(items.GetItemIds(4, 0, 1), testing::IsEmpty());
  // The 5 on the first line, the place of a header, is left out, and 7 comes once although two
  // rows carry it.
  EXPECT_THAT(Read<NewSlotEventScript>("1,5,0,0,0\n2,7,0,0,0\n3,7,0,0,0\n4,9,0,0,0").GetEventSlotIDs(),
              ElementsAre(7, 9));
}

TEST_F(DataTest, PreFlopOddsAgreeWithThePublishedEquities) {
  // Cards are numbered 13 to a suit from the ace: 14 is 13 + 1, an ace of the next suit, 13 is the
  // king in the suit of 1, and 15 is a two.
  constexpr uint8_t kAces[] = {1, 14}, kAceKingSuited[] = {13, 1}, kSevenDeuce[] = {7, 15};
  const auto& offsuit = *GetScript<PreFlopOdds_OFFSUIT>();
  EXPECT_NEAR(offsuit.GetPreFlopOffsuitOdds(2, kAces), 0.852, 0.01);
  EXPECT_NEAR(offsuit.GetPreFlopOffsuitOdds(9, kAces), 0.346, 0.01);
  EXPECT_NEAR(offsuit.GetPreFlopOffsuitOdds(2, kSevenDeuce), 0.346, 0.01);
  EXPECT_NEAR(GetScript<PreFlopOdds_SUITED>()->GetPreFlopSuitedOdds(2, kAceKingSuited), 0.670, 0.01);
  // The first argument is the number of players; a single one has nobody to beat and gets 0, not
  // 1.
  EXPECT_EQ(offsuit.GetPreFlopOffsuitOdds(1, kAces), 0);
}

TEST_F(DataTest, BlindsRiseAndCanBePaidInTheirLevelsChips) {
  const auto& blinds = *GetScript<TournamentBlindScript>();
  // The first row is the header's and holds no blinds, so it is skipped.
  for (const TournamentBlindScriptData& row : std::span(blinds.GetList()).subspan(1)) {
    // Comparing addresses also shows that a big blind occurs once within its type; a repeat would
    // return the earlier row.
    EXPECT_EQ(blinds.GET_BY_BB(row.type, row.bb), &row);
    // For amounts that are not negative, the sum is 0 only if both remainders are, so small blind
    // and ante can each be paid in chip1.
    EXPECT_EQ(row.sb % row.chip1 + row.ante % row.chip1, 0);
    const TournamentBlindScriptData* next = blinds.GET_NEXT(row.type, row.level);
    // A level without a next one has to be the last of its type; any other must have a smaller big
    // blind than the one after it.
    EXPECT_TRUE(next ? next->bb > row.bb : blinds.GET_LAST(row.type) == &row);
  }
}

}  // namespace
}  // namespace quellin

/*
 * Checks the JSON tables: how they load, share one instance and answer lookups, and how the slot
 * catalogue keeps tickets and chooses a window. Most tests put rows straight into a table's single
 * instance, which static lookups then read as well. Others go through the real loading path, where
 * a failed file is logged and the load still finishes. Some tables need a further step after their
 * rows are read, which the tests then call themselves.
 */
#include <limits>

#include "data/assets/persistent_object_manager.h"
#include "data/assets/resource_table.h"
#include "data/assets/ui_resources_name_def.h"
#include "data/csv/slot_scripts.h"
#include "data/json/animation_tables.h"
#include "data/json/lobby_tables.h"
#include "data/json/skinned_mesh_tables.h"
#include "data/json/slot_data_table.h"
#include "data/json/special_item_tables.h"
#include "data/json/state_machine_tables.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/catalog.h"
#include "engine/assets/template.h"
#include "engine/base/format.h"
#include "tests/support/data_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;

// Makes a new instance of the table and reads `json` into it without going through a load. The
// instance is shared, so a second call for the same table takes the place of the first.
template <class Table>
Ref<Table> Filled(std::string_view json) {
  Table::NewCreate();
  Table::Instance()->ReadJson(json);
  return Table::Instance();
}

using JsonTableTest = EngineTest;

TEST_F(JsonTableTest, ALoadAlwaysFinishesAndOverlappingOnesShareIt) {
  // Both are requested before either is awaited, so the second joins a load that is still under
  // way; both must yield the same instance.
  const auto first = Resolution_Table::GetInstance(), second = Resolution_Table::GetInstance();
  EXPECT_EQ(Await(first), Await(second));
  EXPECT_EQ(first.Result()->Count(), 10);
  EXPECT_EQ(first.Result()->GetResolution(RESOLUTION_TYPE::STANDALONE_3)->ToString(), "1280 x 720");
  // The two end markers have no size of their own; 0 and the largest float enclose every real
  // ratio.
  EXPECT_EQ(first.Result()->GetRatio(RESOLUTION_TYPE::RATIO_START), 0);
  EXPECT_EQ(first.Result()->GetRatio(RESOLUTION_TYPE::RATIO_END), std::numeric_limits<float>::max());
  EXPECT_FLOAT_EQ(first.Result()->GetRatio(RESOLUTION_TYPE::STANDALONE_3), 1280.0f / 720);

  // The row put in by hand survives LoadTable, and GetInstance then finds this one row instead of
  // starting over.
  Await(Filled<MainUI_Table>("[{}]")->LoadTable());
  EXPECT_EQ(Await(MainUI_Table::GetInstance())->Count(), 1);

  // A table that cannot be loaded still completes, empty and with an error, so whoever awaits it
  // is not left waiting.
  ExpectError("SmaInfoData | Error Table NullReference | Tracking");
  EXPECT_EQ(Await(Board_SMA_Table::GetInstance())->Count(), 0);
}

// The window sizes' table, shipped as one file that the catalog lists, and read at once.
class TableReadAtOnceTest : public EngineTest {
 protected:
  TableReadAtOnceTest() {
    // The file is stored under the hash of its content. This entry and File() both work from
    // m_rows, so catalog, file name and size stay in step when the rows change.
    WriteFileAtomically(m_shipped.Path() / "local/catalog.tsv",
                        fmt::format("asset\ttext\tResolution_Table\t{1}\t{2}\t\t0\t{0}\t\t\t{0}:1\n", m_address,
                                    ContentHash(m_rows), m_rows.size()));
    WriteFileAtomically(m_shipped.Path() / "local/remote.tsv", "");
    WriteFileAtomically(File(), m_rows);
    // The catalog and the rows are written first, so the store finds them when it opens the
    // folder.
    Assets().Open({.contentFolder = m_shipped.Path()});
  }

  std::filesystem::path File() const { return m_shipped.Path() / "local" / ContentHash(m_rows); }

  const TemporaryFolder m_shipped;
  const std::string m_address = FormatText(UIResourcesNameDef::TABLE_JSON_PATH, "Resolution_Table");
  const std::string m_rows = R"([{"Type": "STANDALONE_3", "Width": 1280, "Height": 720}])";
};

TEST_F(TableReadAtOnceTest, HasItsRowsInTheSameFrame) {
  Resolution_Table::CreateInstanceNow();
  // No Await and no Step in between: the rows are there when CreateInstanceNow returns.
  EXPECT_TRUE(Resolution_Table::IsLoaded());
  EXPECT_EQ(Resolution_Table::Instance()->GetResolution(RESOLUTION_TYPE::STANDALONE_3)->ToString(), "1280 x 720");
}

// As before, it tells what is wrong, and the load finishes.
TEST_F(TableReadAtOnceTest, FromAFileThatCannotBeReadIsLoadedAsBefore) {
  // The catalog still lists the file, so the failure shows up only when it is read.
  std::filesystem::remove(File());
  Resolution_Table::CreateInstanceNow();
  EXPECT_FALSE(Resolution_Table::IsLoaded());
  // Announced after CreateInstanceNow because the message comes from the load awaited next. That
  // load ends with IsLoaded true even though there was no file.
  ExpectError("Load Error FileName:" + m_address);
  Await(Resolution_Table::GetInstance());
  EXPECT_TRUE(Resolution_Table::IsLoaded());
}

TEST_F(JsonTableTest, APlayersAnimationMayChangeOnlyAsItsStateAllows) {
  const auto table =
      Filled<GamePlayerAnim_Table>(R"([{"TYPE": "Sit", "AnimState": "Sit"}, {"TYPE": "Idle", "AnimState": "Ready"},
      {"TYPE": "Win", "AnimState": "Result", "ConditionList": [{"ConditionName": "Win-0", "EventFrame": [4, 9]}]}])");
  using enum GamePlayerAnimType;
  const GamePlayerAnim_Property* row = nullptr;
  // The second argument is the animation now playing. Win may not follow Sit but may follow Idle;
  // Fold has no row here and does not hold it back either.
  EXPECT_FALSE(table->GetAnimProperty(Win, Sit, row));
  EXPECT_TRUE(table->GetAnimProperty(Win, Idle, row));
  EXPECT_TRUE(table->GetAnimProperty(Win, Fold, row));
  // Win has one condition, so -1 yields that one, while index 1 is past the end and gives empty
  // text.
  EXPECT_EQ(row->GetAnimName(-1), "Win-0");
  EXPECT_EQ(table->GetAnimName(Win, 1), "");
  EXPECT_THAT(PlayerAnimTable::GetEventsFrame(AnimationStateMachineType::Player, "Win-0"), ElementsAre(4, 9));
  EXPECT_EQ(table->GetGamePlayerIdleBlend(Idle, 11), Vec2i(0, -3));
  // Seats count from 0, so 2 is Player3. In these three lookups the last flag picks the hand: true
  // gives the L animation, false the R one.
  EXPECT_EQ(BlackJack_DealerAnim_Table::GetAnimPlayerCardsType(2, true, true),
            BlackJack_DealerAnimType::Player3SplitLCards);
  EXPECT_EQ(CardControl_BlackJack_AnimTable::GetAnimDoubleDownCardsType(true, false),
            CardControl_BlackJack_AnimType::SplitRDoubleDownCards);
  EXPECT_EQ(BlackJack_DealerAnim_Table::GetAnimSplitDoubleDownCardsType(true),
            BlackJack_DealerAnimType::SplitLDoubleDownCards);

  Filled<AnimationStateMachineTable_Player>(R"([{"Condition": "C", "StateName": ["S1", "S2"]}])");
  // The row lists states under a condition; this lookup goes the other way, from a state to the
  // conditions that lead into it.
  EXPECT_THAT(AnimationStateMachine::GetCondition(AnimationStateMachineType::Player, "S2"), ElementsAre("C"));
  // A parameter is one of the conditions into the state, in the same letters; a card's type answers no.
  using State = AnimationStateMachineType;
  const std::tuple<State, const char*, const char*, bool> parameters[] = {
      {State::Player, "S1", "C", true},  {State::Player, "S2", "C", true},       {State::Player, "S1", "c", false},
      {State::Player, "S3", "C", false}, {State::Holdem_Card, "S1", "C", false},
  };
  for (const auto& [type, state, parameter, contained] : parameters) {
    EXPECT_EQ(AnimationStateMachine::IsContainParameter(type, state, parameter), contained) << state << parameter;
  }
}

// A content is found under each name it is offered under, in file order; a name in other letters is not it.
TEST_F(JsonTableTest, AContentIsFoundUnderEachOfItsNames) {
  // TYPE is written as a number, and 1 is Scene. "Closet" stands in both rows, and the first one
  // keeps it.
  const auto table = Filled<ExtraContentsData_Table>(
      R"([{"TYPE": 1, "label": "Fitting_Room", "contents": "Mirror,Closet"}, {"TYPE": 1, "label": "Home", "contents": "Closet,Sofa"}])");
  // FinishLoading is not public. The using declaration makes its name accessible here, and because
  // the member still belongs to MetaTable, the pointer taken through Finishing can be applied to
  // `table`.
  struct Finishing : MetaTable {
    using MetaTable::FinishLoading;
  };
  // Filled only reads the rows, so the step that ends a real load is run by hand before any lookup
  // by name.
  Await((*table.*&Finishing::FinishLoading)());
  using enum CONTENTS_TYPE;
  ASSERT_NE(table->GetContentsData(Scene, "Mirror"), nullptr);
  EXPECT_EQ(table->GetContentsData(Scene, "Mirror")->label, "Fitting_Room");
  EXPECT_EQ(table->GetContentsData(Scene, "Closet")->label, "Fitting_Room");
  EXPECT_EQ(table->GetContentsData(Scene, "Sofa")->label, "Home");
  ExpectError(
      "Not Exists ExtraContentsData. type = Scene || contentsName = mirror || check ExtraContentsData_Table.json");
  EXPECT_EQ(table->GetContentsData(Scene, "mirror"), nullptr);
  ExpectError("Not Exists ExtraContentsData. type = None || contentsName = Mirror");
  EXPECT_EQ(table->GetContentsData(None, "Mirror"), nullptr);
}

TEST_F(JsonTableTest, RowsOfOneBakedClipAreMergedAndEmptyItemSlotsDropped) {
  const auto baked = Filled<World_SMA_Table>(R"([{"clipnameHash": 1, "TextureList": [{"meshhashCode": 5}]},
      {"clipnameHash": 1, "TextureList": [{"meshhashCode": 6, "boneTexture": "AQI="}]}])");
  // Merges the rows with the same clipnameHash, so it has to run before GetData: two rows become
  // one entry that holds the textures 5 and 6.
  baked->InitDataList();
  EXPECT_EQ(baked->GetData(1).size(), 1u);
  EXPECT_THAT(baked->GetTextureInfo(1, 6)->boneTexture, ElementsAre(1, 2));

  const auto items =
      Filled<SpecialItem_Table>(R"([{"ItemID": 3, "Disable_Kind_9": "Hair", "Disable_Kind_Name_1": " "}])");
  // The numbered columns may have gaps: the ninth is filled while the ones before it are absent. A
  // name of nothing but a space counts as empty.
  EXPECT_THAT(items->GetProperty(3)->DisableList(), ElementsAre(AvatarItemScriptData::Kind::Hair));
  EXPECT_THAT(items->GetProperty(3)->DisableStrList(), ElementsAre());
}

// The fixture acts as the mini window itself. Its LoadSlot and Close write what was asked into
// `steps`, so a test can compare the order of window calls without loading a scene.
class SlotCatalogueTest : public EngineTest, public IMiniSlot {
 protected:
  Task<bool> LoadSlot(std::string scenePath, Callback<>) override {
    steps.push_back("mini " + scenePath);
    co_return true;
  }
  void Close() override { steps.push_back("close"); }
  // Hands out the fixture, so the table's next LoadSlot call lands in `steps`.
  Task<Ref<IMiniSlot>> OpenMiniSlot() { co_return this; }

  // Filled anew for each test, once the engine of the base class is up. Just "Aps-1" has a lobby
  // icon, and "Tower" has no hudPath.
  Ref<SlotData_Table> table = Filled<SlotData_Table>(R"([{"label": "Aps-Common"},
      {"label": "Aps-1", "slotIndex": 1, "imgLobbyIconName": "One", "scenePath": "one", "hudPath": "hud"},
      {"label": "Aps-2", "slotIndex": 2, "scenePath": "two", "hudPath": "hud"},
      {"label": "Tower", "slotIndex": 201, "scenePath": "tower"}])");
  std::vector<std::string> steps;
};

TEST_F(SlotCatalogueTest, TicketsAddUpAndGiveTheirKindsFlags) {
  EXPECT_THAT(table->GetSlotLabels(), ElementsAre("Aps-Common", "Aps-1"));
  // The filled entries are at index 0 and 4 and give 64 = 1 << 6 and 1024 = 1 << 10; the empty
  // ones between them add no flag.
  EXPECT_EQ(ToInt(table->AddTicketItem({1, {{0, 2}, {}, {}, {}, {0, 1}}})), 64 | 1024);
  // True comes back only when the machine had no ticket yet. Machine 1 got one above, so the
  // answer is false, but the bonus is still stored at index 6.
  EXPECT_FALSE(table->AddAutoBonusTicket(1, 3, 2));
  EXPECT_EQ(table->GetProperty(1)->ticket.Value()->items.at(6).betLevel, 3);
  EXPECT_TRUE(table->AddAutoBonusTicket(2, 3, 2));
  EXPECT_FALSE(table->AddAutoBonusTicket(2, 3, 5));
  // Both calls add up: 2 + 5 = 7.
  EXPECT_EQ(table->GetProperty(2)->ticket.Value()->items.at(6).count, 7);
}

// A ticket won at a bet group: the first one makes the machine's three groups and marks them to be shown again.
TEST_F(SlotCatalogueTest, ATicketWonAtABetGroupAddsToThatGroupsCount) {
  SlotData_Property& entry = *table->GetProperty(2);
  const auto counts = [&] {
    std::vector<int> all;
    for (const SlotEventListItem& item : entry.ticket.Value()->items) all.push_back(item.count);
    return all;
  };
  // Cleared first, so that a true afterwards can only come from the call under test.
  entry.ticketRefresh.SetValue(false);
  table->AddTicketItem(SlotTicketScriptData{.id = 10, .slotID = 2, .betGroup = 2, .betLevel = 4}, 3);
  ASSERT_TRUE(entry.ticket.Value());
  EXPECT_EQ(entry.ticket.Value()->slotIdx, 2);
  // Bet group 2 is counted at index 1, since groups start at 1 and the list at 0.
  EXPECT_THAT(counts(), ElementsAre(0, 3, 0));
  EXPECT_EQ(entry.ticket.Value()->items[1].betLevel, 4);
  EXPECT_TRUE(entry.ticketRefresh.Value());

  entry.ticketRefresh.SetValue(false);
  table->AddTicketItem(SlotTicketScriptData{.id = 11, .slotID = 2, .betGroup = 2, .betLevel = 4}, 2);
  table->AddTicketItem(SlotTicketScriptData{.id = 12, .slotID = 2, .betGroup = 1, .betLevel = 1}, 1);
  // Group 2 now has 3 + 2 = 5 and group 1 has its first. The mark stays down because the groups
  // already existed.
  EXPECT_THAT(counts(), ElementsAre(1, 5, 0));
  EXPECT_FALSE(entry.ticketRefresh.Value());

  // Machine 99 is not in the table; its ticket is dropped without an error and no other machine
  // gets it.
  table->AddTicketItem(SlotTicketScriptData{.id = 13, .slotID = 99, .betGroup = 1, .betLevel = 1}, 1);
  EXPECT_FALSE(table->GetProperty(1)->ticket.Value());
  // Machine 2 has no icon and 99 no row; both are passed over, which leaves the one picture.
  EXPECT_THAT(table->GetLevelupSlotImage({2, 1, 99}), ElementsAre("One"));
  EXPECT_THAT(table->GetLevelupSlotImage({2}), ElementsAre());
}

// An instant game has no machine for the window, and takes the whole screen.
TEST_F(SlotCatalogueTest, AnOpenMiniWindowTakesTheNextMachineUnlessForcedOrAnInstantGame) {
  SlotData_Table::Windows().openMiniSlot = {this, [this] { return OpenMiniSlot(); }};
  SlotData_Table::Windows().loadMainScene = {this, [this](std::string path, Callback<> done) {
                                               steps.push_back("main " + path);
                                               done();
                                             }};
  // Writes onto the latest step, so a window has to record its step before it calls back, as
  // loadMainScene does above.
  const Callback<void(bool)> note(this, [this](bool shared) { steps.back() += shared ? " shared" : ""; });
  table->LoadScene(eSlotWindow::Maximum, "Aps-1", note);
  table->LoadScene(eSlotWindow::Minimum, "Aps-1", note);
  table->LoadScene(eSlotWindow::Maximum, "Aps-2", note);
  table->LoadScene(eSlotWindow::Maximum_Force, "Aps-2", note);
  table->LoadScene(eSlotWindow::Minimum, "Tower", note);
  // The second call opens the mini window, and from then on even a Maximum request goes there;
  // Maximum_Force and the instant game go to the main scene. Close would have left a step of its
  // own, so it was not called.
  EXPECT_THAT(steps, ElementsAre("main one", "mini one shared", "mini two shared", "main two", "main tower"));
  EXPECT_EQ(table->LastSlotName(), "Tower");
}

TEST_F(DataTest, TheFirstPersistentObjectManagerStaysAndAKindWithoutARowIsLogged) {
  const Ref<PersistentObjectManager> first = PersistentObjectManager::Instance();
  const Ref<SceneObject> second = Instantiate(LoadTemplate(PersistentObjectManager::kTemplate));
  // The second manager gives way within a frame, and the Ref to it turns false.
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(PersistentObjectManager::Instance(), first);
  // This kind marks the end of the list and has no row; the request is logged and gives an empty
  // Ref.
  ExpectError("Data Null : Scriptable_End");
  EXPECT_FALSE(ResourceData_ScriptableTable::Instance()->LoadResourcesAsync(ResourceType::Scriptable_End));
}

}  // namespace
}  // namespace quellin

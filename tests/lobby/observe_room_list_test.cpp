/*
 * Hand-made relay reports go into the observe popup through Receive_RELAYINFO, and the tests read
 * back the drawn texts and whether the popup is in its list or its detail state. A report serves
 * both states: it refreshes the list and, by room name, the table that is open in detail. Drawing
 * is given time with RunFor before texts are read, while changes of state are checked at once.
 */
#include "app/game_data.h"
#include "lobby/rooms/popup_observe_room_list.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;

// Users stay in the order given, so any ranking seen on screen is the popup's own work. The total
// and the leader are derived from the users, which keeps a report consistent with itself.
RELAYINFOROOM Room(std::string name, std::vector<std::pair<std::string, int>> users) {
  RELAYINFOROOM room;
  room.RoomName = std::move(name);
  room.UserCount = static_cast<int>(users.size());
  for (const auto& [nickname, chips] : users) {
    room.Users.push_back(RELAYUSERINFO{.Nickname = nickname, .Chips = Decimal(chips)});
    room.TableTotalChip += Decimal(chips);
    // The comparison is strict, so of two equal stacks the earlier player stays leader. With 300,
    // 500, 100 the lead passes from Ann to Bo and stays there.
    if (Decimal(chips) > room.ChipLeaderChip) {
      room.ChipLeader = nickname;
      room.ChipLeaderChip = Decimal(chips);
    }
  }
  return room;
}

// The popup as a tournament's list, fed by hand with the relay server's reports.
class ObserveRoomListTest : public UiTest {
 protected:
  ObserveRoomListTest() {
    m_popup = Popups()->ShowPopup<PopupObserveRoomList>(POPUP_TYPE::ObserveRoomList);
    TournamentData tournament;
    tournament.seq = 12;
    m_popup->InitRoomList(tournament);
  }

  std::vector<std::string> Leaders() {
    std::vector<std::string> names;
    for (const Ref<SceneObject> leader : AllShown("Views/List/Rooms/LeaderBox/Leader")) names.push_back(TextOf(leader));
    return names;
  }

  Ref<PopupObserveRoomList> m_popup;
};

TEST_F(ObserveRoomListTest, ListsTablesInPlayByLeaderAndKeepsADetailOpenAcrossReports) {
  EXPECT_TRUE(IsShown("Views/Loading"));
  m_popup->Receive_RELAYINFO({.RoomList = {Room("a", {}), Room("b", {{"Ann", 300}, {"Bo", 500}, {"Cy", 100}}),
                                           Room("c", {{"Di", 900}, {"Ed", 50}})}});
  RunFor(1s);
  EXPECT_FALSE(IsShown("Views/Loading"));
  // Table c arrives after b but is listed first, as its leader has 900 against Bo's 500.
  EXPECT_THAT(Leaders(), ElementsAre("Di", "Bo")) << "the empty table is left out";

  Click(WordsWith("Bo"));
  RunFor(1s);
  EXPECT_EQ(m_popup->observeRoomListType(), ObserveRoomListType::Detail);
  // Ann comes first in the report, yet Bo's 500 beats her 300 and takes the top row.
  EXPECT_THAT(TextsOf("Views/Detail/Players/Player0"), ElementsAre("1", "Bo", "500"));

  // Ann has overtaken Bo: the open table shows its new order.
  m_popup->Receive_RELAYINFO({.RoomList = {Room("b", {{"Ann", 700}, {"Bo", 100}})}});
  RunFor(1s);
  EXPECT_EQ(m_popup->observeRoomListType(), ObserveRoomListType::Detail);
  EXPECT_THAT(TextsOf("Views/Detail/Players/Player0"), ElementsAre("1", "Ann", "700"));
  // The table has shrunk from three players to two, so the third row drawn for the earlier report
  // must be hidden again.
  EXPECT_FALSE(IsShown("Views/Detail/Players/Player2"));

  // The close button goes back to the list first.
  m_popup->OnClickClose();
  EXPECT_EQ(m_popup->observeRoomListType(), ObserveRoomListType::List);

  // A report without the open table returns to the list.
  Click(WordsWith("Ann"));
  EXPECT_EQ(m_popup->observeRoomListType(), ObserveRoomListType::Detail);
  m_popup->Receive_RELAYINFO({.RoomList = {Room("c", {{"Di", 900}})}});
  EXPECT_EQ(m_popup->observeRoomListType(), ObserveRoomListType::List);
}

TEST_F(ObserveRoomListTest, TheWatchedTableCannotBeEnteredAgainAndARefusalShowsAnEmptyList) {
  // The channel name is matched against RoomName, so table c counts as the one being watched. It
  // is set before the report that draws the rows.
  GameData::Instance()->JoinGameChannel = "c";
  m_popup->Receive_RELAYINFO({.RoomList = {Room("b", {{"Bo", 500}}), Room("c", {{"Di", 900}})}});
  RunFor(1s);
  EXPECT_EQ(AllShown("Views/List/Rooms/Entry").size(), 1u);
  EXPECT_EQ(AllShown("Views/List/Rooms/Watching").size(), 1u);

  // Two tables are on show when the refusal comes, so it has to clear them as well as bring up the
  // empty notice.
  m_popup->Receive_INFOADD({.OK = false});
  RunFor(1s);
  EXPECT_TRUE(IsShown("Views/List/Rooms/Empty"));
  EXPECT_FALSE(IsShown("Views/List/Guide"));
}

}  // namespace
}  // namespace quellin

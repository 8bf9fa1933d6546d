#include "tests/journeys/world_walk.h"

#include <optional>

#include "app/game_data.h"
#include "data/json/animation_tables.h"
#include "engine/base/json.h"
#include "engine/text/text.h"
#include "engine/transport/network.h"
#include "net/nats/nats_executer.h"
#include "net/socket/packets/world.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "ui/stack/game_ui_manager.h"
#include "world/input/player_raycast.h"

namespace quellin::journeys {

TEST_F(WorldWalk, world_walk) {
  const practice::Account account = ArriveHome();
  GoToFloor();
  Screenshot("arrived");
  // No button here leads onto the floor that the player stands on: a press would do nothing.
  EXPECT_FALSE(IsShown("RightBottom/GoIndoor"));
  // A screen narrower than 16:9 sees more of the floor above and below, and keeps the tables at its sides.
  const auto signsInSight = [] {
    std::vector<int> seen;
    const auto& tables = Master()->roomCharacterHandler->Tables();
    for (int index = 0; index < std::ssize(tables); ++index) {
      const Vec3 at = Camera::Main()->WorldToViewport(tables[index]->Object()->Find("Sign")->Position());
      if (at.z > 0 && at.x >= 0 && at.x <= 1 && at.y >= 0 && at.y <= 1) seen.push_back(index);
    }
    return seen;
  };
  const std::vector<int> wide = signsInSight();
  // The tables' glowing signs pass behind the clock as the camera follows the player: a dark edge keeps it readable.
  const Ref<Text> clock = WaitFor("ClockPlaces/Lobby/Clock")->GetComponent<Text>();
  EXPECT_GE(clock->OutlineWidth(), 2) << "the clock over the signs";
  EXPECT_LE(std::max({clock->OutlineColor().r, clock->OutlineColor().g, clock->OutlineColor().b}), 0.1f);
  const Vec2i screenSize = Screen::Size();
  // From the entrance most signs stand among the top bar's buttons, where none glows through.
  const auto litSigns = [] {
    return std::ranges::count_if(Master()->roomCharacterHandler->Tables(), [](const Ref<IndoorTableGameRoom>& each) {
      return each->sign->IsActiveInHierarchy();
    });
  };
  const long hiddenAtFirst = std::ssize(Master()->roomCharacterHandler->Tables()) - litSigns();
  EXPECT_GE(hiddenAtFirst, 2);
  SetScreenSize({1440, 1080});
  RunFor(0.3s);
  EXPECT_GE(litSigns(), 2) << "below the top bar of a taller screen";
  Screenshot("arrived-4x3");
  EXPECT_EQ(signsInSight(), wide) << "the tables' signs in sight on a 4:3 screen";
  SetScreenSize(screenSize);
  RunFor(0.3s);
  const ChannelInfo channel = *Master()->metaExecuter->m_channel;
  EXPECT_EQ(channel.type, CHANNEL_TYPE::HOUSE);
  EXPECT_EQ(TextOf("RightTop/Channel"), "1");

  // A floor of a house has one channel, which the player is on.
  Click("RightTop/Channel");
  WaitFor(Words("Quiet"));
  EXPECT_EQ(AllShown("channel_panel/Card/List/channel_row").size(), 1u);
  EXPECT_TRUE(IsShown("channel_row/Row/Check"));
  RunFor(0.6s);  // it slides in
  Screenshot("channels");
  Click("channel_panel/Card/Close");
  WaitForGone(Words("Quiet"));

  // Another player arrives beside this one; each sees the other.
  RemotePlayer remote(channel.url);
  WaitUntil("the other's socket", [&] { return remote.IsOpen(); });
  remote.Join(channel, OwnPlace() + Vec3(1.5f, 0, 2.5f));
  WaitUntil("the other's avatar", [&] { return static_cast<bool>(Other(remote.Key())); });
  WaitUntil("the other's name plate", [&] {
    const auto plate = PlateOf(remote.Key());
    // Shown, not only there: measured against the player's own camera.
    return plate && plate.As<CharacterHUD_2D>()->IsBodyShown() && plate->GetName() == remote.nickname;
  });
  EXPECT_TRUE(remote.Heard<META_ADD>(MetaExecuter::nickname64())) << "the other sees this player there";
  const std::optional<MetaUser> seen = remote.Arrival(MetaExecuter::nickname64());
  ASSERT_TRUE(seen && seen->userInfo);
  EXPECT_EQ(seen->userInfo->level, Master()->GetPlayerLevel()) << "the other's plate shows this player's level";
  EXPECT_GT(seen->userInfo->level, 0);
  RunFor(1s);
  Screenshot("another-player");
  // With all of the floor's buttons at the right, the middle row has made way.
  const auto shownRects = [&](std::string_view row) {
    std::vector<Rect> rects;
    for (const Ref<SceneObject>& child : WaitFor(std::string(row))->Children())
      if (child->IsActiveInHierarchy()) rects.push_back(Pointer::ScreenRect(*child->Rectangle()));
    return rects;
  };
  for (const Rect& middle : shownRects("MenuButtons"))
    for (const Rect& right : shownRects("Side/RightTop")) EXPECT_FALSE(middle.Overlaps(right));

  // The other waves: the emote comes over the message bus, on the floor's topic.
  const std::string wave = WorldPlayerAnim_Table::Instance()->GetAnimName(GamePlayerAnimType::WorldAct, 0);
  Servers().bus.Publish(Master()->natsExecuter->Topic(), NatsRecords::Kind::EMOTION, PlayerChat::TOPIC_KIND::None,
                        EncodeRecord(NatsRecords::PlayerEmotionInfo{.n64 = remote.Key(), .emotionIndex = 0}));
  WaitUntil("the other's wave", [&] { return Other(remote.Key())->LastPlayingCondition() == wave; });
  RunFor(0.6s);
  Screenshot("another-player-waves");

  // Both walk: the other where it says, this one by keys, which the other hears of.
  const Vec3 there = OwnPlace() + Vec3(-2, 0, 5);
  remote.MoveTo(there);
  WaitUntil("the other walks", [&] { return glm::distance(Other(remote.Key())->Object()->Position(), there) < 0.5f; });
  HoldKey(Key::W, 1.5s);
  WaitUntil("the other hears the walk", [&] { return remote.Heard<META_MOVE>(MetaExecuter::nickname64()); });

  // A move that lies nowhere is ignored, and an unreadable one dropped.
  ClientPeer()->SendData("META_MOVE", ToJson(META_MOVE{.n64 = remote.Key(), .x = 1e30f, .z = 1}));
  ExpectError("WS dropped message");
  ClientPeer()->SendData("META_MOVE", R"({"n64": )");
  RunFor(1s);
  EXPECT_LT(glm::distance(Other(remote.Key())->Object()->Position(), there), 0.5f);

  // The other leaves: its avatar and plate go.
  remote.Leave();
  WaitUntil("the other has gone", [&] { return !Other(remote.Key()); });
  EXPECT_FALSE(PlateOf(remote.Key()));

  // A click on a table with players walks there; its board shows the least buy-in and opens the table's lobby.
  const Ref<IndoorTableGameRoom> table = BusiestTable();
  ASSERT_TRUE(table) << "a table with players";
  const Ref<KX_TableHUD> board = WalkUpTo(table);
  RunFor(1s);
  EXPECT_FALSE(table->sign->IsActiveInHierarchy()) << "the sign makes way for the board, which says the same";
  Screenshot("beside-a-table");
  ExpectNoPlateCovered(board);
  // Standing at a full table, one reads the name over every seated player: the plates stand side by side.
  int seated = 0;
  for (int seat = 0; seat < 9; ++seat) {
    const Ref<CharacterParts> avatar = table->SeatAvatar(seat);
    if (!avatar || !avatar->IsActive()) continue;
    ++seated;
    const auto plate = Master()
                           ->characterGroundHUD->FindPlayGameCharacterHUD(RoomCharacterHandler::SeatKey(*table, seat))
                           .As<CharacterHUD_2D>();
    ASSERT_TRUE(plate) << "seat " << seat;
    EXPECT_TRUE(plate->IsBodyShown() && !plate->IsCovered()) << plate->GetName() << " at seat " << seat;
  }
  EXPECT_GE(seated, 6) << "a full table";
  Click(board->Object());
  WaitUntil("the table's lobby",
            [] { return GameUIManager::Instance()->IsCurrentUISequence(GAME_UI_MODE::UI_MatchHoldem_KX); });
  Screenshot("table-lobby");

  // The lobby offers a seat at that table's rule: the player buys in, sits and plays a hand by calls and checks.
  WaitFor(Words("Sit down"));
  RunFor(1s);
  Screenshot("buy-in");
  Click(Words("Sit down"));
  WaitForScene(SceneType::Game_Holdem_1F);
  WaitUntil("the own seat", [] { return Table() && Table()->PosIndex >= 0; }, 30s);
  practice::HoldemTable& played = PlayedTable(account);
  WaitUntil("the own cards", [] { return Table()->GetMyPlayer() && Table()->GetMyPlayer()->IsCanSqueeze; }, 120s);
  const int hand = played.HandsPlayed();
  EXPECT_FALSE(IsShown("minimap(Clone)")) << "the floor's mini-map stays on the floor";
  Screenshot("seated");
  const auto isMyTurn = [&] { return Table()->IsMyTurn() && IsClickable("betting_bar(Clone)/Group/Actions/Call"); };
  while (played.Hand() && played.HandsPlayed() == hand) {
    WaitUntil(
        "the player's turn or the hand's end",
        [&] { return !played.Hand() || played.HandsPlayed() != hand || isMyTurn(); }, 120s);
    if (!played.Hand() || played.HandsPlayed() != hand) break;
    RunFor(0.5s);
    // A call of every chip could end the stay at the table with the hand: the player folds rather than risk it.
    const bool allIn =
        Table()->holdemCanvas()->tableGameBettingUI()->callValue() >= Table()->GetMyUser()->coin.GetCoin();
    Click(allIn ? "betting_bar(Clone)/Group/Actions/Fold" : "betting_bar(Clone)/Group/Actions/Call");
    WaitUntil("the turn to pass", [&] { return !isMyTurn(); });
  }
  Screenshot("hand-played");

  // Leaving between hands, once the result has been shown, goes back to the floor, beside a hold'em table.
  WaitUntil("the result shown", [] { return !GameData::Instance()->isGameResultPlaying; }, 30s);
  Click("RightTop/Exit");
  const Ref<SceneObject> toFloor = WaitFor("multi_selector(Clone)/Choice0");
  RunFor(0.5s);  // it fades in
  EXPECT_EQ(TextOf("multi_selector(Clone)/Choice0/Stack/Caption0"), "Go to the casino hall");
  Screenshot("leave-table");
  Click(toFloor);
  WaitForScene(SceneType::Indoor_KX_1F);
  WaitUntil("the floor's channel", [] { return Master()->metaExecuter->IsConnect(); });
  RunFor(1s);
  float nearest = 1e9f;
  for (const Ref<IndoorTableGameRoom> each : Master()->roomCharacterHandler->Tables())
    nearest = std::min(nearest, glm::distance(OwnPlace(), each->characterSpawn->Position()));
  EXPECT_LT(nearest, 1) << "beside a table";
  EXPECT_TRUE(IsShown("minimap(Clone)")) << "the mini-map is back with the floor";
  Screenshot("back-beside-a-table");
  // Back from a table the camera stands higher than on arrival, and the board higher on the screen, just under the
  // top row's names: it is drawn all the same, as nothing lies over it. Walking off, the board fades and the table's
  // sign is lit again.
  Ref<IndoorTableGameRoom> beside;
  for (const Ref<IndoorTableGameRoom> each : Master()->roomCharacterHandler->Tables())
    if (each->TableHUD() && each->TableHUD()->IsActiveInHierarchy()) beside = each;
  ASSERT_TRUE(beside) << "a board up";
  EXPECT_TRUE(beside->TableHUD()->IsBoardShown()) << "the board drawn";
  EXPECT_FALSE(beside->sign->IsActiveInHierarchy());
  HoldKey(Key::S, 2s);
  WaitUntil("the board gone", [&] { return !beside->TableHUD()->IsActiveInHierarchy(); });
  RunFor(0.1s);
  EXPECT_TRUE(beside->sign->IsActiveInHierarchy()) << "the sign back";
  // Each table walked to from here shows its board, and the board opens the table's lobby.
  Ref<IndoorTableGameRoom> another;
  for (const Ref<IndoorTableGameRoom> each : Master()->roomCharacterHandler->Tables())
    if (each != beside && each->SeatAvatar(0) && each->SeatAvatar(0)->IsActive()) another = each;
  ASSERT_TRUE(another) << "another table with players";
  for (const Ref<IndoorTableGameRoom> next : {beside, another}) {
    ClickOn(next->Object()->Position() + next->Object()->Rotation() * Vec3(0, 0.6f, 0.9f));
    // The click may land on a table before the one aimed at, and someone else may stand on the spot: the table whose
    // board is up where the player comes to a stop is the one asked.
    Vec3 was = OwnPlace();
    WaitUntil("the walk's end", [&] {
      RunFor(0.3s);
      return glm::distance(std::exchange(was, OwnPlace()), OwnPlace()) < 0.01f;
    });
    Ref<IndoorTableGameRoom> reached;
    for (const Ref<IndoorTableGameRoom> each : Master()->roomCharacterHandler->Tables())
      if (each->TableHUD() && each->TableHUD()->IsActiveInHierarchy()) reached = each;
    ASSERT_TRUE(reached) << "a board up";
    RunFor(1s);
    EXPECT_TRUE(reached->TableHUD()->IsBoardShown()) << "the board drawn";
    EXPECT_FALSE(reached->sign->IsActiveInHierarchy()) << "the board or the sign, not both";
    Screenshot(next == beside ? "walked-back-to-the-table" : "walked-to-another-table");
    Click(reached->TableHUD()->Object());
    WaitUntil("the table's lobby again",
              [] { return GameUIManager::Instance()->IsCurrentUISequence(GAME_UI_MODE::UI_MatchHoldem_KX); });
    WaitFor(Words("Sit down"));
    RunFor(1s);
    Click(Words("Cancel"));
    WaitForGone(Words("Sit down"));
    Click("Header/Back");
    WaitUntil("the floor again",
              [] { return !GameUIManager::Instance()->IsCurrentUISequence(GAME_UI_MODE::UI_MatchHoldem_KX); });
    RunFor(0.5s);
  }

  // A cut socket is joined again.
  Servers().Get<practice::Sockets>().Cut(practice::Port::World);
  WaitUntil("the socket lost", [] { return !Master()->metaExecuter->IsConnect(); });
  WaitUntil("joined again", [] { return Master()->metaExecuter->IsConnect(); }, 10s);
  EXPECT_EQ(Master()->metaExecuter->RetryCount(), 0);

  // With the server away, three attempts fail, and the player is sent home.
  Servers().faults.closedPorts.insert(ToInt(practice::Port::World));
  Servers().Get<practice::Sockets>().Cut(practice::Port::World);
  WaitFor(WordsWith("connection"), 30s);
  EXPECT_EQ(Master()->metaExecuter->RetryCount(), MetaExecuter::kRetryLimit);
  Screenshot("connection-lost");
  Click(Words("OK"));
  WaitForScene(SceneType::Home);
  RunFor(1s);
  EXPECT_FALSE(IsShown("minimap(Clone)")) << "home has no map";
  Servers().faults.closedPorts.erase(ToInt(practice::Port::World));

  // Off the network, the floor waits five seconds for it to come back, then sends the player home untried.
  GoToFloor();
  Network::PretendReachability(NetworkReachability::NotReachable);
  Servers().Get<practice::Sockets>().Cut(practice::Port::World);
  WaitUntil("the socket lost", [] { return !Master()->metaExecuter->IsConnect(); });
  RunFor(4.5s);
  EXPECT_FALSE(IsShown(WordsWith("connection"))) << "still waiting for the network";
  WaitFor(WordsWith("connection"), 2s);
  Network::PretendReachability(std::nullopt);
  EXPECT_FALSE(Master()->metaExecuter->IsConnect()) << "no attempt made";
  Click(Words("OK"));
  WaitForScene(SceneType::Home);

  // Idling: a warning after five minutes, then the way out after ten.
  GoToFloor();
  SkipTime(301s);
  WaitFor(WordsWith("Still there?"));
  Screenshot("idle-warning");
  ExpectTheLoneAnswerGold();
  SkipTime(300s);
  WaitFor(WordsWith("You were away"));
  ExpectTheLoneAnswerGold();
  EXPECT_FALSE(Master()->metaExecuter->m_channel);
  Screenshot("idle-out");
  Click(Words("Go home"));
  WaitForScene(SceneType::Home);
}

// The back key closes what a table's board opened, the topmost first: the buy-in question, then the table's lobby.
TEST_F(WorldWalk, the_back_key_closes_a_tables_buy_in_and_then_its_lobby) {
  const Ref<IndoorTableGameRoom> table = StepOntoTheFloor();
  ASSERT_TRUE(table) << "a table with players";
  const Ref<KX_TableHUD> board = WalkUpTo(table);
  RunFor(1s);
  Click(board->Object());
  const auto isLobby = [] { return GameUIManager::Instance()->IsCurrentUISequence(GAME_UI_MODE::UI_MatchHoldem_KX); };
  WaitUntil("the table's lobby", isLobby);
  WaitFor(Words("Sit down"));
  RunFor(1s);
  Press(Key::Escape);
  WaitForGone(Words("Sit down"));
  EXPECT_TRUE(isLobby()) << "the buy-in question closes first";
  RunFor(1s);
  Screenshot("lobby-after-one-back");
  Press(Key::Escape);
  WaitUntil("the floor again", [&] { return !isLobby(); }, 5s);
  Screenshot("floor-after-two-backs");
}

// On a walkable floor the minimap's walk button opens the panel of places to walk to.
TEST_F(WorldWalk, the_minimap_opens_the_places_to_walk_to) {
  ArriveHome();
  GoToFloor();
  Click("AutoMove");
  WaitFor("auto_move_panel(Clone)/Card");
  RunFor(1s);
  Screenshot("places");
  // The casino's floors have none of the street's places.
  EXPECT_TRUE(IsShown("auto_move_panel(Clone)/Card/Empty"));
  Click("auto_move_panel(Clone)/Card/Close");
  WaitForGone("auto_move_panel(Clone)/Card");
}

// A full screen opened from the floor moves every button of the floor's top row out of sight, though the row
// holds more of them there than at home.
TEST_F(WorldWalk, a_screen_over_the_floor_hides_its_whole_top_row) {
  ArriveHome();
  GoToFloor();
  EXPECT_TRUE(IsShown("RightTop/Channel"));
  Click("RightTop/Play");
  WaitFor("support_game_panel");
  Click(Words("Hold'em").In("support_game_panel"));
  RunFor(0.5s);
  Click(Words("USDT").In("support_game_panel"));
  WaitFor("Rooms/List/Entry");
  RunFor(1s);  // the row slides away
  for (const char* button : {"RightTop/Menu", "RightTop/Channel", "RightTop/Play"}) {
    EXPECT_FALSE(IsShown(button)) << button;
  }
  Screenshot("holdem-lobby");
}

// On a screen wider than 16:9 the top row's middle buttons stand at its centre, just above the signs of the tables
// either side of the carpet: from the entrance, at every stop straight down the carpet, and walking from there to each
// table in turn, the player still sees the tables' signs lit, and never one under a button.
TEST_F(WorldWalk, the_tables_signs_show_on_a_wide_screen) {
  ArriveHome();
  GoToFloor();
  SetScreenSize({2560, 1080});
  RunFor(1s);
  SignWatch signs(*this);
  signs.WalkDownTheCarpet(8);
  signs.WalkToEachTable();
  EXPECT_GE(signs.litFrames, 40) << "frames with a lit sign on the screen";
  // The plates of the players seated at a table make way for its title.
  EXPECT_EQ(signs.titleCoveredFrames, 0) << "frames with a sign's title under a seated player's plate, of "
                                         << signs.litFrames << " lit";
}

// On a 16:9 screen the floor's top row finds no room between the wallet and the buttons at the right, and goes below
// the wallet; there it keeps clear of the sign of the table left of the carpet, which the player sees lit from the
// entrance as the one right of it, and never under a button.
TEST_F(WorldWalk, the_signs_beside_the_carpet_show_on_a_16_9_screen) {
  ArriveHome();
  GoToFloor();
  SetScreenSize({1920, 1080});
  RunFor(1s);
  SignWatch signs(*this);
  signs.WalkDownTheCarpet(2);
}

// Walking up to the floor's tables, the player reads each lit sign's title: the plates of the players seated there
// make way for it until the table's board takes its place.
class TitlesOnTheWay : public WorldWalk {
 protected:
  void WalkUpToEachTable(Vec2i screen) {
    ArriveHome();
    GoToFloor();
    SetScreenSize(screen);
    RunFor(1s);
    SignWatch signs(*this);
    signs.WalkDownTheCarpet(0);
    signs.WalkToEachTable();
    EXPECT_GE(signs.litFrames, 40) << "frames with a lit sign on the screen";
    EXPECT_EQ(signs.titleCoveredFrames, 0)
        << "frames with a sign's title under a seated player's plate, of " << signs.litFrames << " lit";
  }
};

TEST_F(TitlesOnTheWay, each_tables_title_reads_over_its_players_plates_at_4_3) { WalkUpToEachTable({1024, 768}); }

TEST_F(TitlesOnTheWay, each_tables_title_reads_over_its_players_plates_at_16_9) { WalkUpToEachTable({1920, 1080}); }

}  // namespace quellin::journeys

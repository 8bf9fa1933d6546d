#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <span>

#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "data/json/animation_tables.h"
#include "engine/base/json.h"
#include "engine/base/not_yet.h"
#include "engine/crypto/encoding.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/flats.h"
#include "engine/render/canvas.h"
#include "engine/render/panel.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/transport/network.h"
#include "engine/transport/web_socket.h"
#include "net/nats/nats_executer.h"
#include "net/socket/packets/client.h"
#include "net/socket/packets/world.h"
#include "practice/frame/commands.h"
#include "practice/holdem/holdem_table.h"
#include "practice/holdem/holdem_tables.h"
#include "practice/rooms/rooms.h"
#include "scenes/scene_manager.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tests/support/client_journey.h"
#include "tests/support/remote_player.h"
#include "ui/stack/game_ui_manager.h"
#include "world/cameras/player_cameras.h"
#include "world/character_ground.h"
#include "world/character_ground_hud.h"
#include "world/character_hud.h"
#include "world/character_nav.h"
#include "world/ground_timeout.h"
#include "world/indoor_table_game_room.h"
#include "world/input/player_raycast.h"
#include "world/kx_table_hud.h"
#include "world/meta_executer.h"
#include "world/room_character_handler.h"

namespace quellin {
namespace {

// Watches the floor's table signs on every frame of a walk: no lit sign stands under a screen control.
class SignWatch {
 public:
  explicit SignWatch(ClientJourney& journey) : m_journey(journey) {
    // The two tables nearest the carpet, whose signs stand before the player from the entrance on.
    m_beside = GameMaster::Instance()->roomCharacterHandler->Tables();
    std::ranges::sort(m_beside, {},
                      [](const Ref<IndoorTableGameRoom>& table) { return std::abs(table->Object()->Position().x); });
    m_beside.resize(2);
  }

  void Look() {
    const Ref<Camera> camera = Camera::Main();
    const Rect screen{Vec2(0), Screen::Size()};
    std::vector<Ref<IndoorTableGameRoom>> lit;
    for (const Ref<IndoorTableGameRoom>& table : GameMaster::Instance()->roomCharacterHandler->Tables()) {
      if (!table->sign->IsActiveInHierarchy()) continue;
      lit.push_back(table);
      const Ref<SceneObject> glow = table->sign->Find("Glow");
      const Vec2 size = glow->GetComponent<Glow>()->size / 2.f;
      const Vec3 across = camera->Object()->Right() * size.x, up = camera->Object()->Up() * size.y;
      bool onScreen = false;
      for (const Vec3& at : {Vec3(0), -across - up, -across + up, across - up, across + up}) {
        const Vec3 point = camera->WorldToScreen(glow->Position() + at);
        if (point.z <= 0 || !screen.Contains(Vec2(point))) continue;
        onScreen = true;
        const Ref<SceneObject> over = Pointer::ObjectAt(Vec2(point));
        EXPECT_TRUE(!over || Canvas::Of(*over)->Space() != CanvasSpace::Screen)
            << "a lit sign under " << over->Name() << " at " << point.x << ", " << point.y;
      }
      litFrames += onScreen;
      // The plates make room before the frame's signs are lit: a sign just lit has them over it for that frame.
      const bool wasLit = std::ranges::find(m_litBefore, table) != m_litBefore.end();
      const bool covered = onScreen && wasLit && IsTitleUnderASeatedPlate(*camera, *table);
      titleCoveredFrames += covered;
      if (covered && m_coveredShots < kCoveredShots)
        m_journey.Screenshot(fmt::format("title-covered-{}", m_coveredShots++));
    }
    m_litBefore = std::move(lit);
  }

  // Down the carpet as a player walks it, the forward key held for a step and let go to look, until the player stands
  // between the two tables beside it. Their signs are lit at the entrance and at the first `litStops` stops.
  void WalkDownTheCarpet(int litStops) {
    Look();
    ExpectBesideLit("from the entrance");
    const auto place = [] { return GameMaster::Instance()->playerParts->Object()->Position(); };
    const float entrance = place().z;
    for (int step = 0; step < 8 && place().z < 1.5f; ++step) {
      Input::Post(Device::KeyChange{Key::W, true});
      Spend("a step", 0.5s);
      Input::Post(Device::KeyChange{Key::W, false});
      Spend("a stop", 0.5s);
      if (step < litStops) ExpectBesideLit(fmt::format("{:.1f} m down the carpet", place().z - entrance));
    }
    EXPECT_GT(place().z, 1.5f) << "down the carpet";
  }

  // From there to the spot before each table in turn, as a click on the table walks the player.
  void WalkToEachTable() {
    for (const Ref<IndoorTableGameRoom>& table : GameMaster::Instance()->roomCharacterHandler->Tables()) {
      const Vec3 spot = table->characterSpawn->Position();
      GameMaster::Instance()->playerParts->action->SetMoveDestination(spot);
      m_journey.WaitUntil(
          "beside the table",
          [&] {
            Look();
            return glm::distance(GameMaster::Instance()->playerParts->Object()->Position(), spot) < 0.6f;
          },
          60s);
    }
  }

  int litFrames = 0;
  // Of those, the frames in which a seated player's name plate stood over the sign's title, more than half drawn.
  int titleCoveredFrames = 0;

 private:
  static constexpr int kCoveredShots = 6;

  static bool IsTitleUnderASeatedPlate(const Camera& camera, const IndoorTableGameRoom& table) {
    const auto corners = table.SignTitleCorners(camera);
    if (!corners) return false;
    Vec2 low(std::numeric_limits<float>::max()), high = -low;
    for (const Vec3& corner : *corners) {
      const Vec2 point(camera.WorldToScreen(corner));
      low = glm::min(low, point);
      high = glm::max(high, point);
    }
    const Rect title{low, high - low};
    for (const Ref<CharacterHUD_2D>& plate : Scenes::FindComponents<CharacterHUD_2D>()) {
      const Ref<SceneObject> body = plate->Object()->Find("Body");
      const auto group = plate->Object()->GetComponent<CanvasGroup>();
      if (!plate->IsSeated() || !body || !body->IsActiveInHierarchy() || (group && group->Alpha() <= 0.5f)) continue;
      const Rect covered = Pointer::ScreenRect(*body->Rectangle()).Intersection(title);
      if (covered.size.x > 0 && covered.size.y > 0) return true;
    }
    return false;
  }
  void ExpectBesideLit(std::string_view where) {
    for (const Ref<IndoorTableGameRoom>& table : m_beside)
      EXPECT_TRUE(table->sign->IsActiveInHierarchy()) << table->Object()->Name() << "'s sign " << where;
  }
  void Spend(std::string_view what, Seconds time) {
    int frames = static_cast<int>(time.value * 60);
    m_journey.WaitUntil(what, [&] {
      Look();
      return --frames <= 0;
    });
  }

  ClientJourney& m_journey;
  std::vector<Ref<IndoorTableGameRoom>> m_beside;
  std::vector<Ref<IndoorTableGameRoom>> m_litBefore;  // at the last look
  int m_coveredShots = 0;
};

class WorldWalk : public ClientJourney {
 protected:
  static Ref<CharacterParts> Own() { return Master()->playerParts; }
  // A message whose one answer is its cancel button shows that button as the gold one, as the popup's OK is.
  void ExpectTheLoneAnswerGold() {
    const Ref<SceneObject> answer = WaitFor("Buttons/Cancel");
    const Ref<SceneObject> yes = answer->Parent()->Find("Yes");
    ASSERT_TRUE(yes);
    EXPECT_EQ(answer->GetComponent<Panel>()->Fill(), yes->GetComponent<Panel>()->Fill());
  }
  static Vec3 OwnPlace() { return Own()->Object()->Position(); }
  static Ref<CharacterNav> Other(const std::string& key) { return Master()->characterGround->GetPlayerNav(key); }
  static Ref<CharacterHUD_Base> PlateOf(const std::string& key) {
    return Master()->characterGroundHUD->FindCharacterHUD(key);
  }
  // Other players, each joining the player's channel where it is told, once their sockets are open.
  std::vector<std::unique_ptr<RemotePlayer>> JoinFloor(std::span<const std::pair<const char*, Vec3>> arrivals) {
    const ChannelInfo channel = *Master()->metaExecuter->m_channel;
    std::vector<std::unique_ptr<RemotePlayer>> others;
    for (const auto& [nickname, at] : arrivals) {
      others.push_back(std::make_unique<RemotePlayer>(channel.url, nickname));
      WaitUntil("the other's socket", [&] { return others.back()->IsOpen(); });
      others.back()->Join(channel, at);
    }
    return others;
  }
  Ref<practice::Peer> ClientPeer() {
    const auto peers = Servers().Get<practice::Sockets>().Peers(practice::Port::World);
    return peers.empty() ? nullptr : peers.front();
  }

  // The table with the most players seated at it.
  static Ref<IndoorTableGameRoom> BusiestTable() {
    Ref<IndoorTableGameRoom> busiest;
    int most = 0;
    for (const Ref<IndoorTableGameRoom> table : Master()->roomCharacterHandler->Tables()) {
      int seated = 0;
      for (int seat = 0; seat < 9; ++seat) seated += table->SeatAvatar(seat) && table->SeatAvatar(seat)->IsActive();
      if (seated > most) std::tie(busiest, most) = std::tie(table, seated);
    }
    return busiest;
  }

  // The practice table at which the account sits.
  practice::HoldemTable& PlayedTable(const practice::Account& account) {
    for (const practice::Room& room : Servers().Get<practice::Rooms>().All()) {
      if (room.game == GAMETYPE::TEXASHOLDEM && room.SeatOf(account.id))
        return *Servers().Get<practice::HoldemTables>().TableOf(room.name);
    }
    throw std::runtime_error("the player sits at no table");
  }

  // The name plates in sight neither cover one another nor hide under a table's board or the screen's buttons.
  static void ExpectNoPlateCovered(Ref<KX_TableHUD> board) {
    const Ref<Camera> camera = Camera::Main();
    const Rect screen{Vec2(0), Screen::Size()};
    std::vector<std::pair<std::string, Rect>> drawn;
    for (const Ref<CharacterHUD_2D> plate : Scenes::FindComponents<CharacterHUD_2D>()) {
      const auto group = plate->Object()->GetComponent<CanvasGroup>();
      if (!plate->IsBodyShown() || (group && group->Alpha() == 0)) continue;
      const auto corners = plate->Object()->Rectangle()->WorldCorners();
      if (std::ranges::any_of(corners, [&](Vec3 corner) { return camera->WorldToViewport(corner).z <= 0; }))
        continue;  // not wholly in front of the camera
      const Rect rect = Pointer::ScreenRect(*plate->Object()->Rectangle());
      if (!rect.Overlaps(screen)) continue;
      drawn.emplace_back(plate->GetName(), rect);
      const Ref<SceneObject> over = Pointer::ObjectAt(rect.Center());
      EXPECT_TRUE(!over || &Canvas::Of(*over)->Root() == &Canvas::Of(*plate->Object())->Root())
          << plate->GetName() << " under " << over->Name();
    }
    EXPECT_GE(drawn.size(), 1u) << "a name in sight";
    const Rect boardRect = Pointer::ScreenRect(*board->Object()->Rectangle());
    for (size_t a = 0; a < drawn.size(); ++a) {
      EXPECT_FALSE(drawn[a].second.Overlaps(boardRect)) << drawn[a].first << " under the board";
      for (size_t b = a + 1; b < drawn.size(); ++b)
        EXPECT_FALSE(drawn[a].second.Overlaps(drawn[b].second)) << drawn[a].first << " and " << drawn[b].first;
    }
  }

  void ClickOn(Vec3 point) { ClickAt(Vec2(Own()->playerCameras->mainCamera->WorldToScreen(point))); }
};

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
  ClickOn(table->Object()->Position() + table->Object()->Rotation() * Vec3(0, 0.6f, 0.9f));
  WaitUntil("beside the table", [&] { return glm::distance(OwnPlace(), table->characterSpawn->Position()) < 0.6f; });
  const Ref<KX_TableHUD> board = table->TableHUD();
  WaitUntil("the table's board", [&] { return board && board->IsActiveInHierarchy(); });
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
  // Walking off, the board fades and the table's sign is lit again.
  Ref<IndoorTableGameRoom> beside;
  for (const Ref<IndoorTableGameRoom> each : Master()->roomCharacterHandler->Tables())
    if (each->TableHUD() && each->TableHUD()->IsActiveInHierarchy()) beside = each;
  ASSERT_TRUE(beside) << "a board up";
  EXPECT_FALSE(beside->sign->IsActiveInHierarchy());
  HoldKey(Key::S, 2s);
  WaitUntil("the board gone", [&] { return !beside->TableHUD()->IsActiveInHierarchy(); });
  RunFor(0.1s);
  EXPECT_TRUE(beside->sign->IsActiveInHierarchy()) << "the sign back";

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

// A popup or a screen over the floor holds the avatar where it stands: a walking key held as it comes lets go, none
// walks beneath it, a drag begun on the floor turns the view no more and a click beside a popup walks to no table. Once
// it goes, a key still held walks on, and one let go beneath it is let go.
TEST_F(WorldWalk, the_floor_waits_behind_a_popup) {
  ArriveHome();
  SetScreenSize({1920, 1080});
  GoToFloor();
  const auto walked = [&](Seconds time) {
    const Vec3 from = OwnPlace();
    RunFor(time);
    return glm::distance(from, OwnPlace());
  };
  const auto heading = [] { return Camera::Main()->Object()->Euler().y; };

  Input::Post(Device::KeyChange{Key::W, true});
  EXPECT_GT(walked(0.5s), 0.3f) << "W walks";
  Press(Key::Escape);
  WaitFor(WordsWith("quit the game"));
  RunFor(0.5s);  // slowing down
  EXPECT_LT(walked(1s), 0.05f) << "walked behind the quit question";
  Screenshot("quit-question-over-a-walk");
  Press(Key::Escape);
  WaitForGone(WordsWith("quit the game"));
  EXPECT_GT(walked(0.5s), 0.3f) << "W still held walks on";
  Input::Post(Device::KeyChange{Key::W, false});
  RunFor(0.5s);
  EXPECT_LT(walked(1s), 0.05f) << "W let go still walks";
  // The settings cover the whole floor: a walk beneath them would leave the player somewhere else.
  OpenSettings();
  Input::Post(Device::KeyChange{Key::W, true});
  EXPECT_LT(walked(1s), 0.05f) << "walked behind the settings";
  Input::Post(Device::KeyChange{Key::W, false});
  Press(Key::Escape);
  WaitForGone("Music/Slider");
  const Vec3 closed = OwnPlace();
  HoldKey(Key::W, 0.5s);
  EXPECT_GT(glm::distance(closed, OwnPlace()), 0.3f) << "W walks once the settings close";

  // A drag that began on the floor as the question comes, and one that begins beside its panel.
  const Vec2 aside = Vec2(Screen::Size()) * Vec2(0.15f, 0.5f);
  PointerDown(aside);
  for (int step = 1; step <= 5; ++step) MovePointer(aside + Vec2(step * 30.f, 0));
  Press(Key::Escape);
  WaitFor(WordsWith("quit the game"));
  RunFor(1s);
  float before = heading();
  for (int step = 6; step <= 15; ++step) MovePointer(aside + Vec2(step * 30.f, 0));
  RunFor(1s);
  EXPECT_NEAR(heading(), before, 0.5f) << "a drag under way turned the view behind the quit question";
  PointerUp(aside + Vec2(450, 0));
  PointerDown(aside);
  before = heading();
  for (int step = 1; step <= 10; ++step) MovePointer(aside + Vec2(step * 30.f, 0));
  RunFor(1s);
  EXPECT_NEAR(heading(), before, 0.5f) << "a drag turned the view behind the quit question";
  PointerUp(aside + Vec2(300, 0));
  // A click on a table beside it.
  const Ref<IndoorTableGameRoom> table = BusiestTable();
  ASSERT_TRUE(table);
  ClickOn(table->Object()->Position() + table->Object()->Rotation() * Vec3(0, 0.6f, 0.9f));
  EXPECT_LT(walked(2s), 0.05f) << "a click walked to a table behind the quit question";
  Press(Key::Escape);
  WaitForGone(WordsWith("quit the game"));

  // The idle warning and the notice after it, which come without a key: W held beneath them walks nowhere.
  SkipTime(301s);
  WaitFor(WordsWith("Still there?"));
  Screenshot("idle-warning-before-w");
  Input::Post(Device::KeyChange{Key::W, true});
  EXPECT_LT(walked(2s), 0.05f) << "walked behind the idle warning";
  Screenshot("idle-warning-after-w-held");
  SkipTime(300s);
  WaitFor(WordsWith("You were away"));
  Screenshot("away-notice-before");
  EXPECT_LT(walked(2s), 0.05f) << "walked behind the notice";
  Screenshot("away-notice-after-w-held");
  Input::Post(Device::KeyChange{Key::W, false});
  Click(Words("Go home"));
  WaitForScene(SceneType::Home);
}

// Whatever of a table the player clicks, the felt behind a seated player, that player or the dealer, walks the player
// to it.
TEST_F(WorldWalk, a_click_anywhere_on_a_table_walks_to_it) {
  constexpr float kFelt = 0.92f;  // its height
  ArriveHome();
  SetScreenSize({1920, 1080});
  GoToFloor();
  HoldKey(Key::W, 1.6s);
  RunFor(1s);
  // The nearest table with players.
  Ref<IndoorTableGameRoom> table;
  for (const Ref<IndoorTableGameRoom> each : Master()->roomCharacterHandler->Tables()) {
    const bool seated = std::ranges::any_of(
        std::views::iota(0, 9), [&](int seat) { return each->SeatAvatar(seat) && each->SeatAvatar(seat)->IsActive(); });
    if (seated && (!table || glm::distance(OwnPlace(), each->Object()->Position()) <
                                 glm::distance(OwnPlace(), table->Object()->Position())))
      table = each;
  }
  ASSERT_TRUE(table);
  // Of the seats in sight, the one nearest the camera, whose player stands between the camera and the felt.
  const auto nearestSeat = [&](bool taken) {
    const Ref<Camera> camera = Own()->playerCameras->mainCamera;
    int nearest = -1;
    for (int seat = 0; seat < 9; ++seat) {
      if (taken && !(table->SeatAvatar(seat) && table->SeatAvatar(seat)->IsActive())) continue;
      const Vec3 at = camera->WorldToViewport(table->chairs->Child(seat)->Position());
      if (at.z <= 0 || at.x < 0.1f || at.x > 0.9f || at.y < 0.1f || at.y > 0.9f) continue;
      const auto distance = [&](int each) {
        return glm::distance(camera->Object()->Position(), table->chairs->Child(each)->Position());
      };
      if (nearest < 0 || distance(seat) < distance(nearest)) nearest = seat;
    }
    return nearest;
  };
  const struct {
    const char* what;
    std::function<Vec3()> point;
  } clicks[] = {
      // Where the camera sees the table just past the shoulder of that seat's player.
      {"felt",
       [&] {
         const Vec3 camera = Own()->playerCameras->mainCamera->Object()->Position();
         const Vec3 head = table->chairs->Child(nearestSeat(false))->Position() + Vec3(0, 1.25f, 0);
         const Vec3 felt = camera + (head - camera) * ((kFelt - camera.y) / (head.y - camera.y));
         const Vec3 local = glm::inverse(table->Object()->Rotation()) * (felt - table->Object()->Position());
         EXPECT_LT(glm::length(Vec2(local.x / 1.44f, (local.z - 0.72f) / 0.92f)), 1) << "on the felt or its rail";
         return felt;
       }},
      {"player", [&] { return table->SeatAvatar(nearestSeat(true))->Object()->Position() + Vec3(0, 1.3f, 0); }},
      {"dealer", [&] { return table->Object()->Position() + Vec3(0, 1.5f, 0); }},
  };
  const Vec3 spot = table->characterSpawn->Position(), start = OwnPlace();
  const float heading = Own()->Object()->Euler().y;
  for (const auto& [what, point] : clicks) {
    SCOPED_TRACE(what);
    Own()->action->SetPosition(start, heading);
    RunFor(1s);
    ASSERT_GE(nearestSeat(true), 0) << "a seated player in sight";
    // A name plate of a passer-by may lie over the point for a while.
    const auto onScreen = [&] { return Vec2(Own()->playerCameras->mainCamera->WorldToScreen(point())); };
    WaitUntil("nothing of the interface over the point", [&] { return Pointer::ObjectsAt(onScreen()).size() <= 1; });
    Screenshot(fmt::format("{}-before-the-click", what));
    ClickAt(onScreen());
    RunFor(0.4s);
    Screenshot(fmt::format("{}-after-the-click", what));
    EXPECT_TRUE(Own()->action->IsMove()) << "walking";
    EXPECT_LT(glm::distance(OwnPlace(), spot), glm::distance(start, spot) - 0.3f) << "towards the table";
    Own()->action->SetMoveStop();
  }
}

// Other players on the floor take a click on their bodies, standing or walking, before the table behind them: the
// player is told what can be done about them and stays where they stand.
TEST_F(WorldWalk, a_click_on_another_player_reaches_them) {
  ArriveHome();
  SetScreenSize({1920, 1080});
  GoToFloor();
  const Ref<Camera> camera = Own()->playerCameras->mainCamera;
  // Halfway to the nearest table, where the table stands behind the body as the camera sees it.
  Ref<IndoorTableGameRoom> table;
  for (const Ref<IndoorTableGameRoom> each : Master()->roomCharacterHandler->Tables())
    if (!table ||
        glm::distance(OwnPlace(), each->Object()->Position()) < glm::distance(OwnPlace(), table->Object()->Position()))
      table = each;
  ASSERT_TRUE(table);
  const Vec3 beforeTable = (OwnPlace() + table->characterSpawn->Position()) / 2.f;
  const std::pair<const char*, Vec3> arrivals[] = {
      {"Juniper", beforeTable}, {"Rowan", OwnPlace() + Vec3(1.5f, 0, 3)}, {"Hazel", OwnPlace() + Vec3(-1.5f, 0, 4)}};
  const auto others = JoinFloor(arrivals);
  for (const auto& other : others) {
    WaitUntil("the other's name plate", [&] {
      const auto plate = PlateOf(other->Key());
      return Other(other->Key()) && plate && plate.As<CharacterHUD_2D>()->IsBodyShown();
    });
  }
  RunFor(1s);
  const auto bodyOnScreen = [&](const RemotePlayer& other) {
    return Vec2(camera->WorldToScreen(Other(other.Key())->Object()->Position() + Vec3(0, 0.9f, 0)));
  };
  // The pointer's own ray, through the middle of the body.
  const auto reaches = [&](const RemotePlayer& other) {
    const Ray ray = camera->ScreenRay(bodyOnScreen(other));
    const auto hit = Raycast(ray, 500, Layers::Mask({"EventCollider", "OtherPlayer"}));
    return hit && hit->collider->Object() == Other(other.Key())->Object() &&
           hit->collider->GetComponent<PlayerRaycastObject>();
  };
  int reached = 0, cast = 0;
  for (const auto& other : others) cast++, reached += reaches(*other);
  // The last one walks off ahead: every frame of the walk, the ray meets the body where it has got to.
  const Vec3 there = OwnPlace() + Vec3(1.5f, 0, 7);
  others.back()->MoveTo(there);
  WaitUntil("the other walks", [&] { return Other(others.back()->Key())->IsMove(); });
  int walkingFrames = 0;
  WaitUntil("the other's walk ends", [&] {
    if (Other(others.back()->Key())->IsMove()) ++walkingFrames, ++cast, reached += reaches(*others.back());
    return glm::distance(Other(others.back()->Key())->Object()->Position(), there) < 0.5f;
  });
  fmt::print("rays reaching another player: {} of {} ({} while walking)\n", reached, cast, walkingFrames);
  EXPECT_EQ(reached, cast);
  EXPECT_GT(walkingFrames, 10);

  // A click on each, the last as it walks back, tells of what is not built yet, and walks the player nowhere.
  AllowNotYet("the popup HUDInteraction");
  const Vec3 start = OwnPlace();
  for (const auto& other : others) {
    SCOPED_TRACE(other->nickname);
    if (other == others.back()) {
      others.back()->MoveTo(OwnPlace() + Vec3(-1.5f, 0, 4));
      WaitUntil("the other walks", [&] { return Other(other->Key())->IsMove(); });
      RunFor(0.3s);
    }
    WaitUntil("nothing of the interface over the body",
              [&] { return Pointer::ObjectsAt(bodyOnScreen(*other)).size() <= 1; });
    Screenshot(fmt::format("{}-before-the-click", other->nickname));
    ClickAt(bodyOnScreen(*other));
    WaitFor(WordsWith("coming soon"));
    Screenshot(fmt::format("{}-after-the-click", other->nickname));
    EXPECT_FALSE(Own()->action->IsMove()) << "walking";
    EXPECT_LT(glm::distance(OwnPlace(), start), 0.1f) << "where the player stood";
    Click(Words("OK"));
    WaitForGone(WordsWith("coming soon"));
  }
  // Beside them, a click on the table still walks there.
  ClickOn(table->Object()->Position() + table->Object()->Rotation() * Vec3(0, 0.6f, 0.9f));
  WaitUntil("beside the table", [&] { return glm::distance(OwnPlace(), table->characterSpawn->Position()) < 0.6f; });
}

// A press on another player's name plate opens that player's profile alone, even where a body lies behind the plate
// as the camera sees it; a press on a body alone tells what can be done about its player; and the popup's OK after
// either opens nothing more and walks the player nowhere.
TEST_F(WorldWalk, a_press_on_a_name_plate_answers_for_the_plate_alone) {
  ArriveHome();
  SetScreenSize({1920, 1080});
  GoToFloor();
  const Ref<Camera> camera = Own()->playerCameras->mainCamera;
  // In a file ahead, standing still: the nearer ones' plates float over the farther ones' bodies.
  const std::pair<const char*, Vec3> arrivals[] = {{"Juniper", OwnPlace() + Vec3(0, 0, 2.5f)},
                                                   {"Rowan", OwnPlace() + Vec3(0.2f, 0, 4.5f)},
                                                   {"Hazel", OwnPlace() + Vec3(-0.2f, 0, 6.5f)},
                                                   {"Linden", OwnPlace() + Vec3(0, 0, 8.5f)}};
  const auto others = JoinFloor(arrivals);
  // A plate that another covers is hidden.
  for (const auto& other : others)
    WaitUntil("the other's name plate", [&] { return Other(other->Key()) && PlateOf(other->Key()); });
  RunFor(1s);
  const auto counts = std::make_shared<std::map<std::string, int>>();
  NotYetCalled().Add(this, [counts](std::string_view operation, Unbuilt) { ++(*counts)[std::string(operation)]; });
  const auto calls = [&](std::string_view part) {
    int sum = 0;
    for (const auto& [operation, count] : *counts) sum += operation.find(part) != std::string::npos ? count : 0;
    return sum;
  };
  AllowNotYet("the popup HUDInteraction");
  AllowNotYet("UI_Profile_KX");
  const auto bodyUnder = [&](Vec2 point) -> Ref<PlayerRaycastObject> {
    const auto hit = Raycast(camera->ScreenRay(point), 500, Layers::Mask({"EventCollider", "OtherPlayer"}));
    return hit ? hit->collider->GetComponent<PlayerRaycastObject>() : nullptr;
  };
  // A point of a plate, with nothing else of the interface there, whose ray meets a body.
  std::optional<Vec2> overBody;
  WaitUntil("a plate over a body", [&] {
    for (const auto& other : others) {
      const Ref<SceneObject> plate = PlateOf(other->Key())->Object()->Find("Body");
      if (!plate || !plate->Rectangle() || !PlateOf(other->Key()).As<CharacterHUD_2D>()->IsBodyShown()) continue;
      const Rect area = Pointer::ScreenRect(*plate->Rectangle());
      for (float x = area.min.x + 4; x < area.min.x + area.size.x - 4; x += 6)
        for (float y = area.min.y + 4; y < area.min.y + area.size.y - 4; y += 6) {
          const auto under = Pointer::ObjectsAt({x, y});
          if (under.size() == 1 && under[0]->IsWithin(plate) && bodyUnder({x, y})) return overBody = Vec2(x, y), true;
        }
    }
    return false;
  });
  const Vec3 start = OwnPlace();
  // A click there brings the coming-soon answer of the profile or of the interactions, as many as expected; its OK
  // takes it away and brings neither again, and the player has walked nowhere.
  const auto clickThenOK = [&](Vec2 point, std::string_view what, int profiles, int interactions) {
    SCOPED_TRACE(what);
    ClickAt(point);
    WaitFor(WordsWith("coming soon"));
    RunFor(0.5s);
    Screenshot(fmt::format("{}-answered", what));
    EXPECT_EQ(calls("UI_Profile_KX"), profiles) << "the profile";
    EXPECT_EQ(calls("HUDInteraction"), interactions) << "the interactions";
    Click(Words("OK"));
    WaitForGone(WordsWith("coming soon"));
    RunFor(1s);
    EXPECT_FALSE(IsShown(WordsWith("coming soon"))) << "after OK";
    EXPECT_EQ(calls("UI_Profile_KX"), profiles) << "the profile after OK";
    EXPECT_EQ(calls("HUDInteraction"), interactions) << "the interactions after OK";
    EXPECT_FALSE(Own()->action->IsMove()) << "walking";
    EXPECT_LT(glm::distance(OwnPlace(), start), 0.1f) << "where the player stood";
  };
  Screenshot("a-plate-over-a-body");
  clickThenOK(*overBody, "plate", 1, 0);

  // The body alone, with nothing of the interface over its middle.
  std::optional<Vec2> bodyAlone;
  WaitUntil("a body with no plate over it", [&] {
    for (const auto& other : others) {
      const Vec2 point(camera->WorldToScreen(Other(other->Key())->Object()->Position() + Vec3(0, 0.9f, 0)));
      if (Pointer::ObjectsAt(point).empty() && bodyUnder(point)) return bodyAlone = point, true;
    }
    return false;
  });
  clickThenOK(*bodyAlone, "body", 1, 1);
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

}  // namespace
}  // namespace quellin

#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "engine/input/pointer.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/http/routes/room.h"
#include "net/http/routes/shop.h"
#include "net/http/web_executer.h"
#include "practice/frame/commands.h"
#include "scenes/scene_manager.h"
#include "tests/support/client_journey.h"
#include "tests/support/remote_player.h"
#include "ui/overlays/ui_loading.h"
#include "ui/popups/popup_manager.h"
#include "world/character_ground.h"
#include "world/character_ground_hud.h"
#include "world/character_hud.h"
#include "world/character_nav.h"
#include "world/ground_timeout.h"
#include "world/indoor_table_game_room.h"
#include "world/meta_executer.h"
#include "world/room_character_handler.h"

namespace quellin {
namespace {

// What goes wrong on the first floor, and what the player is left with.
class WorldFaults : public ClientJourney {
 protected:
  static Ref<MetaExecuter> World() { return Master()->metaExecuter; }
  static bool IsThere(const std::string& nickname) {
    return static_cast<bool>(Master()->characterGround->GetPlayerNav(EncodeBase64(nickname)));
  }
  size_t WorldSockets() { return Servers().Get<practice::Sockets>().Peers(practice::Port::World).size(); }
  Ref<practice::Peer> ClientPeer() { return Servers().Get<practice::Sockets>().Peers(practice::Port::World).front(); }

  static MetaUser Walker(const std::string& nickname, float x) {
    UserInfo user{.uid = nickname, .nickname = nickname, .level = 5, .symbol = 1};
    user.SetDefaultParts();
    return {.userInfo = user, .n64 = EncodeBase64(nickname), .x = x, .z = -4};
  }

  static int SeatedAt(const IndoorTableGameRoom& table) {
    int seated = 0;
    for (int seat = 0; seat < 9; ++seat) seated += table.SeatAvatar(seat) && table.SeatAvatar(seat)->IsActive();
    return seated;
  }
  int SeatedAvatars() const {
    int seated = 0;
    for (const Ref<IndoorTableGameRoom> table : Master()->roomCharacterHandler->Tables()) seated += SeatedAt(*table);
    return seated;
  }
};

// On a 16:9 screen the floor's top row of buttons goes below the wallet, where a change of the wallet floats up: the
// change shows whole, clear of the buttons.
TEST_F(WorldFaults, a_wallet_change_on_the_floor_floats_clear_of_the_buttons_below_the_wallet) {
  SetScreenSize({1280, 720});
  ArriveHome();
  ShowGoButtons();
  Click("RightBottom/GoIndoor");
  WaitForScene(SceneType::Indoor_KX_1F);
  WaitForGone(Words("Please wait"));
  RunFor(0.5s);
  MainMenuProfile::Instance()->FloatingCoin(Decimal(79), WalletKind::Gold);
  RunFor(0.6s);
  ASSERT_TRUE(IsShown(Words("+79")));
  Screenshot("a change floating");
  const Rect change = Pointer::ScreenRect(*WaitFor("Profile/Change/Float/Amount")->Rectangle());
  for (const char* button : {"MailBox", "DashBoard", "Quest", "Ticket", "Setting", "Guide"}) {
    const std::string path = std::string("MenuButtons/") + button;
    if (!IsShown(path)) continue;
    EXPECT_FALSE(Pointer::ScreenRect(*WaitFor(path)->Rectangle()).Overlaps(change)) << button << " covers the change";
  }
}

// Until the world names the floor's channel, the channel button shows its spinner and waits.
TEST_F(WorldFaults, the_channel_button_waits_for_the_channel) {
  ArriveHome();
  ShowGoButtons();
  Servers().faults.Delay("META_CHANNELCMD", 3s);
  Click("RightBottom/GoIndoor");
  WaitForScene(SceneType::Indoor_KX_1F);
  WaitFor("RightTop/Channel");
  RunFor(0.5s);
  EXPECT_TRUE(IsShown("RightTop/Channel/Plate/Loading"));
  EXPECT_FALSE(IsClickable("RightTop/Channel"));
  Screenshot("waiting");
  WaitUntil("the floor's channel", [this] { return TextOf("RightTop/Channel") == "1"; });
  RunFor(0.1s);
  EXPECT_FALSE(IsShown("RightTop/Channel/Plate/Loading"));
  EXPECT_TRUE(IsClickable("RightTop/Channel"));
}

TEST_F(WorldFaults, world_faults) {
  ArriveHome();
  GoToFloor();

  // A move to the floor the player stands on is refused before anything is left.
  Master()->SceneToKX_1F(-1);
  RunFor(1s);
  EXPECT_TRUE(World()->IsConnect());
  EXPECT_FALSE(UILoading::Instance()->IsLoading());

  // A refused symbol change is nobody's news; a made one is the channel's.
  Servers().faults.Fail("Symbol/Equip", SymbolEquipResponse::ERROR_REQUEST);
  Master()->webExecuter->Request(SymbolEquip{.equip = 2}, Callback<void(const SymbolEquipResponse&)>{});
  RunFor(1s);
  EXPECT_TRUE(Received("META_SYMBOLCHANGECMD").empty());
  Servers().faults.Answer("Symbol/Equip", R"({"error":0,"id":2,"frameId":0,"updatedAt":"2026-12-28 12:00:00"})");
  Master()->webExecuter->Request(SymbolEquip{.equip = 2}, Callback<void(const SymbolEquipResponse&)>{});
  WaitUntil("the change told", [this] { return Received("META_SYMBOLCHANGECMD").size() == 1; });

  // A refused floor list keeps the tables that the last one gave; a game that the floor list names without rooms has
  // nobody left at its tables.
  WaitUntil("players at the tables", [this] { return SeatedAvatars() > 0; });
  // A refresh of one table's room seats its players there again.
  Ref<IndoorTableGameRoom> busy;
  for (const Ref<IndoorTableGameRoom> table : Master()->roomCharacterHandler->Tables()) {
    if (!busy && table->roomInfo() && SeatedAt(*table) > 0) busy = table;
  }
  ASSERT_TRUE(busy);
  const int seated = SeatedAt(*busy);
  RoomInDoorInfo renewed = *busy->roomInfo();
  renewed.number += 1000;
  Servers().faults.Answer(
      "GameServerData/RoomInDoorInfoDetail",
      fmt::format(R"({{"error":0,"gameType":{},"roomInDoorInfo":{}}})", ToInt(busy->gameType()), ToJson(renewed)));
  Master()->refreshIndoorTableIndex = busy->tableIndex;
  Master()->webExecuter->Request(
      GameServerDataRoomInDoorInfoDetail{.gameType = busy->gameType(), .roomName = renewed.roomName},
      Callback<void(const GameServerDataRoomInDoorInfoDetailResponse&)>{});
  WaitUntil("the table seated again", [&] {
    return busy->roomInfo() && busy->roomInfo()->number == renewed.number && SeatedAt(*busy) == seated;
  });

  const size_t tables = Master()->playingTableGameList.size();
  ASSERT_GT(tables, 0u);
  Servers().faults.Answer("GameServerData/RoomInDoorInfo", R"({"error":1})");
  Master()->GetAllPlayTableGameList(SceneType::Indoor_KX_1F);
  RunFor(1s);
  EXPECT_EQ(Master()->playingTableGameList.size(), tables);
  Servers().faults.Answer("GameServerData/RoomInDoorInfo",
                          R"({"error":0,"gameTypes":[{"gameType":0,"count":0}],"list":[]})");
  Master()->GetAllPlayTableGameList(SceneType::Indoor_KX_1F);
  WaitUntil("the tables emptied", [this] { return SeatedAvatars() == 0; });

  // Of those present on arrival, one who leaves before being made is never made; one who cannot be made holds up no
  // one behind.
  MetaUser own = Walker("Marlow", 0);
  own.n64 = MetaExecuter::nickname64();
  MetaUser broken = Walker("Quill", 1);
  broken.userInfo.reset();
  ClientPeer()->SendData(
      "META_ADD",
      ToJson(META_ADD{.channel = 1,
                      .user = own,
                      .userList = {own, Walker("Astrid", -2), broken, Walker("Bram", 2), Walker("Cyra", 3)}}));
  ClientPeer()->SendData("META_EXIT", ToJson(META_EXIT{.n64 = EncodeBase64("Cyra")}));
  ExpectError("a player of the world has no profile");
  RunFor(2s);
  EXPECT_TRUE(IsThere("Astrid"));
  EXPECT_TRUE(IsThere("Bram"));
  EXPECT_FALSE(IsThere("Cyra"));
  EXPECT_FALSE(Master()->characterGroundHUD->FindCharacterHUD(EncodeBase64("Cyra")));

  // Another server: the old socket ends before the new one opens, and a creation cut short there holds up nobody
  // on the new one.
  ClientPeer()->SendData("META_ADD", ToJson(META_ADD{.channel = 1, .user = Walker("Dorian", 4)}));
  WaitUntil("Dorian being made", [] { return IsThere("Dorian"); });
  ChannelInfo other = *World()->m_channel;
  other.url += "/annex/";
  World()->Connect(other, false);
  WaitUntil("on the other server", [] { return World()->IsConnect() && World()->m_channel->url.ends_with("annex/"); });
  RunFor(1s);
  EXPECT_EQ(WorldSockets(), 1u);
  EXPECT_FALSE(Received("META_EXITCMD").empty());
  EXPECT_FALSE(IsThere("Dorian"));
  ClientPeer()->SendData("META_ADD", ToJson(META_ADD{.channel = 1, .user = Walker("Esme", 5)}));
  WaitUntil("Esme made on the new server", [] { return IsThere("Esme"); });

  // A channel list that comes after the player has left changes nothing.
  World()->Disconnect(false);
  Servers().faults.Delay("Meta/GetChannelList", 2s);
  World()->Connect(CHANNEL_TYPE::STREET, GameMaster::DEFAULT_HOUSE, 1, false);
  World()->Disconnect(false);
  RunFor(4s);
  EXPECT_FALSE(World()->m_channel);
  EXPECT_EQ(WorldSockets(), 0u);

  // Nor does a reconnection that was waiting when the player left.
  Master()->SceneToHome(true);
  WaitForScene(SceneType::Home);
  GoToFloor();
  Servers().Get<practice::Sockets>().Cut(practice::Port::World);
  WaitUntil("the socket lost", [] { return !World()->IsConnect(); });
  World()->Disconnect(false);
  RunFor(5s);
  EXPECT_EQ(WorldSockets(), 0u);
  Master()->SceneToHome(true);
  WaitForScene(SceneType::Home);

  // The idle warning leaves another popup alone, and its own button starts the time anew.
  GoToFloor();
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::CommingSoon);
  WaitFor(WordsWith("coming soon"));
  SkipTime(301s);
  WaitFor(WordsWith("Still there?"));
  EXPECT_TRUE(IsShown(WordsWith("coming soon")));
  Click(Words("I'm here"));
  WaitForGone(WordsWith("Still there?"));
  EXPECT_EQ(World()->PlayerCheck()->GetState(), GroundTimeout::State::Normal);
  EXPECT_TRUE(IsShown(WordsWith("coming soon")));

  // A key counts as much as a click: the five minutes start again from it.
  SkipTime(200s);
  Press(Key::J);
  SkipTime(200s);
  RunFor(2s);
  EXPECT_FALSE(IsShown(WordsWith("Still there?"))) << "400 s, but 200 since the key";

  // Ten minutes without a move: the floor's channel is left, its players go, the warning gives way to the notice,
  // and nothing more is counted until the player is back on a floor. The notice's button goes home.
  ClientPeer()->SendData("META_ADD", ToJson(META_ADD{.channel = 1, .user = Walker("Fenna", 3)}));
  WaitUntil("Fenna made", [] { return IsThere("Fenna"); });
  const size_t exits = Received("META_EXITCMD").size();
  SkipTime(301s);
  // The count runs down to its last second, which it names in the singular.
  const std::string warning = WaitFor(WordsWith("Still there?"))->GetComponentInChildren<Text>()->GetText();
  SkipTime(Seconds(std::stoi(warning.substr(warning.find(" in ") + 4)) - 3.0));
  WaitFor(WordsWith("leave the floor in 2 seconds."));
  WaitFor(WordsWith("leave the floor in 1 second."));
  WaitFor(WordsWith("you have left the floor"));
  WaitForGone(WordsWith("Still there?"));
  EXPECT_FALSE(World()->m_channel);
  WaitUntil("the world told", [&] { return Received("META_EXITCMD").size() == exits + 1; });
  WaitUntil("the world socket closed", [this] { return WorldSockets() == 0; });
  EXPECT_FALSE(IsThere("Fenna"));
  SkipTime(301s);
  RunFor(2s);
  EXPECT_FALSE(IsShown(WordsWith("Still there?"))) << "the check has stopped";
  Screenshot("left-the-floor");
  Click(Words("Go home"));
  WaitForScene(SceneType::Home);
  EXPECT_FALSE(IsShown(WordsWith("you have left the floor")));
}

// A walk under the idle warning (the keys wait beneath it, but an automatic walk to a table goes on) sets the check
// back without answering it, and the next key then starts the five minutes anew: the warning goes with it, where it
// stood with its count stopped.
TEST_F(WorldFaults, a_key_after_a_walk_under_the_idle_warning_takes_the_warning_away) {
  ArriveHome();
  GoToFloor();
  SkipTime(301s);
  WaitFor(WordsWith("Still there?"));
  const size_t moves = Received("META_MOVECMD").size();
  Master()->playerParts->action->SetMoveDestination(
      Master()->roomCharacterHandler->Tables().front()->characterSpawn->Position());
  WaitUntil("a move sent, and the check back as it was", [&] {
    return Received("META_MOVECMD").size() > moves &&
           World()->PlayerCheck()->GetState() == GroundTimeout::State::Normal;
  });
  Press(Key::J);
  RunFor(3s);
  EXPECT_FALSE(IsShown(WordsWith("Still there?"))) << "a warning whose time had started anew";
  SkipTime(301s);
  WaitFor(WordsWith("Still there?"));
}

}  // namespace
}  // namespace quellin

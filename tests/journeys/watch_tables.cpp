#include "app/game_data.h"
#include "avatar/animation/dealer_action.h"
#include "data/csv/coin_script.h"
#include "engine/base/json.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/3d/camera.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "lobby/alarms/reserve_entry_alarm.h"
#include "lobby/match/holdem_match_room_item.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/rooms/popup_observe_room_list.h"
#include "net/socket/packets/client.h"
#include "net/socket/socket_handlers.h"
#include "practice/holdem/holdem_tables.h"
#include "practice/rooms/rooms.h"
#include "tables/common/cards/card_control.h"
#include "tables/common/hud/player_hud.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/common/popups/popup_cleaning_room.h"
#include "tables/holdem/canvas/highlight_showdown.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tests/support/client_journey.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

class WatchTables : public ClientJourney {
 protected:
  // Signs in and opens the match lobby, whose first rule's row it gives.
  Ref<HoldemMatchRoomItem> OpenTheMatchLobby() {
    ArriveHome();
    return OpenTheMatchLobbyFromHome();
  }
  // The same from home, where the player already is.
  Ref<HoldemMatchRoomItem> OpenTheMatchLobbyFromHome() {
    Click("Games/Holdem");
    const Ref<SceneObject> entry = WaitFor("Rooms/List/Entry");
    RunFor(1s);
    return entry->GetComponentInParent<HoldemMatchRoomItem>();
  }

  // Watches the first table of the row's rule, and waits for it.
  void WatchTheFirstTable(const Ref<HoldemMatchRoomItem>& row) {
    Click(row->Object()->Find("Observe"));
    Click(WaitFor("Views/List/Rooms/Entry"));
    WaitForScene(SceneType::Game_Holdem_1F);
    WaitUntil("the watched table", [] { return Table() && HoldemMultiHandler::IsObserverPlayer(); }, 30s);
  }

  // Reserves a seat through the buy-in of the row's entry, and puts the notice and the buy-in away.
  void ReserveASeat(Ref<SceneObject> entry) {
    Click(entry);
    Click(Words("Reserve"));
    WaitUntil("the reservation", [] { return GameData::Instance()->isReserveEntry; });
    // The back key puts away its notice, then the buy-in.
    for (int popup = 0; popup < 2; ++popup) {
      RunFor(0.5s);
      Press(Key::Escape);
    }
    WaitUntil("the popups close", [] { return !PopupManager::Instance()->IsPopupVisible(); });
  }

  // With a seat reserved, the first rule's tables are watched, and then one of its tables is entered from its row.
  void EnterAfterWatchingWithASeatReserved(bool waitForTheListToGo) {
    const Ref<HoldemMatchRoomItem> row = OpenTheMatchLobby();
    const Ref<SceneObject> entry = row->Object()->FindDescendant("Entry");
    ReserveASeat(entry);
    Click(row->Object()->Find("Observe"));
    WaitFor("Views/List/Rooms/Entry");
    Click("Window/Close");
    if (waitForTheListToGo) {
      WaitForGone("Views/List");
      RunFor(1s);
    }
    Click(entry);
    Click("buy_in(Clone)/Window/Buttons/Entry");
    WaitUntil("the entry", [&] { return !Received("ROOMADDCMD").empty(); });
    WaitForScene(SceneType::Game_Holdem_1F);
  }

  // Watched from above, the board lies on the felt: below the dealer's hands, and clear of the pot, whose turn it is
  // and every seat's box on show.
  void ExpectTheBoardOnTheFelt() {
    const Ref<HoldemCanvas> canvas = Table()->holdemCanvas();
    const Ref<SceneObject> panel = canvas->PublicCardPanel()->Object();
    const Ref<Camera> eye = canvas->HoldemMainHUD()->hudList().at(0)->GetCamera();
    const Ref<SceneObject> dealer = Table()->TableDealer()->Object();
    const auto onScreen = [this](const std::string& what) { return Pointer::ScreenRect(*WaitFor(what)->Rectangle()); };
    const Rect pot = onScreen("public_card_panel(Clone)/Group/Pot"),
               turn = onScreen("public_card_panel(Clone)/Group/Turn");
    for (int place = 0; place < 5; ++place) {
      const Rect card = Pointer::ScreenRect(*panel->Find(fmt::format("Group/Board/Place{}", place))->Rectangle());
      for (const char* bone : {"Fingers_L", "Fingers_R", "Head"}) {
        // Screen points count up from the bottom.
        const float shown = eye->WorldToScreen(dealer->FindDescendant(bone)->Position()).y;
        EXPECT_LT(card.Max().y, shown) << "card " << place << " over the dealer's " << bone;
      }
      EXPECT_FALSE(card.Overlaps(pot)) << "card " << place;
      EXPECT_FALSE(card.Overlaps(turn)) << "card " << place;
      for (const Ref<TableGameHUD>& hud : canvas->PlayerHUDs) {
        if (hud->Alpha() <= 0 || !hud->Object()->IsActiveInHierarchy()) continue;
        EXPECT_FALSE(card.Overlaps(Pointer::ScreenRect(*hud->Object()->Rectangle())))
            << "card " << place << " over the box of " << hud->Nickname();
      }
    }
  }

  // Every seat's bet stands clear of the pot and the turn's line, the bet of the seat in front of the camera too,
  // which is the player's own when seated.
  void ExpectTheBetsClearOfThePot() {
    const Ref<HoldemCanvas> canvas = Table()->holdemCanvas();
    const auto onScreen = [this](const std::string& what) { return Pointer::ScreenRect(*WaitFor(what)->Rectangle()); };
    const Rect pot = onScreen("public_card_panel(Clone)/Group/Pot"),
               turn = onScreen("public_card_panel(Clone)/Group/Turn");
    for (const Ref<TableGameHUD>& hud : canvas->PlayerHUDs) {
      const Ref<SceneObject> bet = hud->Object()->Find("Bet");
      if (hud->Alpha() <= 0 || !bet->IsActiveInHierarchy()) continue;
      const Rect shown = Pointer::ScreenRect(*bet->Rectangle());
      EXPECT_FALSE(shown.Overlaps(pot)) << "the bet of " << hud->Nickname() << " under the pot";
      EXPECT_FALSE(shown.Overlaps(turn)) << "the bet of " << hud->Nickname() << " under the turn's line";
    }
  }
};

// From a rule of the match lobby to the list of its tables in play, and from there to one of them as an observer.
TEST_F(WatchTables, a_rule_s_tables_can_be_watched) {
  const Ref<HoldemMatchRoomItem> row = OpenTheMatchLobby();
  const int rule = row->RoomInfo().betData.id;
  std::vector<std::string> played;
  for (const practice::Room& room : Servers().Get<practice::Rooms>().All()) {
    if (room.game == GAMETYPE::TEXASHOLDEM && room.rule == rule && room.Count() > 0) played.push_back(room.name);
  }
  ASSERT_FALSE(played.empty()) << "the practice server plays at the first rule";

  // Closed without a choice: the reports stop and the match lobby is there again.
  Click(row->Object()->Find("Observe"));
  WaitFor("Views/List/Rooms/Entry");
  EXPECT_EQ(FromJson<INFOROOMADDCMD>(Received("INFOROOMADDCMD").back()).SID, rule);
  EXPECT_EQ(AllShown("Views/List/Rooms/Entry").size(), played.size());
  RunFor(1s);
  Screenshot("tables");
  Click("Window/Close");
  WaitUntil("the reports to stop", [&] { return !Received("INFOREMOVECMD").empty(); });
  WaitForGone("Views/List");
  RunFor(1s);
  EXPECT_FALSE(Master()->RoomSocketHandler()->IsPlayingSocketHandler()) << "the list kept its socket";
  EXPECT_TRUE(IsClickable("Rooms/List/Entry"));

  // Watching one, with a player in front of the camera.
  for (const std::string& room : played) Servers().Get<practice::HoldemTables>().TableOf(room)->SeatBot(4, 200);
  Click(row->Object()->Find("Observe"));
  Click(WaitFor("Views/List/Rooms/Entry"));
  WaitForScene(SceneType::Game_Holdem_1F);
  WaitUntil("the watched table", [] { return static_cast<bool>(Table()); }, 30s);
  EXPECT_TRUE(HoldemMultiHandler::IsObserverPlayer());
  EXPECT_THAT(played, testing::Contains(GameData::Instance()->JoinGameChannel));
  RunFor(3s);
  Screenshot("watching");
  EXPECT_FALSE(IsShown("public_card_panel(Clone)/Mine/Sound/Icon")) << "a watcher has no turn to hear";
  EXPECT_FALSE(Table()->holdemCanvas()->PublicCardPanel()->IsReservationSoundShown());
  // Nor a seat to play an emotion from.
  EXPECT_FALSE(IsShown(Words("Emotes"))) << "the emotion button for a watcher";
  EXPECT_FALSE(IsShown("QuickEmotions")) << "the quick emotions for a watcher";
  {
    // The chat stands just under the hand rankings, with no gap where the emotion button would be.
    const Rect hands = Pointer::ScreenRect(*WaitFor("HandRanking")->Rectangle());
    const Rect chat = Pointer::ScreenRect(*WaitFor("GameMenu/Chat")->Rectangle());
    const float gap = std::max(chat.min.y - hands.Max().y, hands.min.y - chat.Max().y);
    EXPECT_GE(gap, 0) << "the two overlap";
    EXPECT_LT(gap, chat.size.y / 2) << "a button's room between the hand rankings and the chat";
  }
  const auto isBetInFront = [] {
    const Ref<TableGameHUD> front = Table()->holdemCanvas()->PlayerHUDs.at(4);
    return Table()->CurrentCameraIndex() == HUD_CAMERA_STATE::TOP_VIEW && Table()->holdemCanvas()->IsFadeMaskClear() &&
           front->Alpha() >= 1 && front->Object()->Find("Bet")->IsActiveInHierarchy();
  };
  for (const Vec2i& window : {Vec2i(1920, 1080), Vec2i(1280, 720)}) {
    SetScreenSize(window);
    WaitUntil("a bet in front of the camera", isBetInFront, 120s);
    Screenshot(fmt::format("bet-in-front-{}x{}", window.x, window.y));
    ExpectTheBetsClearOfThePot();
    WaitUntil("the next round", [&] { return !isBetInFront(); }, 120s);
  }
  for (const Vec2i& window : {Vec2i(1280, 720), Vec2i(1440, 1080), Vec2i(2520, 1080)}) {
    SetScreenSize(window);
    WaitUntil(
        "the flop seen from above",
        [this] {
          return Table()->CurrentCameraIndex() == HUD_CAMERA_STATE::TOP_VIEW &&
                 Table()->holdemCanvas()->IsFadeMaskClear() &&
                 !(Table()->DealerCamera && Table()->DealerCamera->IsActiveInHierarchy()) &&
                 IsShown("public_card_panel(Clone)/Group/Board/Place2/Face");
        },
        120s);
    RunFor(0.5s);
    Screenshot(fmt::format("board-from-above-{}x{}", window.x, window.y));
    ExpectTheBoardOnTheFelt();
    // The turns of those who play end all through the hand; none brings the watcher a switch to hear their own.
    EXPECT_FALSE(Table()->holdemCanvas()->PublicCardPanel()->IsReservationSoundShown()) << "after the flop";
  }
}

// A reserved seat keeps the room socket on the spectators' server after the list of watched tables closes; the
// entry of a table that follows still reaches the room server.
TEST_F(WatchTables, a_table_is_entered_after_its_tables_were_watched_with_a_seat_reserved) {
  EnterAfterWatchingWithASeatReserved(true);
}

// The same, the table entered from its row while the list is still closing: the list asks the room server, where the
// join has taken the shared socket, for nothing.
TEST_F(WatchTables, a_table_entered_as_its_watched_tables_close_is_asked_for_alone) {
  EnterAfterWatchingWithASeatReserved(false);
}

// A reserved seat taken from its banner as the list of watched tables opens, the two taps within one frame: the entry
// is asked of the room server alone, not of the spectators' server that the list takes the shared socket to.
TEST_F(WatchTables, a_seat_taken_as_its_level_s_tables_are_watched_is_asked_of_the_room_server_alone) {
  const Ref<HoldemMatchRoomItem> row = OpenTheMatchLobby();
  ReserveASeat(row->Object()->FindDescendant("Entry"));
  const Ref<ReserveEntryAlarm> alarm = Scenes::FindComponents<ReserveEntryAlarm>().at(0);
  WaitUntil("a free table at the level", [&] { return alarm->IsUnableCreateRoom(); });
  const size_t asked = Received("ROOMADDCMD").size();
  alarm->JoinRoom();
  row->OnClickObserve();
  WaitFor("Views/List/Rooms/Entry");
  RunFor(2s);
  EXPECT_EQ(Received("ROOMADDCMD").size(), asked + 1);
}

// A coin chosen on the bar has the room socket made again a second later. The list of watched tables, opened in that
// second, holds the socket on the spectators' server, and keeps it there.
TEST_F(WatchTables, a_coin_chosen_just_before_watching_leaves_the_tables_their_server) {
  const Ref<HoldemMatchRoomItem> row = OpenTheMatchLobby();
  const Ref<MainMenuProfile> bar = MainMenuProfile::Instance();
  ASSERT_TRUE(bar->ChangeWalletKind(MainMenuProfile::WalletKind::None, bar->houseKind, true));
  // The reply to any request takes the wait overlay away before that second is up.
  UIGameWaitPacket::EndWaitPacket();
  Click(row->Object()->Find("Observe"));
  WaitFor("Views/List/Rooms/Entry");
  RunFor(2s);
  EXPECT_EQ(Master()->RoomSocketHandler()->SocketType(), RoomSocketHandler::SOCKET_TYPE::RELAY);
  EXPECT_TRUE(IsShown("Views/List/Rooms/Entry"));
  Click("Window/Close");
  WaitForGone("Views/List");
}

// A join begun while the list of watched tables is open takes the shared room socket to the room server: the list's
// close, or a table picked from it, then asks that server for nothing, as it has no reports to stop.
TEST_F(WatchTables, a_list_closed_after_a_join_took_its_socket_asks_the_room_server_for_nothing) {
  const Ref<HoldemMatchRoomItem> row = OpenTheMatchLobby();
  for (const char* close : {"Window/Close", "Views/List/Rooms/Entry"}) {
    SCOPED_TRACE(close);
    Click(row->Object()->Find("Observe"));
    WaitFor("Views/List/Rooms/Entry");
    const Ref<RoomSocketHandler> socket = Master()->RoomSocketHandler();
    socket->InitConnenct(RoomSocketHandler::SOCKET_TYPE::ROOM);
    WaitUntil("the socket on the room server", [&] { return socket->IsPlayingSocketHandler(); });
    ASSERT_EQ(socket->SocketType(), RoomSocketHandler::SOCKET_TYPE::ROOM);
    const size_t stops = Received("INFOREMOVECMD").size();
    Click(close);
    WaitForGone("Views/List");
    RunFor(1s);
    EXPECT_EQ(Received("INFOREMOVECMD").size(), stops) << "the room server was asked to stop reports it never sent";
  }
}

TEST_F(WatchTables, a_table_picked_while_watching_another_seats_the_player) {
  WatchTheFirstTable(OpenTheMatchLobby());
  RunFor(2s);
  Click("RightTop/Play");
  Click(WaitFor(Words("Hold'em")));
  Click(WaitFor(Words("USDT")));
  // The match lobby covers the table, and the table's quick emotions with it.
  Click(WaitFor("Rooms/List/Entry"));
  EXPECT_FALSE(IsShown("QuickEmotions")) << "the table's quick emotions over the match lobby";
  Click("buy_in(Clone)/Window/Buttons/Entry");
  RunFor(1s);
  Screenshot("move-after-watching");
  Click(Words("OK"));
  WaitUntil("the watcher's leave", [&] { return !Received("RELAYREMOVECMD").empty(); }, 10s);
  WaitUntil("the seat asked for", [&] { return !Received("ADDCMD").empty(); }, 30s);
  EXPECT_FALSE(HoldemMultiHandler::IsObserverPlayer());
  WaitUntil("the seat", [] { return Table() && Table()->GetPosIndex() >= 0; }, 30s);
  // The table is in mid-hand: its cover lifts once the seat is taken, not at the next hand.
  WaitUntil("the cover lifts", [] { return PopupCleaningRoom::Instance()->IsClose(); }, 5s);
  RunFor(1s);
  Screenshot("seated-mid-hand");
}

// A table picked to watch from the list while another is watched is switched to in place: the watcher stops watching,
// with no seat to leave and nothing to be told, and watches the picked table in the same scene. The match lobby that
// the list was opened from goes, and the new table is seen with its buttons.
TEST_F(WatchTables, a_table_picked_while_watching_another_is_watched_in_its_place) {
  WatchTheFirstTable(OpenTheMatchLobby());
  const std::string watched = GameData::Instance()->JoinGameChannel;
  const size_t watches = Received("RELAYADDCMD").size();
  RunFor(2s);
  Click("RightTop/Play");
  Click(WaitFor(Words("Hold'em")));
  Click(WaitFor(Words("USDT")));
  WaitFor("Rooms/List/Entry");
  RunFor(1s);
  ASSERT_FALSE(IsShown("RightTop/Play")) << "the table's buttons over the match lobby";
  // A rule with a table in play other than the watched one.
  std::string picked;
  for (const Ref<SceneObject>& entry : AllShown("Rooms/List/Entry")) {
    const Ref<HoldemMatchRoomItem> row = entry->GetComponentInParent<HoldemMatchRoomItem>();
    const Ref<SceneObject> observe = row->Object()->Find("Observe");
    if (!picked.empty() || !observe) continue;
    for (const practice::Room& room : Servers().Get<practice::Rooms>().All()) {
      if (room.game == GAMETYPE::TEXASHOLDEM && room.rule == row->RoomInfo().betData.id && room.Count() > 0 &&
          room.name != watched) {
        picked = room.name;
      }
    }
    if (!picked.empty()) Click(observe);
  }
  ASSERT_FALSE(picked.empty()) << "another table in play";
  WaitFor("Views/List/Rooms/Entry");
  RunFor(1s);
  // A USDT level's tables show their chips with the USDT mark, not the gold coin.
  const std::shared_ptr<Sprite> usdt = MainMenuProfile::Instance()->GetWalletCoinIcon(Houses::kDefault);
  ASSERT_TRUE(usdt);
  for (const std::string amount : {"LeaderChips", "TableChips"}) {
    const std::vector<Ref<SceneObject>> coins = AllShown("Views/List/Rooms/" + amount + "/Coin");
    EXPECT_FALSE(coins.empty()) << amount;
    for (const Ref<SceneObject>& coin : coins) EXPECT_EQ(coin->GetComponent<Image>()->GetSprite(), usdt) << amount;
  }
  Screenshot("usdt-tables-to-watch");
  bool clicked = false;
  for (const Ref<SceneObject>& entry : AllShown("Views/List/Rooms/Entry")) {
    if (clicked || entry->GetComponentInParent<ObserveRoomItem>()->Info().RoomName != picked) continue;
    Click(entry);
    clicked = true;
  }
  ASSERT_TRUE(clicked) << picked << " in the list";
  WaitUntil("the watcher's leave", [&] { return !Received("RELAYREMOVECMD").empty(); }, 10s);
  EXPECT_FALSE(IsShown(WordsWith("move to the new table"))) << "a watcher has no hand to wait for";
  WaitUntil("the picked table", [&] { return Received("RELAYADDCMD").size() > watches; }, 30s);
  EXPECT_EQ(FromJson<RELAYADDCMD>(Received("RELAYADDCMD").back()).Channel, picked);
  WaitUntil("the move's end", [] { return Table() && !GameUIManager::Instance()->IsMaskShown(); }, 30s);
  RunFor(3s);
  Screenshot("watching-in-its-place");
  EXPECT_EQ(GameData::Instance()->JoinGameChannel, picked);
  EXPECT_TRUE(HoldemMultiHandler::IsObserverPlayer());
  EXPECT_THAT(Received("REMOVECMD"), testing::IsEmpty());
  EXPECT_THAT(Received("ADDCMD"), testing::IsEmpty());
  EXPECT_FALSE(IsShown("Rooms/List/Entry")) << "the match lobby over the new table";
  EXPECT_TRUE(IsClickable("RightTop/Play")) << "the table's buttons";
}

// The tables of another coin's level, chosen from home's panel, are watched in that coin: the bets on them carry its
// mark, not that of the coin chosen before.
TEST_F(WatchTables, a_table_of_another_coin_is_watched_in_that_coin) {
  ArriveHome();
  ASSERT_EQ(MainMenuProfile::Instance()->houseKind, Houses::kDefault);
  Click(Words("Hold'em").In("support_game_panel"));
  RunFor(0.5s);
  Click(Words("TRX").In("support_game_panel"));
  const Ref<SceneObject> entry = WaitFor("Rooms/List/Entry");
  RunFor(1s);
  const Ref<HoldemMatchRoomItem> row = entry->GetComponentInParent<HoldemMatchRoomItem>();
  constexpr int kTrx = 102;
  ASSERT_EQ(row->RoomInfo().betData.type, kTrx);
  WatchTheFirstTable(row);
  EXPECT_EQ(MainMenuProfile::Instance()->houseKind, kTrx);
  ExpectABetMarkedWith(kTrx);
  Screenshot("a-trx-bet");
}

// A watcher who comes in the middle of a hand waits under the clean-up cover until the running hand's cards are laid
// out again; the cover of one who takes a seat lifts with the table's state, but a watcher has none.
TEST_F(WatchTables, a_watcher_coming_in_mid_hand_sees_the_cards_laid_out_before_the_cover_lifts) {
  WatchTheFirstTable(OpenTheMatchLobby());
  const std::string channel = GameData::Instance()->JoinGameChannel;
  const practice::HoldemTable* watched = Servers().Get<practice::HoldemTables>().TableOf(channel);
  ASSERT_TRUE(watched);
  // Gone as soon as the flop is out: the hand is played to its end without the watcher, and the next waits for one.
  WaitUntil("the flop", [&] { return watched->Hand() && watched->Hand()->Board().size() >= 3; }, 120s);
  Click("RightTop/Exit");
  Click(WaitFor(Words("Go home")));
  WaitForScene(SceneType::Home);
  WatchTheFirstTable(OpenTheMatchLobbyFromHome());
  WaitUntil("the table's state", [] { return Table() && Table()->info().state != INFO::STATE::NONE; }, 30s);
  ASSERT_EQ(GameData::Instance()->JoinGameChannel, channel);
  ASSERT_TRUE(watched->Hand() && watched->Hand()->Board().size() >= 3) << "the hand is still being played";
  WaitUntil("the cover lifts", [] { return PopupCleaningRoom::Instance()->IsClose(); }, 30s);
  // The flop and the hands on the table, each card at the end of its way there.
  const std::vector<Ref<CardControl_Holdem>> cards = Scenes::FindComponents<CardControl_Holdem>();
  EXPECT_GE(cards.size(), 3u) << "the cover lifted before the flop was laid out again";
  for (const Ref<CardControl_Holdem>& card : cards) {
    EXPECT_TRUE(card->IsAnimPlay()) << card->Object()->Name() << " still on its way when the cover lifted";
  }
  Screenshot("back-in-mid-hand");
}

// At a TRX table watched from home's panel, two players go all in before the flop while the watcher reads the notices:
// back at the table, and with the rewards claimed as the hands are shown, the watcher's showdown panel and hands'
// overlay show the pot that the two stacks put in.
TEST_F(WatchTables, a_watcher_sees_the_pot_of_an_all_in_showdown) {
  ArriveHome();
  Click(Words("Hold'em").In("support_game_panel"));
  RunFor(0.5s);
  Click(Words("TRX").In("support_game_panel"));
  const Ref<SceneObject> entry = WaitFor("Rooms/List/Entry");
  RunFor(1s);
  WatchTheFirstTable(entry->GetComponentInParent<HoldemMatchRoomItem>());
  practice::HoldemTable* table = Servers().Get<practice::HoldemTables>().TableOf(GameData::Instance()->JoinGameChannel);
  ASSERT_TRUE(table);
  table->SetBotsComeAndGo(false);
  for (int seat = 0; seat < std::ssize(table->Seats()); ++seat) table->RemoveBot(seat);
  WaitUntil(
      "the table empty",
      [&] { return std::ranges::none_of(table->Seats(), [](const auto& at) { return at.has_value(); }); }, 120s);
  const Ref<HoldemCanvas> canvas = Table()->holdemCanvas();
  const Ref<HighlightShowdown> overlay = canvas->highlightShowdown();
  // At 1/2, four chips each: whoever has the aces raises them all, and the kings call.
  for (int hand = 0; hand < 6 && !overlay->IsActiveHighlight(); ++hand) {
    table->StackDeck("AsAdKhKc2c7d9sJh3d");
    for (const int seat : {0, 1}) {
      if (!table->Seats()[seat]) table->SeatBot(seat, 4);
    }
    WaitUntil("the hand", [&] { return table->Hand() != nullptr; }, 60s);
    Click("RightTop/Menu");
    Click(Words("Notices and news"));
    WaitFor("Notices/List/Viewport/Content/Row0/Hit/Go");
    WaitUntil("the betting over", [&] { return !table->Hand() || !table->Hand()->ToAct(); }, 60s);
    Click("Back");
    WaitUntil("the showdown or the hand's end", [&] { return overlay->IsActiveHighlight() || !table->Hand(); }, 120s);
  }
  ASSERT_TRUE(overlay->IsActiveHighlight()) << "no all-in showdown";
  Click("RightTop/TimeEvent");
  WaitUntil("the pot on the overlay", [&] { return overlay->PotText() == "8"; }, 10s);
  WaitUntil("the pot on the showdown's panel", [&] { return canvas->ShowdownPanel()->PotText() == "8"; }, 10s);
  Screenshot("watched-all-in");
}

}  // namespace
}  // namespace quellin

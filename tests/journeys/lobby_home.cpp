#include <algorithm>
#include <cmath>

#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "data/csv/coin_script.h"
#include "data/csv/emotion_scripts.h"
#include "data/csv/script_data_loader.h"
#include "engine/base/clock.h"
#include "engine/base/finally.h"
#include "engine/base/format.h"
#include "engine/input/pointer.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/camera_view.h"
#include "engine/render/3d/painter.h"
#include "engine/render/3d/renderer.h"
#include "engine/render/bitmap.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/roster.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/widgets/toggle.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/side/side_panel.h"
#include "practice/player/belongings.h"
#include "profile/player_symbol_info.h"
#include "tests/support/client_journey.h"
#include "ui/boards/message_manager.h"
#include "ui/overlays/ui_loading.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/exchange_rate_for_coin.h"
#include "wallet/views/coin_widgets.h"
#include "wallet/wallet.h"
#include "world/cameras/home_camera.h"
#include "world/cameras/player_cameras.h"

namespace quellin {
namespace {

// The lobby's lasting pieces, at home, where a signed-in player has every coin.
class LobbyHome : public ClientJourney {
 protected:
  void SetUp() override {
    ClientJourney::SetUp();
    ArriveHome();
    WaitFor("support_game_panel");
    RunFor(1.5s);  // the wallet's switch to the default coin reconnects the rooms after a second
  }

  static Ref<MainMenuProfile> Bar() { return MainMenuProfile::Instance(); }
  static Wallet& MyWallet() { return *GameMaster::Instance()->wallet; }
  // Of the bar, shown or not.
  static Ref<SceneObject> Part(std::string_view path) { return Bar()->Object()->Find(path); }
};

TEST_F(LobbyHome, coin_choice) {
  using WalletKind = MainMenuProfile::WalletKind;
  EXPECT_EQ(Bar()->houseKind, Houses::kDefault);
  EXPECT_EQ(Bar()->walletKind, WalletKind::Blockchain);

  struct Case {
    int house;
    WalletKind kind;
  };
  for (const Case c : {Case{Houses::kBaccaratPoint, WalletKind::Club}, Case{Houses::kSlotPoint, WalletKind::Club},
                       Case{Houses::kEditionPoint, WalletKind::Club}, Case{102, WalletKind::Blockchain}}) {
    ASSERT_TRUE(Bar()->ChangeWalletKind(WalletKind::None, c.house, false)) << c.house;
    EXPECT_EQ(Bar()->houseKind, c.house);
    EXPECT_EQ(Bar()->walletKind, c.kind) << c.house;
  }

  // A coin that the wallet lacks is refused, and the choice stays as it was. Gold is the other edition's.
  EXPECT_FALSE(Bar()->ChangeWalletKind(WalletKind::None, Houses::kHbar, false));
  EXPECT_FALSE(Bar()->ChangeWalletKind(WalletKind::Gold, 0, false));
  EXPECT_EQ(Bar()->houseKind, 102);
  EXPECT_EQ(Bar()->walletKind, WalletKind::Blockchain);

  // Without a house, the kind names the coin; a temporary switch returns to the coin chosen before.
  Bar()->FakeChangeWalletKind(WalletKind::Baccarat);
  EXPECT_EQ(Bar()->houseKind, Houses::kBaccaratPoint);
  Bar()->RevertWalletKind();
  EXPECT_EQ(Bar()->houseKind, 102);
  EXPECT_EQ(Bar()->revertWalletKind, WalletKind::None);
}

TEST_F(LobbyHome, buy_in_box) {
  // The chips at a table come out of the coin played with, not out of coin 101.
  ASSERT_TRUE(Bar()->ChangeWalletKind(MainMenuProfile::WalletKind::None, 102, false));
  const Decimal trx = MyWallet().GetWalletCoin(102), usdt = MyWallet().GetWalletCoin(Houses::kDefault, true);
  Bar()->InitHoldemBuyIN(100, true);
  EXPECT_EQ(MyWallet().GetWalletCoin(102), trx - 100);
  Bar()->InitHoldemBuyIN(150, false);
  EXPECT_EQ(MyWallet().GetWalletCoin(102), trx - 150);
  Bar()->InitHoldemBuyIN(150, false);
  EXPECT_EQ(MyWallet().GetWalletCoin(102), trx - 150);
  EXPECT_EQ(MyWallet().GetWalletCoin(Houses::kDefault, true), usdt);
  RunFor(1s);
  EXPECT_TRUE(IsShown("Profile/BuyIn"));
  EXPECT_EQ(TextOf("Profile/BuyIn/Amount"), "150");
  // Worth what the coin at the table is worth, whichever coin the wallet row was sliding past.
  Bar()->StopSlide();
  Bar()->UpdateCurrency();
  ExchangeRateForCoin& rates = *GameMaster::Instance()->exchangeCoin;
  ASSERT_NE(rates.GetCurrencyValue(102, 150), rates.GetCurrencyValue(Houses::kDefault, 150));
  EXPECT_EQ(Part("Info/Wallet/Worth/Value")->GetComponent<Text>()->GetText(), rates.GetCurrencyValue(102, 150));
  EXPECT_FALSE(IsShown("Profile/Info"));
  Screenshot("buy_in");

  // A win shows the wallet for a moment. Leaving the table meanwhile ends with the wallet, not with nothing.
  Bar()->FloatingCoin(25, 102);
  RunFor(0.3s);
  EXPECT_TRUE(IsShown("Profile/Info"));
  Bar()->HideHoldemBuyIN();
  RunFor(2s);
  EXPECT_TRUE(IsShown("Profile/Info"));
  EXPECT_FALSE(IsShown("Profile/BuyIn"));
  EXPECT_EQ(Bar()->buyINchips(), 0);
}

// The wallet row slides its coins past two at a time; with one coin to show it stands still, and with none it is empty.
TEST_F(LobbyHome, wallet_slide) {
  const auto slides = [](int house) -> bool& {
    return const_cast<CoinMultipleScriptData*>(MyWallet().TryGetCoin(house)->data)->walletSlide;
  };
  const Ref<SceneObject> first = Part("Info/Wallet/Window/First"), second = Part("Info/Wallet/Window/Second");
  ASSERT_TRUE(slides(Houses::kDefault) && slides(102));
  slides(102) = false;
  Bar()->StartSlideWallet();
  for (int i = 0; i < 4; ++i) {
    RunFor(1.3s);
    EXPECT_EQ(first->Rectangle()->AnchoredPosition().y, 0) << "the one coin stays";
    EXPECT_TRUE(first->IsActive());
    EXPECT_FALSE(second->IsActive());
  }
  slides(Houses::kDefault) = false;
  Bar()->StartSlideWallet();
  RunFor(3s);
  EXPECT_FALSE(first->IsActive());
  EXPECT_FALSE(second->IsActive());
  slides(Houses::kDefault) = slides(102) = true;
  Bar()->StartSlideWallet();
  RunFor(2.4s);
  EXPECT_TRUE(first->IsActive() && second->IsActive());
  EXPECT_EQ(first->Rectangle()->AnchoredPosition().y, 0) << "the first coin stands for a turn";
  RunFor(1.1s);
  EXPECT_EQ(second->Rectangle()->AnchoredPosition().y, 0) << "the second coin has slid in";
}

// The fiat value rises with each coin, beside its sign, comes to rest in its place on the row and follows the balance.
TEST_F(LobbyHome, the_worth_keeps_beside_its_sign) {
  GameMaster::Instance()->exchangeCoin->SetCurrencyOption(true);
  Bar()->StartSlideWallet();
  const auto place = [](std::string_view path) { return Pointer::ScreenRect(*Part(path)->Rectangle()); };
  const Rect worth = place("Info/Wallet/Worth");
  for (const auto wait : {0.1s, 0.15s, 0.5s, 1.2s, 1.3s, 1.5s}) {
    RunFor(wait);
    const Rect sign = place("Info/Wallet/Worth/Symbol"), value = place("Info/Wallet/Worth/Value");
    EXPECT_LE(sign.Max().x, value.min.x) << "the sign stands left of the value";
    EXPECT_LE(value.Max().x, worth.Max().x + 0.5f) << "the value ends inside its row";
  }
  EXPECT_NEAR(place("Info/Wallet/Worth/Value").Center().y, worth.Center().y, 1) << "at rest, on the row's middle";
  Screenshot("worth");

  // A win or a bet of the coin on show changes its worth at once, not at the row's next turn.
  Bar()->StopSlide();
  const int shown = Houses::kDefault;  // the first of the row, where a stopped row rests
  MyWallet().AddValue(shown, 250);
  EXPECT_EQ(Part("Info/Wallet/Worth/Value")->GetComponent<Text>()->GetText(),
            GameMaster::Instance()->exchangeCoin->GetCurrencyValue(shown, MyWallet().GetWalletCoin(shown, false)));
}

// Each slide takes out the coin on show and brings in the next one with that coin's worth, from the first slide on; on
// every frame the worth stands level with the coin that it belongs to, never at rest beside the coin going out.
TEST_F(LobbyHome, each_slide_brings_in_the_next_coin_with_its_worth) {
  GameMaster::Instance()->exchangeCoin->SetCurrencyOption(true);
  const Ref<WalletCoin> first = Part("Info/Wallet/Window/First")->GetComponent<WalletCoin>();
  const Ref<WalletCoin> second = Part("Info/Wallet/Window/Second")->GetComponent<WalletCoin>();
  const Ref<Text> worth = Part("Info/Wallet/Worth/Value")->GetComponent<Text>();
  const std::vector<const Coin*> coins = MyWallet().GetSlideCoins();
  ASSERT_GE(coins.size(), 2u);
  ExchangeRateForCoin& rates = *GameMaster::Instance()->exchangeCoin;
  const auto worthOf = [&](int house) { return rates.GetCurrencyValue(house, MyWallet().GetWalletCoin(house, false)); };
  MyWallet().UpdateValue(coins[1]->coinSeq, MyWallet().GetWalletCoin(coins[1]->coinSeq, false) + 1);
  ASSERT_NE(worthOf(coins[0]->coinSeq), worthOf(coins[1]->coinSeq));

  Bar()->StartSlideWallet();
  int shown = coins[0]->coinSeq;
  RunFor(2.75s);  // half-way through the first slide, after the first coin's turn; each turn is 2.5 s
  for (size_t turn = 1; turn <= coins.size() + 1; ++turn) {
    const bool firstLeaves = first->Rectangle()->AnchoredPosition().y > 0;
    const Ref<WalletCoin> leaving = firstLeaves ? first : second, arriving = firstLeaves ? second : first;
    ASSERT_LT(arriving->Rectangle()->AnchoredPosition().y, 0) << "turn " << turn;
    EXPECT_EQ(leaving->houseKind, shown) << "turn " << turn;
    EXPECT_EQ(arriving->houseKind, coins[turn % coins.size()]->coinSeq) << "turn " << turn;
    EXPECT_EQ(worth->GetText(), worthOf(arriving->houseKind)) << "turn " << turn;
    shown = arriving->houseKind;
    int apart = 0;
    for (int frame = 0; frame < 150; ++frame) {
      // A win of the coin coming in, as it slides: its worth changes where it stands.
      if (turn == 1 && frame == 5) MyWallet().AddValue(arriving->houseKind, 1);
      RunFor(Seconds(1.0 / 60));
      const float coinAt =
          std::min(first->Rectangle()->AnchoredPosition().y, second->Rectangle()->AnchoredPosition().y);
      apart += std::abs(worth->Rectangle()->AnchoredPosition().y - coinAt) > 0.5f;
    }
    EXPECT_EQ(apart, 0) << "frames with the worth away from its coin, after turn " << turn;
  }
}

// The wallet row turns on from the sign-in through home and the floor, and starts afresh only after a table has
// stopped it: back from the floor, home's slides keep the beat of the floor's, every 2.5 s from the last one there.
TEST_F(LobbyHome, home_keeps_the_wallet_row_turning_where_the_floor_left_it) {
  const Ref<SceneObject> first = Part("Info/Wallet/Window/First"), second = Part("Info/Wallet/Window/Second");
  // At rest one coin stands at the row's middle; on the way, neither.
  const auto sliding = [&] {
    return first->Rectangle()->AnchoredPosition().y != 0 && second->Rectangle()->AnchoredPosition().y != 0;
  };
  const auto nextSlide = [&](std::string_view where) {
    WaitUntil(where, [&] { return !sliding(); }, 10s);
    WaitUntil(where, sliding, 10s);
    return Time::Now();
  };
  GoToFloor();
  const double onFloor = nextSlide("a slide on the floor");
  Click("RightTop/Home");
  WaitForScene(SceneType::Home);
  WaitUntil("the loading screen to go", [] { return !UILoading::Instance()->IsLoading(); });
  const double atHome = nextSlide("a slide at home");
  const double beat = std::fmod(atHome - onFloor, 2.5);
  EXPECT_LT(std::min(beat, 2.5 - beat), 2 * Time::kFrame)
      << "home's first slide came " << atHome - onFloor << " s after the floor's last";
}

// The routes read their times in one form, whatever the player's culture: a Finnish one writes hours with points.
TEST_F(LobbyHome, home_asks_for_the_hour_s_tournaments_in_the_routes_own_form_of_time) {
  Culture::SetCurrent(Culture::Named("fi-FI"));
  const Finally restore([] { Culture::SetCurrent(Culture::Invariant()); });
  ASSERT_EQ(Format("HH:mm", DateTime(2026, 3, 2, 12, 0, 0)), "12.00");
  const size_t before = Received("Tournament/GetListByTime").size();
  GoToFloor();
  Click("RightTop/Home");
  WaitForScene(SceneType::Home);
  const std::vector<std::string> asked = Received("Tournament/GetListByTime");
  ASSERT_GT(asked.size(), before);
  for (size_t i = before; i < asked.size(); ++i) {
    EXPECT_THAT(asked[i], testing::ContainsRegex(R"("startTime":"[0-9-]{10} [0-9]{2}:[0-9]{2}:[0-9]{2}")"));
    EXPECT_THAT(asked[i], testing::ContainsRegex(R"("endTime":"[0-9-]{10} [0-9]{2}:[0-9]{2}:[0-9]{2}")"));
  }
}

// Each game left while it ran has its way back; forgetting one leaves the others.
TEST_F(LobbyHome, a_game_to_go_back_to_can_be_forgotten) {
  const Ref<GameData> join = GameData::Instance();
  join->replayRoomData = GameServerData::RoomInfo{.number = 7};
  TournamentData tournament, sitAndGo;
  tournament.seq = 11;
  sitAndGo.seq = 12;
  join->replayTournamentData = tournament;
  join->replaySitAndGoData = sitAndGo;
  Click("RightTop/Play");
  WaitForGone("support_game_panel");
  RunFor(0.5s);
  Click("RightTop/Play");
  for (const char* way : {"Back to your table", "Back to your tournament", "Back to your Sit & Go"})
    WaitFor(Words(way));

  const auto forget = [&](const char* way) {
    Click(Words(way));
    WaitFor(Words("Forget it"));
    RunFor(0.5s);  // the popup's fade
    Click(Words("Forget it"));
    WaitForGone(Words(way));
  };
  forget("Back to your tournament");
  EXPECT_FALSE(join->replayTournamentData);
  EXPECT_TRUE(join->replayRoomData && join->replaySitAndGoData);
  EXPECT_TRUE(IsShown(Words("Back to your table")) && IsShown(Words("Back to your Sit & Go")));
  forget("Back to your table");
  EXPECT_FALSE(join->replayRoomData);
  EXPECT_TRUE(IsShown(Words("Back to your Sit & Go")));
  RunFor(0.5s);
  Screenshot("one-way-back");
}

TEST_F(LobbyHome, side_button_clicks) {
  const Ref<SidePanel> side = MainMenu::Instance()->sidePanel;
  Click("RightTop/Play");
  WaitForGone("support_game_panel");
  // Within a quarter of a second the panel's button is not taken again; after it, it is.
  RunFor(0.1s);
  Click("RightTop/Play");
  RunFor(0.1s);
  EXPECT_FALSE(IsShown("support_game_panel"));
  RunFor(0.3s);
  Click("RightTop/Play");
  WaitFor("support_game_panel");

  // At home that panel stays beneath another button's, and is there again when that one closes.
  RunFor(0.5s);
  Click("RightTop/Menu");
  WaitFor("side_main_menu_panel");
  side->CloseCurrentPanel();
  WaitForGone("side_main_menu_panel");
  EXPECT_TRUE(IsShown("support_game_panel"));
  EXPECT_TRUE(AtHome());

  // Closed by its own button, the menu gives home back whole once the slides are over: that panel, and the icons at
  // the left that the menu put away.
  RunFor(1s);
  Click("RightTop/Menu");
  WaitFor("side_main_menu_panel");
  RunFor(1s);
  Click("side_main_menu_panel/Card/Close");
  WaitForGone("side_main_menu_panel");
  RunFor(1s);
  Screenshot("menu-closed");
  EXPECT_TRUE(IsClickable(Words("Sit & Go").In("support_game_panel"))) << "the panel slid away with the menu";
  EXPECT_TRUE(IsClickable("LeftIcons/Chat")) << "the icons at the left stayed away";

  // The name under a round button is part of it, and so is the strip between the name and the plate.
  Click("RightTop/Menu/Label");
  WaitFor("side_main_menu_panel");
  side->CloseCurrentPanel();
  WaitForGone("side_main_menu_panel");
  RunFor(1s);
  const Rect plate = Pointer::ScreenRect(*WaitFor("RightTop/Menu/Plate")->Rectangle());
  const Rect label = Pointer::ScreenRect(*WaitFor("RightTop/Menu/Label")->Rectangle());
  const float plateEdge = std::min(plate.Max().y, label.Max().y), labelEdge = std::max(plate.min.y, label.min.y);
  ASSERT_GT(labelEdge - plateEdge, 2) << "the name and the plate are no longer apart";
  ClickAt({plate.Center().x, (plateEdge + labelEdge) / 2});
  WaitFor("side_main_menu_panel", 2s);
}

// The back key closes what home has opened over it, and home comes back with its panel; home itself asks whether to
// quit, with that panel open as it always opens there, or closed by its button.
TEST_F(LobbyHome, the_back_key_closes_what_lies_over_home_and_asks_to_quit_only_at_home) {
  const auto expectHome = [&](const char* after) {
    SCOPED_TRACE(after);
    WaitUntil(after, [] { return AtHome(); });
    WaitFor(Words("Sit & Go").In("support_game_panel"), 5s);
    RunFor(1s);
    EXPECT_FALSE(IsShown(Words("Stay")));
  };
  Click("RightTop/Menu");
  WaitFor("side_main_menu_panel");
  RunFor(1s);
  Press(Key::Escape);
  WaitForGone("side_main_menu_panel");
  expectHome("the menu");

  Click("Games/Slots");
  WaitFor("Shelf/List/Viewport/big_cell(Clone)");
  Press(Key::Escape);
  expectHome("the slot lobby");
  Screenshot("home-after-the-slot-lobby");

  const auto asksToQuit = [&](const char* where) {
    Press(Key::Escape);
    WaitFor(WordsWith("Do you want to quit the game?"), 5s);
    Click(Words("Stay"));
    WaitForGone(Words("Stay"));
    EXPECT_TRUE(AtHome()) << where;
  };
  asksToQuit("with home's panel");
  RunFor(0.5s);
  Click("RightTop/Play");
  WaitForGone("support_game_panel");
  asksToQuit("without it");
}

// Before any reminder the play history says so, and lists nothing.
TEST_F(LobbyHome, the_play_history_says_when_no_reminder_has_come) {
  Click("MenuButtons/Setting");
  Click(Words("General").In("Tabs"));
  Click(Words("Play history"));
  WaitFor(WordsWith("No reminder has come yet."));
  EXPECT_TRUE(AllShown(Target("Cycle").In("History")).empty());
  Press(Key::Escape);
  WaitForGone(WordsWith("No reminder has come yet."));
  EXPECT_TRUE(IsShown(Words("Remind me at the tables")));
}

// How much of a label can be seen on the screen as it is drawn, whatever lies over it: the share of its box in its own
// colour.
float SeenShareOf(const Ref<SceneObject>& label) {
  const Bitmap picture = Screen::Capture();
  const Rect box = Pointer::ScreenRect(*label->Rectangle()).Intersection({Vec2(0), Vec2(picture.Size())});
  const Color ink = label->GetComponent<Text>()->GetColor();
  int seen = 0, all = 0;
  for (int y = int(box.min.y); y < int(box.Max().y); ++y) {
    for (int x = int(box.min.x); x < int(box.Max().x); ++x, ++all) {
      const Color pixel = picture.At(x, picture.Size().y - 1 - y).ToColor();
      seen +=
          glm::all(glm::lessThan(glm::abs(Vec3(pixel.r, pixel.g, pixel.b) - Vec3(ink.r, ink.g, ink.b)), Vec3(0.1f)));
    }
  }
  return all ? float(seen) / float(all) : 0;
}

// A rolling notice passes over the settings that home's gear opens, and over its play history, as over every other
// screen; and it goes on passing once they close.
TEST_F(LobbyHome, a_rolling_notice_passes_over_the_settings) {
  const std::string text = "The evening tournament starts at eight.";
  MessageManager::Instance()->EnqueueRollingMessage(text, 40);
  RunFor(15s);
  const Ref<SceneObject> notice = WaitFor(Words(text));
  const float onHome = SeenShareOf(notice);
  ASSERT_GT(onHome, 0.02f);
  Click("MenuButtons/Setting");
  RunFor(1s);
  EXPECT_GT(SeenShareOf(notice), onHome / 2) << "on the settings";
  Click(Words("General").In("Tabs"));
  Click(Words("Play history"));
  WaitFor(WordsWith("No reminder has come yet."));
  EXPECT_GT(SeenShareOf(notice), onHome / 2) << "on the play history";
  Screenshot("play-history");
  Press(Key::Escape);
  Press(Key::Escape);
  WaitForGone(Words("Remind me at the tables"));
  EXPECT_GT(SeenShareOf(notice), onHome / 2) << "back home";
}

// A full day's time reward, the most it counts to, stays readable on its button, clear of the gift.
TEST_F(LobbyHome, a_full_time_reward_stays_clear_of_its_icon) {
  SkipTime(86'401s);
  WaitUntil("the full reward", [&] { return TextOf("RightTop/TimeEvent/Box/Amount") == "300,000"; });
  RunFor(0.2s);
  Screenshot("full-time-reward");
  const Rect amount = Pointer::ScreenRect(*WaitFor("RightTop/TimeEvent/Box/Amount")->Rectangle());
  const Rect text = Pointer::ScreenRect(*WaitFor("RightTop/TimeEvent/Box/Amount/Label")->Rectangle());
  const Rect button = Pointer::ScreenRect(*WaitFor("RightTop/TimeEvent")->Rectangle());
  EXPECT_FALSE(amount.Overlaps(Pointer::ScreenRect(*WaitFor("RightTop/TimeEvent/Plate/Icon")->Rectangle())));
  EXPECT_FALSE(amount.Overlaps(Pointer::ScreenRect(*WaitFor("RightTop/TimeEvent/Label")->Rectangle())));
  EXPECT_TRUE(amount.min.x <= text.min.x && text.Max().x <= amount.Max().x) << "the amount fits its tag";
  EXPECT_TRUE(button.min.x <= amount.min.x && amount.Max().x <= button.Max().x) << "and the tag its button";
}

// The closet darkens home while its camera moves in; one that does not open gives home back.
TEST_F(LobbyHome, a_closet_that_does_not_open_leaves_home_in_sight) {
  AllowNotYet("UI_ClosetMount");
  Click("LeftIcons/Closet");
  WaitFor(WordsWith("coming soon"));
  Click(Words("OK"));
  RunFor(1s);
  EXPECT_FALSE(GameUIManager::Instance()->IsMaskShown());
  // Home's panel made way for the closet, and is back when no closet came.
  EXPECT_TRUE(IsClickable(Words("Sit & Go").In("support_game_panel"))) << "the panel stayed away";
}

// Home's camera alone draws onto the screen, the room once; the avatar's lobby camera draws only into the main menu's
// picture, and not at all where the screen is too narrow to show it.
TEST_F(LobbyHome, home_draws_its_room_once_and_the_avatar_only_into_its_picture) {
  const Ref<HomeCamera> home = MainMenu::Instance()->homeCamera;
  ASSERT_TRUE(home);
  const Ref<Camera> lobby = GameMaster::Instance()->playerParts->playerCameras->lobbyCamera;
  const Ref<SceneObject> picture = MainMenu::Instance()->Object()->Find("LobbyPlayer");
  const auto drawing = [](const Ref<Camera>& camera) {
    const std::vector<Camera*> all = Camera::All();
    return std::ranges::find(all, camera.Get()) != all.end();
  };
  // Each sees only its own: the room the home camera, the avatar the lobby camera.
  const Ref<Renderer> room = Scenes::Find("Lounge/Room")->GetComponent<Renderer>();
  EXPECT_TRUE(home->homeCameraBase->ViewFrustum().Sees(room->WorldBounds()));
  EXPECT_FALSE(lobby->ViewFrustum().Sees(room->WorldBounds()));
  for (const Ref<Renderer>& part : GameMaster::Instance()->playerParts->Object()->GetComponentsInChildren<Renderer>())
    EXPECT_FALSE(home->homeCameraBase->ViewFrustum().Sees(part->WorldBounds())) << part->Object()->Name();
  for (const Vec2i& window : {Vec2i(1920, 1080), Vec2i(2560, 1080), Vec2i(1280, 800), Vec2i(1024, 768)}) {
    SetScreenSize(window);
    RunFor(0.5s);
    const std::string at = fmt::format("{}x{}", window.x, window.y);
    std::vector<Camera*> onScreen = Camera::All();
    std::erase_if(onScreen, [](const Camera* camera) { return bool(camera->target); });
    EXPECT_EQ(onScreen, std::vector<Camera*>{home->homeCameraBase.Get()}) << at;
    const bool wide = float(window.x) / float(window.y) >= 1.55f;
    EXPECT_EQ(drawing(lobby), wide) << at;
    if (wide) EXPECT_TRUE(picture && lobby->target == picture->GetComponent<CameraView>()->GetTexture()) << at;
  }
  SetScreenSize({1280, 720});

  // The settings left unchanged turn home's camera to the body view, which keeps the room's spot, where the picture
  // stands, in sight.
  Click("MenuButtons/Setting");
  WaitFor("Effects/Audible");
  Press(Key::Escape);
  WaitForGone("Effects/Audible");
  RunFor(1s);
  ASSERT_EQ(home->CurrentCameraType(), HomeCamera::CameraType::Body);
  const Vec3 spot = home->homeCameraBase->WorldToViewport(Scenes::Find("Lounge/Spot")->Position());
  EXPECT_TRUE(spot.z > 0 && spot.x > 0 && spot.x < 1 && spot.y > 0 && spot.y < 1)
      << spot.x << ", " << spot.y << ", " << spot.z;

  // At rest, only the last thing that home's camera draws, the dust, changes from one frame to the next: its picture
  // kept from one frame to the next holds all the rest, the floor's glow too.
  const Camera& camera = *home->homeCameraBase;
  const auto drawn = [&] {
    Painter painter(camera.ViewMatrix(), camera.ProjectionMatrix());
    for (Renderer* renderer : Roster<Renderer>::Members())
      if (camera.layers.Holds(renderer->Object()->Layer()) && camera.ViewFrustum().Sees(renderer->WorldBounds()))
        renderer->Submit(painter);
    return painter.DrawKeys({});
  };
  const std::vector<std::string> before = drawn();
  SkipTime(Time::kFrame);
  const std::vector<std::string> after = drawn();
  ASSERT_EQ(before.size(), after.size());
  ASSERT_GT(before.size(), 5u);
  const auto still = std::ranges::mismatch(before, after).in1 - before.begin();
  EXPECT_EQ(still, before.size() - 1) << "things drawn before the first that moved";
}

// The whole avatar, as its picture shows it, stands clear of home's tiles, buttons and panels on screens of every
// shape that shows it, and within the screen.
TEST_F(LobbyHome, the_avatar_stands_clear_of_what_home_shows_over_it) {
  const Ref<Camera> lobby = GameMaster::Instance()->playerParts->playerCameras->lobbyCamera;
  const Ref<SceneObject> picture = MainMenu::Instance()->Object()->Find("LobbyPlayer");
  ASSERT_TRUE(picture);
  // What the lobby camera films of the body, its blob of shadow on the floor aside.
  Bounds body;
  for (const Ref<Renderer>& part : GameMaster::Instance()->playerParts->Object()->GetComponentsInChildren<Renderer>())
    if (part->Object()->Name() != "Shadow" && lobby->ViewFrustum().Sees(part->WorldBounds()))
      body.Add(part->WorldBounds());
  for (const Vec2i& window : {Vec2i(1920, 1080), Vec2i(1366, 768), Vec2i(1280, 800), Vec2i(1680, 1050),
                              Vec2i(2560, 1080), Vec2i(3440, 1440)}) {
    SetScreenSize(window);
    RunFor(0.5s);
    const std::string at = fmt::format("{}x{}", window.x, window.y);
    // The body's box as the lobby camera films it, laid on the picture's place on screen.
    const Rect shown = Pointer::ScreenRect(*picture->Rectangle());
    Vec2 low(std::numeric_limits<float>::max()), high = -low;
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 point(corner & 1 ? body.max.x : body.min.x, corner & 2 ? body.max.y : body.min.y,
                       corner & 4 ? body.max.z : body.min.z);
      const Vec2 on = shown.min + Vec2(lobby->WorldToViewport(point)) * shown.size;
      low = glm::min(low, on);
      high = glm::max(high, on);
    }
    const Rect avatar{low, high - low};
    const auto span = [](const Rect& rect) {
      return fmt::format("{:.0f}, {:.0f} to {:.0f}, {:.0f}", rect.min.x, rect.min.y, rect.Max().x, rect.Max().y);
    };
    EXPECT_TRUE(avatar.min.x >= 0 && avatar.min.y >= 0 && avatar.Max().x <= window.x && avatar.Max().y <= window.y)
        << at << ": the avatar at " << span(avatar);
    for (const char* over :
         {"Games/Holdem", "Games/Baccarat", "Games/Blackjack", "Games/Slots", "Schedule", "Schedule/ClubRules",
          "Ticker", "support_game_panel/Area/Card", "Side/LeftIcons", "Side/RightTop", "Profile", "MenuButtons"}) {
      const Rect covering = Pointer::ScreenRect(*WaitFor(over)->Rectangle());
      EXPECT_FALSE(avatar.Overlaps(covering))
          << at << ": the avatar at " << span(avatar) << " under " << over << " at " << span(covering);
    }
  }
}

// The picture shows the avatar as the room's own view would show a body of its height standing on the lounge's floor
// where its feet are: the head where that body's head would be, so that it neither floats above the floor nor sinks.
TEST_F(LobbyHome, the_avatar_is_the_size_that_the_room_gives_where_it_stands) {
  const Ref<Camera> home = MainMenu::Instance()->homeCamera->homeCameraBase;
  const Ref<Camera> lobby = GameMaster::Instance()->playerParts->playerCameras->lobbyCamera;
  const Ref<SceneObject> picture = MainMenu::Instance()->Object()->Find("LobbyPlayer");
  ASSERT_TRUE(picture);
  const Vec3 feet = GameMaster::Instance()->playerParts->Object()->Position();
  float height = 0;
  for (const Ref<Renderer>& part : GameMaster::Instance()->playerParts->Object()->GetComponentsInChildren<Renderer>())
    if (part->Object()->Name() != "Shadow" && lobby->ViewFrustum().Sees(part->WorldBounds()))
      height = std::max(height, part->WorldBounds().max.y - feet.y);
  ASSERT_GT(height, 1.4f);
  ASSERT_LT(height, 2.2f);
  const float floor = Scenes::Find("Lounge")->Position().y;
  // Also at 16:10, where the picture is scaled up by 15% and home's view widens its height.
  for (const Vec2i& window : {Vec2i(1920, 1080), Vec2i(1366, 768), Vec2i(2560, 1080), Vec2i(3440, 1440),
                              Vec2i(1680, 1050), Vec2i(1280, 800)}) {
    SetScreenSize(window);
    const std::string at = fmt::format("{}x{}", window.x, window.y);
    // The picture's lens follows the screen's new shape in the first frame at it.
    Step();
    const float first = lobby->fieldOfView;
    const Quat turned = lobby->Object()->Rotation();
    RunFor(0.5s);
    EXPECT_NEAR(lobby->fieldOfView, first, 1e-3f) << at;
    EXPECT_NEAR(std::abs(glm::dot(lobby->Object()->Rotation(), turned)), 1, 1e-5f) << at;
    const Rect shown = Pointer::ScreenRect(*picture->Rectangle());
    const auto onScreen = [&](Vec3 point) { return shown.min + Vec2(lobby->WorldToViewport(point)) * shown.size; };
    const Vec2 feetShown = onScreen(feet), headShown = onScreen(feet + Vec3(0, height, 0));
    // Where the room's floor is under the feet as they are shown, and where a body standing there has its head.
    const Ray ray = home->ScreenRay(feetShown);
    ASSERT_LT(ray.direction.y, 0) << at;
    const Vec3 standing = ray.origin + ray.direction * ((floor - ray.origin.y) / ray.direction.y);
    const float headInRoom = home->WorldToScreen(standing + Vec3(0, height, 0)).y;
    EXPECT_NEAR(headShown.y / window.y, headInRoom / window.y, 0.01f)
        << at << ": feet at " << feetShown.y << ", the head at " << headShown.y << " where the room puts it at "
        << headInRoom;
  }
}

// The tags' page is still to come: its tab says so and leaves the page in sight with its own tab lit.
TEST_F(LobbyHome, the_tags_tab_leaves_the_page_in_sight_lit) {
  AllowNotYet("SettingTagWindow");
  GameUIManager::Instance()->PushSequence(GAME_UI_MODE::SettingPanel);
  Click(Words("General").In("Tabs"));
  Click(Words("Tags").In("Tabs"));
  WaitFor(WordsWith("coming soon"));
  Click(Words("OK"));
  EXPECT_TRUE(IsShown("Pages/Other"));
  EXPECT_TRUE(Get<Toggle>("Tabs/Tab1")->IsOn());
  EXPECT_FALSE(Get<Toggle>("Tabs/Tab4")->IsOn());
}

// A notice that fades in while the bar is put away is there in full when the bar comes back.
TEST_F(LobbyHome, a_notice_fades_in_while_the_bar_is_away) {
  Bar()->InfoMsgInit(NatsRecords::NoticeKind::Mail);
  RunFor(0.1s);
  Bar()->Object()->SetActive(false);
  RunFor(0.5s);
  Bar()->Object()->SetActive(true);
  EXPECT_FLOAT_EQ(WaitFor("Profile/Notice")->GetComponent<CanvasGroup>()->Alpha(), 1);
}

// Nothing at home opens the channels' panel: the dispatch does.
TEST_F(LobbyHome, channels_panel) {
  MainMenu::Instance()->sidePanel->OnClickSideMenu(
      SidePanelButton{.type = SidePanelType::SNSPanel, .state = UISideButtonStateTableScriptData::STATE::Right});
  WaitFor("sns_panel/Card/Channels/Discord");
  RunFor(0.5s);
  Click("sns_panel/Card/Channels/Discord");
  RunFor(1s);
  EXPECT_TRUE(IsShown("sns_panel/Card/NotReady"));
  Click("sns_panel/Card/Channels/Discord");
  RunFor(2s);  // the second press changed nothing: the notice goes at 2.75 s after the first
  EXPECT_FALSE(IsShown("sns_panel/Card/NotReady"));
  Screenshot("channels");
  Click("sns_panel/Card/Tabs/Close");
  WaitForGone("sns_panel");
}

// A slot machine slides the bar out of sight; back home it rests where it did, inset from the screen's corner.
TEST_F(LobbyHome, the_bar_comes_back_to_its_place) {
  const auto left = [] { return Pointer::ScreenRect(*Bar()->Object()->Rectangle()).min.x; };
  const float before = left();
  ASSERT_GT(before, 0);
  Bar()->ShowProfile(false);
  RunFor(0.5s);
  EXPECT_LT(left(), 0);
  Bar()->ShowProfile(true);
  RunFor(0.5s);
  EXPECT_FLOAT_EQ(left(), before);
}

// The symbol that the player puts on shows on the bar as soon as the servers take it, as the plain one does when a
// lent symbol's time is up.
TEST_F(LobbyHome, the_bar_wears_the_symbol_put_on) {
  constexpr int kWorn = 3;
  const practice::Account player = SeededAccount();
  auto owned = Servers().accounts.Load<practice::OwnedSymbols>(player.id);
  owned.symbols.push_back(kWorn);
  Servers().accounts.Store(player.id, owned);
  const Ref<Image> picture = Part("Symbol/Picture")->GetComponent<Image>();
  const AssetRef<Sprite> worn = GetScript<SymbolScript>()->GET_SYMBOL_ICON(kWorn);
  ASSERT_NE(picture->GetSprite(), worn);

  Master()->playerSymbolInfo->EquipSymbol(kWorn);
  RunFor(1s);
  EXPECT_EQ(picture->GetSprite(), worn);
}

}  // namespace
}  // namespace quellin

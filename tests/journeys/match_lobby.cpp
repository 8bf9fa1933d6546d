#include "app/game_data.h"
#include "app/game_master.h"
#include "data/csv/coin_script.h"
#include "engine/base/json.h"
#include "engine/input/pointer.h"
#include "engine/render/bitmap.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "lobby/match/holdem_match_room_item.h"
#include "net/http/routes/player.h"
#include "net/socket/packets/client.h"
#include "practice/player/wallets.h"
#include "tests/support/client_journey.h"
#include "ui/overlays/wait_overlay.h"

namespace quellin {
namespace {

using testing::Contains;
using testing::Each;

class MatchLobby : public ClientJourney {
 protected:
  void OpenHoldem() {
    Click("Games/Holdem");
    WaitFor("Rooms/List/Entry");
    RunFor(1s);
  }

  void BackHome() {
    Click("Back");
    WaitUntil("home", [] { return AtHome(); });
  }

  // The first row of the list, and the rule that it shows.
  std::pair<Ref<SceneObject>, int> FirstRow() {
    const Ref<SceneObject> entry = WaitFor("Rooms/List/Entry");
    return {entry, entry->GetComponentInParent<HoldemMatchRoomItem>()->RoomInfo().betData.id};
  }

  size_t BuyIns() const { return Received("Player/SetReBuyIn").size(); }

  Rect Box(const std::string& path) { return Pointer::ScreenRect(*Get<RectTransform>(path)); }
};

TEST_F(MatchLobby, match_lobby) {
  ArriveHome();
  OpenHoldem();
  Screenshot("rules");
  // The list is of the house the player plays; silver and gold are another edition's, so no switch leads there.
  EXPECT_EQ(TextOf("Title"), "Hold'em · USDT");
  EXPECT_FALSE(IsShown("CoinSwitch"));

  // The table sizes.
  EXPECT_THAT(TextsOf("Rooms/List/Seats/Count"), Contains("9"));
  Click("People2");
  Click("People9");
  RunFor(0.5s);
  EXPECT_THAT(TextsOf("Rooms/List/Seats/Count"), Each("6"));
  Screenshot("six-seats");
  Click("People2");
  Click("People9");

  // The card tables' lists, with their levels and tables.
  BackHome();
  Click("Games/Baccarat");
  WaitFor("Rooms/List/Room");
  EXPECT_TRUE(IsShown(WordsWith("Level 1")));
  Screenshot("baccarat");
  BackHome();
  Click("Games/Blackjack");
  WaitFor("Rooms/List/Room/BlackjackTable");
  Screenshot("blackjack");
  BackHome();

  // A lost answer to the buy-in: the player is told, and the list can be used again.
  OpenHoldem();
  EXPECT_EQ(GameData::Instance()->SelectGameType, GAMETYPE::TEXASHOLDEM) << "the room server of the card list before";
  auto [entry, rule] = FirstRow();
  Click(entry);
  WaitFor(Words("Sit down"));
  RunFor(7s);  // the rules are asked for again twice meanwhile
  Screenshot("buy-in");
  const size_t before = BuyIns();
  Click(Words("Sit down"));
  WaitUntil("the popup's own buy-in", [&] { return BuyIns() == before + 1; });
  Servers().faults.LoseReply("Player/SetReBuyIn");
  WaitFor(WordsWith("connection"), 40s);
  Screenshot("lost");
  Click(Words("OK"));
  WaitUntil("the overlay to go", [] { return UIGameWaitPacket::IsReceivePacket(); });
  EXPECT_NE(GameData::Instance()->SelectGameType, GAMETYPE::BACCARA_MULTI);

  // The join of the row that was clicked.
  std::tie(entry, rule) = FirstRow();
  Click(entry);
  WaitFor(Words("Sit down"));
  RunFor(4s);
  Click(Words("Sit down"));
  WaitUntil("the join", [&] { return GameData::Instance()->JoinRoomBetRuleID == rule && BuyIns() >= before + 3; });
  EXPECT_EQ(FromJson<ROOMADDCMD>(Received("ROOMADDCMD").back()).SID, rule);
  EXPECT_EQ(GameData::Instance()->SelectGameType, GAMETYPE::TEXASHOLDEM);
}

// A coin chosen from home's list opens its own levels while the bar keeps the coin it showed. With the bar's coin
// spent, a seat at a level of the other is bought with that other, which the popup counted, not refused as a balance
// too low.
TEST_F(MatchLobby, a_level_of_a_coin_chosen_at_home_is_bought_with_that_coin) {
  constexpr int kTron = 102;  // the practice accounts' second coin
  const practice::Account player = ArriveHome();
  ASSERT_EQ(GameMaster::Instance()->GetWalletKind(), Houses::kDefault);
  const int bonus = GetScript<CoinMultipleScript>()->Find(Houses::kDefault)->subCoin;
  for (const int coin : {Houses::kDefault, bonus}) {
    ASSERT_TRUE(Servers().ledger.Debit(player.id, coin, Servers().ledger.Balance(player.id, coin), "spent elsewhere"));
  }
  practice::TellWallet(Servers(), player.id);
  WaitUntil("the wallet to follow", [] { return GameMaster::Instance()->GetWalletCoin(Houses::kDefault) == 0; });
  const Decimal tron = Servers().ledger.Balance(player.id, kTron);

  Click(Words("Hold'em").In("Tabs"));
  Click(Words("TRX"));
  WaitUntil("the coin's levels", [&] { return TextOf("Title") == "Hold'em · TRX"; });
  auto [entry, rule] = FirstRow();
  Click(entry);
  WaitFor(Words("Sit down"));
  RunFor(1s);
  const size_t before = BuyIns();
  Click(Words("Sit down"));
  WaitUntil("the join", [&] { return GameData::Instance()->JoinRoomBetRuleID == rule && BuyIns() >= before + 2; });
  const std::vector<std::string> buyIns = Received("Player/SetReBuyIn");
  for (size_t each = before; each < buyIns.size(); ++each) {
    EXPECT_EQ(FromJson<PlayerSetReBuyIn>(buyIns[each]).houseSeq, kTron) << "buy-in " << each - before + 1;
  }
  WaitForScene(SceneType::Game_Holdem_1F);
  WaitUntil("the chips bought", [&] { return Servers().ledger.Balance(player.id, kTron) < tron; });
  // Only the coin chosen paid, and the wallet shows what the ledger holds.
  for (const int coin : {Houses::kDefault, bonus}) EXPECT_EQ(Servers().ledger.Balance(player.id, coin), 0) << coin;
  WaitUntil("the wallet to follow the ledger",
            [&] { return GameMaster::Instance()->GetWalletCoin(kTron) == Servers().ledger.Balance(player.id, kTron); });
}

// While the refresh waits out its cool-down its round button fills with gold as a clock's hand goes, and only the
// button does: the corners of its square stay as they were.
TEST_F(MatchLobby, the_refresh_cool_down_stays_inside_its_round_button) {
  ArriveHome();
  Click("Games/Baccarat");
  WaitFor("Rooms/List/Room");
  RunFor(1s);
  const Rect box = Box("Refresh");
  const auto corners = [&box] {
    const Bitmap picture = Screen::Capture();
    std::vector<Vec3> colours;
    for (const Vec2& at : {box.min, Vec2(box.Max().x, box.min.y), box.Max(), Vec2(box.min.x, box.Max().y)}) {
      const Vec2 inside = glm::clamp(at, box.min + 2.0f, box.Max() - 3.0f);
      const Color pixel = picture.At(int(inside.x), picture.Size().y - 1 - int(inside.y)).ToColor();
      colours.emplace_back(pixel.r, pixel.g, pixel.b);
    }
    return colours;
  };
  const std::vector<Vec3> before = corners();
  Click("Refresh/Button");
  Step(2);
  const std::vector<Vec3> during = corners();
  ASSERT_GT(Get<Image>("Refresh/Fill")->FillAmount(), 0.5f) << "the cool-down is running";
  for (size_t corner = 0; corner < before.size(); ++corner) {
    EXPECT_LT(glm::length(during[corner] - before[corner]), 0.02f) << "corner " << corner;
  }
}

// However wide the screen, the lists keep what lies along a row together: a rule's button stands within reach of its
// blinds, under names that stand over their columns, the card tables' and the club's cards stay about as wide as they
// were drawn, a notice's unread dot stays near its title, and the play history's columns stay together. Each ends on
// the screen.
TEST_F(MatchLobby, each_list_keeps_its_rows_together_at_every_width) {
  ArriveHome();
  const Vec2i windows[] = {{1024, 768}, {1920, 1080}, {2560, 1080}};
  const auto each_window = [&](const std::string& list, const auto& check) {
    for (const Vec2i& window : windows) {
      SetScreenSize(window);
      RunFor(0.5s);
      check(window, fmt::format(" in {}x{}", window.x, window.y));
      Screenshot(fmt::format("{}-{}x{}", list, window.x, window.y));
    }
  };

  OpenHoldem();
  each_window("holdem", [&](Vec2i window, const std::string& where) {
    const Rect blinds = Box("Rooms/List/Blinds"), entry = Box("Rooms/List/Entry");
    EXPECT_LT(entry.min.x - blinds.min.x, window.y * 1.3f) << where;
    EXPECT_LE(entry.Max().x, window.x) << where;
    const std::string columns[] = {"Seats", "Blinds", "Ante", "BuyIn", "Players"};
    for (int i = 0; i < std::ssize(columns); ++i) {
      EXPECT_NEAR(Box(fmt::format("Rooms/Header/Column{}", i)).min.x, Box("Rooms/List/" + columns[i]).min.x, 1)
          << columns[i] << where;
    }
  });
  BackHome();

  Click("Games/Baccarat");
  WaitFor("Rooms/List/Room");
  each_window("baccarat", [&](Vec2i window, const std::string& where) {
    const Rect room = Box("Rooms/List/Room");
    EXPECT_LT(room.size.x, window.y * 0.6f) << where;
    EXPECT_LE(room.Max().x, window.x) << where;
  });
  BackHome();

  Click(Words("Club tables"));
  WaitFor("Rules/List/rule_cell");
  each_window("club", [&](Vec2i window, const std::string& where) {
    const Rect rule = Box("Rules/List/rule_cell");
    EXPECT_LT(rule.size.x, window.y * 0.65f) << where;
    EXPECT_LE(rule.Max().x, window.x) << where;
  });
  Click("Back");
  WaitFor("support_game_panel");
  RunFor(1s);
  Click("RightTop/Menu");
  Click(Words("Notices and news"));
  WaitFor("Notices/List/Viewport/Content/Row0/Hit/Go");
  each_window("notices", [&](Vec2i window, const std::string& where) {
    const Rect date = Box("Notices/List/Viewport/Content/Row0/Hit/Date");
    const Rect mark = Box("Notices/List/Viewport/Content/Row0/Hit/Go");
    EXPECT_LT(mark.min.x - date.min.x, window.y * 1.8f) << where;
    EXPECT_LE(mark.Max().x, window.x) << where;
  });
  Click("Back");
  WaitFor("support_game_panel");
  RunFor(1s);

  OpenSettings();
  Click(Words("General").In("Tabs"));
  Click(Words("Play history"));
  WaitFor("History/Frame/Header/Column2");
  each_window("play-history", [&](Vec2i window, const std::string& where) {
    const Rect first = Box("History/Frame/Header/Column0"), last = Box("History/Frame/Header/Column2");
    EXPECT_LT(last.min.x - first.min.x, window.y * 1.3f) << where;
    EXPECT_LE(last.Max().x, window.x) << where;
  });
}

}  // namespace
}  // namespace quellin

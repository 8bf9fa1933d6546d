#include <set>

#include "app/game_data.h"
#include "avatar/character_parts.h"
#include "core/text/amounts.h"
#include "data/csv/coin_script.h"
#include "data/csv/tournament_scripts.h"
#include "engine/assets/asset_store.h"
#include "engine/base/finally.h"
#include "engine/base/format.h"
#include "engine/input/pointer.h"
#include "engine/render/3d/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "net/nats/messages.h"
#include "net/nats/nats_executer.h"
#include "practice/player/wallets.h"
#include "practice/tournament/tournaments.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tests/support/client_journey.h"
#include "tournament/ingame/tournament_ingame_ui.h"
#include "tournament/tournament_point_rating.h"
#include "tournament/tournament_winner.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/wallet.h"
#include "world/cameras/player_cameras.h"
#include "world/indoor_table_game_room.h"
#include "world/kx_table_hud.h"
#include "world/meta_executer.h"
#include "world/room_character_handler.h"

namespace quellin {
namespace {

using practice::HoldemTable;
using practice::Tournaments;

// The practice tournament from the floor and from home: the player watches one of its tables from the board above
// it, then registers, goes back to the tournament from home and plays it to the end. The blinds rise every 40 seconds,
// and the player's table is dealt so that the player's aces beat the kings and queens of the first two bots.
class HoldemTournament : public ClientJourney {
 protected:
  static constexpr int kLevelSeconds = 40;

  Tournaments& Tournament() { return Servers().Get<Tournaments>(); }

  // The betting bar's Fold; the box of a seat that has just folded shows the word too, and a tap on it opens the
  // interactions with that player.
  static Target BarsFold(Target::Place place = Target::Place::current()) {
    return Words("Fold", place).In("betting_bar(Clone)/Group/Actions");
  }

  // From above, the pot in the middle lies clear of every seat's box, the two beside the player's too.
  static void ExpectThePotClearOfTheBoxes() {
    const Ref<HoldemCanvas> canvas = Table()->holdemCanvas();
    ASSERT_EQ(Table()->CurrentCameraIndex(), HUD_CAMERA_STATE::TOP_VIEW);
    const Rect pot = Pointer::ScreenRect(*canvas->PublicCardPanel()->Object()->Find("Group/Pot")->Rectangle());
    int boxes = 0;
    for (const Ref<TableGameHUD>& hud : canvas->PlayerHUDs) {
      if (hud->Alpha() <= 0 || !hud->Object()->IsActiveInHierarchy()) continue;
      EXPECT_FALSE(pot.Overlaps(Pointer::ScreenRect(*hud->Object()->Rectangle()))) << "the box of " << hud->Nickname();
      ++boxes;
    }
    EXPECT_GE(boxes, 4);
  }

  // A watcher who comes in the middle of a hand sees it as its players do: a box over each seat still in it, and none
  // over a seat that folded, since a fold's box goes once the word has been seen. Each street is dealt in the
  // dealer's view, and the view from above comes back with the boxes of those still in.
  void ExpectTheHandAsItsPlayersSeeIt(const std::set<int>& foldedBefore) {
    const auto settled = [] {
      return Table()->CurrentCameraIndex() == HUD_CAMERA_STATE::TOP_VIEW &&
             Table()->holdemCanvas()->IsFadeMaskClear() &&
             !(Table()->DealerCamera && Table()->DealerCamera->IsActiveInHierarchy());
    };
    const auto expectTheBoxes = [this](const std::string& when, const std::set<int>& hidden) {
      RunFor(0.5s);  // the boxes fade in
      for (int seat = 0; seat < 9; ++seat) {
        const User* user = Table()->GetUser(seat);
        const Ref<TableGameHUD> box = Table()->holdemCanvas()->PlayerHUDs.at(seat);
        if (hidden.contains(seat)) {
          EXPECT_LE(box->Alpha(), 0) << when << ": the box of " << box->Nickname() << ", who folded";
        } else if (user && user->state == User::STATE::GAME && user->betState != User::BETSTATE::DIE) {
          EXPECT_GT(box->Alpha(), 0) << when << ": the box of " << box->Nickname() << ", still in the hand";
        }
      }
    };
    WaitUntil("the view from above", settled, 20s);
    Screenshot("watching-a-hand-in-play");
    expectTheBoxes("on arrival", foldedBefore);
    // What each seat still in has put in front of it this round, the blinds too, before the watcher came.
    int bets = 0;
    for (int seat = 0; seat < 9; ++seat) {
      const User* user = Table()->GetUser(seat);
      if (!user || foldedBefore.contains(seat) || user->nowTurnLastBet.GetCoin() <= 0) continue;
      const Ref<SceneObject> bet = Table()->holdemCanvas()->PlayerHUDs.at(seat)->Object()->Find("Bet");
      EXPECT_TRUE(bet->IsActiveInHierarchy()) << "seat " << seat;
      EXPECT_EQ(CalculateLongChips::ConvertStringToDecimal(TextOf(bet->Find("Amount"))), user->nowTurnLastBet.GetCoin())
          << "seat " << seat;
      ++bets;
    }
    EXPECT_GE(bets, 2) << "the blinds at least";
    WaitUntil("the dealer's view at the flop", [] { return Table()->DealerCamera->IsActiveInHierarchy(); }, 60s);
    Screenshot("watching-the-flop-dealt");
    WaitUntil("the view from above again", settled, 20s);
    std::set<int> folded;
    for (int seat = 0; seat < 9; ++seat) {
      const User* user = Table()->GetUser(seat);
      if (user && user->betState == User::BETSTATE::DIE) folded.insert(seat);
    }
    expectTheBoxes("after the flop", folded);
    Screenshot("watching-after-the-flop");
  }

  // The tournament's boxes in the top left corner, and the guide beside them, leave every seat's box in sight.
  static void ExpectTheSeatsClearOfTheTournament() {
    const Ref<SceneObject> corner = Table()->holdemCanvas()->tournamentIngameUI()->Object()->Find("Level");
    int pairs = 0;
    for (const Ref<TableGameHUD>& hud : Table()->holdemCanvas()->PlayerHUDs) {
      if (hud->Alpha() <= 0 || !hud->Object()->IsActiveInHierarchy()) continue;
      const Rect seat = Pointer::ScreenRect(*hud->Object()->Rectangle());
      for (const Ref<SceneObject>& part : corner->Children()) {
        if (!part->IsActiveInHierarchy()) continue;
        EXPECT_FALSE(seat.Overlaps(Pointer::ScreenRect(*part->Rectangle())))
            << part->Name() << " over the box of " << hud->Nickname();
        ++pairs;
      }
    }
    EXPECT_GE(pairs, 8) << "four seats and two of the corner's boxes at least";
  }

  // Every hand at the player's table, wherever that is by then: the player's cards, the bots' in seat order, and the
  // board.
  void StackEveryHand(std::string mine, std::vector<std::string> bots, std::string board) {
    for (HoldemTable* table : Tournament().Tables()) {
      table->HandStarting.Add(&m_dealer, [=, this] { Stack(*table, mine, bots, board); });
    }
  }
  void Stack(HoldemTable& table, const std::string& mine, const std::vector<std::string>& bots,
             const std::string& board) {
    std::string deck;
    size_t bot = 0;
    bool isHere = false;
    for (const auto& seat : table.Seats()) {
      if (!seat || seat->chips <= 0 || seat->isAway) continue;
      const bool isMine = seat->occupant.account == m_account.id;
      isHere |= isMine;
      deck += isMine ? mine : bots[std::min(bot++, bots.size() - 1)];
    }
    if (isHere) table.StackDeck(deck + board);
  }

  // Registers at the servers, and at the next start goes back to the tournament from home.
  // The tournament's result, once the lobby is free: the place, and the season's and week's totals rolled in from
  // none to the place's points.
  void ExpectTheResult(int place, int entrants) {
    WaitFor(WordsWith(fmt::format("You finished in place {}.", place)), 30s);
    const int earned = (entrants - place) * 10;
    const std::string points = std::to_string(earned);
    EXPECT_EQ(TextOf("result_popup(Clone)/Window/Body/Tournament/Texts/Name"), "Practice Turbo");
    EXPECT_EQ(TextOf("result_popup(Clone)/Window/Body/Points/Change/Value"), "+" + points);
    WaitUntil("the totals to roll in", [&] {
      return TextOf("result_popup(Clone)/Window/Body/Points/Season/Value").starts_with(points + " ") &&
             TextOf("result_popup(Clone)/Window/Body/Points/Weekly/Value").starts_with(points + " ");
    });
    RunFor(0.5s);
    Screenshot("result");
    Click(Words("OK"));
    WaitUntil("the points to be the player's",
              [&] { return Master()->tpRating->MySeasonTP() == earned && Master()->tpRating->MyWeekTP() == earned; });
    EXPECT_EQ(Tournament().PointsOf(m_account.id).season, earned) << "as the servers keep them";
  }

  void GoBackToTheTournament() {
    ASSERT_EQ(Tournament().Register(m_account.id), 0);
    Restart();
    Click("Known/StartButton");
    WaitForScene(SceneType::Home);
    GoBackFromHome("Back to your tournament", SceneType::Game_Holdem_T1);
    WaitUntil("the own seat", [] { return Table() && Table()->PosIndex >= 0; }, 30s);
  }

  // A call or a check before the flop, and all in from then on.
  void TakeTurn() {
    const size_t sent = Received("HOLDEMBETTINGCMD").size();
    const bool shove = Table()->dealerCard[2] != 0 && IsClickable("betting_bar(Clone)/Group/Actions/AllIn");
    Click(shove ? "betting_bar(Clone)/Group/Actions/AllIn" : "betting_bar(Clone)/Group/Actions/Call");
    RunFor(0.3s);
    if (IsShown(Words("All-in").In("check_box(Clone)"))) Click(Words("All-in").In("check_box(Clone)"));
    WaitUntil("the action to go", [&] { return Received("HOLDEMBETTINGCMD").size() > sent; });
  }

  // The nearest.
  Ref<IndoorTableGameRoom> TournamentTableOnTheFloor() {
    Ref<IndoorTableGameRoom> nearest;
    const Vec3 own = Master()->playerParts->Object()->Position();
    for (const Ref<IndoorTableGameRoom> table : Master()->roomCharacterHandler->Tables()) {
      if (!table->roomInfo() || table->roomInfo()->tournamentSeq != Tournaments::kSeq) continue;
      const float distance = glm::distance(own, table->Object()->Position());
      if (!nearest || distance < glm::distance(own, nearest->Object()->Position())) nearest = table;
    }
    return nearest;
  }

  Tracked m_dealer;
  practice::Account m_account;
};

TEST_F(HoldemTournament, holdem_tournament) {
  m_account = ArriveHome();
  Servers().settings.tournamentLevelSeconds = kLevelSeconds;
  Tournament().Start();

  // On the floor, the tournament's table has a board with its round; the player watches the table from there.
  ShowGoButtons();
  Click("RightBottom/GoIndoor");
  WaitForScene(SceneType::Indoor_KX_1F);
  WaitUntil("a tournament table on the floor", [&] { return TournamentTableOnTheFloor() != nullptr; });
  const Ref<IndoorTableGameRoom> floorTable = TournamentTableOnTheFloor();
  const auto isBoardShown = [&] { return floorTable->TableHUD() && floorTable->TableHUD()->IsActiveInHierarchy(); };
  // A click on the table walks there.
  const Vec3 front = floorTable->Object()->Position() + floorTable->Object()->Rotation() * Vec3(0, 0.6f, 0.9f);
  ClickAt(Vec2(Master()->playerParts->playerCameras->mainCamera->WorldToScreen(front)));
  WaitUntil("the table's board", isBoardShown, 30s);
  const Ref<KX_TableHUD> board = floorTable->TableHUD();
  WaitUntil("the relay's report", [&] { return !IsShown("Board/Tournament/Loading"); });
  EXPECT_EQ(board->tableHUDType(), KX_TableHUD::TableHUDType::Tournament);
  EXPECT_EQ(TextOf("Board/Tournament/Round"), "No.0012");
  RunFor(0.5s);  // the board fades in
  Screenshot("tournament-board");
  // The watcher comes in the middle of a hand, after some have folded.
  ASSERT_TRUE(floorTable->roomInfo());
  const HoldemTable* watched = Tournament().TableOf(floorTable->roomInfo()->roomName);
  ASSERT_TRUE(watched);
  std::set<int> foldedBefore;
  WaitUntil(
      "a fold before the flop",
      [&] {
        const HoldemHand* hand = watched->Hand();
        if (!hand || !hand->Board().empty()) return false;
        foldedBefore.clear();
        for (const auto& player : hand->Players()) {
          if (player.folded) foldedBefore.insert(player.seat);
        }
        return !foldedBefore.empty() && std::ssize(foldedBefore) + 2 <= std::ssize(hand->Players());
      },
      60s);
  Click("Board/Tournament/Watch");
  WaitForScene(SceneType::Game_Holdem_T1);
  WaitUntil("the watched table's players", [] { return Table() && Table()->GetUser(0); }, 30s);
  EXPECT_LT(Table()->PosIndex, 0) << "an observer has no seat";
  EXPECT_TRUE(IsShown("RightTop/Observe")) << "a tournament's watcher may watch its other tables";
  ExpectTheHandAsItsPlayersSeeIt(foldedBefore);
  RunFor(3s);
  EXPECT_FALSE(IsShown("minimap(Clone)")) << "the floor's mini-map stays on the floor";
  Screenshot("watching");
  // Watching, the profile bar shows the player's name as well as the wallet, and the clock keeps clear of both.
  const Rect clock = Pointer::ScreenRect(*WaitFor("ClockPlaces/Table/Clock")->Rectangle());
  EXPECT_FALSE(clock.Overlaps(Pointer::ScreenRect(*WaitFor("Profile/Info/Name")->Rectangle())));
  EXPECT_FALSE(clock.Overlaps(Pointer::ScreenRect(*WaitFor("Profile/Info/Wallet")->Rectangle())));
  Click("RightTop/Exit");
  RunFor(3s);
  Screenshot("left-watching");

  // The player registers, and at the next start goes back to the tournament from home.
  const int coin = Tournaments::kCoin;
  GoBackToTheTournament();
  const Decimal afterEntry = Servers().ledger.Balance(m_account.id, coin);
  // Three sets and nothing that makes a straight or a flush: the player's aces beat the kings and the queens.
  StackEveryHand("AsAh", {"KsKh", "QsQd", "8d9h", "3d4h", "5d6h", "8c9d", "3s4s", "5s6c"}, "AdKcQh7s2c");
  Screenshot("seated");

  // Play to the end: bots go out, the blinds rise and the tables merge.
  const int firstLevel = Tournament().Level();
  const int entrants = Tournament().Left();
  bool sawMerge = false, sawLevel = false, sawOut = false;
  for (;;) {
    WaitUntil(
        "the player's turn, or the end",
        [&] { return Tournament().IsOver() || !Table() || (Table()->IsMyTurn() && IsClickable(BarsFold())); }, 300s);
    if (!sawOut && Tournament().Left() < entrants) {
      sawOut = true;
      Screenshot("a-player-out");
      ExpectThePotClearOfTheBoxes();
      ExpectTheSeatsClearOfTheTournament();
      // The table's own buttons down the left edge keep clear of the tournament's boxes.
      const Rect emotes = Pointer::ScreenRect(*WaitFor(Words("Emotes"))->Parent()->Rectangle());
      for (const Ref<SceneObject>& box : WaitFor("Level/Box")->Parent()->Children())
        if (box->IsActiveInHierarchy()) EXPECT_FALSE(emotes.Overlaps(Pointer::ScreenRect(*box->Rectangle())));
      // The box under the level opens the details: what each place pays and the live ranking with the own place.
      Click("Level/Box");
      WaitFor("Side/Places/Ranking/Mine");
      RunFor(1s);
      EXPECT_EQ(TextOf("Side/Places/Ranking/Mine/Name"), m_account.nickname);
      EXPECT_EQ(TextOf("Side/Places/Prizes/1/Rank"), GameUtil::GetRankSuffix(1));
      EXPECT_EQ(TextOf("Side/Column/Guarantee"), "Guaranteed from 2 entries Overlay 0%") << "each figure named";
      Screenshot("side-panel");
      // Open on the player's turn, the details leave the turn's buttons in reach.
      EXPECT_TRUE(IsClickable(BarsFold()));
      Click("Level/Box");
      WaitForGone("Side/Places");
    }
    if (!sawLevel && Tournament().Level() > firstLevel) sawLevel = true, Screenshot("blinds-rise");
    if (!sawMerge && Tournament().Tables().size() == 1) {
      sawMerge = true;
      Screenshot("one-table");
      // The boxes of the merged table follow the view in use, as they did before the move.
      const Ref<Camera> view = Table()->CameraController->MyCamera();
      for (const Ref<TableGameHUD>& hud : Table()->holdemCanvas()->PlayerHUDs) EXPECT_EQ(hud->GetCamera(), view);
      ExpectThePotClearOfTheBoxes();
      ExpectTheSeatsClearOfTheTournament();
    }
    if (Tournament().IsOver() || !Table()) break;
    RunFor(0.5s);
    TakeTurn();
  }
  EXPECT_TRUE(sawOut);
  EXPECT_TRUE(sawLevel);
  EXPECT_TRUE(sawMerge);
  Screenshot("the-end");
  // The winner's ceremony is not built: the winner is taken back to the floor and told there.
  AllowNotYet("TournamentWinCanvas");
  WaitUntil("the winner", [] { return GameData::Instance()->WinnerPlayer != nullptr; }, 60s);
  const TournamentWinner& winner = *GameData::Instance()->WinnerPlayer;
  EXPECT_EQ(winner.nickname, m_account.nickname);
  EXPECT_EQ(winner.tournamentData.seq, Tournaments::kSeq);
  EXPECT_EQ(winner.prizeCoinHouseSeq, coin);
  EXPECT_EQ(winner.prizeCoinValue, 500);
  EXPECT_FALSE(winner.partsDict.empty());
  WaitFor(WordsWith("You won the tournament"));
  EXPECT_TRUE(Master()->isHomeScene() || Master()->isWorldScene()) << "back where the table was entered from";
  RunFor(0.5s);
  Screenshot("winner");
  Click(Words("OK"));
  WaitUntil(
      "the wallet to follow the ledger",
      [&] { return Master()->GetWalletCoin(coin) == Servers().ledger.Balance(m_account.id, coin); }, 60s);
  EXPECT_EQ(Servers().ledger.Balance(m_account.id, coin), afterEntry + 500);
  // The result that came at the table waits for the lobby to be free, and then shows the place and the points, which
  // count those who went out before the player sat down too.
  ExpectTheResult(1, static_cast<int>(Tournament().Ranking().Ranks.size()));
}

// A player who loses every chip is out at the end of the hand: the table says so, and the player's place is taken.
TEST_F(HoldemTournament, holdem_tournament_elimination) {
  m_account = ArriveHome();
  GoBackToTheTournament();
  StackEveryHand("7c2d", {"AsAh", "8d9h", "3d4h", "5d6h", "8c9d", "3s4s", "5s6c", "Ts3h"}, "AdAcKh5s9c");
  WaitUntil(
      "the player's turn, or the end",
      [&] { return !Tournament().TableOf(m_account.id) || (Table()->IsMyTurn() && IsClickable(BarsFold())); }, 120s);
  while (Tournament().TableOf(m_account.id)) {
    RunFor(0.5s);
    TakeTurn();
    WaitUntil(
        "the player's turn, or the end",
        [&] { return !Tournament().TableOf(m_account.id) || (Table()->IsMyTurn() && IsClickable(BarsFold())); }, 120s);
  }
  const int place = Tournament().EntryOf(m_account.id)->ranking;
  EXPECT_GT(place, 3) << "out among the first, and paid nothing";
  // Every chip went in a hand, not on a blind that the stack could not pay.
  WaitFor(WordsWith("You are out of the tournament"), 60s);
  EXPECT_FALSE(IsShown(WordsWith("so your tournament is over")));
  // Under the tournament's logo and round; its entries were for one buy each, so there is no way back in.
  EXPECT_EQ(TextOf("popup(Clone)/Window/Body/Title"), "No.0012");
  EXPECT_FALSE(IsShown(Words("Enter again")));
  RunFor(1s);
  Screenshot("out");
  Click(Words("OK"));
  RunFor(1s);
  EXPECT_EQ(Master()->GetWalletCoin(Tournaments::kCoin), Servers().ledger.Balance(m_account.id, Tournaments::kCoin));
  ExpectTheResult(place, static_cast<int>(Tournament().Ranking().Ranks.size()));
}

// A player who lets three turns in a row run out is folded two seconds into each turn after, with the sign beside the
// player's cards, and the table hears of it; a press of the next turn's button plays it and ends all that.
TEST_F(HoldemTournament, holdem_tournament_auto_fold) {
  m_account = ArriveHome();
  GoBackToTheTournament();
  std::vector<bool> heard;
  Master()->natsExecuter->RecvAutoFoldAction.Add(
      &m_dealer, [&](const HoldemAutoFoldMessage& told) { heard.push_back(told.onAutoFoldState); });
  const Ref<HoldemCanvas> canvas = Table()->holdemCanvas();
  const Ref<SceneObject> sign = canvas->PublicCardPanel()->Object()->Find("Mine/AutoFold");
  const auto myTurn = [this] { return Table() && Table()->IsMyTurn() && IsClickable(BarsFold()); };
  for (int ranOut = 0; ranOut < 3; ++ranOut) {
    WaitUntil("the player's turn", myTurn, 120s);
    EXPECT_FALSE(sign->IsActiveInHierarchy()) << "after " << ranOut << " turns ran out";
    const size_t sent = Received("HOLDEMBETTINGCMD").size();
    WaitUntil("the turn to run out", [&] { return Received("HOLDEMBETTINGCMD").size() > sent; }, 60s);
    WaitUntil("the turn to pass", [&] { return !Table()->IsMyTurn(); }, 30s);
  }
  WaitUntil("the player's turn", [] { return Table() && Table()->IsMyTurn(); }, 120s);
  const size_t sent = Received("HOLDEMBETTINGCMD").size();
  WaitUntil("the auto-fold sign", [&] { return sign->IsActiveInHierarchy(); }, 5s);
  RunFor(0.5s);
  Screenshot("auto-fold");
  WaitUntil("the fold", [&] { return Received("HOLDEMBETTINGCMD").size() > sent; }, 3s);
  EXPECT_THAT(Received("HOLDEMBETTINGCMD").back(), testing::HasSubstr(R"("betState":"DIE")"));
  WaitUntil("the table to hear of it", [&] { return !heard.empty(); }, 10s);
  EXPECT_TRUE(heard.front());

  WaitUntil("the player's turn", myTurn, 120s);
  Click(BarsFold());
  WaitUntil("the sign to go", [&] { return !sign->IsActiveInHierarchy(); }, 5s);
  EXPECT_FALSE(canvas->isAutoFoldState);
  WaitUntil("the table to hear that it ended", [&] { return !heard.back(); }, 10s);
  RunFor(0.5s);
  Screenshot("acting-again");
}

// A player let go with chips that no longer pay the big blind is told so, with both figures. Here the blinds that the
// table shows rise every four seconds; the player folds until a turn at which the stack no longer pays the big blind,
// and that hand is the last. The table itself takes the first level's blinds throughout, so that no blind takes the
// whole stack first: a player seated in mid-hand sits that hand out while the clock goes on.
TEST_F(HoldemTournament, holdem_tournament_short_of_the_big_blind) {
  m_account = ArriveHome();
  Servers().settings.tournamentLevelSeconds = 4;
  GoBackToTheTournament();
  const auto bigBlind = [] {
    const int level = Table()->holdemCanvas()->tournamentIngameUI()->Level();
    const TournamentBlindScriptData* row =
        practice::TableOf<TournamentBlindScript>().GET(Tournaments::kBlindType, level);
    return row ? row->bb : Decimal();
  };
  const auto chips = [] { return Table()->GetMyUser() ? Table()->GetMyUser()->coin.GetCoin() : Decimal(); };
  HoldemTable* const seated = Tournament().TableOf(m_account.id);
  ASSERT_TRUE(seated);
  HoldemTable& table = *seated;
  const TournamentBlindScriptData& first = *practice::TableOf<TournamentBlindScript>().GET(Tournaments::kBlindType, 1);
  table.HandStarting.Add(&m_dealer, [&] { table.SetBlinds(first.sb, first.bb, first.ante); });
  for (;;) {
    WaitUntil("the player's turn", [&] { return !Table() || (Table()->IsMyTurn() && IsClickable(BarsFold())); }, 60s);
    ASSERT_TRUE(Table()) << "out before the blinds outgrew the stack";
    const bool isShort = chips() > 0 && bigBlind() > chips();
    if (isShort) table.Stop();
    Click(BarsFold());
    if (isShort) break;
  }
  WaitUntil("the hand to end", [&] { return !table.Hand(); }, 60s);
  RunFor(1s);
  const Decimal left = chips();
  ASSERT_GT(left, 0);
  // The practice servers let nobody go with chips: the table's word of it is sent as such a server would send it.
  for (int seat = 0; seat < std::ssize(table.Seats()); ++seat) {
    const auto& taken = table.Seats()[seat];
    if (taken && taken->occupant.account == m_account.id && taken->peer) {
      taken->peer->Send(REMOVE{.Channel = table.room().name, .index = seat});
    }
  }
  WaitFor(WordsWith(fmt::format("was more than your {} chips, so your tournament is over", Format("N0", left))), 60s);
  EXPECT_FALSE(IsShown(WordsWith("You are out of the tournament")));
  RunFor(1s);
  Screenshot("short");
}

// A seat kept at the tournament's table while the client was ended is offered back as the tournament alone: it is no
// table of the game, which could not be gone back to as one.
TEST_F(HoldemTournament, a_seat_kept_in_a_tournament_is_offered_back_as_the_tournament) {
  m_account = ArriveHome();
  GoBackToTheTournament();
  Restart();
  Click("Known/StartButton");
  WaitForScene(SceneType::Home);
  WaitFor(Words("Back to your tournament"));
  RunFor(2s);  // the rooms to go back to, asked for at the start
  EXPECT_FALSE(IsShown(Words("Back to your table")));
  Screenshot("home-with-the-tournament-seat-kept");
  GoBackFromHome("Back to your tournament", SceneType::Game_Holdem_T1);
  WaitUntil("the own seat", [] { return Table() && Table()->PosIndex >= 0; }, 30s);
}

// A level played in another scene whose table's content cannot be read there (the catalog names a file that is gone,
// as after the content was replaced under a running client): the seat that the server holds is given up, the
// tournament with it, and the player is told, back where the table was entered from, with nothing of the tournament
// left in the join; a move reserved before does not take the player elsewhere past the message.
TEST_F(HoldemTournament, a_level_whose_table_cannot_be_read_gives_up_the_seat_and_says_so) {
  AllowError("seat_hud");
  m_account = ArriveHome();
  GoBackToTheTournament();
  const Ref<GameData> join = GameData::Instance();
  int reservedMoves = 0;
  join->ReserveMoveGameAction = {join, [&reservedMoves] { ++reservedMoves; }};
  auto& asset = const_cast<AssetLocation&>(*Assets().Find("tables/common/hud/seat_hud"));
  const Finally restore([&asset, hash = asset.hash] { asset.hash = hash; });
  asset.hash = "0000000000000000";
  const HoldemTable* table = Tournament().TableOf(m_account.id);
  ASSERT_TRUE(table);
  const size_t moves = TimesLogged("MoveScene = ");
  for (const auto& seat : table->Seats()) {
    if (seat && seat->occupant.account == m_account.id && seat->peer) {
      seat->peer->Send(LEVELUPCHANNEL{.RoomLevel = INFO::ROOM_LEVEL::START_3});
    }
  }
  WaitFor(WordsWith("The download did not finish"), 60s);
  EXPECT_EQ(TimesLogged("OnSceneLoaded: Game-Holdem-T2"), 1u) << "the level's table was gone to";
  RunFor(1s);
  Screenshot("told");
  Click(Words("OK"));
  WaitUntil("back where the table was entered from",
            [] { return Master()->isHomeScene() || Master()->isWorldScene(); });
  EXPECT_EQ(Received("TOURNAMENTREMOVECMD").size(), 1u) << "the seat given up";
  EXPECT_TRUE(Received("LEVELUPCOMPLETECMD").empty()) << "no table to confirm";
  EXPECT_FALSE(Tournament().TableOf(m_account.id)) << "nobody left to play the seat out";
  EXPECT_FALSE(join->tournamentData);
  EXPECT_FALSE(join->IsInGamePlayerState(GameData::InGamePlayerState::LevelUP));
  EXPECT_EQ(reservedMoves, 0);
  RunFor(2s);
  EXPECT_EQ(TimesLogged("MoveScene = ") - moves, 1u) << "the server's answer to the leave moves the player no further";
  Screenshot("back");
}

// Servers stopped and started again in the middle of the tournament make a new one, which the player has not entered:
// the client's reconnect is refused, and the player is back where the table was entered from with the entry fee paid
// back, which the wallet shows without another step.
TEST_F(HoldemTournament, holdem_tournament_after_a_restart) {
  m_account = ArriveHome();
  GoBackToTheTournament();
  const int coin = Tournaments::kCoin, bonus = practice::TableOf<CoinMultipleScript>().Find(coin)->subCoin;
  // The fee is paid out of the bonus wallet first, and goes back there.
  const auto held = [&] {
    return Servers().ledger.Balance(m_account.id, coin) + Servers().ledger.Balance(m_account.id, bonus);
  };
  const Decimal afterEntry = held();
  const size_t joins = Received("TOURNAMENTADDCMD").size();
  RestartServers();
  WaitFor(WordsWith("This tournament cannot be joined now"), 60s);
  EXPECT_GT(Received("TOURNAMENTADDCMD").size(), joins) << "the client's reconnect asked for the seat";
  EXPECT_TRUE(Master()->isHomeScene()) << "back where the table was entered from";
  RunFor(1s);
  Screenshot("refused-after-a-restart");
  Click(Words("OK"));
  EXPECT_EQ(held(), afterEntry + Tournaments::kEntryFee) << "the fee paid back";
  EXPECT_FALSE(IsShown(Words("Back to your tournament")));
  WaitUntil(
      "the wallet to follow the ledger",
      [&] {
        return Master()->GetWalletCoin(coin) == Servers().ledger.Balance(m_account.id, coin) &&
               Master()->wallet->GetWalletCoin(coin, true) == held();
      },
      60s);
}

}  // namespace
}  // namespace quellin

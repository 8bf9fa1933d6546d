#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/render/3d/camera.h"
#include "engine/scene/scene.h"
#include "lobby/match/holdem_match_room_item.h"
#include "net/socket/packets/client.h"
#include "practice/holdem/holdem_tables.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/highlight_showdown.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tests/support/holdem_table_journey.h"

namespace quellin::journeys {

constexpr int kOwnScreenSeat = 4;

// From home to a nine-seat hold'em table, where the player sits at the server's seat 7 and plays whole hands.
class HoldemHand : public HoldemTableJourney {
 protected:
  static Ref<HoldemCanvas> Canvas() { return Table()->holdemCanvas(); }
  static Ref<TableGameBettingUI> Bar() { return Canvas()->tableGameBettingUI(); }
  // The bar offers the turn once the action before it has been shown, not when the packet names the player.
  bool IsMyTurnShown() const {
    return Table() && Table()->IsMyTurn() && Table()->GetCurrentHoldemState() == HoldemState::MyTurn &&
           !Canvas()->betting.isBettingWait && IsClickable(Words("Fold"));
  }

  std::vector<HOLDEMBETTINGCMD> Bets() const {
    std::vector<HOLDEMBETTINGCMD> bets;
    for (const std::string& json : Received("HOLDEMBETTINGCMD")) bets.push_back(FromJson<HOLDEMBETTINGCMD>(json));
    return bets;
  }

  // Calls or checks, whichever the turn asks, by the button or by the space key; a call of every chip is an all-in,
  // which the player confirms at the button.
  User::BETSTATE CallOrCheck(bool byKey) {
    const size_t sent = Bets().size();
    const Decimal toCall = Bar()->callValue();
    const Decimal mine = Table()->GetMyUser()->coin.GetCoin();
    if (byKey && toCall < mine) {
      Press(Key::Space);
    } else {
      Tap("betting_bar(Clone)/Group/Actions/Call");
    }
    if (toCall >= mine) Tap(Words("All-in").In("check_box(Clone)"));
    WaitUntil("the action to go", [&] { return Bets().size() > sent; });
    const User::BETSTATE expected = toCall >= mine ? User::BETSTATE::MAX
                                    : toCall > 0   ? User::BETSTATE::CALL
                                                   : User::BETSTATE::CHECK;
    EXPECT_EQ(Bets().back().betState, expected);
    if (toCall > 0) EXPECT_EQ(Bets().back().coin.GetCoin(), toCall) << "the call shown is the call sent";
    return expected;
  }

  // From home to the hold'em list, whose row of the nine-seat 10/20 table with an ante of 2 it gives.
  Ref<SceneObject> HomeToTheAnteTable() {
    m_account = ArriveHome();
    Click("Games/Holdem");
    WaitFor("Rooms/List/Entry");
    RunFor(1s);
    for (const Ref<HoldemMatchRoomItem>& row : Scenes::FindComponents<HoldemMatchRoomItem>()) {
      const BetRule2ScriptData& rule = row->RoomInfo().betData;
      if (rule.people == 9 && rule.big_blind == 20 && rule.ante == 2) return row->Object()->Find("Entry");
    }
    return nullptr;
  }

  // From home to an empty nine-seat table of the first row, where a bot with `chips` sits at server seat 0 and the
  // player beside it, at `kBesideTheBot`; `deck` stacks the first hand.
  static constexpr int kBesideTheBot = 1;
  practice::HoldemTable& AgainstABot(Decimal chips, std::string deck) {
    m_account = ArriveHome();
    const auto [entry, table] = EmptyTableOfTheList();
    table.SeatBot(0, chips);
    table.StackDeck(std::move(deck));
    BuyInAtTheMost(entry);
    WaitForGone(WordsWith("Pick the view"));
    return table;
  }

  // Folds at every own turn until `done`.
  void FoldUntil(const char* what, FunctionRef<bool()> done) {
    WaitUntil(
        what,
        [&] {
          if (IsClickable("betting_bar(Clone)/Group/Actions/Fold"))
            ClickAt(CenterOf("betting_bar(Clone)/Group/Actions/Fold"));
          return done();
        },
        240s);
  }

  bool IsHighlightOpen() const {
    const Ref<HighlightShowdown> overlay = Canvas()->highlightShowdown();
    return overlay && overlay->IsActiveHighlight();
  }

  // The seat whose all-in close-up is on screen.
  static Ref<HoldemPlayer> CloseUpSeat() {
    for (const Ref<HoldemPlayer>& seat : Table()->player) {
      if (seat && seat->IsActiveAllinCamera()) return seat;
    }
    return nullptr;
  }

  // The hand that server seat 6 showed, once it has been turned.
  bool WatchShowdown() {
    const Ref<TableGameHUD> hud = Canvas()->PlayerHUDs[Table()->GetRotate(6)];
    if (m_shownHand.empty() && !hud->HandNameText().empty()) m_shownHand = hud->HandNameText();
    return !m_shownHand.empty();
  }

  // Where the dealer's eye shows while the board is dealt, in shares of the dealer's view, the first time that it does.
  // Whether the dealer's view is the one on the screen, the first time that it deals a street of an all-in showdown.
  void WatchDealer() {
    const Ref<SceneObject> rig = Table()->DealerCamera;
    if (!rig || !rig->IsActiveInHierarchy() || !Canvas()->IsFadeMaskClear()) return;
    const Ref<Camera> lens = rig->GetComponentInChildren<Camera>();
    if (!m_dealerOverShowdown && Table()->isShowDownCameraActive()) m_dealerOverShowdown = LastOnScreen() == lens.Get();
    if (m_dealerEye) return;
    const Ref<SceneObject> eye = Table()->TableDealer()->Object()->FindDescendant("Eye_L");
    m_dealerEye = lens->WorldToViewport(eye->Position());
  }

  // Whether the result of the all-in showdown has shown its winner's close-up over the view on the hands.
  bool WatchWinner() {
    if (!m_winnerShown && Table()->InfoState() == INFO::STATE::RESULT && Table()->isShowDownCameraActive()) {
      for (const Ref<HoldemPlayer>& at : Table()->player) {
        if (at->IsActiveWinCamera() && LastOnScreen() == at->WinCamera->MyCamera().Get()) m_winnerShown = true;
      }
    }
    return m_winnerShown;
  }

  // The camera whose picture is on top of the screen's.
  static const Camera* LastOnScreen() {
    const Camera* last = nullptr;
    for (const Camera* camera : Camera::All()) {
      if (!camera->target) last = camera;
    }
    return last;
  }

  // Each shown stack against the dealer's.
  void ExpectStacksAsTheServerHas() {
    const std::vector<std::optional<Decimal>> stacks = m_table->Stacks();
    for (int seat = 0; seat < std::ssize(stacks); ++seat) {
      if (!stacks[seat]) continue;
      const Ref<HoldemPlayer> shown = Table()->GetPlayer(Table()->GetRotate(seat)).As<HoldemPlayer>();
      EXPECT_EQ(shown->MyChips->_Chips().GetCoin(), *stacks[seat]) << "server seat " << seat;
    }
  }

  // What the table's screen shows through a hand: holdem_hand.cpp
  static void ExpectEachPlayerTakesPresses();
  void ExpectTheOwnCornerClear();
  void ExpectTheSeatsClearOfTheNotices(bool clubStripToo);
  void ExpectSeatsClearOf(const Rect& passing, const std::string& board);
  static void ExpectOnlyThisStreetsBets();
  void ExpectTheBadgesAndQuickBetsInPlace();
  void ExpectTheEndOfHandClearOfTheSeats();

  // The squeeze's view of the own cards: holdem_hand_squeeze.cpp
  void ExpectTheSqueezeShowsTheOwnCards();
  void ExpectTheSqueezeViewClearOfWhatStaysLive();
  void BendTheSqueezedCards(const std::string& picture, bool onEveryScreen);

  // The showdown's view and the close-ups of an all-in: holdem_hand_close_ups.cpp
  static std::optional<Rect> BigCardsOf(int seat);
  void ExpectEveryHandInTheShowdownView();
  void ExpectPlayersPictured();
  static Vec3 HeadOf(const Ref<HoldemPlayer>& seat);
  static bool Covers(const Ref<Camera>& lens, Vec3 head, Vec3 point);
  static bool InView(const Ref<Camera>& lens, Vec3 point, float margin = 0.05f);
  void ExpectTheAllinCameraFramesThePlayerAndTheChips();
  void ExpectTheShowdownCameraSeesTheBoardPastEveryHead();
  void ExpectTheEffectsOverTheSeat(const Ref<HoldemPlayer>& seat);

  practice::HoldemTable* m_table = nullptr;
  std::string m_shownHand;
  std::optional<Vec3> m_dealerEye;
  std::optional<bool> m_dealerOverShowdown;
  bool m_winnerShown = false;
};

}  // namespace quellin::journeys

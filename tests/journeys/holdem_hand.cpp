#include "tests/journeys/holdem_hand.h"

#include <algorithm>
#include <set>

#include <gmock/gmock.h>

#include "app/game_data.h"
#include "avatar/character_parts.h"
#include "core/debug.h"
#include "data/csv/coin_script.h"
#include "data/lang.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/transport/web_socket.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/side/side_panel.h"
#include "net/http/web_executer.h"
#include "net/nats/nats_executer.h"
#include "social/chat/chat_sticker.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/common/hud/player_hud.h"
#include "tables/holdem/canvas/holdem_amount_panel.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_result_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "ui/boards/message_boards.h"
#include "ui/boards/message_manager.h"
#include "world/input/player_raycast.h"

namespace quellin::journeys {

// Each player seated at the table can be pressed through the view in use, somewhere on them that no nearer player
// covers, and the press goes to their box.
void HoldemHand::ExpectEachPlayerTakesPresses() {
  const Ref<Camera> view = Table()->CameraController->MyCamera();
  EXPECT_EQ(GameMaster::Instance()->raycastInputController()->camera(), view);
  const auto lands = [&](const Ref<PlayerRaycastObject>& click, Vec3 offset) {
    const Vec3 on = view->WorldToScreen(click->Object()->Position() + click->Object()->Rotation() * offset);
    const auto hit = Raycast(view->ScreenRay({on.x, on.y}), 500, Layers::Mask({"OtherPlayer"}));
    return hit && hit->collider->GetComponent<PlayerRaycastObject>() == click;
  };
  int pressed = 0;
  for (int seat = 0; seat < std::ssize(Table()->player); ++seat) {
    const Ref<PlayerRaycastObject> click = Table()->player[seat]->_playerCollider;
    if (seat == Table()->PosIndex || !Table()->GetUser(seat) || !click) continue;
    bool found = false;
    for (const float side : {-0.2f, 0.f, 0.2f}) {
      for (const float height : {0.3f, 0.6f, 0.9f, 1.2f}) found = found || lands(click, {side, height, 0});
    }
    EXPECT_TRUE(found) << "seat " << seat;
    EXPECT_EQ(click->hud(), Canvas()->PlayerHUDs.at(seat)) << "seat " << seat;
    ++pressed;
  }
  EXPECT_GT(pressed, 0);
}

// The player's own cards, the five places of the board and the pot keep clear of the other seats' boxes, and whose
// turn it is is not written over the player's own avatar.
void HoldemHand::ExpectTheOwnCornerClear() {
  const std::string mine = "public_card_panel(Clone)/Mine/Cards/";
  std::vector<std::pair<std::string, Rect>> shownCards;
  for (const char* card : {"Card0", "Card1"}) {
    shownCards.emplace_back(card, Pointer::ScreenRect(*WaitFor(mine + card)->Rectangle()));
  }
  for (const char* mark : {"Badge", "Crown"}) {
    const Ref<SceneObject> shown = WaitFor("public_card_panel(Clone)/Mine")->Find(mark);
    if (shown->IsActiveInHierarchy()) shownCards.emplace_back(mark, Pointer::ScreenRect(*shown->Rectangle()));
  }
  const Ref<SceneObject> board = Canvas()->PublicCardPanel()->Object();
  for (const std::string name : {"Group/Board/Place0", "Group/Board/Place1", "Group/Board/Place2", "Group/Board/Place3",
                                 "Group/Board/Place4", "Group/Pot"}) {
    shownCards.emplace_back(name, Pointer::ScreenRect(*board->Find(name)->Rectangle()));
  }
  for (const auto& [card, shown] : shownCards) {
    for (const Ref<TableGameHUD>& hud : Canvas()->PlayerHUDs) {
      if (hud == Canvas()->PlayerHUDs[kOwnScreenSeat] || hud->WalletText().empty()) continue;
      EXPECT_FALSE(shown.Overlaps(Pointer::ScreenRect(*hud->Object()->Rectangle())))
          << card << " over the box of " << hud->Nickname();
    }
  }
  // The avatar sits below the pot, as the own cards do: the turn's line goes to the far side of the pot.
  const Rect turn = Pointer::ScreenRect(*WaitFor("public_card_panel(Clone)/Group/Turn")->Rectangle());
  const Rect pot = Pointer::ScreenRect(*WaitFor("public_card_panel(Clone)/Group/Pot")->Rectangle());
  const Rect cards = Pointer::ScreenRect(*WaitFor(mine + "Card0")->Rectangle());
  EXPECT_FALSE(turn.Overlaps(pot));
  EXPECT_LT((turn.Center().y - pot.Center().y) * (cards.Center().y - pot.Center().y), 0)
      << "the turn's line over the player's own avatar";
}

// A notice passes in the band under the top bar, and a club's text would stand between the far seats: both clear of
// every seat's box, bet and crown, and of how many watch. The club's strip keeps its insets from the screen's edges,
// so on a screen wider than the table's picture it reaches the far seats.
void HoldemHand::ExpectTheSeatsClearOfTheNotices(bool clubStripToo) {
  const Ref<SceneObject> band = Scenes::FindComponent<RollingNoticeMessageBoard>()->Object()->Find("Item");
  ASSERT_TRUE(band->IsActiveInHierarchy());
  ExpectSeatsClearOf(Pointer::ScreenRect(*band->Rectangle()), "the notice");
  if (!clubStripToo) return;
  MessageManager::Instance()->StartShowClubPR(MessageBoardBase::SceneType::HOLDEM, "The freeroll moves to nine");
  RunFor(0.5s);
  const Ref<SceneObject> strip = Scenes::FindComponent<FixedMessageBoard>()->Object()->Find("Item");
  ASSERT_TRUE(strip->IsActiveInHierarchy());
  ExpectSeatsClearOf(Pointer::ScreenRect(*strip->Rectangle()), "the club's text");
  MessageManager::Instance()->SetMessageBoardRect(MessageBoardBase::SceneType::HOLDEM);
}

void HoldemHand::ExpectSeatsClearOf(const Rect& passing, const std::string& board) {
  EXPECT_FALSE(passing.Overlaps(Pointer::ScreenRect(*WaitFor("top_bar(Clone)/Watching")->Rectangle()))) << board;
  for (const Ref<TableGameHUD>& hud : Canvas()->PlayerHUDs) {
    if (hud == Canvas()->PlayerHUDs[kOwnScreenSeat] || hud->WalletText().empty()) continue;
    const bool crowned = hud->IsCrownShown();
    const Ref<SceneObject> bet = hud->Object()->Find("Bet");
    const bool betting = bet->IsActive();
    hud->ActiveCrown(true);
    bet->SetActive(true);
    for (const char* mark : {"Box", "Bet", "Crown"}) {
      EXPECT_FALSE(passing.Overlaps(Pointer::ScreenRect(*hud->Object()->Find(mark)->Rectangle())))
          << board << " over the " << mark << " of " << hud->Nickname();
    }
    hud->ActiveCrown(crowned);
    bet->SetActive(betting);
  }
}

// While the hand lasts each seat's position badge takes the place of its symbol: inside the box, clear of the
// name and stack. The quick bets of the bar, Min and Max among them, are lettered alike.
// A seat shows only what it has put in on this street: what it bet before is in the pot. The bet carries the mark
// of the table's money, here USDT.
void HoldemHand::ExpectOnlyThisStreetsBets() {
  const INFO& info = Table()->info();
  const std::shared_ptr<Sprite> usdt = MainMenuProfile::Instance()->GetWalletCoinIcon(Houses::kDefault);
  for (int seat = 0; seat < std::ssize(Canvas()->PlayerHUDs) && seat < std::ssize(info.userList); ++seat) {
    const Ref<TableGameHUD>& hud = Canvas()->PlayerHUDs[seat];
    const std::optional<User>& user = info.userList[seat];
    if (!hud || !user || hud->BetValueText().empty()) continue;
    EXPECT_GT(user->nowTurnBet.GetCoin(), 0) << "seat " << seat << " shows " << hud->BetValueText();
    EXPECT_EQ(hud->Object()->Find("Bet/Chip")->GetComponent<Image>()->GetSprite(), usdt) << "seat " << seat;
  }
}

void HoldemHand::ExpectTheBadgesAndQuickBetsInPlace() {
  const auto inside = [](const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.Max().x <= outer.Max().x &&
           inner.Max().y <= outer.Max().y;
  };
  const auto rectOf = [](const Ref<SceneObject>& shown) { return Pointer::ScreenRect(*shown->Rectangle()); };
  int badges = 0;
  for (const Ref<TableGameHUD>& hud : Canvas()->PlayerHUDs) {
    if (hud == Canvas()->PlayerHUDs[kOwnScreenSeat] || !hud->IsBadgeShown() || hud->Alpha() <= 0) continue;
    const Rect badge = rectOf(hud->Object()->Find("Badge"));
    EXPECT_TRUE(inside(badge, rectOf(hud->Object()->Find("Box")))) << "the badge of " << hud->Nickname();
    EXPECT_FALSE(badge.Overlaps(rectOf(hud->Object()->Find("Box/Info")))) << "the badge of " << hud->Nickname();
    ++badges;
  }
  EXPECT_GE(badges, 4);
  const Ref<SceneObject> quickBets = WaitFor("ChipPanel/QuickBets");
  const float lettering = quickBets->Find("Max/Face/Label")->GetComponent<Text>()->FontSize();
  for (const Ref<SceneObject>& button : quickBets->Children()) {
    if (!button->IsActive()) continue;
    EXPECT_EQ(button->Find("Face/Label")->GetComponent<Text>()->FontSize(), lettering) << button->Name();
  }
}

// Seen from above, the panel that tells a hand's end, on its way out, keeps clear of every seat's box on show.
void HoldemHand::ExpectTheEndOfHandClearOfTheSeats() {
  for (const Ref<SceneObject>& window :
       {Canvas()->ShowdownPanel()->Object()->Find("Window"), Canvas()->ResultPanel()->Object()->Find("Window")}) {
    if (!window->IsActiveInHierarchy() || window->Parent()->GetComponent<CanvasGroup>()->Alpha() <= 0) continue;
    const Rect panel = Pointer::ScreenRect(*window->Rectangle());
    for (const Ref<TableGameHUD>& hud : Canvas()->PlayerHUDs) {
      if (hud->Alpha() <= 0 || !hud->Object()->IsActiveInHierarchy()) continue;
      EXPECT_FALSE(panel.Overlaps(Pointer::ScreenRect(*hud->Object()->Rectangle())))
          << window->Parent()->Name() << " under the box of " << hud->Nickname();
    }
  }
}

namespace {

TEST_F(HoldemHand, holdem_hand) {
  SetScreenSize({1280, 720});
  Debug::SetEnabledLog(true);  // as for a player who uploads the log
  // Two cards for each seat from the lowest up, the player's last, then the board: aces for the player, who makes
  // three of them on the flop, and queens at server seat 6, which make three as well and stay to the end.
  practice::HoldemTable& table = SitDown("7c2d8h3s9d4c6h2s5d3c9hKsQhQdAhAdAs7dQc2hJs");
  m_table = &table;
  EXPECT_EQ(Table()->PosIndex, kOwnScreenSeat);
  EXPECT_EQ(Table()->GetReverseRotate(Table()->PosIndex), kServerSeat);
  WaitUntil("the avatars", [] { return Table()->GetPlayer(0) && Table()->GetPlayer(0)->_Player(); }, 20s);
  // The bots speak for themselves, each in the voice pack it wears.
  WaitUntil("the bots' voices", [] { return Table()->GetPlayer(0)->HasSound(VoicPlayerType::Call); }, 20s);
  Screenshot("seated");
  EXPECT_TRUE(IsShown(Words("Choose your view")));
  EXPECT_TRUE(Table()->holdemCanvas()->PublicCardPanel()->IsReservationSoundShown()) << "the sound of the own turn";
  ExpectEachPlayerTakesPresses();
  // The poker hands, to look up at the table.
  Click("SafeArea/HandRanking");
  WaitFor(Words("Hand rankings"));
  RunFor(0.5s);
  Screenshot("hand-ranking");
  Click("hand_ranking(Clone)/Window/Close");
  WaitForGone(Words("Hand rankings"));

  // A sticker that another player sends comes over the table's topic and shows over that player's seat.
  WaitForGone(WordsWith("Pick the view"));
  ExpectTheAllinCameraFramesThePlayerAndTheChips();
  const int stickerSeat = Table()->GetRotate(6);
  const Ref<HoldemPlayer> sender = Table()->GetPlayer(stickerSeat).As<HoldemPlayer>();
  Servers().bus.Publish(Master()->natsExecuter->Topic(), NatsRecords::Kind::CHAT, PlayerChat::TOPIC_KIND::GAME,
                        EncodeRecord(PlayerChat{.kind = PlayerChat::TOPIC_KIND::GAME,
                                                .nickname = sender->_Parts()->nickname,
                                                .value = "1",
                                                .isChatSticker = true}));
  const Ref<ChatSticker> sticker =
      Canvas()->HoldemMainHUD()->chatStickerList().at(stickerSeat)->GetComponent<ChatSticker>();
  WaitUntil("the sender's sticker", [&] { return sticker->IsShown(); }, 5s);
  RunFor(0.2s);
  const Rect shownAt = Pointer::ScreenRect(*sticker->Object()->Find("TableGame")->Rectangle());
  const Rect box = Pointer::ScreenRect(*Canvas()->PlayerHUDs.at(stickerSeat)->Object()->Rectangle());
  EXPECT_LT(glm::distance(shownAt.Center(), box.Center()), 200) << "by the sender's box";
  EXPECT_FALSE(shownAt.Overlaps(box)) << "clear of the sender's name and stack";
  Screenshot("sticker");
  // On a screen narrower than the table's frame the seats at the sides stay in sight: it sees more above and below.
  SetScreenSize({1440, 1080});
  RunFor(0.3s);
  Screenshot("sticker-4x3");
  int seen = 0;
  for (const Ref<TableGameHUD>& hud : Canvas()->PlayerHUDs) {
    if (hud->Alpha() <= 0 || !hud->Object()->IsActiveInHierarchy()) continue;
    const Rect seat = Pointer::ScreenRect(*hud->Object()->Rectangle());
    EXPECT_TRUE(seat.min.x >= 0 && seat.Max().x <= 1440) << hud->Nickname() << " cut at a side of a 4:3 screen";
    ++seen;
  }
  EXPECT_GE(seen, 7) << "the bots' boxes";
  SetScreenSize({1280, 720});
  RunFor(0.3s);

  // The deal: two cards to every seat from the one after the button, and the player's own brought up.
  WaitUntil("the own cards", [] { return Table()->GetMyPlayer()->IsCanSqueeze; }, 40s);
  EXPECT_EQ(Table()->myCard0, 14) << "the ace of hearts";
  EXPECT_EQ(Table()->myCard1, 27) << "the ace of diamonds";
  // The time reward fills at the table too, beside the menu.
  WaitFor("RightTop/TimeEvent/Box/Amount");
  EXPECT_TRUE(IsClickable("RightTop/TimeEvent"));
  EXPECT_THAT(TextOf("RightTop/TimeEvent/Box/Amount"), testing::MatchesRegex("[0-9,]+"));
  Screenshot("dealt");

  // The squeeze: the button asks, the dealer's echo opens the view onto the player's own cards, and it closes itself
  // once the cards are bent up.
  WaitUntil("the squeeze offered", [] { return Canvas()->isSqueezeShow; });
  RunFor(0.3s);  // the button's slide
  Click("betting_bar(Clone)/Group/SqueezeSlot/Squeeze");
  WaitUntil("the squeeze view", [] { return Canvas()->isSqueeze; });
  EXPECT_EQ(Received("USERACTIONCMD").back(), R"({"action":6,"progress":0})");
  RunFor(0.5s);
  Screenshot("squeeze");
  BendTheSqueezedCards("squeeze-bent", true);
  WaitUntil("the squeeze to end", [] { return !Canvas()->isSqueeze; }, 20s);

  // The player's turns of the hand: a call first, a raise by the slider, a raise of the pot sent by its key, then
  // whatever the turn asks, by the space key.
  const int hand = table.HandsPlayed();
  const std::string chips = "betting_bar(Clone)/Group/ChipSlot/ChipPanel/";
  bool raised = false, potted = false, pictured = false, closeUp = false;
  struct KeyReserve {
    Key key;
    std::vector<std::string> buttons;
    std::vector<User::BETSTATE> states;
  };
  using enum User::BETSTATE;
  const std::vector<KeyReserve> keyReserves{{Key::F, {"ReserveFold"}, {DIE}},
                                            {Key::Space, {"ReserveCall"}, {CHECK, CALL}},
                                            {Key::R, {"ReserveRaise", "ReserveBet"}, {RAISE, BET}}};
  std::set<Key> reservedByKey;
  for (int turn = 0; table.HandsPlayed() == hand && turn < 8; ++turn) {
    WaitUntil(
        "the player's turn or the hand's end",
        [&] {
          WatchShowdown();
          WatchDealer();
          WatchWinner();
          return !table.Hand() || IsMyTurnShown() || (!pictured && IsHighlightOpen()) || (!closeUp && CloseUpSeat());
        },
        120s);
    if (!closeUp && CloseUpSeat()) {
      closeUp = true;
      ExpectTheEffectsOverTheSeat(CloseUpSeat());
      --turn;  // not one of the player's
      continue;
    }
    if (!pictured && IsHighlightOpen()) {
      pictured = true;
      ExpectPlayersPictured();
      continue;
    }
    if (!table.Hand()) break;
    RunFor(0.5s);
    ExpectOnlyThisStreetsBets();
    const size_t sent = Bets().size();
    if (turn > 0 && !raised && IsClickable(chips + "SliderRow/Slider")) {
      Drag(chips + "SliderRow/Slider/Track/Handle", {30, 0});
      const Decimal shown = Bar()->myBetValue();
      Screenshot("raise-by-slider");
      Click("betting_bar(Clone)/Group/Actions/Bet");
      WaitUntil("the raise to go", [&] { return Bets().size() > sent; });
      EXPECT_EQ(Bets().back().coin.GetCoin(), shown) << "the amount shown is the amount sent";
      raised = true;
      continue;
    }
    if (turn > 0 && raised && !potted && IsClickable(chips + "QuickBets/Quick6")) {
      const Decimal toCall = Bar()->callValue();
      Click(chips + "QuickBets/Quick6");
      const Decimal shown = Bar()->myBetValue();
      EXPECT_GT(shown, toCall) << "a raise of the pot";
      Screenshot("pot-raise");
      ExpectTheOwnCornerClear();  // with more seats taken, and the board on show
      Press(Key::R);
      WaitUntil("the pot raise to go", [&] { return Bets().size() > sent; });
      EXPECT_EQ(Bets().back().coin.GetCoin(), shown) << "the amount shown is the amount sent";
      potted = true;
      continue;
    }
    if (turn == 0) {
      Screenshot("my-turn");
      ExpectTheBadgesAndQuickBetsInPlace();
      MessageManager::Instance()->EnqueueRollingMessage("The evening tournament starts at eight.", 50);
      RunFor(0.5s);
      // On every screen, whatever its shape: the board and the own corner go with the table's picture.
      for (const Vec2i& window : {Vec2i(1280, 720), Vec2i(1366, 768), Vec2i(1600, 900), Vec2i(1920, 1080),
                                  Vec2i(1440, 1080), Vec2i(2520, 1080)}) {
        SetScreenSize(window);
        RunFor(0.1s);
        SCOPED_TRACE(fmt::format("at {}x{}", window.x, window.y));
        ExpectTheOwnCornerClear();
        ExpectTheSeatsClearOfTheNotices(window.x * 9 <= window.y * 16);
      }
      Screenshot("my-turn-21x9");
      SetScreenSize({1280, 720});
      RunFor(0.1s);
      // At the question about leaving, the table's keys keep quiet: a fold pressed there folds nothing.
      Tap("RightTop/Exit");
      WaitFor(Words("Go home"));
      Press(Key::F);
      RunFor(0.5s);
      EXPECT_EQ(Bets().size(), sent) << "a key behind the question played";
      Tap("multi_selector(Clone)/Window/Close");
      WaitForGone(Words("Go home"));
      WaitUntil("the turn, still the player's", [&] { return IsMyTurnShown(); }, 3s);
    }
    CallOrCheck(turn > 0);
    // Before the next turn the fold, call and bet keys arm their actions, as the reserve buttons do, and a second
    // press disarms them. The call key is a check while there is nothing to call, and the bet key a raise while
    // there is: each acts as the reserve button of its action that is shown.
    const std::string reserves = "betting_bar(Clone)/Group/Reserves/";
    const std::string reserveFold = reserves + "ReserveFold";
    if (reservedByKey.size() == keyReserves.size()) continue;
    WaitUntil(
        "the reserve buttons, the turn or the hand's end",
        [&] { return IsClickable(reserveFold) || IsMyTurnShown() || table.HandsPlayed() != hand; }, 60s);
    for (const auto& [key, buttons, states] : keyReserves) {
      const auto shown =
          std::ranges::find_if(buttons, [&](const std::string& button) { return IsClickable(reserves + button); });
      if (reservedByKey.contains(key) || shown == buttons.end() || IsMyTurnShown()) continue;
      Press(key);
      RunFor(0.1s);
      if (IsMyTurnShown()) break;
      EXPECT_THAT(states, testing::Contains(Bar()->State())) << *shown << " by its key before the turn";
      EXPECT_TRUE(IsShown(reserves + *shown + "/Box/Check")) << *shown << "'s mark";
      if (key == Key::F) Screenshot("fold-reserved-by-key");
      Press(key);
      RunFor(0.1s);
      EXPECT_EQ(Bar()->State(), User::BETSTATE::NO) << *shown << " by its key again";
      reservedByKey.insert(key);
    }
  }
  EXPECT_TRUE(raised);
  EXPECT_TRUE(potted);
  EXPECT_EQ(reservedByKey.size(), keyReserves.size()) << "no turn of the others to reserve in";
  // The dealer deals the board face to face with the player, below the top bar's buttons.
  ASSERT_TRUE(m_dealerEye) << "the dealer's view of the flop";
  EXPECT_TRUE(m_dealerEye->x > 0.2f && m_dealerEye->x < 0.8f && m_dealerEye->y > 0.5f && m_dealerEye->y < 0.85f)
      << "the dealer's eye at " << m_dealerEye->x << ", " << m_dealerEye->y;
  EXPECT_EQ(m_dealerOverShowdown, true) << "the dealer's view of a street of the showdown, over the view on the hands";

  // The queens stayed: both hands were turned and named at the showdown.
  WaitUntil(
      "the showdown",
      [&] {
        WatchWinner();
        return WatchShowdown();
      },
      60s);
  EXPECT_EQ(m_shownHand, Lang::GET_UI("HOLDEM_HAND_THREE"));
  EXPECT_TRUE(pictured) << "the hands were all in";
  EXPECT_TRUE(closeUp) << "an all-in was shown close up";

  // Between this hand and the next, the stacks shown are the dealer's.
  WaitUntil(
      "the hand's end",
      [&] {
        WatchShowdown();
        WatchWinner();
        return !table.Hand() || table.HandsPlayed() != hand;
      },
      120s);
  ASSERT_EQ(table.HandsPlayed(), hand) << "the next hand began before the stacks were compared";
  WaitUntil("the winner's close-up", [&] { return WatchWinner(); }, 20s);
  ExpectStacksAsTheServerHas();
  Screenshot("after-result");
  // Small cards for everyone in the next hand, on a board that helps nobody much.
  table.StackDeck("2c7d3c8d4c9d5cTd2h7s3h8s4h9s2s7cAcKh8h6s2d");

  // The view from above once the result has been shown, and back by the key.
  WaitUntil("the result's end", [] { return !GameData::Instance()->isGameResultPlaying; }, 30s);
  // The hand is over, so a leave would not wait for its end, and the question does not say that it does.
  ASSERT_EQ(Table()->InfoState(), INFO::STATE::RESULT) << "the next hand was dealt";
  Click("RightTop/Exit");
  WaitFor(Words("Go home"));
  EXPECT_THAT(TextOf(WordsWith("return to your wallet")), testing::Not(testing::HasSubstr("when this hand ends")));
  Click("multi_selector(Clone)/Window/Close");
  WaitForGone(Words("Go home"));
  WaitUntil("the table's own view", [] { return !Table()->isShowDownCameraActive(); }, 10s);
  Click("RightTop/Camera");
  WaitUntil("the top view", [] { return Table()->CameraController == Table()->TopViewCameraController; }, 10s);
  RunFor(1s);
  ExpectTheEndOfHandClearOfTheSeats();
  ExpectEachPlayerTakesPresses();
  Screenshot("top-view");
  Press(Key::Digit1);
  WaitUntil("the surround view", [] { return Table()->CameraController == Table()->HoldemCameraController; }, 10s);

  // Amounts in big blinds: the pot's button switches the table over, and back.
  WaitUntil(
      "the next hand's cards", [] { return Table()->GetMyPlayer() && Table()->GetMyPlayer()->IsCanSqueeze; }, 120s);
  RunFor(1s);
  Click("public_card_panel(Clone)/Group/Pot");
  WaitUntil("the big blinds", [] { return Canvas()->IsBBState(); }, 5s);
  RunFor(1s);  // the amounts roll
  const auto shown = std::ranges::find_if(Canvas()->PlayerHUDs, [](const Ref<TableGameHUD>& hud) {
    return hud != Canvas()->PlayerHUDs[kOwnScreenSeat] && !hud->WalletText().empty();
  });
  ASSERT_NE(shown, Canvas()->PlayerHUDs.end());
  EXPECT_THAT((*shown)->WalletText(), testing::EndsWith(" BB"));
  // The blinds are in the pot, and stay there once the players act.
  EXPECT_THAT(TextOf("public_card_panel(Clone)/Group/Pot"), testing::EndsWith(" BB"));
  EXPECT_GT(Canvas()->PublicCardPanel()->PotValue(), 0);
  Screenshot("big-blinds");
  Click("public_card_panel(Clone)/Group/Pot");
  WaitUntil("the coins", [] { return !Canvas()->IsBBState(); }, 5s);

  // Where every table leads home, the question names the chips that stay in the hand, as the selector does.
  GameMaster::KOR() = true;
  Click("RightTop/Exit");
  WaitFor(WordsWith("go back to the lobby?"));
  RunFor(0.5s);
  const std::string question = TextOf(WordsWith("go back to the lobby?"));
  // In the words of the profile bar, which shows the same chips.
  EXPECT_THAT(question, testing::HasSubstr("Your " + TextOf("BuyIn/Amount") + " USDT"));
  EXPECT_THAT(question, testing::Not(testing::HasSubstr("{0}")));
  EXPECT_TRUE(IsShown(Words("Go to the lobby"))) << "the button goes where the question says";
  Screenshot("leave-for-home");
  Click(Words("Cancel"));
  WaitForGone(WordsWith("go back to the lobby?"));
  GameMaster::KOR() = false;

  // Leaving in the middle of the hand only reserves the exit, and the player plays on, checking where nothing is to be
  // called; the result carries the exit out.
  Click("RightTop/Exit");
  WaitFor(Words("Go home"));
  RunFor(0.5s);  // the popup's fade
  Screenshot("leave");
  EXPECT_THAT(TextOf(WordsWith("return to your wallet")), testing::HasSubstr("You will leave when this hand ends."));
  Click(Words("Go home"));
  WaitUntil("the reserved exit", [] { return GameData::Instance()->ReserveExitGame; }, 10s);
  EXPECT_TRUE(Received("REMOVECMD").empty()) << "the player is still in the hand";
  EXPECT_TRUE(MainMenu::Instance()->sidePanel->isReserveExitState()) << "the exit's mark says that it waits";
  bool checked = false;
  for (int turn = 0; turn < 8 && !checked; ++turn) {
    WaitUntil("the player's turn or the hand's end", [&] { return !table.Hand() || IsMyTurnShown(); }, 120s);
    if (!table.Hand()) break;
    RunFor(0.5s);
    checked = CallOrCheck(true) == User::BETSTATE::CHECK;
  }
  EXPECT_TRUE(checked) << "a street began with nothing to call";
  WaitForScene(SceneType::Home);
  EXPECT_EQ(Received("REMOVECMD").size(), 1u);
  EXPECT_FALSE(MainMenu::Instance()->sidePanel->isReserveExitState());
  ExpectTheWalletAsTheLedger();
  Screenshot("home");

  // The log names neither the login token that the join carried nor the table's key or the player's cards.
  EXPECT_TRUE(WasLogged(R"(\"Token\":\"***\")"));  // inside the frame's text
  EXPECT_TRUE(WasLogged(R"("key":"***")"));
  EXPECT_TRUE(WasLogged(R"("slist":"***")"));
  EXPECT_FALSE(WasLogged(WebExecuter::token().GetToken()));
}

}  // namespace

}  // namespace quellin::journeys

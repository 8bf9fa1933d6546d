#include <algorithm>
#include <set>

#include <gmock/gmock.h>

#include "app/game_data.h"
#include "avatar/animation/character_action.h"
#include "avatar/character_parts.h"
#include "core/debug.h"
#include "core/scene/placement_components.h"
#include "data/csv/coin_script.h"
#include "data/csv/emotion_scripts.h"
#include "data/csv/script.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/render/3d/camera.h"
#include "engine/render/bitmap.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/transport/web_socket.h"
#include "engine/widgets/selectable.h"
#include "lobby/master_canvas.h"
#include "lobby/match/holdem_match_room_item.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/side/side_panel.h"
#include "net/http/routes/limit.h"
#include "net/http/web_executer.h"
#include "net/models/player_emotion_info.h"
#include "net/nats/nats_executer.h"
#include "net/socket/packets/client.h"
#include "practice/holdem/holdem_tables.h"
#include "practice/rooms/rooms.h"
#include "social/chat/chat_sticker.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/common/hud/player_hud.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/highlight_showdown.h"
#include "tables/holdem/canvas/holdem_amount_panel.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_result_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tests/support/holdem_table_journey.h"
#include "ui/boards/message_boards.h"
#include "ui/boards/message_manager.h"
#include "wallet/client_coin_manager.h"
#include "world/input/player_raycast.h"

namespace quellin {
namespace {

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

  // At home, the wallet shows what the ledger holds.
  void ExpectTheWalletAsTheLedger() {
    const int coin = Master()->GetWalletKind();
    WaitUntil(
        "the wallet to follow the ledger",
        [&] { return Master()->GetWalletCoin(coin) == Servers().ledger.Balance(m_account.id, coin); }, 30s);
  }

  bool IsHighlightOpen() const {
    const Ref<HighlightShowdown> overlay = Canvas()->highlightShowdown();
    return overlay && overlay->IsActiveHighlight();
  }

  // Where a seat's big cards, the name of its hand and the pill under it (its chance, or its place at the end) stand
  // on the screen in the showdown's view, anchored as the table anchors them. A seat without a player is anchored as
  // the seat across the middle of the table is, mirrored: every seat of a room of any size is one of these nine, so
  // each is tried.
  static std::optional<Rect> BigCardsOf(int seat) {
    const Ref<TableGameHUD> hud = Canvas()->PlayerHUDs[seat];
    const Ref<SceneObject> cards = hud->Object()->FindDescendant("Showdown");
    const Ref<SceneObject> table = Table()->player[0]->Object()->Parent()->Parent();
    Ref<SceneObject> mirror;
    if (Table()->player[seat]->_Parts()) {
      Canvas()->SetShowdownCard(seat);
    } else {
      const int across = 8 - seat;
      if (!Table()->player[across]->_Parts()) return std::nullopt;
      Canvas()->SetShowdownCard(across);
      const Ref<PointLookAt> look =
          Canvas()->PlayerHUDs[across]->Object()->FindDescendant("Showdown")->GetComponent<PointLookAt>();
      const Vec3 local = table->ToLocal(look->target->Position());
      mirror = SceneObject::Create("Mirror", table);
      mirror->SetPosition(table->ToWorld({-local.x, local.y, local.z}));
      hud->SetShowDownCardPoint(look->TargetCamera, mirror, seat);
    }
    const auto rectOf = [](const Ref<SceneObject>& shown) { return Pointer::ScreenRect(*shown->Rectangle()); };
    Vec2 min = rectOf(cards).min, max = rectOf(cards).Max();
    for (const char* part : {"Card0", "Card1", "HandName", "Chance", "Ranking"}) {
      const Rect shown = rectOf(cards->Find(part));
      min = glm::min(min, shown.min);
      max = glm::max(max, shown.Max());
    }
    if (mirror) {
      hud->SetShowDownCardPoint(nullptr, nullptr, seat);
      mirror->Destroy();
    }
    return Rect{min, max - min};
  }

  // Every hand turned up at the showdown is on the screen in its view, whatever the screen's shape, and clear of the
  // buttons and the notices at its top: the big cards of every seat, their hand's name and chance. From over the felt
  // in front of the player, steeply down, the near players' cards, which hang from their laps, lay under the bottom of
  // the view; from high over the player's seat, the chance of the player's own.
  void ExpectEveryHandInTheShowdownView() {
    const Ref<SceneObject> notice = Scenes::FindComponent<RollingNoticeMessageBoard>()->Object()->Find("Item");
    for (const Vec2i& window : {Vec2i(1280, 720), Vec2i(1024, 768), Vec2i(2560, 1080)}) {
      SetScreenSize(window);
      RunFor(0.05s);
      SCOPED_TRACE(fmt::format("{}x{}", window.x, window.y));
      const Rect screen{Vec2(0), Vec2(window)};
      std::vector<std::pair<std::string, Rect>> above = {
          {"the buttons", Pointer::ScreenRect(*WaitFor("RightTop")->Rectangle())}};
      if (notice->IsActiveInHierarchy()) above.emplace_back("the notice", Pointer::ScreenRect(*notice->Rectangle()));
      for (int seat = 0; seat < std::ssize(Table()->player); ++seat) {
        const std::optional<Rect> shown = BigCardsOf(seat);
        ASSERT_TRUE(shown) << "seat " << seat << " has nobody across the table to be anchored as";
        EXPECT_TRUE(screen.Contains(shown->min) && screen.Contains(shown->Max()))
            << "seat " << seat << "'s big cards from " << shown->min.x << ", " << shown->min.y << " to "
            << shown->Max().x << ", " << shown->Max().y;
        for (const auto& [what, over] : above)
          EXPECT_FALSE(shown->Overlaps(over)) << "seat " << seat << " under " << what;
      }
    }
    SetScreenSize({1024, 768});
    Screenshot("showdown-4x3");
    SetScreenSize({1280, 720});
  }

  // The all-in showdown's overlay, which gives each hand a picture of its player as the seat's camera draws them.
  void ExpectPlayersPictured() {
    RunFor(0.5s);
    Screenshot("showdown");
    ExpectTheShowdownCameraSeesTheBoardPastEveryHead();
    ExpectEveryHandInTheShowdownView();
    for (const Ref<HighlightShowdownPlayerItem>& row : Canvas()->highlightShowdown()->Rows()) {
      if (!row->Object()->IsActive()) continue;
      const std::shared_ptr<Texture> picture = row->Picture();
      ASSERT_TRUE(picture) << "seat " << row->PlayerIndex();
      // Drawn for the screenshot: opaque, not the clear target of a camera that has not drawn.
      const Bitmap pixels = picture->ReadPixels();
      EXPECT_EQ(pixels.At(pixels.Size().x / 2, pixels.Size().y / 2).a, 255) << "seat " << row->PlayerIndex();
    }
    // The showdown's close button, lent to the side panel, keeps clear of the table's count of watchers, and its
    // pot of the clock.
    const auto rectOf = [](const Ref<SceneObject>& shown) { return Pointer::ScreenRect(*shown->Rectangle()); };
    EXPECT_FALSE(rectOf(WaitFor("RightIcons/Area/Close")).Overlaps(rectOf(WaitFor("Watching/Count")->Parent())));
    EXPECT_FALSE(rectOf(WaitFor("ClockPlaces/Table/Clock"))
                     .Overlaps(rectOf(Canvas()->highlightShowdown()->Object()->Find("Pot"))));
  }

  // The middle of a seated player's head as the avatar holds it, leaning in or not; without an avatar, the seat's
  // anchor of its box.
  static Vec3 HeadOf(const Ref<HoldemPlayer>& seat) {
    const Ref<CharacterAction> avatar = seat->_Player();
    const Ref<SceneObject> head = avatar ? avatar->Object()->FindDescendant("Head") : nullptr;
    const Ref<SceneObject> top = avatar ? avatar->Object()->FindDescendant("HeadTop") : nullptr;
    if (!head || !top) return seat->HUDPos->Position();
    return (head->Position() + top->Position()) * 0.5f;
  }

  // Whether a head (a ball of about 0.18 m) nearer the lens than a point covers it on the screen.
  static bool Covers(const Ref<Camera>& lens, Vec3 head, Vec3 point) {
    const Vec3 from = lens->Object()->Position();
    if (glm::distance(from, head) >= glm::distance(from, point)) return false;
    const Vec3 at = lens->WorldToScreen(head), seen = lens->WorldToScreen(point);
    if (at.z <= 0 || seen.z <= 0) return false;
    const Vec3 rim = lens->WorldToScreen(head + lens->Object()->Rotation() * Vec3(0, 0.18f, 0));
    return glm::distance(Vec2(at), Vec2(seen)) < glm::distance(Vec2(at), Vec2(rim));
  }

  // The squeeze view's picture shows the player's own two cards, whole, large enough to read and clear of the
  // player's own head and hands; the cards keep above the felt. Its shape is the picture's, whatever the screen's.
  // From inside the player's own head it showed the arms huge and the lifting hand over the card.
  void ExpectTheSqueezeShowsTheOwnCards() {
    const Ref<HoldemPlayer> own = Table()->GetMyPlayer();
    ASSERT_TRUE(own && own->SqueezeCamera && own->_Player() && own->Object()->Find("HoleCards"));
    const Ref<Camera> lens = own->SqueezeCamera->MyCamera();
    ASSERT_TRUE(lens);
    const float felt = own->Object()->Find("HoleCards")->Position().y;
    const Ref<SceneObject> avatar = own->_Player()->Object();
    const auto bone = [&](const std::string& name) {
      const Ref<SceneObject> found = avatar->FindDescendant(name);
      EXPECT_TRUE(found) << name;
      return found ? found->Position() : Vec3(0);
    };
    // A card's face, its middle and its corners, in the card's own space, where it lies flat.
    const float halfWidth = 0.095f / 2, halfLength = 0.133f / 2;
    const std::vector<Vec3> face = {{0, 0, 0},
                                    {-halfWidth, 0, -halfLength},
                                    {halfWidth, 0, -halfLength},
                                    {-halfWidth, 0, halfLength},
                                    {halfWidth, 0, halfLength}};
    const float bent = own->DragRatio();
    // A ball about the head, and a row of small ones along each hand from the wrist to the fingers' ends.
    struct Ball {
      Vec3 centre;
      float radius;
      std::string name;
    };
    std::vector<Ball> balls = {{(bone("Head") + bone("HeadTop")) * 0.5f, 0.155f, "head"}};
    for (const char* side : {"L", "R"}) {
      const Vec3 wrist = bone(fmt::format("Bip001 {} Hand", side));
      // The longest finger reaches 0.063 below the knuckles as the hand is built, and curls with their bone.
      const Ref<SceneObject> knuckles = avatar->FindDescendant(fmt::format("Fingers_{}", side));
      ASSERT_TRUE(knuckles);
      const Vec3 tips = Vec3(knuckles->WorldMatrix() * Vec4(0, -0.063f, 0, 1));
      for (float share = 0; share <= 1; share += 0.2f)
        balls.push_back({wrist + share * (tips - wrist), 0.045f, fmt::format("{} hand ({:.1f})", side, share)});
    }
    {
      const Vec3 from = lens->Object()->Position();
      const std::string where = fmt::format("at {:.2f} of the drag", bent);
      for (const Ref<CardControl_Holdem>& card : own->HoleCards()) {
        float low = 1, high = 0;
        for (const Vec3& point : face) {
          const Vec3 at = Vec3(card->Object()->WorldMatrix() * Vec4(point, 1));
          EXPECT_GT(at.y, felt) << "a card's corner in the felt " << where;
          const Vec3 seen = lens->WorldToViewport(at);
          EXPECT_TRUE(seen.z > lens->nearClip && seen.x > 0.02f && seen.x < 0.98f && seen.y > 0.02f && seen.y < 0.98f)
              << "a card's corner at " << seen.x << ", " << seen.y << " " << where;
          low = std::min(low, seen.y);
          high = std::max(high, seen.y);
          const Vec3 to = at - from;
          for (const Ball& ball : balls) {
            // Round the lens, or nearer it than the card and across the line to it.
            const Vec3 centre = ball.centre - from;
            const float along = glm::dot(centre, glm::normalize(to));
            EXPECT_FALSE(glm::length(centre) < ball.radius ||
                         (along > 0 && along < glm::length(to) &&
                          glm::length(centre - along * glm::normalize(to)) < ball.radius))
                << "the own " << ball.name << " over a card " << where;
          }
        }
        EXPECT_GT(high - low, 0.3f) << "a card's height in the picture " << where;
        // The way up that the player reads the face: its top edge, the one away from the player, above its foot.
        Ref<SceneObject> shown;
        for (int copy = 0; copy < 3 && !shown; ++copy) {
          const Ref<SceneObject> side = card->Object()->FindDescendant(fmt::format("Orl-Props-Card-{}-F", copy));
          if (side && side->IsActive()) shown = side;
        }
        ASSERT_TRUE(shown) << "a card's face";
        const Vec3 top = lens->WorldToViewport(Vec3(shown->WorldMatrix() * Vec4(0, halfLength, 0, 1)));
        const Vec3 foot = lens->WorldToViewport(Vec3(shown->WorldMatrix() * Vec4(0, -halfLength, 0, 1)));
        EXPECT_GT(top.y, foot.y) << "a card upside down in the picture " << where;
      }
    }
  }

  // The squeeze view frames the own two cards over the table, on a screen of any shape: the cards lie whole in its
  // picture and clear of its own line of the hand, and the view covers none of the controls that stay live through
  // it (the turn's buttons, the lobby's top row and side buttons, the own corner with the turn's timer) nor the other
  // players' boxes. A line of
  // the table that it meets lies wholly under it, not half out. Drawn full screen under the table's boxes, the pot
  // and whose turn it is, the cards lay under them.
  void ExpectTheSqueezeViewClearOfWhatStaysLive() {
    const Ref<HoldemPlayer> own = Table()->GetMyPlayer();
    const Ref<Camera> lens = own->SqueezeCamera->MyCamera();
    ASSERT_TRUE(lens->target) << "the squeeze camera draws into the view's picture";
    const float halfWidth = 0.095f / 2, halfLength = 0.133f / 2;
    const auto rectOf = [](const Ref<SceneObject>& shown) { return Pointer::ScreenRect(*shown->Rectangle()); };
    const auto area = [](const Rect& rect) { return std::max(rect.size.x, 0.f) * std::max(rect.size.y, 0.f); };
    const Ref<SceneObject> view = WaitFor("Squeeze/Frame"), line = WaitFor("Squeeze/Odds");
    const Ref<SceneObject> watchers = WaitFor("top_bar(Clone)/Watching"), corner = Canvas()->HoldemMainHUD()->Object();
    const Ref<SceneObject> board = Canvas()->PublicCardPanel()->Object()->Find("Group");
    for (const Vec2i& window : {Vec2i(1024, 768), Vec2i(1920, 1080), Vec2i(2560, 1080)}) {
      SetScreenSize(window);
      RunFor(0.02s);
      SCOPED_TRACE(fmt::format("{}x{}, {:.2f} of the drag", window.x, window.y, own->DragRatio()));
      const Rect picture = rectOf(view->Find("Picture")), frame = rectOf(view), odds = rectOf(line);
      for (const Ref<CardControl_Holdem>& card : own->HoleCards()) {
        Vec2 low(picture.Max()), high(picture.min);
        for (const Vec2& corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
          const Vec3 at = Vec3(card->Object()->WorldMatrix() * Vec4(corner.x * halfWidth, 0, corner.y * halfLength, 1));
          const Vec2 seen = picture.min + Vec2(lens->WorldToViewport(at)) * picture.size;
          low = glm::min(low, seen);
          high = glm::max(high, seen);
        }
        const Rect face{.min = low, .size = high - low};
        EXPECT_TRUE(picture.Contains(low) && picture.Contains(high))
            << "a card from " << low.x << ", " << low.y << " to " << high.x << ", " << high.y << " out of the picture";
        EXPECT_FALSE(face.Overlaps(odds)) << "a card under the squeeze's line of the hand";
      }
      std::vector<std::pair<std::string, Rect>> live;
      for (const Ref<Selectable>& control : Scenes::FindComponents<Selectable>()) {
        // The pot is one of the table's lines below.
        if (control->Object()->GetComponentInParent<TableGameHUD>() || !control->Object()->Rectangle()) continue;
        if (control->Object()->Name() == "Pot") continue;
        if (IsShown(control->Object())) live.emplace_back(control->Object()->Path(), rectOf(control->Object()));
      }
      live.emplace_back("the watchers' count", rectOf(watchers));
      // The other players' boxes, with what they have bet, stay in sight.
      for (const Ref<TableGameHUD>& hud : Canvas()->PlayerHUDs) {
        if (hud == Canvas()->PlayerHUDs[kOwnScreenSeat] || !IsShown(hud->Object())) continue;
        live.emplace_back(hud->Nickname() + "'s box", rectOf(hud->Object()));
        if (IsShown(hud->Object()->Find("Bet")))
          live.emplace_back(hud->Nickname() + "'s bet", rectOf(hud->Object()->Find("Bet")));
      }
      for (const char* part : {"Timer", "Cards/Card0", "Cards/Card1", "Cards/Hand", "Cards/Chance"})
        live.emplace_back(std::string("the own ") + part, rectOf(corner->Find(part)));
      ASSERT_GT(live.size(), 10u);
      for (const auto& [what, at] : live) {
        EXPECT_FALSE(at.Overlaps(frame) || at.Overlaps(odds)) << "the squeeze view over " << what;
      }
      for (const char* part : {"Turn", "Pot"}) {
        const Rect at = rectOf(board->Find(part));
        const float covered = area(at.Intersection(frame)) + area(at.Intersection(odds)) -
                              area(at.Intersection(frame).Intersection(odds));
        EXPECT_TRUE(covered <= 0 || covered >= 0.98f * area(at)) << "the table's " << part << " half under the view";
      }
    }
    SetScreenSize({1280, 720});
    RunFor(0.02s);
  }

  // Dragging upwards bends the cards up as far as the pointer goes, and the view keeps them in sight all the way.
  // `onEveryScreen`: the view's place among the controls too, at rest and bent up, on screens of three shapes.
  void BendTheSqueezedCards(const std::string& picture, bool onEveryScreen) {
    ExpectTheSqueezeShowsTheOwnCards();
    if (onEveryScreen) ExpectTheSqueezeViewClearOfWhatStaysLive();
    const Ref<HoldemPlayer> own = Table()->GetMyPlayer();
    // Screen pixels count from the bottom, so upwards is a growing y.
    const Vec2 start(640, 220);
    PointerDown(start);
    int step = 0;
    for (const float stage : {0.5f, 1.f}) {
      while (step < 80 && own->DragRatio() < stage) MovePointer(start + Vec2(0, 4.f * ++step));
      ExpectTheSqueezeShowsTheOwnCards();
    }
    if (onEveryScreen) ExpectTheSqueezeViewClearOfWhatStaysLive();
    PointerUp(start + Vec2(0, 4.f * step));
    EXPECT_EQ(own->DragRatio(), 1) << "the drag bends the cards all the way";
    Screenshot(picture);
    // The felt's gold line runs under the cards as they are held: the view leaves it out, so that they stand on plain
    // felt, not across a gold band.
    const Bitmap drawn = own->SqueezeCamera->MyCamera()->target->ReadPixels();
    int gold = 0;
    for (int y = 0; y < drawn.Size().y; ++y) {
      for (int x = 0; x < drawn.Size().x; ++x) {
        const auto pixel = drawn.At(x, y);
        gold += pixel.r > 200 && pixel.g > 200 && pixel.b + 80 < pixel.r;  // pale gold, where it glows
      }
    }
    EXPECT_LT(gold, drawn.Size().x / 4) << "the felt's gold line across the squeeze's picture";
  }

  static bool InView(const Ref<Camera>& lens, Vec3 point, float margin = 0.05f) {
    const Vec3 seen = lens->WorldToViewport(point);
    return seen.z > 0 && seen.x > margin && seen.x < 1 - margin && seen.y > margin && seen.y < 1 - margin;
  }

  // The close-up of a seat that goes all in shows that player and the chips that go in, from across the table and
  // out of the player's reach: no head nearer the lens covers the player or the chips, and none comes much nearer
  // than the player. From beside the player's own shoulder the arms that push the chips filled the screen.
  void ExpectTheAllinCameraFramesThePlayerAndTheChips() {
    const Ref<SceneObject> dealer = Table()->TableDealer()->Object()->FindDescendant("Head");
    ASSERT_TRUE(dealer);
    int framed = 0;
    for (int seat = 0; seat < std::ssize(Table()->player); ++seat) {
      const Ref<HoldemPlayer> at = Table()->player[seat];
      if (!Table()->GetUser(seat) || !at->AllinCamera || !at->_Player()) continue;
      at->SetAllinCamera(true);
      RunFor(0.1s);
      const Ref<Camera> lens = at->AllinCamera->MyCamera();
      ASSERT_TRUE(lens && at->MyChips && at->BetChips) << "seat " << seat;
      const Vec3 from = lens->Object()->Position();
      const Vec3 head = HeadOf(at);
      const std::vector<Vec3> chips = {at->MyChips->Object()->Position(), at->BetChips->Object()->Position()};
      EXPECT_GT(glm::distance(from, head), 0.7f) << "seat " << seat << ": the lens in the player's reach";
      for (const Vec2i& window : {Vec2i(1280, 720), Vec2i(1024, 768), Vec2i(2560, 1080)}) {
        SetScreenSize(window);
        SCOPED_TRACE(fmt::format("seat {} at {}x{}", seat, window.x, window.y));
        EXPECT_TRUE(InView(lens, head)) << "the player's head";
        for (const Vec3& pile : chips) EXPECT_TRUE(InView(lens, pile)) << "the chips";
        for (int other = 0; other <= std::ssize(Table()->player); ++other) {
          const bool isDealer = other == std::ssize(Table()->player);
          if (!isDealer && (other == seat || !Table()->GetUser(other) || !Table()->player[other]->_Player())) continue;
          const Vec3 them = isDealer ? dealer->Position() : HeadOf(Table()->player[other]);
          const std::string who = isDealer ? "the dealer's" : fmt::format("seat {}'s", other);
          EXPECT_FALSE(Covers(lens, them, head)) << who << " head over the player's";
          for (const Vec3& pile : chips) EXPECT_FALSE(Covers(lens, them, pile)) << who << " head over the chips";
          if (InView(lens, them, 0)) {
            EXPECT_GT(glm::distance(from, them), 0.8f * glm::distance(from, head)) << who << " head near the lens";
          }
        }
      }
      SetScreenSize({1280, 720});
      Canvas()->HudGroup()->SetActive(false);
      Canvas()->PublicCardPanel()->Object()->SetActive(false);
      RunFor(0.05s);
      Screenshot(fmt::format("all-in-camera-{}", seat));
      SetScreenSize({2560, 1080});
      RunFor(0.05s);
      Screenshot(fmt::format("all-in-camera-{}-21x9", seat));
      SetScreenSize({1280, 720});
      Canvas()->HudGroup()->SetActive(true);
      Canvas()->PublicCardPanel()->Object()->SetActive(true);
      at->SetAllinCamera(false);
      ++framed;
    }
    EXPECT_GE(framed, 3);
  }

  // The showdown's view shows the board and every hand turned up on the felt with no head before them. From just behind
  // the player's own head, that head covered the middle of the board.
  void ExpectTheShowdownCameraSeesTheBoardPastEveryHead() {
    const Ref<Camera> lens = Table()->ShowDownCameraController->MyCamera();
    const Ref<SceneObject> board = Table()->player[0]->Object()->Parent()->Parent()->Find("Board");
    ASSERT_TRUE(board);
    std::vector<std::pair<std::string, Vec3>> shown;
    for (int place = 0; place < 5; ++place) {
      shown.emplace_back(fmt::format("board card {}", place),
                         board->Position() + board->Rotation() * Vec3(0.2f - 0.1f * place, 0, 0));
    }
    std::vector<Vec3> heads;
    for (int seat = 0; seat < std::ssize(Table()->player); ++seat) {
      const Ref<HoldemPlayer> at = Table()->player[seat];
      if (!Table()->GetUser(seat) || !at->_Player()) continue;
      heads.push_back(HeadOf(at));
      const Ref<SceneObject> cards = at->Object()->Find("ShownCards");
      ASSERT_TRUE(cards) << "seat " << seat;
      shown.emplace_back(fmt::format("seat {}'s cards", seat), cards->Position());
    }
    ASSERT_TRUE(Table()->isShowDownCameraActive());
    // The leader's close-up, switched on as well, draws under it: the screen shows the hands where the seats' big
    // cards are placed.
    ASSERT_TRUE(
        std::ranges::any_of(Table()->player, [](const Ref<HoldemPlayer>& at) { return at->IsActiveWinCamera(); }));
    EXPECT_EQ(LastOnScreen(), lens.Get()) << "the last camera to draw on the screen";
    for (const Vec2i& window : {Vec2i(1280, 720), Vec2i(1024, 768), Vec2i(2560, 1080)}) {
      SetScreenSize(window);
      RunFor(0.05s);
      Screenshot(fmt::format("showdown-view-{}x{}", window.x, window.y));
      SCOPED_TRACE(fmt::format("{}x{}", window.x, window.y));
      for (const auto& [what, point] : shown) {
        if (what.starts_with("board")) EXPECT_TRUE(InView(lens, point)) << what;
        for (const Vec3& head : heads) EXPECT_FALSE(Covers(lens, head, point)) << "a head over " << what;
      }
    }
    SetScreenSize({1280, 720});
    // Turned to the table's own view, the screen shows that one, not the close-up.
    Canvas()->ActiveShowDownCamera(false);
    EXPECT_EQ(LastOnScreen(), Table()->CameraController->MyCamera().Get()) << "the table's own view";
    Canvas()->ActiveShowDownCamera(true);
  }

  // Each player seated at the table can be pressed through the view in use, somewhere on them that no nearer player
  // covers, and the press goes to their box.
  static void ExpectEachPlayerTakesPresses() {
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

  // The seat whose all-in close-up is on screen.
  static Ref<HoldemPlayer> CloseUpSeat() {
    for (const Ref<HoldemPlayer>& seat : Table()->player) {
      if (seat && seat->IsActiveAllinCamera()) return seat;
    }
    return nullptr;
  }

  // The close-up's effects are drawn by the camera on the seat that went all in, in front of that player.
  void ExpectTheEffectsOverTheSeat(const Ref<HoldemPlayer>& seat) {
    RunFor(0.3s);  // the fade back from black
    const Ref<SceneObject> effects = Canvas()->Object()->Find("Effects");
    ASSERT_TRUE(effects->IsActiveInHierarchy());
    EXPECT_EQ(effects->GetComponent<quellin::Canvas>()->GetCamera(), seat->AllinCamera->MyCamera());
    Screenshot("all-in-close-up");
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

  // The player's own cards, the five places of the board and the pot keep clear of the other seats' boxes, and whose
  // turn it is is not written over the player's own avatar.
  void ExpectTheOwnCornerClear() {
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
    for (const std::string name : {"Group/Board/Place0", "Group/Board/Place1", "Group/Board/Place2",
                                   "Group/Board/Place3", "Group/Board/Place4", "Group/Pot"}) {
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
  void ExpectTheSeatsClearOfTheNotices(bool clubStripToo) {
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

  void ExpectSeatsClearOf(const Rect& passing, const std::string& board) {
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
  static void ExpectOnlyThisStreetsBets() {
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

  void ExpectTheBadgesAndQuickBetsInPlace() {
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
  void ExpectTheEndOfHandClearOfTheSeats() {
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

  practice::HoldemTable* m_table = nullptr;
  std::string m_shownHand;
  std::optional<Vec3> m_dealerEye;
  std::optional<bool> m_dealerOverShowdown;
  bool m_winnerShown = false;
};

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

// Junk for every bot but one, who has aces and calls the player's all-in; the board makes them a full house. The
// cards go to the seats in the hand from the lowest up, the player's last.
std::string BustDeck(const std::vector<int>& bots, int aces) {
  const std::vector<std::string> junk = {"8c3d", "9c4d", "Tc5d", "6c2d", "3h8s", "4s9h", "7d3c"};
  std::string deck;
  for (size_t bot = 0; bot < bots.size(); ++bot) deck += bots[bot] == aces ? "AsAd" : junk.at(bot);
  return deck + "7h2s" + "AcKdKh5s2h";
}

// "Top up automatically", on as the buy-in first shows it: a player who loses every chip is bought in again before the
// next hand and plays it with the new stack, which the wallet has paid for. Turned off at the table, the next loss of
// every chip sends the player away, and the floor says why.
TEST_F(HoldemHand, a_player_who_loses_every_chip_tops_up_only_when_asked) {
  SetScreenSize({1280, 720});
  practice::HoldemTable& table = SitDown(BustDeck({0, 1, 2, 3, 4, 5, 6}, 2));
  m_table = &table;
  const int coin = Master()->GetWalletKind();
  const Decimal stack = table.Stacks().at(kServerSeat).value_or(0);
  // The wallet as the bar shows it and as the ledger has it, the coin and its sub coin, which pays first.
  const int subCoin = GetScript<CoinMultipleScript>()->Find(coin)->subCoin;
  const auto shown = [&] { return std::pair(Master()->GetWalletCoin(coin), Master()->GetWalletCoin(subCoin)); };
  const auto ledger = [&] {
    return std::pair(Servers().ledger.Balance(m_account.id, coin), Servers().ledger.Balance(m_account.id, subCoin));
  };
  const auto money = [&] { return ledger().first + ledger().second; };
  WaitUntil("the wallet to follow the ledger", [&] { return shown() == ledger(); }, 30s);
  const Decimal afterBuyIn = money();
  const auto goAllIn = [&] {
    WaitUntil("the player's turn", [&] { return IsMyTurnShown(); }, 120s);
    RunFor(0.5s);
    const size_t sent = Bets().size();
    Press(Key::A);
    Tap(Words("All-in").In("check_box(Clone)"));
    WaitUntil("the all-in to go", [&] { return Bets().size() > sent; });
    EXPECT_EQ(Bets().back().coin.GetCoin(), stack);
  };
  WaitForGone(WordsWith("Pick the view"));
  const int first = table.HandsPlayed();
  goAllIn();
  WaitUntil("the hand's end", [&] { return !table.Hand(); }, 120s);
  EXPECT_EQ(table.Stacks().at(kServerSeat), stack) << "bought in again at once";
  EXPECT_EQ(money(), afterBuyIn - stack) << "the wallet pays the top-up and nothing more";
  WaitUntil("the new stack shown", [&] { return Table()->GetMyPlayer()->MyChips->_Chips().GetCoin() == stack; }, 30s);
  WaitUntil("the wallet to show the top-up taken", [&] { return shown() == ledger(); }, 10s);
  WaitUntil(
      "the bar's buy-in box to show it",
      [&] { return TextOf("BuyIn/Amount") == ClientCoinManager::ConvertCoinToString(stack, false); }, 10s);
  Screenshot("topped-up");
  WaitUntil("the next hand's cards", [] { return Table()->GetMyPlayer()->IsCanSqueeze; }, 60s);
  EXPECT_EQ(table.HandsPlayed(), first + 1);
  ASSERT_TRUE(table.Hand() && table.Hand()->At(kServerSeat)) << "the player plays on";
  EXPECT_EQ(shown(), ledger());

  // The re-buy-in at the table, from the bar's buy-in box, turns the top-up off.
  Click("BuyIn");
  WaitFor("buy_in(Clone)/ReBuyInOk");
  RunFor(0.5s);
  Click("buy_in(Clone)/Auto/Switch");
  Screenshot("top-up-off");
  const size_t asked = Received("Player/SetReBuyIn").size();
  Click("buy_in(Clone)/ReBuyInOk");
  WaitUntil("the buy-in set", [&] { return Received("Player/SetReBuyIn").size() > asked; });
  EXPECT_THAT(Received("Player/SetReBuyIn").back(), testing::HasSubstr(R"("refill":0)"));
  // This hand is folded; in the next the player loses every chip again, to the bot with the most chips.
  while (table.Hand()) {
    WaitUntil("the player's turn or the hand's end", [&] { return !table.Hand() || IsMyTurnShown(); }, 120s);
    if (IsMyTurnShown()) Press(Key::F);
    RunFor(0.3s);
  }
  std::vector<int> bots;
  for (int seat = 0; seat < kServerSeat; ++seat) {
    if (const auto& at = table.Seats()[seat]; at && at->chips > 0 && !at->isAway) bots.push_back(seat);
  }
  table.StackDeck(
      BustDeck(bots, *std::ranges::max_element(bots, {}, [&](int seat) { return table.Seats()[seat]->chips; })));
  goAllIn();
  WaitUntil("the table left", [] { return !Table(); }, 120s);
  WaitForScene(SceneType::Indoor_KX_1F);  // the floor, where the table was chosen
  EXPECT_FALSE(table.Stacks().at(kServerSeat));
  WaitUntil("the wallet to follow the ledger", [&] { return shown() == ledger(); }, 30s);
  EXPECT_EQ(money(), afterBuyIn - stack) << "no second top-up";
  WaitForGone(Words("Please wait"));
  // The player is told why the table was left.
  WaitFor(Words("\"Your chips ran out, so you have left the table.\""));
  Screenshot("gone");
  Click(Words("OK"));
  WaitForGone(WordsWith("Your chips ran out"));
}

// Every way that a cash table's stack runs out for good, with gold charges left or not: none left, the player leaves
// at once; some left (as once the gold balance has changed this session), the player is kept on a break until the
// table takes the seat. Either way the floor says that the chips ran out: the player never sat out a turn.
TEST_F(HoldemHand, a_player_whose_chips_run_out_is_told_so_whatever_charges_are_left) {
  SetScreenSize({1280, 720});
  struct Case {
    const char* name;
    bool isTopUpOn;  // then the wallet cannot pay for it
    int chargesLeft;
  };
  // The switch is a stored setting, so the case that turns it off comes last.
  const Case cases[] = {
      {"a wallet short of a top-up, no charges left", true, 0},
      {"a wallet short of a top-up, charges left", true, MainMenuProfile::MAX_CHARGE_COUNT},
      {"the top-up turned off, charges left", false, MainMenuProfile::MAX_CHARGE_COUNT},
  };
  m_account = ArriveHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    practice::HoldemTable& table = SitDownFromHome(BustDeck({0, 1, 2, 3, 4, 5, 6}, 2));
    m_table = &table;
    const int coin = Master()->GetWalletKind();
    const int subCoin = GetScript<CoinMultipleScript>()->Find(coin)->subCoin;
    std::vector<std::pair<int, Decimal>> taken;
    if (c.isTopUpOn) {
      for (const int held : {coin, subCoin}) {
        const Decimal all = Servers().ledger.Balance(m_account.id, held);
        if (all > 0 && Servers().ledger.Debit(m_account.id, held, all, "holdem test")) taken.emplace_back(held, all);
      }
    } else {
      Click("BuyIn");
      WaitFor("buy_in(Clone)/ReBuyInOk");
      RunFor(0.5s);
      Click("buy_in(Clone)/Auto/Switch");
      const size_t asked = Received("Player/SetReBuyIn").size();
      Click("buy_in(Clone)/ReBuyInOk");
      WaitUntil("the buy-in set", [&] { return Received("Player/SetReBuyIn").size() > asked; });
    }
    const Ref<MainMenuProfile> profile = MainMenuProfile::Instance();
    profile->SetGoldChargeCount(c.chargesLeft);
    WaitForGone(WordsWith("Pick the view"));
    WaitUntil("the player's turn", [&] { return IsMyTurnShown(); }, 120s);
    RunFor(0.5s);
    Press(Key::A);
    Click(Words("All-in").In("check_box(Clone)"));
    WaitUntil("the table left", [] { return !Table(); }, 120s);
    WaitForScene(SceneType::Indoor_KX_1F);
    EXPECT_FALSE(table.Stacks().at(kServerSeat));
    WaitForGone(Words("Please wait"));
    // In quotation marks, as every table's popup is, whichever popup tells it.
    WaitFor(Words("\"Your chips ran out, so you have left the table.\""));
    EXPECT_FALSE(IsShown(WordsWith("sat out")));
    Screenshot(c.name);
    Click(Words("OK"));
    WaitForGone(WordsWith("Your chips ran out"));
    for (const auto& [held, amount] : taken) Servers().ledger.Credit(m_account.id, held, amount, "holdem test");
    Click("TopArea/Side/RightTop/Home");
    WaitForScene(SceneType::Home);
  }
}

// A player who sits out is marked at the seat, by the sign on the felt and on the seat's box, and is dealt no cards
// until they play again. Their return is no concern of the player's: leaving shows nothing after the move.
TEST_F(HoldemHand, a_player_on_a_break_is_marked) {
  SetScreenSize({1280, 720});
  constexpr int kAwaySeat = 1;
  practice::HoldemTable& table = SitDown();
  WaitUntil("the avatars", [] { return Table()->GetPlayer(0) && Table()->GetPlayer(0)->_Player(); }, 20s);
  const int screenSeat = Table()->GetRotate(kAwaySeat);
  const Ref<HoldemPlayer> seat = Table()->GetPlayer(screenSeat).As<HoldemPlayer>();
  const Ref<TableGameHUD> box = Canvas()->PlayerHUDs[screenSeat];
  ASSERT_TRUE(seat->OnBreakPanel);

  table.SitOut(kAwaySeat, true);
  WaitUntil("the break sign", [&] { return seat->OnBreakPanel->IsActive(); }, 10s);
  EXPECT_EQ(box->state(), PlayerHUD::HUD_STATE::EMPTY);
  // Still so in the next hand, which deals the seat no cards.
  const int hand = table.HandsPlayed();
  WaitUntil("the next hand's deal", [&] { return table.HandsPlayed() > hand && table.Hand(); }, 120s);
  EXPECT_FALSE(table.Hand()->At(kAwaySeat));
  WaitUntil("the own cards", [] { return Table()->GetMyPlayer()->IsCanSqueeze; }, 40s);
  EXPECT_TRUE(seat->OnBreakPanel->IsActive());
  EXPECT_EQ(box->state(), PlayerHUD::HUD_STATE::EMPTY);
  RunFor(1s);
  Screenshot("on-a-break");
  Click("RightTop/Camera");
  WaitUntil("the top view", [] { return Table()->CameraController == Table()->TopViewCameraController; }, 10s);
  RunFor(1s);
  Screenshot("on-a-break-from-above");
  Press(Key::Digit1);

  table.SitOut(kAwaySeat, false);
  WaitUntil("the break sign to go", [&] { return !seat->OnBreakPanel->IsActive(); }, 10s);
  EXPECT_EQ(box->state(), PlayerHUD::HUD_STATE::HIDE);

  Click("RightTop/Exit");
  Click(Words("Go home"));
  WaitUntil("the table to let the player go", [] { return !Table(); }, 180s);
  WaitForScene(SceneType::Home);
  RunFor(2s);
  EXPECT_FALSE(IsShown(WordsWith("Your chips ran out"))) << "another seat's return armed the own exit's popup";
}

// The table moves the player to the free seat beside them between hands: the avatar gets up and sits down there, the
// box and the stack go along, and the next hand deals the player in at the new seat, where the turn comes as before.
TEST_F(HoldemHand, a_player_moved_to_another_seat_plays_on_there) {
  SetScreenSize({1280, 720});
  constexpr int kNewSeat = kServerSeat + 1;
  practice::HoldemTable& table = SitDown();
  WaitUntil("the avatars", [] { return Table()->GetPlayer(0) && Table()->GetPlayer(0)->_Player(); }, 20s);
  WaitUntil("the own avatar", [] { return Table()->GetMyPlayer() && Table()->GetMyPlayer()->_Player(); }, 20s);
  const int hand = table.HandsPlayed();
  WaitUntil("the first hand's end", [&] { return table.HandsPlayed() > hand && !table.Hand(); }, 240s);
  const Decimal stack = table.Stacks().at(kServerSeat).value_or(-1);
  ASSERT_TRUE(table.MoveSeat(kServerSeat, kNewSeat));
  const int from = Table()->PosIndex, to = Table()->GetRotate(kNewSeat);
  WaitUntil("the own seat moved", [&] { return Table()->PosIndex == to; }, 10s);
  RunFor(1s);
  Screenshot("moving-seat");
  WaitUntil(
      "the sit at the new seat", [&] { return !Table()->IsSitAniPlaying(to) && Table()->GetMyPlayer()->_Player(); },
      30s);
  EXPECT_FALSE(Table()->GetPlayer(from)->_Player()) << "the old seat is empty";
  EXPECT_EQ(Table()->GetMyPlayer()->MyChips->_Chips().GetCoin(), stack);
  EXPECT_EQ(Table()->GetReverseRotate(Table()->PosIndex), kNewSeat);
  Screenshot("moved-seat");

  WaitUntil("the own turn at the new seat", [&] { return IsMyTurnShown(); }, 240s);
  RunFor(0.5s);
  Screenshot("moved-seat-turn");
  const User::BETSTATE sent = CallOrCheck(false);
  WaitUntil("the action taken", [&] { return !Table()->IsMyTurn() || !table.Hand(); }, 30s);
  ASSERT_FALSE(Bets().empty());
  EXPECT_EQ(Bets().back().betState, sent);
  // The hand is settled at the new seat, and the table plays on.
  const int moved = table.HandsPlayed();
  WaitUntil("the hand's end", [&] { return table.HandsPlayed() > moved || !table.Hand(); }, 240s);
  WaitUntil("the next hand", [&] { return table.Hand() && table.HandsPlayed() > moved; }, 60s);
  // And back again, seen from above.
  Press(Key::Digit2);
  WaitUntil("that hand's end", [&] { return !table.Hand(); }, 240s);
  ASSERT_TRUE(table.MoveSeat(kNewSeat, kServerSeat));
  WaitUntil("the own seat moved back", [&] { return Table()->PosIndex == from; }, 10s);
  WaitUntil("the own turn at the first seat", [&] { return IsMyTurnShown(); }, 240s);
  RunFor(0.5s);
  Screenshot("moved-back-turn");
  Leave("Go home", [] { return !Table(); });
  WaitForScene(SceneType::Home);
  ExpectTheWalletAsTheLedger();
}

// A player who sits down after the flop sees the board that is out at once, and plays from the next hand.
TEST_F(HoldemHand, a_player_seated_after_the_flop_sees_the_board) {
  m_account = ArriveHome();
  Click("Games/Holdem");
  const Ref<SceneObject> entry = WaitFor("Rooms/List/Entry");
  RunFor(1s);
  practice::HoldemTable& table = EmptyNineSeatTableOf(Servers(), *entry);
  for (int seat = 0; seat < kServerSeat; ++seat) table.SeatBot(seat, 200);
  // Bots deal for someone who watches. This watcher never says that it has shown a street, so the table waits the
  // longest at each, and the flop is still out when the player has sat down.
  WebSocket watcher(Servers().UrlOf(practice::Port::Relay), {});
  watcher.Send(ToJson(Msg::MSG(RELAYADDCMD{.Channel = table.room().name})));
  WaitUntil("the flop", [&] { return table.Hand() && table.Hand()->Board().size() >= 3; }, 120s);
  Click(entry);
  WaitFor(Words("Sit down"));
  RunFor(1s);
  Click(Words("Sit down"));
  WaitForScene(MasterCanvas::GetTableGameScene(SceneType::Game_Holdem_1F));
  WaitUntil("the own seat", [] { return Table() && Table()->PosIndex >= 0; }, 30s);
  ASSERT_TRUE(table.Hand()) << "the hand is over already";
  const int hand = table.HandsPlayed();
  const std::vector<uint8_t> board = table.Hand()->Board();
  const std::vector<uint8_t> flop(board.begin(), board.begin() + 3);
  WaitUntil(
      "the board on the felt and in the middle of the screen",
      [&] {
        const std::vector<uint8_t> shown = Canvas()->PublicCardPanel()->CurrentCards();
        return shown.size() >= 3 && std::equal(flop.begin(), flop.end(), shown.begin()) &&
               std::equal(flop.begin(), flop.end(), Table()->dealerCard.begin());
      },
      5s);
  RunFor(1s);
  Screenshot("seated-after-the-flop");
  EXPECT_FALSE(Table()->GetMyPlayer()->isSetCard) << "no cards for the player in this hand";
  // The next hand deals the player in, and the turn comes.
  WaitUntil("the own turn in the next hand", [&] { return table.HandsPlayed() > hand && IsMyTurnShown(); }, 180s);
  Screenshot("next-hand");
}

// Alone at a table where nobody else comes, as at a friends' table, the player is told of no next hand, since none can
// be dealt. The friend who sits down is dealt in with the player, and the friend's box comes with the hand.
TEST_F(HoldemHand, a_player_alone_where_nobody_comes_waits_for_no_hand_until_a_friend_sits_down) {
  m_account = ArriveHome();
  Click("Games/Holdem");
  const Ref<SceneObject> entry = WaitFor("Rooms/List/Entry");
  RunFor(1s);
  practice::HoldemTable& table = EmptyNineSeatTableOf(Servers(), *entry);
  Click(entry);
  WaitFor(Words("Sit down"));
  RunFor(1s);
  Click(Words("Sit down"));
  WaitForScene(MasterCanvas::GetTableGameScene(SceneType::Game_Holdem_1F));
  WaitUntil("the own seat", [] { return Table() && Table()->PosIndex >= 0; }, 30s);
  RunFor(10s);
  EXPECT_FALSE(table.Hand());
  EXPECT_FALSE(IsShown(Words("You are dealt in from the next hand")));
  Screenshot("alone");

  constexpr int kFriendSeat = 2;
  table.SeatBot(kFriendSeat, 200);
  table.Resume();  // as a player's sitting down does
  WaitUntil("the hand with the friend", [&] { return table.Hand() && table.Hand()->Players().size() == 2; }, 30s);
  const Ref<TableGameHUD> friendsBox = Canvas()->PlayerHUDs[Table()->GetRotate(kFriendSeat)];
  WaitUntil(
      "the friend's box", [&] { return friendsBox->Object()->IsActiveInHierarchy() && friendsBox->Alpha() > 0; }, 10s);
  EXPECT_FALSE(IsShown(Words("You are dealt in from the next hand")));
  WaitUntil("the own turn", [&] { return IsMyTurnShown(); }, 60s);
  Screenshot("with-a-friend");
}

// At 10/20 with an ante of 2 and six seated, the pot on screen is the table's at each of the player's turns: before
// the flop, with the blinds and every ante in it, and street by street after. The player's wallet follows the ledger
// when the player has gone home.
TEST_F(HoldemHand, at_a_table_with_an_ante_the_pot_on_screen_is_the_table_s) {
  m_account = ArriveHome();
  Click("Games/Holdem");
  WaitFor("Rooms/List/Entry");
  RunFor(1s);
  Ref<SceneObject> entry;
  for (const Ref<HoldemMatchRoomItem>& row : Scenes::FindComponents<HoldemMatchRoomItem>()) {
    const BetRule2ScriptData& rule = row->RoomInfo().betData;
    if (rule.people == 9 && rule.big_blind == 20 && rule.ante == 2) entry = row->Object()->Find("Entry");
  }
  ASSERT_TRUE(entry) << "no row of 10/20 with an ante of 2";
  practice::HoldemTable& table = EmptyNineSeatTableOf(Servers(), *entry);
  for (int seat = 0; seat < 5; ++seat) table.SeatBot(seat, 2000);
  Click(entry);
  WaitFor(Words("Sit down"));
  RunFor(1s);
  Fill("buy_in(Clone)/Amount", "99999");  // the table's most
  Click(Words("Sit down"));
  WaitForScene(MasterCanvas::GetTableGameScene(SceneType::Game_Holdem_1F));
  WaitUntil("the own seat", [] { return Table() && Table()->PosIndex >= 0; }, 30s);
  const int first = table.HandsPlayed();
  int turns = 0, preFlop = 0, later = 0;
  std::set<int> hands;
  while (hands.size() < 3 || later == 0) {
    WaitUntil("the own turn", [&] { return IsMyTurnShown(); }, 240s);
    ASSERT_TRUE(table.Hand());
    const Decimal pot = table.Hand()->TotalPot();
    EXPECT_EQ(Canvas()->PublicCardPanel()->PotValue(), pot) << "turn " << turns;
    RunFor(1s);  // the figure rolls in
    EXPECT_EQ(TextOf("public_card_panel(Clone)/Group/Pot/Amount"), HoldemAmountPanel::MoneyText(pot))
        << "turn " << turns;
    const bool isPreFlop = table.Hand()->Board().empty();
    (isPreFlop ? preFlop : later) += 1;
    if (turns++ == 0) Screenshot("ante-pot");
    hands.insert(table.HandsPlayed());
    ASSERT_LT(turns, 40);
    CallOrCheck(turns % 2 == 0);
    WaitUntil("the action taken", [&] { return !Table()->IsMyTurn() || !table.Hand(); }, 30s);
  }
  EXPECT_GT(table.HandsPlayed(), first);
  EXPECT_GT(preFlop, 0);
  Leave("Go home", [] { return !Table(); });
  WaitForScene(SceneType::Home);
  ExpectTheWalletAsTheLedger();
}

// At the table the buy-in stands in front of the wallet's coins, which stop sliding behind it until home.
TEST_F(HoldemHand, the_wallet_s_coins_rest_behind_the_buy_in) {
  SitDown();
  const Ref<SceneObject> first = MainMenuProfile::Instance()->Object()->Find("Info/Wallet/Window/First");
  for (int i = 0; i < 4; ++i) {
    RunFor(1.3s);
    EXPECT_EQ(first->Rectangle()->AnchoredPosition().y, 0) << "the first coin stays";
  }
  Click("RightTop/Exit");
  Click(Words("Go home"));
  WaitUntil("the table to let the player go", [] { return !Table(); }, 180s);
  WaitForScene(SceneType::Home);
  const Ref<SceneObject> second = MainMenuProfile::Instance()->Object()->Find("Info/Wallet/Window/Second");
  WaitUntil("the next coin to slide in", [&] { return second->Rectangle()->AnchoredPosition().y == 0; }, 10s);
}

// A buy-in takes the bonus coin first, and the chips go back into it as far as it paid for them: the leave question
// says so, as the coin's own balance may not change by them.
TEST_F(HoldemHand, the_chips_that_the_bonus_paid_for_go_back_to_it) {
  SitDown();
  const int coin = Master()->GetWalletKind();
  const auto booked = [&](std::string_view reason) {
    Decimal bonus;
    for (const practice::Ledger::Entry& entry : Servers().ledger.History(m_account.id)) {
      if (entry.coin == Houses::kEditionPoint && entry.reason == reason) bonus += entry.amount;
    }
    return bonus;
  };
  ASSERT_LT(booked("holdem buy-in"), 0) << "the bonus paid for the chips";
  Click("RightTop/Exit");
  WaitFor(Words("Go home"));
  RunFor(0.5s);
  EXPECT_THAT(TextOf(WordsWith("return to your wallet")), testing::HasSubstr("into Bonus KXP first"));
  Screenshot("leave-with-bonus");
  Click("multi_selector(Clone)/Window/Close");
  WaitForGone(Words("Go home"));
  Leave("Go home", [] { return !Table(); });
  WaitForScene(SceneType::Home);
  EXPECT_GT(booked("holdem cash-out"), 0) << "the chips went back into the bonus";
  WaitUntil(
      "the wallet to follow the ledger",
      [&] {
        return Master()->GetWalletCoin(Houses::kEditionPoint) ==
                   Servers().ledger.Balance(m_account.id, Houses::kEditionPoint) &&
               Master()->GetWalletCoin(coin) == Servers().ledger.Balance(m_account.id, coin);
      },
      30s);
}

// Each hour at a hold'em table asks the player whether to stop: playing on is a tap, and going home must be held.
TEST_F(HoldemHand, an_hour_at_the_table_asks_for_a_break) {
  SitDown();
  const auto clicks = [this] {
    std::vector<RealityCheckClickRequest> sent;
    for (const std::string& body : Received("Player/RealityCheckClick"))
      sent.push_back(ReadBody<RealityCheckClickRequest>(body));
    return sent;
  };
  WaitForGone(WordsWith("Pick the view"));
  // The hour comes while another question is open, and the reminder is asked over it.
  Click("RightTop/Exit");
  WaitFor(Words("Go home"));
  SkipTime(3601s);
  WaitFor(WordsWith("playing for 1 h."));
  RunFor(0.5s);
  Screenshot("an-hour");
  Click(Words("Play on"));
  WaitForGone(WordsWith("Take a break?"));
  Click("multi_selector(Clone)/Window/Close");
  WaitForGone(Words("Go home"));
  WaitUntil("the answer", [&] { return clicks().size() == 1; });
  EXPECT_EQ(clicks()[0].playHour, 1);
  EXPECT_EQ(clicks()[0].clickKind, RealityCheckClickRequest::ClickKind::Confirm);
  EXPECT_TRUE(Table());

  SkipTime(3600s);
  WaitFor(WordsWith("playing for 2 h."));
  RunFor(0.5s);
  Click(Words("Hold to go home"));
  RunFor(0.5s);
  EXPECT_TRUE(clicks().size() == 1) << "a tap is not enough";
  Hold(Words("Hold to go home"), 2.2s);
  WaitForScene(SceneType::Home);
  ASSERT_EQ(clicks().size(), 2u);
  EXPECT_EQ(clicks()[1].playHour, 2);
  EXPECT_EQ(clicks()[1].clickKind, RealityCheckClickRequest::ClickKind::Cancel);

  // The settings' play history lists both answers as the servers recorded them, and leads back to the settings.
  Click("MenuButtons/Setting");
  Click(Words("General").In("Tabs"));
  Click(Words("Play history"));
  WaitFor(Words("Left the table"));
  RunFor(0.5s);
  Screenshot("play-history");
  EXPECT_EQ(AllShown(Target("Cycle").In("History")).size(), 2u);
  EXPECT_GT(CenterOf(Words("1 h")).y, CenterOf(Words("2 h")).y) << "the servers' order, from the top";
  EXPECT_EQ(CenterOf(Words("Played on")).y, CenterOf(Words("1 h")).y);
  EXPECT_FALSE(IsShown(WordsWith("No reminder")));
  Press(Key::Escape);
  WaitForGone(Words("Left the table"));
  EXPECT_TRUE(IsShown(Words("Remind me at the tables"))) << "Esc closed the settings over the history";
  Click(Words("Play history"));
  WaitFor(Words("Left the table"));
  Click("Header/Back");
  WaitForGone(Words("Left the table"));
  EXPECT_TRUE(IsShown(Words("Remind me at the tables")));
}

// Every style of squeeze that the seat offers, the ones that shield the cards with the other hand too, keeps the own
// cards in the view's picture and clear of the hands, at rest and bent all the way up.
TEST_F(HoldemHand, every_squeeze_style_keeps_the_own_cards_in_sight) {
  SetScreenSize({1280, 720});
  SitDown();
  WaitUntil("the own cards", [] { return Table()->GetMyPlayer() && Table()->GetMyPlayer()->IsCanSqueeze; }, 40s);
  const Ref<HoldemPlayer> own = Table()->GetMyPlayer();
  PlayerEmotionInfo& emotes = *own->user->userInfo->emotion;
  const auto styles = GetScript<EmotionScript>()->GET_KIND_ALL(EmotionScriptData::Kind::Squeeze);
  EXPECT_EQ(styles.size(), 7u);
  for (const EmotionScriptData* style : styles) {
    SCOPED_TRACE(style->title);
    emotes.SetEmotion(EmotionScriptData::Kind::Squeeze, std::to_string(style->index));
    ASSERT_EQ(emotes.GetEmotion(EmotionScriptData::Kind::Squeeze, -1, 0), style->index);
    // As the dealer's echo of the player's squeeze opens it.
    const StartedRoutine shown = Canvas()->Start(Canvas()->ActiveSqueezeCamera(own->PosIndex));
    WaitUntil("the squeeze view", [] { return Canvas()->isSqueeze; });
    RunFor(0.5s);
    EXPECT_TRUE(own->IsAnimation(fmt::format("Squeeze-{}", style->index)));
    BendTheSqueezedCards(fmt::format("squeeze-{}", style->index), style->index == 0);
    // Cut short, as the next style follows at once.
    shown.Stop();
    Canvas()->DeactiveSqueezeCamera(true);
  }
}

// A turn that runs out while the player squeezes: the view closes as the cards are folded, rather than showing the
// own hand fold them, huge, and the backs of the cards.
TEST_F(HoldemHand, a_turn_that_runs_out_in_the_squeeze_closes_the_view) {
  SetScreenSize({1280, 720});
  SitDown();
  WaitUntil("the own turn", [&] { return Table() && Table()->IsMyTurn() && IsClickable(Words("Fold")); }, 120s);
  const Ref<HoldemPlayer> own = Table()->GetMyPlayer();
  WaitUntil(
      "the turn's last seconds",
      [] {
        const float left = Canvas()->HoldemMainHUD()->CurrentTimer();
        return left > 0 && left < 2.5f;
      },
      20s);
  Press(Key::S);
  WaitUntil("the squeeze view", [] { return Canvas()->isSqueeze; });
  WaitUntil("the own fold", [&] { return own->IsAnimation("Fold"); }, 20s);
  EXPECT_FALSE(Canvas()->isSqueeze) << "the squeeze view over the own fold";
  Screenshot("folded-in-the-squeeze");
  // The squeeze is over with its view: a drag afterwards, on the betting bar's slider say, bends nothing and tells
  // the table nothing.
  const float bent = own->DragRatio();
  const Vec2 start(640, 220);
  PointerDown(start);
  for (int step = 1; step <= 40; ++step) MovePointer(start + Vec2(0, 4.f * step));
  PointerUp(start + Vec2(0, 160));
  EXPECT_EQ(own->DragRatio(), bent) << "the folded cards bent by a drag after the squeeze";
}

}  // namespace
}  // namespace quellin

#include <algorithm>

#include <gmock/gmock.h>

#include "avatar/animation/character_action.h"
#include "data/csv/emotion_scripts.h"
#include "engine/input/pointer.h"
#include "engine/render/bitmap.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/widgets/selectable.h"
#include "net/models/player_emotion_info.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tests/journeys/holdem_hand.h"

namespace quellin::journeys {

// The squeeze view's picture shows the player's own two cards, whole, large enough to read and clear of the
// player's own head and hands; the cards keep above the felt. Its shape is the picture's, whatever the screen's.
// From inside the player's own head it showed the arms huge and the lifting hand over the card.
void HoldemHand::ExpectTheSqueezeShowsTheOwnCards() {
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
          EXPECT_FALSE(
              glm::length(centre) < ball.radius ||
              (along > 0 && along < glm::length(to) && glm::length(centre - along * glm::normalize(to)) < ball.radius))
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
void HoldemHand::ExpectTheSqueezeViewClearOfWhatStaysLive() {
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
      const float covered =
          area(at.Intersection(frame)) + area(at.Intersection(odds)) - area(at.Intersection(frame).Intersection(odds));
      EXPECT_TRUE(covered <= 0 || covered >= 0.98f * area(at)) << "the table's " << part << " half under the view";
    }
  }
  SetScreenSize({1280, 720});
  RunFor(0.02s);
}

// Dragging upwards bends the cards up as far as the pointer goes, and the view keeps them in sight all the way.
// `onEveryScreen`: the view's place among the controls too, at rest and bent up, on screens of three shapes.
void HoldemHand::BendTheSqueezedCards(const std::string& picture, bool onEveryScreen) {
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

namespace {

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

}  // namespace quellin::journeys

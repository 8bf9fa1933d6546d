#include <algorithm>

#include <gmock/gmock.h>

#include "avatar/animation/character_action.h"
#include "avatar/character_parts.h"
#include "core/scene/placement_components.h"
#include "engine/input/pointer.h"
#include "engine/render/bitmap.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tests/journeys/holdem_hand.h"
#include "ui/boards/message_boards.h"

namespace quellin::journeys {

// Where a seat's big cards, the name of its hand and the pill under it (its chance, or its place at the end) stand
// on the screen in the showdown's view, anchored as the table anchors them. A seat without a player is anchored as
// the seat across the middle of the table is, mirrored: every seat of a room of any size is one of these nine, so
// each is tried.
std::optional<Rect> HoldemHand::BigCardsOf(int seat) {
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
void HoldemHand::ExpectEveryHandInTheShowdownView() {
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
          << "seat " << seat << "'s big cards from " << shown->min.x << ", " << shown->min.y << " to " << shown->Max().x
          << ", " << shown->Max().y;
      for (const auto& [what, over] : above)
        EXPECT_FALSE(shown->Overlaps(over)) << "seat " << seat << " under " << what;
    }
  }
  SetScreenSize({1024, 768});
  Screenshot("showdown-4x3");
  SetScreenSize({1280, 720});
}

// The all-in showdown's overlay, which gives each hand a picture of its player as the seat's camera draws them.
void HoldemHand::ExpectPlayersPictured() {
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
  // pot of the clock, on every shape of screen: the clock is the lobby's, whose canvas scales apart from the table's
  // on screens of about 16:10.
  const auto rectOf = [](const Ref<SceneObject>& shown) { return Pointer::ScreenRect(*shown->Rectangle()); };
  EXPECT_FALSE(rectOf(WaitFor("RightIcons/Area/Close")).Overlaps(rectOf(WaitFor("Watching/Count")->Parent())));
  for (const Vec2i& window :
       {Vec2i(1280, 720), Vec2i(1440, 900), Vec2i(1609, 1000), Vec2i(1024, 768), Vec2i(2560, 1080)}) {
    SetScreenSize(window);
    RunFor(0.05s);
    EXPECT_FALSE(rectOf(WaitFor("ClockPlaces/Table/Clock"))
                     .Overlaps(rectOf(Canvas()->highlightShowdown()->Object()->Find("Pot"))))
        << "the clock over the pot at " << window.x << "x" << window.y;
    if (window.x == 1440) Screenshot("showdown-16x10");
  }
  SetScreenSize({1280, 720});
}

// The middle of a seated player's head as the avatar holds it, leaning in or not; without an avatar, the seat's
// anchor of its box.
Vec3 HoldemHand::HeadOf(const Ref<HoldemPlayer>& seat) {
  const Ref<CharacterAction> avatar = seat->_Player();
  const Ref<SceneObject> head = avatar ? avatar->Object()->FindDescendant("Head") : nullptr;
  const Ref<SceneObject> top = avatar ? avatar->Object()->FindDescendant("HeadTop") : nullptr;
  if (!head || !top) return seat->HUDPos->Position();
  return (head->Position() + top->Position()) * 0.5f;
}

// Whether a head (a ball of about 0.18 m) nearer the lens than a point covers it on the screen.
bool HoldemHand::Covers(const Ref<Camera>& lens, Vec3 head, Vec3 point) {
  const Vec3 from = lens->Object()->Position();
  if (glm::distance(from, head) >= glm::distance(from, point)) return false;
  const Vec3 at = lens->WorldToScreen(head), seen = lens->WorldToScreen(point);
  if (at.z <= 0 || seen.z <= 0) return false;
  const Vec3 rim = lens->WorldToScreen(head + lens->Object()->Rotation() * Vec3(0, 0.18f, 0));
  return glm::distance(Vec2(at), Vec2(seen)) < glm::distance(Vec2(at), Vec2(rim));
}

bool HoldemHand::InView(const Ref<Camera>& lens, Vec3 point, float margin) {
  const Vec3 seen = lens->WorldToViewport(point);
  return seen.z > 0 && seen.x > margin && seen.x < 1 - margin && seen.y > margin && seen.y < 1 - margin;
}

// The close-up of a seat that goes all in shows that player and the chips that go in, from across the table and
// out of the player's reach: no head nearer the lens covers the player or the chips, and none comes much nearer
// than the player. From beside the player's own shoulder the arms that push the chips filled the screen.
void HoldemHand::ExpectTheAllinCameraFramesThePlayerAndTheChips() {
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
void HoldemHand::ExpectTheShowdownCameraSeesTheBoardPastEveryHead() {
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

// The close-up's effects are drawn by the camera on the seat that went all in, in front of that player.
void HoldemHand::ExpectTheEffectsOverTheSeat(const Ref<HoldemPlayer>& seat) {
  RunFor(0.3s);  // the fade back from black
  const Ref<SceneObject> effects = Canvas()->Object()->Find("Effects");
  ASSERT_TRUE(effects->IsActiveInHierarchy());
  EXPECT_EQ(effects->GetComponent<quellin::Canvas>()->GetCamera(), seat->AllinCamera->MyCamera());
  Screenshot("all-in-close-up");
}

}  // namespace quellin::journeys

#include <functional>
#include <map>
#include <optional>

#include "engine/base/not_yet.h"
#include "engine/base/strings.h"
#include "engine/physics/collider.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tests/journeys/world_walk.h"
#include "world/input/player_raycast.h"

namespace quellin::journeys {

// A popup or a screen over the floor holds the avatar where it stands: a walking key held as it comes lets go, none
// walks beneath it, a drag begun on the floor turns the view no more and a click beside a popup walks to no table. Once
// it goes, a key still held walks on, and one let go beneath it is let go.
TEST_F(WorldWalk, the_floor_waits_behind_a_popup) {
  ArriveHome();
  SetScreenSize({1920, 1080});
  GoToFloor();
  const auto walked = [&](Seconds time) {
    const Vec3 from = OwnPlace();
    RunFor(time);
    return glm::distance(from, OwnPlace());
  };
  const auto heading = [] { return Camera::Main()->Object()->Euler().y; };

  Input::Post(Device::KeyChange{Key::W, true});
  EXPECT_GT(walked(0.5s), 0.3f) << "W walks";
  Press(Key::Escape);
  WaitFor(WordsWith("quit the game"));
  RunFor(0.5s);  // slowing down
  EXPECT_LT(walked(1s), 0.05f) << "walked behind the quit question";
  Screenshot("quit-question-over-a-walk");
  Press(Key::Escape);
  WaitForGone(WordsWith("quit the game"));
  EXPECT_GT(walked(0.5s), 0.3f) << "W still held walks on";
  Input::Post(Device::KeyChange{Key::W, false});
  RunFor(0.5s);
  EXPECT_LT(walked(1s), 0.05f) << "W let go still walks";
  // The settings cover the whole floor: a walk beneath them would leave the player somewhere else.
  OpenSettings();
  Input::Post(Device::KeyChange{Key::W, true});
  EXPECT_LT(walked(1s), 0.05f) << "walked behind the settings";
  Input::Post(Device::KeyChange{Key::W, false});
  Press(Key::Escape);
  WaitForGone("Music/Slider");
  const Vec3 closed = OwnPlace();
  HoldKey(Key::W, 0.5s);
  EXPECT_GT(glm::distance(closed, OwnPlace()), 0.3f) << "W walks once the settings close";

  // A drag that began on the floor as the question comes, and one that begins beside its panel.
  const Vec2 aside = Vec2(Screen::Size()) * Vec2(0.15f, 0.5f);
  PointerDown(aside);
  for (int step = 1; step <= 5; ++step) MovePointer(aside + Vec2(step * 30.f, 0));
  Press(Key::Escape);
  WaitFor(WordsWith("quit the game"));
  RunFor(1s);
  float before = heading();
  for (int step = 6; step <= 15; ++step) MovePointer(aside + Vec2(step * 30.f, 0));
  RunFor(1s);
  EXPECT_NEAR(heading(), before, 0.5f) << "a drag under way turned the view behind the quit question";
  PointerUp(aside + Vec2(450, 0));
  PointerDown(aside);
  before = heading();
  for (int step = 1; step <= 10; ++step) MovePointer(aside + Vec2(step * 30.f, 0));
  RunFor(1s);
  EXPECT_NEAR(heading(), before, 0.5f) << "a drag turned the view behind the quit question";
  PointerUp(aside + Vec2(300, 0));
  // A click on a table beside it.
  const Ref<IndoorTableGameRoom> table = BusiestTable();
  ASSERT_TRUE(table);
  ClickOn(table->Object()->Position() + table->Object()->Rotation() * Vec3(0, 0.6f, 0.9f));
  EXPECT_LT(walked(2s), 0.05f) << "a click walked to a table behind the quit question";
  Press(Key::Escape);
  WaitForGone(WordsWith("quit the game"));

  // The idle warning and the notice after it, which come without a key: W held beneath them walks nowhere.
  SkipTime(301s);
  WaitFor(WordsWith("Still there?"));
  Screenshot("idle-warning-before-w");
  Input::Post(Device::KeyChange{Key::W, true});
  EXPECT_LT(walked(2s), 0.05f) << "walked behind the idle warning";
  Screenshot("idle-warning-after-w-held");
  SkipTime(300s);
  WaitFor(WordsWith("You were away"));
  Screenshot("away-notice-before");
  EXPECT_LT(walked(2s), 0.05f) << "walked behind the notice";
  Screenshot("away-notice-after-w-held");
  Input::Post(Device::KeyChange{Key::W, false});
  Click(Words("Go home"));
  WaitForScene(SceneType::Home);
}

// Whatever of a table the player clicks, the felt behind a seated player, that player or the dealer, walks the player
// to it.
TEST_F(WorldWalk, a_click_anywhere_on_a_table_walks_to_it) {
  constexpr float kFelt = 0.92f;  // its height
  const Ref<IndoorTableGameRoom> table = StepOntoTheFloor();
  ASSERT_TRUE(table);
  // Of the seats in sight, the one nearest the camera, whose player stands between the camera and the felt.
  const auto nearestSeat = [&](bool taken) {
    const Ref<Camera> camera = Own()->playerCameras->mainCamera;
    int nearest = -1;
    for (int seat = 0; seat < 9; ++seat) {
      if (taken && !(table->SeatAvatar(seat) && table->SeatAvatar(seat)->IsActive())) continue;
      const Vec3 at = camera->WorldToViewport(table->chairs->Child(seat)->Position());
      if (at.z <= 0 || at.x < 0.1f || at.x > 0.9f || at.y < 0.1f || at.y > 0.9f) continue;
      const auto distance = [&](int each) {
        return glm::distance(camera->Object()->Position(), table->chairs->Child(each)->Position());
      };
      if (nearest < 0 || distance(seat) < distance(nearest)) nearest = seat;
    }
    return nearest;
  };
  const struct {
    const char* what;
    std::function<Vec3()> point;
  } clicks[] = {
      // Where the camera sees the table just past the shoulder of that seat's player.
      {"felt",
       [&] {
         const Vec3 camera = Own()->playerCameras->mainCamera->Object()->Position();
         const Vec3 head = table->chairs->Child(nearestSeat(false))->Position() + Vec3(0, 1.25f, 0);
         const Vec3 felt = camera + (head - camera) * ((kFelt - camera.y) / (head.y - camera.y));
         const Vec3 local = glm::inverse(table->Object()->Rotation()) * (felt - table->Object()->Position());
         EXPECT_LT(glm::length(Vec2(local.x / 1.44f, (local.z - 0.72f) / 0.92f)), 1) << "on the felt or its rail";
         return felt;
       }},
      {"player", [&] { return table->SeatAvatar(nearestSeat(true))->Object()->Position() + Vec3(0, 1.3f, 0); }},
      {"dealer", [&] { return table->Object()->Position() + Vec3(0, 1.5f, 0); }},
  };
  const Vec3 spot = table->characterSpawn->Position(), start = OwnPlace();
  const float heading = Own()->Object()->Euler().y;
  for (const auto& [what, point] : clicks) {
    SCOPED_TRACE(what);
    Own()->action->SetPosition(start, heading);
    RunFor(1s);
    ASSERT_GE(nearestSeat(true), 0) << "a seated player in sight";
    // A name plate of a passer-by may lie over the point for a while.
    const auto onScreen = [&] { return Vec2(Own()->playerCameras->mainCamera->WorldToScreen(point())); };
    WaitUntil("nothing of the interface over the point", [&] { return Pointer::ObjectsAt(onScreen()).size() <= 1; });
    Screenshot(fmt::format("{}-before-the-click", what));
    ClickAt(onScreen());
    RunFor(0.4s);
    Screenshot(fmt::format("{}-after-the-click", what));
    EXPECT_TRUE(Own()->action->IsMove()) << "walking";
    EXPECT_LT(glm::distance(OwnPlace(), spot), glm::distance(start, spot) - 0.3f) << "towards the table";
    Own()->action->SetMoveStop();
  }
}

// Other players on the floor take a click on their bodies, standing or walking, before the table behind them: the
// player is told what can be done about them and stays where they stand.
TEST_F(WorldWalk, a_click_on_another_player_reaches_them) {
  ArriveHome();
  SetScreenSize({1920, 1080});
  GoToFloor();
  const Ref<Camera> camera = Own()->playerCameras->mainCamera;
  // Halfway to the nearest table, where the table stands behind the body as the camera sees it.
  Ref<IndoorTableGameRoom> table;
  for (const Ref<IndoorTableGameRoom> each : Master()->roomCharacterHandler->Tables())
    if (!table ||
        glm::distance(OwnPlace(), each->Object()->Position()) < glm::distance(OwnPlace(), table->Object()->Position()))
      table = each;
  ASSERT_TRUE(table);
  const Vec3 beforeTable = (OwnPlace() + table->characterSpawn->Position()) / 2.f;
  const std::pair<const char*, Vec3> arrivals[] = {
      {"Juniper", beforeTable}, {"Rowan", OwnPlace() + Vec3(1.5f, 0, 3)}, {"Hazel", OwnPlace() + Vec3(-1.5f, 0, 4)}};
  const auto others = JoinFloor(arrivals);
  for (const auto& other : others) {
    WaitUntil("the other's name plate", [&] {
      const auto plate = PlateOf(other->Key());
      return Other(other->Key()) && plate && plate.As<CharacterHUD_2D>()->IsBodyShown();
    });
  }
  RunFor(1s);
  const auto bodyOnScreen = [&](const RemotePlayer& other) {
    return Vec2(camera->WorldToScreen(Other(other.Key())->Object()->Position() + Vec3(0, 0.9f, 0)));
  };
  // The pointer's own ray, through the middle of the body.
  const auto reaches = [&](const RemotePlayer& other) {
    const Ray ray = camera->ScreenRay(bodyOnScreen(other));
    const auto hit = Raycast(ray, 500, Layers::Mask({"EventCollider", "OtherPlayer"}));
    return hit && hit->collider->Object() == Other(other.Key())->Object() &&
           hit->collider->GetComponent<PlayerRaycastObject>();
  };
  int reached = 0, cast = 0;
  for (const auto& other : others) cast++, reached += reaches(*other);
  // The last one walks off ahead: every frame of the walk, the ray meets the body where it has got to.
  const Vec3 there = OwnPlace() + Vec3(1.5f, 0, 7);
  others.back()->MoveTo(there);
  WaitUntil("the other walks", [&] { return Other(others.back()->Key())->IsMove(); });
  int walkingFrames = 0;
  WaitUntil("the other's walk ends", [&] {
    if (Other(others.back()->Key())->IsMove()) ++walkingFrames, ++cast, reached += reaches(*others.back());
    return glm::distance(Other(others.back()->Key())->Object()->Position(), there) < 0.5f;
  });
  fmt::print("rays reaching another player: {} of {} ({} while walking)\n", reached, cast, walkingFrames);
  EXPECT_EQ(reached, cast);
  EXPECT_GT(walkingFrames, 10);

  // A click on each, the last as it walks back, tells of what is not built yet, and walks the player nowhere.
  AllowNotYet("the popup HUDInteraction");
  const Vec3 start = OwnPlace();
  for (const auto& other : others) {
    SCOPED_TRACE(other->nickname);
    if (other == others.back()) {
      others.back()->MoveTo(OwnPlace() + Vec3(-1.5f, 0, 4));
      WaitUntil("the other walks", [&] { return Other(other->Key())->IsMove(); });
      RunFor(0.3s);
    }
    WaitUntil("nothing of the interface over the body",
              [&] { return Pointer::ObjectsAt(bodyOnScreen(*other)).size() <= 1; });
    Screenshot(fmt::format("{}-before-the-click", other->nickname));
    ClickAt(bodyOnScreen(*other));
    WaitFor(WordsWith("coming soon"));
    Screenshot(fmt::format("{}-after-the-click", other->nickname));
    EXPECT_FALSE(Own()->action->IsMove()) << "walking";
    EXPECT_LT(glm::distance(OwnPlace(), start), 0.1f) << "where the player stood";
    Click(Words("OK"));
    WaitForGone(WordsWith("coming soon"));
  }
  // Beside them, a click on the table still walks there.
  ClickOn(table->Object()->Position() + table->Object()->Rotation() * Vec3(0, 0.6f, 0.9f));
  WaitUntil("beside the table", [&] { return glm::distance(OwnPlace(), table->characterSpawn->Position()) < 0.6f; });
}

// A press on another player's name plate opens that player's profile alone, even where a body lies behind the plate
// as the camera sees it; a press on a body alone tells what can be done about its player; and the popup's OK after
// either opens nothing more and walks the player nowhere.
TEST_F(WorldWalk, a_press_on_a_name_plate_answers_for_the_plate_alone) {
  ArriveHome();
  SetScreenSize({1920, 1080});
  GoToFloor();
  const Ref<Camera> camera = Own()->playerCameras->mainCamera;
  // In a file ahead, standing still: the nearer ones' plates float over the farther ones' bodies.
  const std::pair<const char*, Vec3> arrivals[] = {{"Juniper", OwnPlace() + Vec3(0, 0, 2.5f)},
                                                   {"Rowan", OwnPlace() + Vec3(0.2f, 0, 4.5f)},
                                                   {"Hazel", OwnPlace() + Vec3(-0.2f, 0, 6.5f)},
                                                   {"Linden", OwnPlace() + Vec3(0, 0, 8.5f)}};
  const auto others = JoinFloor(arrivals);
  // A plate that another covers is hidden.
  for (const auto& other : others)
    WaitUntil("the other's name plate", [&] { return Other(other->Key()) && PlateOf(other->Key()); });
  RunFor(1s);
  const auto counts = std::make_shared<std::map<std::string, int>>();
  NotYetCalled().Add(this, [counts](std::string_view operation, Unbuilt) { ++(*counts)[std::string(operation)]; });
  const auto calls = [&](std::string_view part) {
    int sum = 0;
    for (const auto& [operation, count] : *counts) sum += Contains(operation, part) ? count : 0;
    return sum;
  };
  AllowNotYet("the popup HUDInteraction");
  AllowNotYet("UI_Profile_KX");
  const auto bodyUnder = [&](Vec2 point) -> Ref<PlayerRaycastObject> {
    const auto hit = Raycast(camera->ScreenRay(point), 500, Layers::Mask({"EventCollider", "OtherPlayer"}));
    return hit ? hit->collider->GetComponent<PlayerRaycastObject>() : nullptr;
  };
  // A point of a plate, with nothing else of the interface there, whose ray meets a body.
  std::optional<Vec2> overBody;
  WaitUntil("a plate over a body", [&] {
    for (const auto& other : others) {
      const Ref<SceneObject> plate = PlateOf(other->Key())->Object()->Find("Body");
      if (!plate || !plate->Rectangle() || !PlateOf(other->Key()).As<CharacterHUD_2D>()->IsBodyShown()) continue;
      const Rect area = Pointer::ScreenRect(*plate->Rectangle());
      for (float x = area.min.x + 4; x < area.min.x + area.size.x - 4; x += 6)
        for (float y = area.min.y + 4; y < area.min.y + area.size.y - 4; y += 6) {
          const auto under = Pointer::ObjectsAt({x, y});
          if (under.size() == 1 && under[0]->IsWithin(plate) && bodyUnder({x, y})) return overBody = Vec2(x, y), true;
        }
    }
    return false;
  });
  const Vec3 start = OwnPlace();
  // A click there brings the coming-soon answer of the profile or of the interactions, as many as expected; its OK
  // takes it away and brings neither again, and the player has walked nowhere.
  const auto clickThenOK = [&](Vec2 point, std::string_view what, int profiles, int interactions) {
    SCOPED_TRACE(what);
    ClickAt(point);
    WaitFor(WordsWith("coming soon"));
    RunFor(0.5s);
    Screenshot(fmt::format("{}-answered", what));
    EXPECT_EQ(calls("UI_Profile_KX"), profiles) << "the profile";
    EXPECT_EQ(calls("HUDInteraction"), interactions) << "the interactions";
    Click(Words("OK"));
    WaitForGone(WordsWith("coming soon"));
    RunFor(1s);
    EXPECT_FALSE(IsShown(WordsWith("coming soon"))) << "after OK";
    EXPECT_EQ(calls("UI_Profile_KX"), profiles) << "the profile after OK";
    EXPECT_EQ(calls("HUDInteraction"), interactions) << "the interactions after OK";
    EXPECT_FALSE(Own()->action->IsMove()) << "walking";
    EXPECT_LT(glm::distance(OwnPlace(), start), 0.1f) << "where the player stood";
  };
  Screenshot("a-plate-over-a-body");
  clickThenOK(*overBody, "plate", 1, 0);

  // The body alone, with nothing of the interface over its middle.
  std::optional<Vec2> bodyAlone;
  WaitUntil("a body with no plate over it", [&] {
    for (const auto& other : others) {
      const Vec2 point(camera->WorldToScreen(Other(other->Key())->Object()->Position() + Vec3(0, 0.9f, 0)));
      if (Pointer::ObjectsAt(point).empty() && bodyUnder(point)) return bodyAlone = point, true;
    }
    return false;
  });
  clickThenOK(*bodyAlone, "body", 1, 1);
}

}  // namespace quellin::journeys

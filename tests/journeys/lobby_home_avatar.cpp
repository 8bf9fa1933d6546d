#include <algorithm>
#include <cmath>

#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "engine/base/clock.h"
#include "engine/base/format.h"
#include "engine/input/pointer.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/camera_view.h"
#include "engine/render/3d/painter.h"
#include "engine/render/3d/renderer.h"
#include "engine/render/bitmap.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/roster.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/side/side_panel.h"
#include "tests/journeys/lobby_home.h"
#include "tests/support/client_journey.h"
#include "wallet/wallet.h"
#include "world/cameras/home_camera.h"
#include "world/cameras/player_cameras.h"

namespace quellin {
namespace {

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
    if (!wide) continue;
    EXPECT_TRUE(picture && lobby->target == picture->GetComponent<CameraView>()->GetTexture()) << at;
    // Pixel for pixel, also where the screen's shape scales the picture up.
    EXPECT_EQ(lobby->target->Size(), Vec2i(glm::round(Pointer::ScreenRect(*picture->Rectangle()).size))) << at;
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

}  // namespace
}  // namespace quellin

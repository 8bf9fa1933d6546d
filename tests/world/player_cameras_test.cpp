/*
 * Checks two duties of PlayerCameras with real Camera objects. One is the lobby camera's render
 * target: waking the component replaces a format that the device cannot draw into and leaves a
 * usable one alone. The other is keeping the main and minimap cameras out of Camera::All() while
 * EmptyScene is the loaded scene, then bringing back those that were on before.
 */
#include "world/cameras/player_cameras.h"

#include "engine/render/3d/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "tests/support/canvas_test.h"

namespace quellin {
namespace {

class PlayerCamerasTest : public CanvasTest {
 protected:
  // A lobby camera that draws into that format.
  Ref<Camera> Lobby(RenderFormat format) {
    const auto lobby = Make<Camera>();
    lobby->targetFormat = format;
    lobby->target = std::make_shared<RenderTexture>(Vec2i(64, 32), 2, format);
    return lobby;
  }

  void WakeWith(Ref<Camera> lobby) {
    // The set stays inactive until lobbyCamera is assigned, because the format has to be settled
    // by the time SetActive(true) returns: the test looks at it without stepping a frame.
    const Ref<SceneObject> set = SceneObject::Create("Cameras");
    set->SetActive(false);
    set->AddComponent<PlayerCameras>()->lobbyCamera = lobby;
    set->SetActive(true);
  }
};

TEST_F(PlayerCamerasTest, ALobbyCameraInAFormatThatTheDeviceCannotDrawIntoGetsOneThatItCan) {
  ASSERT_TRUE(RenderTexture::CanRender(RenderFormat::ARGB32));
  const auto lobby = Lobby(RenderFormat::RGB9E5);
  WakeWith(lobby);
  EXPECT_EQ(lobby->targetFormat, RenderFormat::ARGB32);
  EXPECT_EQ(lobby->target->Format(), RenderFormat::ARGB32);
  EXPECT_EQ(lobby->target->Size(), Vec2i(64, 32));
  EXPECT_EQ(lobby->target->Samples(), 2);

  ASSERT_TRUE(RenderTexture::CanRender(RenderFormat::RGB565));
  const auto kept = Lobby(RenderFormat::RGB565);
  // Held so that the last check can compare pointers: an equal format alone would not show that
  // the same texture was kept.
  const auto texture = kept->target;
  WakeWith(kept);
  EXPECT_EQ(kept->targetFormat, RenderFormat::RGB565);
  EXPECT_EQ(kept->target, texture);
}

TEST_F(PlayerCamerasTest, TheCamerasDrawNothingOfTheEmptySceneBetweenTwoOthers) {
  const Ref<SceneObject> set = SceneObject::Create("Cameras");
  const auto cameras = set->AddComponent<PlayerCameras>();
  cameras->mainCamera = Make<Camera>(set);
  cameras->minimapCamera = Make<Camera>(set);
  cameras->minimapCamera->SetEnabled(false);  // as the minimap leaves it until it shows
  Scenes::KeepAcrossLoads(set);
  // Asks Camera::All() rather than each camera's own flag, and answers in the order main, minimap.
  const auto drawing = [&] {
    const std::vector<Camera*> all = Camera::All();
    std::vector<bool> enabled;
    for (const Ref<Camera>& camera : {cameras->mainCamera, cameras->minimapCamera})
      enabled.push_back(std::ranges::find(all, camera.Get()) != all.end());
    return enabled;
  };

  const auto load = [](const char* scene) { Scenes::Activate(Scenes::Create(scene), LoadMode::Single); };

  load("EmptyScene");
  EXPECT_THAT(drawing(), testing::ElementsAre(false, false));
  load("Indoor-KX-1F");
  EXPECT_THAT(drawing(), testing::ElementsAre(true, false)) << "what was off stays off";
  // Turned on before EmptyScene is loaded again, so that this time both cameras have to go off and
  // both come back at Home.
  cameras->minimapCamera->SetEnabled(true);
  Scenes::Activate(Scenes::Create("EmptyScene"), LoadMode::Additive);
  EXPECT_THAT(drawing(), testing::ElementsAre(true, true)) << "only a scene's own load empties the world";
  load("EmptyScene");
  EXPECT_THAT(drawing(), testing::ElementsAre(false, false));
  load("Home");
  EXPECT_THAT(drawing(), testing::ElementsAre(true, true));
}

}  // namespace
}  // namespace quellin

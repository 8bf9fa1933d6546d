#include "world/cameras/player_cameras.h"

#include "engine/render/3d/camera.h"
#include "engine/render/texture.h"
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
  const auto texture = kept->target;
  WakeWith(kept);
  EXPECT_EQ(kept->targetFormat, RenderFormat::RGB565);
  EXPECT_EQ(kept->target, texture);
}

}  // namespace
}  // namespace quellin

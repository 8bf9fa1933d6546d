/*
 * Loads an atlas and checks its sprites by name, one sprite's painted pixels, and which names the
 * store resolves.
 */
#include "engine/assets/asset_store.h"
#include "engine/render/sprite.h"
#include "tests/support/canvas_test.h"

namespace quellin {
namespace {

using PictureAssets = EngineTest;

TEST_F(PictureAssets, AnAtlasNamesItsSpritesAndPaintsTheirLayersAtAnySize) {
  const auto atlas = Assets().Load<SpriteAtlas>("tests/drawing/symbols.atlas");
  // A wrong count ends the test here, before the lookups below are dereferenced.
  ASSERT_EQ(atlas->Sprites().size(), 5u);
  EXPECT_EQ(atlas->Find("plate")->size, Vec2(160));
  EXPECT_EQ(atlas->Find("frame")->border, Vec4(28));
  EXPECT_EQ(atlas->Find("missing"), nullptr);

  // The name after # picks one sprite, which must equal what the atlas finds under that name.
  const auto star = Assets().Load<Sprite>("tests/drawing/symbols.atlas#star");
  EXPECT_EQ(star, atlas->Find("star"));
  const Bitmap picture = star->Paint({400, 400});
  EXPECT_THAT(picture.At(300, 100).ToColor(), Shows(Color::FromRgb(0xF6C453)));
  EXPECT_THAT(picture.At(100, 380).ToColor(), Shows(Color::FromRgb(0x22104A), 8));
  // Zero alpha: the corner stays unpainted.
  EXPECT_EQ(picture.At(0, 0).a, 0);

  EXPECT_TRUE(Assets().TryLoad<Sprite>("icon:settings"));
  EXPECT_FALSE(Assets().TryLoad<Sprite>("emoji:x"));
}

}  // namespace
}  // namespace quellin

// Teaches the asset store the pictures that the content build writes, and the content check what a text may name.

#include <algorithm>

#include "engine/assets/asset_loader.h"
#include "engine/assets/content_check.h"
#include "engine/base/json.h"
#include "engine/crypto/encoding.h"
#include "engine/render/cairo_bitmap.h"
#include "engine/render/sprite.h"
#include "engine/text/text.h"
#include "engine/text/text_layout.h"

namespace quellin {
namespace {

NAMED_ENUM(LayerKind, Svg, Bitmap, Emoji, Icon);

struct Layer {
  RECORD_FIELDS(kind, source, color, scale, offset, blur)

  LayerKind kind = LayerKind::Svg;
  // Read by kind: the SVG itself, a bitmap file in Base64, or the symbol to paint in the emoji or
  // icon font.
  std::string source;
  Color color;
  // As parts of the sprite's size.
  float scale = 1;
  Vec2 offset{0};
  // How far it is smeared along each axis, as parts of its size.
  Vec2 blur{0};
};

struct Picture {
  RECORD_FIELDS(name, size, border, pivot, layers)

  std::string name;
  Vec2 size{0}, pivot{0.5f};
  Vec4 border{0};
  std::vector<Layer> layers;
};

Bitmap PaintSource(const Layer& layer, Vec2i pixels) {
  if (layer.kind == LayerKind::Svg) return Bitmap::FromSvg(layer.source, pixels);
  if (layer.kind == LayerKind::Bitmap) return Bitmap::Decode(DecodeBase64(layer.source)).Resized(pixels);
  return PaintSymbol(layer.kind == LayerKind::Emoji ? kEmojiFont : kIconFont, layer.source, pixels);
}

// Paints the layers in list order, so that a later one covers those before it.
Bitmap PaintLayers(const std::vector<Layer>& layers, Vec2i pixels) {
  return PaintBitmap(pixels, [&](cairo_t* painter) {
    for (const Layer& layer : layers) {
      // A layer scaled by 0.5 in a sprite of 100 by 60 pixels is 50 by 30. However small the
      // scale, one pixel is left each way.
      const Vec2i size = glm::clamp(Vec2i(glm::round(Vec2(pixels) * layer.scale)), 1, Bitmap::kMaxSide);
      Bitmap picture = PaintSource(layer, size);
      if (layer.color != kWhite) {
        for (const Pixel tint = Pixel::From(layer.color); Pixel & pixel : picture.Pixels()) pixel = pixel * tint;
      }
      // In parts of the layer's own size, not the sprite's: 0.1 on that layer smears 5 by 3
      // pixels.
      if (layer.blur != Vec2(0)) picture.Blur(Vec2i(glm::round(Vec2(size) * layer.blur)));
      // Centred first, then moved. Offsets point up while the painter's y runs down, hence the -1:
      // an offset of (0.1, 0.1) takes that layer's corner from (25, 15) to (35, 9).
      const Vec2 corner = glm::round(Vec2(pixels - size) / 2.f + Vec2(pixels) * layer.offset * Vec2(1, -1));
      // Without this reset each layer's shift would add to the one before.
      cairo_identity_matrix(painter);
      cairo_translate(painter, corner.x, corner.y);
      PaintStretched(painter, picture, size);
    }
  });
}

// Symbols are looked up here because the layers are painted only when the sprite's function is
// called: an unknown name thus fails the load, not a later drawing.
std::shared_ptr<Sprite> MakeSprite(Picture picture) {
  for (const Layer& layer : picture.layers) {
    if (layer.kind == LayerKind::Emoji && !Sprite::Emoji(layer.source)) throw DataError("no emoji " + layer.source);
    if (layer.kind == LayerKind::Icon && !Sprite::Icon(layer.source)) throw DataError("no icon " + layer.source);
  }
  // The painting function owns the layers through this pointer, as `picture` is gone by the time
  // it may run.
  const auto layers = std::make_shared<std::vector<Layer>>(std::move(picture.layers));
  const auto sprite = std::make_shared<Sprite>(std::move(picture.name), picture.size,
                                               [layers](Vec2i pixels) { return PaintLayers(*layers, pixels); });
  sprite->border = picture.border;
  sprite->pivot = picture.pivot;
  return sprite;
}

const AssetLoader kSpriteLoader("sprite", [](AssetSource& source) {
  const auto sprite = MakeSprite(FromJson<Picture>(source.Bytes()));
  const auto paint = [texture = sprite->texture] { return texture->ReadPixels(); };
  // A second texture of the same size that repeats, filled from the pixels of the sprite's own.
  source.AddPart("texture", std::make_shared<Texture>(sprite->texture->Size(), paint, Sampling{.repeat = true}));
  return sprite;
});

const AssetLoader kAtlasLoader("atlas", [](AssetSource& source) {
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (Picture& picture : FromValue<std::vector<Picture>>(ParseJson(source.Bytes())["sprites"])) {
    sprites.push_back(MakeSprite(std::move(picture)));
    // The name comes from the sprite, since `picture` has been moved from.
    source.AddPart(sprites.back()->name, sprites.back());
  }
  return std::make_shared<SpriteAtlas>(std::move(sprites));
});

const AssetScheme kIcons("icon", Sprite::Icon);
const AssetScheme kEmoji("emoji", Sprite::Emoji);

AT_START_UP(ContentCheck::AddFor<Text>([](Text& text, ContentCheck& check) {
  check.RequireText(text.Key(), "key");
  if (!text.Icon().empty() && !Sprite::Icon(text.Icon())) check.Fail("there is no icon " + text.Icon(), "icon");
}));

}  // namespace
}  // namespace quellin

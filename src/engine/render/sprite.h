#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace quellin {

// A named picture with a size in canvas units.
class Sprite final : public Asset {
 public:
  using Painter = std::function<Bitmap(Vec2i pixels)>;

  // Painted when it is first shown, for the pixels that it covers, so it is sharp on any screen.
  Sprite(std::string name, Vec2 size, Painter painter);
  // Shows a part of a texture, by default all of it.
  explicit Sprite(std::shared_ptr<Texture> texture, Rect uv = {{0, 0}, {1, 1}});

  // A white icon of the icon font, such as "settings". Null if there is none of that name.
  static std::shared_ptr<Sprite> Icon(std::string_view name);
  // Null unless the text is one emoji.
  static std::shared_ptr<Sprite> Emoji(std::string_view emoji);

  bool IsSliced() const { return border != Vec4(0); }
  bool IsPainted() const { return bool(m_painter); }
  Bitmap Paint(Vec2i pixels) const { return m_painter(pixels); }
  // Never the same for two different pictures.
  uint64_t Id() const { return m_id; }
  // A painted sprite in a texture of its own, painted for these pixels and without smaller levels, for a screen that
  // shows it at about that size. It lasts as long as something holds it.
  std::shared_ptr<Texture> TextureFor(Vec2i pixels) const;

  Vec2 size{0};
  Vec2 pivot{0.5f};
  // The left, top, right and bottom strips that keep their width when it is sliced.
  Vec4 border{0};
  // For drawing outside a canvas. A painted sprite fills its own texture when that is first used.
  std::shared_ptr<Texture> texture;
  Rect uv{{0, 0}, {1, 1}};

 private:
  Painter m_painter;
  uint64_t m_id = 0;
  mutable std::vector<std::weak_ptr<Texture>> m_painted;
};

// Sprites that are looked up by name.
class SpriteAtlas final : public Asset {
 public:
  explicit SpriteAtlas(std::vector<std::shared_ptr<Sprite>> sprites);

  // Null if there is none.
  std::shared_ptr<Sprite> Find(std::string_view name) const;
  // In the order of the atlas's file.
  const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return m_sprites; }

 private:
  std::vector<std::shared_ptr<Sprite>> m_sprites;
};

}  // namespace quellin

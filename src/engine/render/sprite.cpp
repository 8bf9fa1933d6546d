/*
 * Builds sprites that are painted on demand or cut from a texture, and finds them by name. A
 * painted sprite binds its painter to a pixel size in each texture it makes, so painting waits
 * until that texture is used. Icons and emoji share one cache, so equal requests get the same
 * sprite object.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <map>

#include "engine/text/text_layout.h"

namespace quellin {
namespace {

constexpr float kIconSize = 48, kEmojiSize = 128;

// Twice the sprite's size, as it may be seen from close by, but within what is quick to paint.
Vec2i TextureSizeFor(Vec2 size) {
  const float longest = std::max({size.x, size.y, 1.f});
  // A 48-unit icon gets 256 pixels, 600x300 gets 1024x512, and a side of 2000 stays 2000, as the
  // upper bound grows with it.
  const float wanted = std::clamp(2 * longest, 256.f, std::max(longest, 1024.f));
  return glm::clamp(Vec2i(glm::round(size * wanted / longest)), 1, Bitmap::kMaxSide);
}

std::shared_ptr<Sprite> Symbol(std::string_view family, std::string_view text, float size) {
  // The family is kept as a view, so its characters must outlive the map.
  static std::map<std::pair<std::string_view, std::string>, std::shared_ptr<Sprite>> known;
  const auto [entry, isNew] = known.try_emplace({family, std::string(text)});
  // A refused text keeps its null entry, so it is not tested again.
  if (isNew && IsSymbol(family, text)) {
    const auto paint = [family, text = std::string(text)](Vec2i pixels) { return PaintSymbol(family, text, pixels); };
    entry->second = std::make_shared<Sprite>(std::string(text), Vec2(size), paint);
  }
  return entry->second;
}

}  // namespace

Sprite::Sprite(std::string name, Vec2 size, Painter painter) : size(size), m_painter(std::move(painter)) {
  this->name = std::move(name);
  static uint64_t count = 0;
  // Counts from 1; a sprite made from a texture keeps 0.
  m_id = ++count;
  const Vec2i pixels = TextureSizeFor(size);
  texture = std::make_shared<Texture>(pixels, std::bind_front(m_painter, pixels));
}

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect uv)
    : size(Vec2(texture->Size()) * uv.size), texture(std::move(texture)), uv(uv) {}

std::shared_ptr<Texture> Sprite::TextureFor(Vec2i pixels) const {
  // Must come first: the loop below uses what it locks without a null check.
  std::erase_if(m_painted, [](const std::weak_ptr<Texture>& each) { return each.expired(); });
  for (const std::weak_ptr<Texture>& each : m_painted) {
    if (auto texture = each.lock(); texture->Size() == pixels) return texture;
  }
  auto texture = std::make_shared<Texture>(pixels, std::bind_front(m_painter, pixels), Sampling{.mipmaps = false});
  m_painted.push_back(texture);
  return texture;
}

std::shared_ptr<Sprite> Sprite::Icon(std::string_view name) {
  return name.size() > 1 ? Symbol(kIconFont, name, kIconSize) : nullptr;
}

std::shared_ptr<Sprite> Sprite::Emoji(std::string_view emoji) { return Symbol(kEmojiFont, emoji, kEmojiSize); }

SpriteAtlas::SpriteAtlas(std::vector<std::shared_ptr<Sprite>> sprites) : m_sprites(std::move(sprites)) {}

std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view name) const {
  // Among equal names the first wins; no entry may be null.
  const auto found = std::ranges::find_if(m_sprites, [name](const auto& sprite) { return sprite->name == name; });
  return found == m_sprites.end() ? nullptr : *found;
}

}  // namespace quellin

#include "engine/render/canvas_atlas.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/render/gpu.h"
#include "engine/render/sprite.h"

namespace quellin {
namespace {

// The first screen needs a small part of the largest: a smaller texture is made much sooner, and a full one grows.
constexpr int kFirstSide = 1024, kLargestSide = 4096;
constexpr int kShelfStep = 8;
// The texture holds an eighth of the square's rows at first, and grows by a sixteenth.
constexpr int kFirstRows = 8, kRowSteps = 16;
// A full atlas grows only when it filled within this many frames of its last start: otherwise much of it holds what
// earlier screens showed, and it starts again at the same size.
constexpr int64_t kFillingFrames = 60;

Bitmap WithEdgeRepeated(const Bitmap& picture) {
  Bitmap framed(picture.Size() + 2);
  const Vec2i last = picture.Size() - 1;
  for (int y = 0; y < framed.Size().y; ++y) {
    for (int x = 0; x < framed.Size().x; ++x) {
      framed.At(x, y) = picture.At(std::clamp(x - 1, 0, last.x), std::clamp(y - 1, 0, last.y));
    }
  }
  return framed;
}

}  // namespace

CanvasAtlas::CanvasAtlas() { Reset(); }

CanvasAtlas& CanvasAtlas::Shared() {
  static CanvasAtlas& atlas = *new CanvasAtlas;  // Its texture goes with the context, when the process ends.
  return atlas;
}

CanvasAtlas::Entry CanvasAtlas::Find(const PlacedGlyph& glyph, float scale, int shift, GlyphEffect effect) {
  const std::tuple key(glyph.glyph.font, glyph.glyph.id, scale, shift, effect.outline, effect.blur);
  if (const auto known = m_glyphs.find(key); known != m_glyphs.end()) return known->second;
  const GlyphPicture picture = PaintGlyph(glyph, scale, float(shift) / kShifts, effect);
  const int refusals = m_refusals;
  const Entry entry = Add(picture.bitmap, picture.offset);
  if (m_refusals == refusals) m_glyphs.emplace(key, entry);
  return entry;
}

Rect CanvasAtlas::Find(const Sprite& sprite, Vec2i pixels) {
  const std::tuple key(sprite.Id(), pixels.x, pixels.y);
  if (const auto known = m_sprites.find(key); known != m_sprites.end()) return known->second;
  const int refusals = m_refusals;
  const Rect uv = Add(WithEdgeRepeated(sprite.Paint(pixels)), {}).uv;
  if (m_refusals == refusals) m_sprites.emplace(key, uv);
  return uv;
}

CanvasAtlas::Entry CanvasAtlas::Add(const Bitmap& bitmap, Vec2i offset) {
  const Vec2i size = bitmap.Size();
  const int side = Side();
  const int height = (size.y + kShelfStep - 1) / kShelfStep * kShelfStep;
  // The lowest shelf with room that wastes little of its height: text of many sizes would otherwise open a shelf
  // for each, each as wide as the atlas, and fill it while most of it stayed empty.
  auto shelf = m_shelves.end();
  for (auto candidate = m_shelves.begin(); candidate != m_shelves.end(); ++candidate) {
    const bool fits = candidate->height >= height && candidate->height <= height + std::max(kShelfStep, height / 4) &&
                      candidate->used + size.x <= side;
    if (fits && (shelf == m_shelves.end() || candidate->height < shelf->height)) shelf = candidate;
  }
  if (shelf == m_shelves.end()) {
    const int y = m_shelves.empty() ? 0 : m_shelves.back().y + m_shelves.back().height;
    if (y + height > side || size.x > side) {
      m_full = true;
      ++m_refusals;
      return {};
    }
    shelf = m_shelves.insert(shelf, {y, height});
    if (const int rows = m_texture->Size().y; y + height > rows) {
      const int step = side / kRowSteps;
      m_texture->Grow({side, std::min((y + height + step - 1) / step * step, side)});
    }
  }
  const Vec2i corner(shelf->used, shelf->y);
  shelf->used += size.x;
  if (gpu::Stats().drawCalls > 0) ++m_lateWrites;
  m_texture->Write(bitmap, corner);
  return {.uv = {Vec2(corner + 1) / float(side), Vec2(size - 2) / float(side)}, .bounds = {offset + 1, size - 2}};
}

void CanvasAtlas::Reset() {
  const int64_t now = Time::Frame();
  const bool filledAtOnce = now >= m_started && now - m_started < kFillingFrames;
  int side = kFirstSide;
  if (m_texture) side = filledAtOnce ? std::min(Side() * 2, kLargestSide) : Side();
  m_started = now;
  m_texture.emplace(Vec2i(side, side / kFirstRows), nullptr, Sampling{.mipmaps = false});
  m_shelves.clear();
  m_glyphs.clear();
  m_sprites.clear();
  m_full = false;
  ++m_generation;
}

void CanvasAtlas::RepaintSprites() {
  m_sprites.clear();
  ++m_generation;
}

}  // namespace quellin

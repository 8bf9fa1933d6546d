#include "engine/render/canvas_atlas.h"

#include <algorithm>
#include <utility>

#include "engine/base/clock.h"
#include "engine/render/gpu.h"
#include "engine/render/sprite.h"

namespace quellin {
namespace {

// The first screen needs a small part of the largest: a smaller texture is made much sooner, and a full one grows.
constexpr int kFirstSide = 1024, kLargestSide = 4096;
// At the largest side a full atlas that may grow grows taller instead, to twice its rows where the device allows, a
// step of rows at a time: a slot machine's ready step fills most of the largest square with its amounts' and titles'
// sizes, and a balance that then counts to many more figures started it again, forgetting all that the step painted.
// Doubling its side would take four times the memory at once.
constexpr int kTallestRows = 2 * kLargestSide;

int TallestRows() { return std::clamp(gpu::LargestTextureSide(), kLargestSide, kTallestRows); }
// The texture holds an eighth of the square's rows at first, and grows by a sixteenth.
constexpr int kFirstRows = 8, kRowSteps = 16;
// A full atlas grows only when it filled within this many frames of its last start: otherwise much of it holds what
// earlier screens showed, and it starts again at the same size. A grown atlas keeps what it holds, so that nothing is
// painted again: a spinning slot machine's first fill painted its whole working set again in the frames of its spins.
constexpr int64_t kFillingFrames = 60;
// Or when what it painted again since its last start, having held it before, takes this part of the square: the screen
// still shows that much of what filled it, and at the same size it would fill and paint it all again and again, as a
// spinning slot machine's symbols, their blurred forms and its win amounts did every few seconds.
constexpr int kShownAgainPart = 4;

int64_t Area(Vec2i size) { return int64_t(size.x) * size.y; }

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
  const int refusals = m_refusals;
  Entry entry;
  if (const auto kept = m_lastScene.glyphs.find(key); kept != m_lastScene.glyphs.end()) {
    entry = AddFromTheLastScene(kept->second.uv, Vec2i(kept->second.bounds.min) - 1);
  } else {
    ++m_glyphsPainted;
    const GlyphPicture picture = PaintGlyph(glyph, scale, float(shift) / kShifts, effect);
    entry = Add(picture.bitmap, picture.offset);
  }
  if (m_refusals == refusals) {
    m_glyphs.emplace(key, entry);
    Count(Area(Vec2i(entry.bounds.size) + 2), m_earlierGlyphs.contains(key));
  }
  return entry;
}

Rect CanvasAtlas::Find(const Sprite& sprite, Vec2i pixels) {
  const std::tuple key(sprite.Id(), pixels.x, pixels.y);
  if (const auto known = m_sprites.find(key); known != m_sprites.end()) return known->second;
  const int refusals = m_refusals;
  Rect uv;
  if (const auto kept = m_lastScene.sprites.find(key); kept != m_lastScene.sprites.end()) {
    uv = AddFromTheLastScene(kept->second, {}).uv;
  } else {
    ++m_spritesPainted;
    uv = Add(WithEdgeRepeated(sprite.Paint(pixels)), {}).uv;
  }
  if (m_refusals == refusals) {
    m_sprites.emplace(key, uv);
    Count(Area(pixels + 2), m_earlierSprites.contains(key));
  }
  return uv;
}

void CanvasAtlas::Count(int64_t pixels, bool heldBefore) {
  if (m_readying) {
    m_readied += pixels;
  } else if (heldBefore) {
    m_paintedAgain += pixels;
  }
}

CanvasAtlas::Entry CanvasAtlas::Add(const Bitmap& bitmap, Vec2i offset) {
  const std::optional<Vec2i> corner = Place(bitmap.Size());
  if (!corner) return {};
  m_texture->Write(bitmap, *corner);
  return EntryAt(*corner, bitmap.Size(), offset);
}

CanvasAtlas::Entry CanvasAtlas::AddFromTheLastScene(const Rect& uv, Vec2i offset) {
  // An entry's coordinates leave out its edges, a pixel on each side.
  const Vec2i from = Vec2i(glm::round(uv.min * float(kLargestSide))) - 1;
  const Vec2i size = Vec2i(glm::round(uv.size * float(kLargestSide))) + 2;
  const std::optional<Vec2i> corner = Place(size);
  if (!corner) return {};
  m_texture->CopyFrom(*m_lastScene.texture, from, size, *corner);
  return EntryAt(*corner, size, offset);
}

std::optional<Vec2i> CanvasAtlas::Place(Vec2i size) {
  const int side = Side();
  // Each entry goes where its top ends lowest, and of those where it leaves least room unused below it, so entries of
  // every height fill in beside each other: rows as wide as the atlas for each height held the title's glyphs and
  // pictures in twice the rows they needed.
  struct Place {
    size_t first = 0;
    int y = 0, top = 0, unused = 0;
  };
  std::optional<Place> best;
  for (size_t first = 0; first < m_skyline.size() && m_skyline[first].x + size.x <= side; ++first) {
    const int right = m_skyline[first].x + size.x;
    int y = 0, taken = 0;  // the rows taken under the entry, summed over its columns
    for (size_t i = first; i < m_skyline.size() && m_skyline[i].x < right; ++i) {
      const Skyline& piece = m_skyline[i];
      y = std::max(y, piece.y);
      taken += piece.y * (std::min(piece.x + piece.width, right) - piece.x);
    }
    if (y + size.y > m_rowLimit) continue;
    const Place place{first, y, y + size.y, y * size.x - taken};
    if (!best || std::tie(place.top, place.unused) < std::tie(best->top, best->unused)) best = place;
  }
  if (!best) {
    m_full = true;
    ++m_refusals;
    return std::nullopt;
  }
  const Vec2i corner(m_skyline[best->first].x, best->y);
  const int right = corner.x + size.x;
  // The entry's columns end at its top; a piece of the skyline that reaches past it keeps the rest of its width.
  auto covered = m_skyline.begin() + static_cast<ptrdiff_t>(best->first);
  auto kept = covered;
  while (kept != m_skyline.end() && kept->x + kept->width <= right) ++kept;
  if (kept != m_skyline.end() && kept->x < right) *kept = {right, kept->y, kept->x + kept->width - right};
  const auto placed = m_skyline.insert(m_skyline.erase(covered, kept), {corner.x, best->top, size.x});
  if (placed + 1 != m_skyline.end() && (placed + 1)->y == placed->y) {
    placed->width += (placed + 1)->width;
    m_skyline.erase(placed + 1);
  }
  if (placed != m_skyline.begin() && (placed - 1)->y == placed->y) {
    (placed - 1)->width += placed->width;
    m_skyline.erase(placed);
  }
  if (const int rows = m_texture->Size().y; best->top > rows) {
    const int step = side / kRowSteps;
    m_texture->Grow({side, std::min((best->top + step - 1) / step * step, m_rowLimit)});
  }
  if (gpu::Stats().drawCalls > 0) ++m_lateWrites;
  return corner;
}

CanvasAtlas::Entry CanvasAtlas::EntryAt(Vec2i corner, Vec2i size, Vec2i offset) {
  return {.uv = {Vec2(corner + 1) / float(kLargestSide), Vec2(size - 2) / float(kLargestSide)},
          .bounds = {offset + 1, size - 2}};
}

Vec2 CanvasAtlas::UvScale() const { return Vec2(float(kLargestSide)) / Vec2(m_texture->Size()); }

bool CanvasAtlas::MayGrow() const {
  if (!m_full || !CanGrow()) return false;
  const int64_t now = Time::Frame();
  const bool filledAtOnce = now >= m_started && now - m_started < kFillingFrames;
  const bool shownAgain = (m_paintedAgain + m_readied) * kShownAgainPart >= Area(Vec2i(Side()));
  return filledAtOnce || shownAgain;
}

void CanvasAtlas::Reset() {
  if (MayGrow()) return Grow();
  StartAgain();
}

void CanvasAtlas::StartAgain() {
  const int side = m_texture ? Side() : kFirstSide;
  m_started = Time::Frame();
  m_texture = std::make_unique<Texture>(Vec2i(side, side / kFirstRows), nullptr, Sampling{.mipmaps = false});
  m_rowLimit = side;
  m_skyline = {{.x = 0, .y = 0, .width = side}};
  m_earlierGlyphs = std::exchange(m_glyphs, {});
  m_earlierSprites = std::exchange(m_sprites, {});
  m_paintedAgain = 0;
  m_readied = 0;
  m_full = false;
  ++m_generation;
}

void CanvasAtlas::StartAgainAtFirstSide() {
  m_texture.reset();
  m_full = false;
  Reset();
}

bool CanvasAtlas::StartAgainSmallerForANewScene() {
  LetGoOfTheLastScene();
  if (Side() <= kFirstSide) return false;
  // Held beside the new scene's, a texture grown taller than the largest square would take up to twice its memory.
  const bool isTall = m_texture->Size().y > kLargestSide;
  if (!isTall) m_lastScene = {.texture = std::move(m_texture), .glyphs = m_glyphs, .sprites = m_sprites};
  StartAgainAtFirstSide();
  return isTall;
}

void CanvasAtlas::LetGoOfTheLastScene() { m_lastScene = {}; }

bool CanvasAtlas::GrowWhileReadying() {
  if (!m_readying || !m_full || !CanGrow()) return false;
  // Once started again, all that fills it is the step's own, and it may grow.
  if (MayGrow()) {
    Grow();
  } else {
    StartAgain();
  }
  return true;
}

bool CanvasAtlas::CanGrow() const { return Side() < kLargestSide || m_rowLimit < TallestRows(); }

bool CanvasAtlas::GrowKeepingEverything() {
  if (!MayGrow()) return false;
  Grow();
  return true;
}

void CanvasAtlas::Grow() {
  m_full = false;
  const int side = Side();
  if (side >= kLargestSide) {
    // Its texture gains the rows as they are taken.
    m_rowLimit = TallestRows();
    return;
  }
  // What it holds stays in the square's lower left quarter, and its entries' coordinates with it.
  m_texture->Grow({side * 2, m_texture->Size().y});
  m_skyline.push_back({.x = side, .y = 0, .width = side});
  m_rowLimit = side * 2;
}

CanvasAtlas::ReadyStep::ReadyStep() {
  CanvasAtlas& atlas = Shared();
  atlas.m_readying = true;
  atlas.m_readied = 0;
}

CanvasAtlas::ReadyStep::~ReadyStep() { Shared().m_readying = false; }

void CanvasAtlas::RepaintSprites() {
  m_sprites.clear();
  m_lastScene.sprites.clear();
  ++m_generation;
}

}  // namespace quellin

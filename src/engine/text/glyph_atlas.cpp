/*
 * Packs painted glyphs and symbols into one square texture and remembers where they lie. A lookup
 * paints only what its map lacks, and `Add` puts the picture on a shelf, a row of one height
 * filled from left to right. A picture that finds no room marks the atlas full and gets an empty
 * entry, which the map keeps like any other until `Reset` clears shelves and maps.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>

namespace quellin {
namespace {

constexpr int kFirstSide = 1024, kLargestSide = 4096;
constexpr int kShelfStep = 8;

}  // namespace

GlyphAtlas::GlyphAtlas() { Reset(); }

GlyphAtlas& GlyphAtlas::Shared() {
  static GlyphAtlas& atlas = *new GlyphAtlas;  // Its texture goes with the context, when the process ends.
  return atlas;
}

GlyphAtlas::Entry GlyphAtlas::Find(const PlacedGlyph& glyph, float scale, int shift, GlyphEffect effect) {
  const std::tuple key(glyph.glyph.font, glyph.glyph.id, scale, shift, effect.outline, effect.blur);
  if (const auto known = m_glyphs.find(key); known != m_glyphs.end()) return known->second;
  const GlyphPicture picture = PaintGlyph(glyph, scale, float(shift) / kShifts, effect);
  return m_glyphs[key] = Add(picture.bitmap, picture.offset);
}

GlyphAtlas::Entry GlyphAtlas::FindSymbol(const std::string& family, const std::string& text, int side) {
  const std::pair key(text, side);
  if (const auto known = m_symbols.find(key); known != m_symbols.end()) return known->second;
  // The rim of one pixel is part of the entry, which therefore begins at {-1, -1} from the symbol.
  Bitmap framed(Vec2i(side + 2));
  framed.Paste(PaintSymbol(family, text, side), {1, 1});
  return m_symbols[key] = Add(framed, {-1, -1});
}

GlyphAtlas::Entry GlyphAtlas::Add(const Bitmap& bitmap, Vec2i offset) {
  const Vec2i size = bitmap.Size();
  const int side = m_texture->Size().x;
  // Rounded up to a multiple of 8, so that pictures of nearly the same height share a shelf: 13
  // becomes 16, and 16 stays.
  const int height = (size.y + kShelfStep - 1) / kShelfStep * kShelfStep;
  auto shelf = std::ranges::find_if(m_shelves, [&](const Shelf& candidate) {
    return candidate.height == height && candidate.used + size.x <= side;
  });
  if (shelf == m_shelves.end()) {
    const int y = m_shelves.empty() ? 0 : m_shelves.back().y + m_shelves.back().height;
    if (y + height > side || size.x > side) {
      m_full = true;
      return {};
    }
    shelf = m_shelves.insert(shelf, {y, height});
  }
  const Vec2i corner(shelf->used, shelf->y);
  shelf->used += size.x;
  m_texture->Write(bitmap, corner);
  return {.uv = {Vec2(corner) / float(side), Vec2(size) / float(side)}, .bounds = {offset, size}};
}

void GlyphAtlas::Reset() {
  // The side goes from 1024 to 2048 to 4096 and stays there; a further reset only empties the
  // atlas.
  const int side = m_texture ? std::min(m_texture->Size().x * 2, kLargestSide) : kFirstSide;
  // Starting clear matters: at the rim of an entry, filtering reads half a pixel of whatever lies beside it.
  m_texture.emplace(Vec2i(side), [side] { return Bitmap(Vec2i(side)); }, Sampling{.mipmaps = false});
  m_shelves.clear();
  m_glyphs.clear();
  m_symbols.clear();
  m_full = false;
  // Entries handed out earlier give places in the old texture; a changed count shows that they are
  // out of date.
  ++m_generation;
}

}  // namespace quellin

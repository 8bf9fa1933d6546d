#pragma once

#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "engine/render/texture.h"
#include "engine/text/text_layout.h"

namespace quellin {

class Sprite;

// The one texture that holds the glyphs and sprites on screen, each painted for the pixels it covers.
// Needs a drawing context. The atlas is a square, but its texture holds only the rows that are in use so far, and grows
// by a step of rows, keeping what it holds, when they are full: a software driver keeps every row of a texture in
// memory, written or not. At its largest side it may grow once more, taller, to twice as many rows.
class CanvasAtlas {
 public:
  struct Entry {
    Rect uv;
    // In pixels from the glyph's origin. It has no area when there was no room.
    Rect bounds;
  };

  // A glyph is painted for this many places within a pixel, which keeps the spacing of small text even.
  static constexpr int kShifts = 3;

  static CanvasAtlas& Shared();

  Entry Find(const PlacedGlyph& glyph, float scale, int shift, GlyphEffect effect);
  // The texture coordinates of a painted sprite.
  Rect Find(const Sprite& sprite, Vec2i pixels);

  const Texture& GetTexture() const { return *m_texture; }
  // The side of the square, its width.
  int Side() const { return m_texture->Size().x; }
  // Entries' texture coordinates are fractions of the largest square, so that they hold as the square grows; this
  // takes them onto the texture's columns and rows.
  Vec2 UvScale() const;
  // Something was refused. Draw what refers to the atlas, then `Reset` it and ask again.
  bool IsFull() const { return m_full; }
  // How many times something was refused: a mesh built while this grew lacks some of what it shows. What was refused is
  // not remembered, so that a mesh built again asks again.
  int Refusals() const { return m_refusals; }
  // Entries added after something was drawn in the frame. A software driver finishes every draw that reads the atlas
  // before the atlas may be written, so each of these made it wait.
  int LateWrites() const { return m_lateWrites; }
  // How many sprites it has painted: a frame that paints a large or blurred one takes most of a millisecond for it.
  int SpritesPainted() const { return m_spritesPainted; }
  // And glyphs, each with an effect: a large one with a blurred glow takes about as long.
  int GlyphsPainted() const { return m_glyphsPainted; }
  // A full atlas grows, keeping every entry where it is, if it may and what filled it was all drawn lately, or much of
  // it was painted again since the last start or by the last ready step. Otherwise it starts again at its size: it
  // forgets every entry.
  void Reset();
  // Forgets every entry and starts again at the first side, as a new atlas does, whatever it grew to.
  void StartAgainAtFirstSide();
  // Before a new scene's ready step: an atlas grown past its first side for what earlier scenes showed starts again at
  // its first side, so that the step grows it only as far as what the new scene shows takes, and no more is held for
  // the rest of the run than the largest scene shown needs while it is shown. What it held stays on the device until
  // `LetGoOfTheLastScene`, and what is found in it meanwhile is copied from there rather than painted again: home
  // reached from a slot machine painted again behind its loading screen all that both show, its top bar among it.
  // A texture grown taller than the largest square is given back at once instead, before the new one is made, and what
  // the new scene shows of it is painted again: one that a slot machine filled to its last row, 128 MiB, would be held
  // beside the next scene's atlas until that scene's fade ended. True where it gave one back so.
  bool StartAgainSmallerForANewScene();
  // Gives back what the atlas held before a new scene started it again, once that scene has readied what it shows.
  void LetGoOfTheLastScene();
  // Whether it still holds that, on the device as well.
  bool HoldsTheLastScene() const { return m_lastScene.texture != nullptr; }
  // While a ready step runs, a full atlas that may grow does, as the first frame drawn after it would (`Reset`):
  // keeping every entry where the step painted much of what filled it, and otherwise starting again at its size,
  // forgetting what earlier screens left in it (its `Generation` then changes, and what the step readied before must be
  // readied again). Either way the step can paint what was refused. False where it did neither, grown as far as it
  // goes.
  bool GrowWhileReadying();
  // The same between frames, for what is painted before the frames that show it: a full atlas that may grow does,
  // keeping every entry, so that what was refused can be asked for again. False where it did not.
  bool GrowKeepingEverything();
  // Paints every sprite again when it is next asked for, as when the fonts that its symbols come from have changed.
  // The room that they took is given back when it next starts again.
  void RepaintSprites();
  // Entries hold for as long as this stays the same, growth included. Never 0.
  int Generation() const { return m_generation; }

  // While one lives, what the shared atlas paints is what a screen about to show holds, found before it shows
  // (`ReadyToDraw`): a fill after it counts that as painted again, since that screen shows it again after a start. Only
  // the last ready step counts, so that what earlier screens readied is taken as left behind.
  class ReadyStep {
   public:
    ReadyStep();
    ~ReadyStep();
    ReadyStep(const ReadyStep&) = delete;
    ReadyStep& operator=(const ReadyStep&) = delete;
  };

 private:
  CanvasAtlas();
  // Nothing but filtering reads the outermost pixels, so the entry leaves them out.
  Entry Add(const Bitmap& bitmap, Vec2i offset);
  // The same with the pixels of an entry of the last scene's texture, edges included, copied on the device.
  Entry AddFromTheLastScene(const Rect& uv, Vec2i offset);
  // Where an entry of that size goes, with the rows that it takes added to the texture; none where there is no room.
  std::optional<Vec2i> Place(Vec2i size);
  static Entry EntryAt(Vec2i corner, Vec2i size, Vec2i offset);
  // Full, and what filled it was all drawn lately or much of it was painted again: it may grow rather than start again.
  bool MayGrow() const;
  // Whether it may grow: below the largest side, or there not yet taller.
  bool CanGrow() const;
  // Doubles the square's side, or at the largest side its rows, keeping every entry.
  void Grow();
  // Forgets every entry, at the same side.
  void StartAgain();
  // Counts an entry's pixels as readied or painted again.
  void Count(int64_t pixels, bool heldBefore);

  // Where the entries end, from left to right: over `width` columns from `x` everything below `y` is taken.
  struct Skyline {
    int x = 0, y = 0, width = 0;
  };

  std::unique_ptr<Texture> m_texture;
  std::vector<Skyline> m_skyline;
  using Glyphs = std::map<std::tuple<uint32_t, uint32_t, float, int, float, int>, Entry>;
  using Sprites = std::map<std::tuple<uint64_t, int, int>, Rect>;
  Glyphs m_glyphs;
  Sprites m_sprites;
  // What the atlas held before `StartAgainSmallerForANewScene`, with its entries where they were.
  struct LastScene {
    std::unique_ptr<Texture> texture;
    Glyphs glyphs;
    Sprites sprites;
  } m_lastScene;
  // What the atlas held before its last start, and the pixels of it that were painted again since.
  Glyphs m_earlierGlyphs;
  Sprites m_earlierSprites;
  int64_t m_paintedAgain = 0;
  // The pixels that the last ready step painted since the last start.
  int64_t m_readied = 0;
  // The most rows that entries may take: the side, until the largest square grows taller.
  int m_rowLimit = 0;
  bool m_readying = false;
  bool m_full = false;
  int m_generation = 0;
  int m_refusals = 0;
  int m_lateWrites = 0;
  int m_spritesPainted = 0;
  int m_glyphsPainted = 0;
  int64_t m_started = 0;  // the frame of the last start
};

}  // namespace quellin

#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/function_ref.h"
#include "engine/base/math.h"
#include "engine/render/texture.h"

namespace quellin {

// The picture of a view's solids and of what it draws after them up to the first thing that moved, colour and depth,
// kept while all that they are drawn from stays as it was: a frame of a still view then starts from a copy of it and
// draws only what follows, which tests their depth and writes none. The pixels are those of drawing it all, since each
// thing is drawn over the same pixels in the same order. What changed in the frame before is drawn as it always is, so
// that a view that keeps moving costs nothing more; the first frame in which more of it held still makes the picture
// again with all of that.
class KeptStill {
 public:
  // What is drawn over the view straight after it, in calls: the screen's canvases over a view that covers the target.
  // They may be kept over the picture in one of its own, whose copy a frame then starts from: only the pixels that
  // what moves covers are drawn again there, from the picture without them (what the view draws over its picture, the
  // pieces of the calls that changed, as they are and as the picture holds them, and those that show the picture of
  // another camera, which changes each frame), and each call over them in its order, so that they are those of
  // drawing it all.
  struct Over {
    // For each piece of the calls in their order (the mesh of one graphic), all that it is drawn from, as bytes
    // (`CanvasBatch::KeyOf`), or empty for one that shows such a picture.
    std::vector<std::string> keys;
    // The pixels that each piece may cover.
    std::vector<Rect> pixels;
    // For each call, where its pieces start among them, and the pixels that it may cover.
    std::vector<size_t> firstPieces;
    std::vector<Rect> calls;
    // How many of the first calls draw from nothing but their vertices or such a picture.
    size_t plainCalls = 0;
    // Draws the calls from `first` to before `last`.
    std::function<void(size_t first, size_t last)> draw;
    // Draws the pieces from `first` to before `last`, all of one call, as it draws them.
    std::function<void(size_t call, size_t first, size_t last)> drawPieces;
    // Set by `Draw` to how many of those calls it drew; the rest are the caller's.
    size_t drawn = 0;
  };

  // Draws into the target bound, within `pixels` of a target of `size`, by `draw(first, last)`, which draws the things
  // from `first` to before `last` in their order, with the clears before the first. `keys` is all that the things
  // share, then all that each of the first ones is drawn from, in that order (`Painter::DrawKeys`); empty when none
  // can be kept. None after the first `depthWriters` writes depth.
  // `covered(first)` gives the pixels that the things from `first` on may cover, or none where that is not known
  // (`Painter::Covered`); it is asked only where `over` is given.
  void Draw(std::vector<std::string> keys, size_t depthWriters, Vec2i size, RenderFormat format, const Rect& pixels,
            FunctionRef<void(size_t first, size_t last)> draw,
            FunctionRef<std::optional<std::vector<Rect>>(size_t first)> covered, Over* over = nullptr);

  // Disjoint rectangles of whole cells of `cell` pixels a side, counted from the bottom left of `pixels`, that together
  // cover every cell that one of `covered` reaches into, within `pixels`: rows of cells, each joined with the one below
  // where they reach as far.
  static std::vector<Rect> Cells(std::span<const Rect> covered, const Rect& pixels, int cell);

  // For each of `keys`, the one of `others` that it matches, in their order, as though pieces were added or taken
  // away between those that match, or `kNone`: none that is empty matches.
  static constexpr size_t kNone = std::numeric_limits<size_t>::max();
  static std::vector<size_t> Matched(std::span<const std::string> keys, std::span<const std::string> others);

 private:
  // Draws the frame over the picture of the view and the calls kept over it, where that can be done.
  bool DrawOver(Over& over, size_t things, Vec2i size, RenderFormat format, const Rect& pixels,
                FunctionRef<void(size_t first, size_t last)> draw,
                FunctionRef<std::optional<std::vector<Rect>>(size_t first)> covered);

  std::vector<std::string> m_keys;  // of the frame before
  size_t m_kept = 0;                // the things in the picture; none until it is made
  // Set once the target has refused the copy twice running: from then on, it is all drawn.
  int m_failures = 0;
  bool m_refused = false;
  std::unique_ptr<RenderTexture> m_still;
  // Drawn in over the picture's own depth, for a target whose depth takes no copy; and the generations of both
  // (`RenderTexture::Generation`) when its colour was last left as the picture's everywhere, as it is after each frame
  // drawn over the kept calls, or none since either changed.
  std::unique_ptr<RenderTexture> m_frame;
  std::pair<unsigned, unsigned> m_frameAsStill;
  bool FrameAsStill() const;
  // The picture with the calls drawn over it; over the picture's own depth where the frame is drawn in one of its own.
  // Freed before the picture.
  std::vector<std::string> m_overKeys;  // of the frame before
  // For each of those, how many frames before it had held still; and how many frames before the number of pieces was
  // the same.
  std::vector<int> m_stillFor;
  int m_piecesFor = 0;
  // The keys and pixels of the pieces as the picture holds them, while it is made.
  std::vector<std::string> m_overHeld;
  std::vector<Rect> m_overPixels;
  bool m_overMade = false;
  // The number of calls of the frame whose cells took too many draws, while only the first plain ones are kept, and
  // for how many frames since the number has been another.
  size_t m_fewerAt = kNone;
  int m_otherCallsFor = 0;
  std::unique_ptr<RenderTexture> m_over;
};

}  // namespace quellin

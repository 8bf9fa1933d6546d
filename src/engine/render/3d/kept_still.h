#pragma once

#include <memory>
#include <string>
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
  // Draws into the target bound, within `pixels` of a target of `size`, by `draw(first, last)`, which draws the things
  // from `first` to before `last` in their order, with the clears before the first. `keys` is all that the things
  // share, then all that each of the first ones is drawn from, in that order (`Painter::DrawKeys`); empty when none
  // can be kept. None after the first `depthWriters` writes depth.
  void Draw(std::vector<std::string> keys, size_t depthWriters, Vec2i size, RenderFormat format, const Rect& pixels,
            FunctionRef<void(size_t first, size_t last)> draw);

 private:
  std::vector<std::string> m_keys;  // of the frame before
  size_t m_kept = 0;                // the things in the picture; none until it is made
  // Set once the target has refused the copy twice running: from then on, it is all drawn.
  int m_failures = 0;
  bool m_refused = false;
  std::unique_ptr<RenderTexture> m_still;
  // Drawn in over the picture's own depth, for a target whose depth takes no copy.
  std::unique_ptr<RenderTexture> m_frame;
};

}  // namespace quellin

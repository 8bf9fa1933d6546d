#pragma once

#include <memory>
#include <string>

#include "engine/base/function_ref.h"
#include "engine/base/math.h"
#include "engine/render/texture.h"

namespace quellin {

// The picture of a view's solids, colour and depth, kept while all that they are drawn from stays as it was: a frame
// of a still view then starts from a copy of it and draws only what follows the solids, which tests their depth and
// writes none. The pixels are those of drawing it all. A view that changed in the frame before is drawn as it always
// is, so that one that keeps moving costs nothing more; the first of its frames after it stops makes the picture.
class KeptSolids {
 public:
  // Draws `solids` (with the clears before them) and then `rest` into the target bound, within `pixels` of a target of
  // `size`. `key` is all that `solids` draws from, and empty when it cannot be kept.
  void Draw(std::string key, Vec2i size, RenderFormat format, const Rect& pixels, FunctionRef<void()> solids,
            FunctionRef<void()> rest);

 private:
  std::string m_key;
  bool m_made = false;
  // Set once the target has refused the copy twice running: from then on, it is all drawn.
  int m_failures = 0;
  bool m_refused = false;
  std::unique_ptr<RenderTexture> m_solids;
  std::unique_ptr<RenderTexture> m_frame;  // drawn in, for a target whose depth takes no copy
};

}  // namespace quellin

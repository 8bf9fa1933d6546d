#pragma once

#include <functional>

#include <cairo.h>

#include "engine/render/bitmap.h"

namespace quellin {

// A clear bitmap on which `paint` has drawn.
Bitmap PaintBitmap(Vec2i size, const std::function<void(cairo_t*)>& paint);

// Paints `source` over the rectangle from the origin to `size`, with a filter that is also good for shrinking.
void PaintStretched(cairo_t* painter, const Bitmap& source, Vec2 size);

}  // namespace quellin

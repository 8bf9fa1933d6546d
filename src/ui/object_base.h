#pragma once

#include "core/cache_object.h"

namespace quellin {

class Canvas;

// A component that lives on a canvas.
class ObjectBase : public CacheObject {
 public:
  // The nearest one at or above the object.
  Ref<Canvas> MyCanvas() const;
};

}  // namespace quellin

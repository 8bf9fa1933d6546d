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

// What the UI's long-lived services share: while the application quits, none of them is to be reached.
class SingletonManagerBase : public ObjectBase {
 public:
  static bool _ApplicationIsQuitting();
};

// Makes the object the last child of `parent`, unscaled and as large as that.
void FillParent(Ref<SceneObject> object, Ref<SceneObject> parent);
// Does nothing when the object is gone.
void DestroyAndLog(Ref<SceneObject> object);

}  // namespace quellin

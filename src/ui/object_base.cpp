/*
 * Small helpers for UI objects: finding their canvas, checking for shutdown, fitting a child to
 * its parent and destroying with a log line.
 */
#include "ui/object_base.h"

#include "core/debug.h"
#include "engine/render/canvas.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"

namespace quellin {

Ref<Canvas> ObjectBase::MyCanvas() const { return Canvas::Of(*Object()); }

// A missing engine counts as quitting, and is tested first so that Engine::Get() is not called
// without one.
bool SingletonManagerBase::_ApplicationIsQuitting() { return !Engine::Exists() || Engine::Get().IsQuitting(); }

void FillParent(Ref<SceneObject> object, Ref<SceneObject> parent) {
  object->SetParent(parent, Keep::Local);
  object->SetAsLastSibling();
  object->SetLocalScale(1);
  object->SetLocalPosition(Vec3(0));
  object->GetOrAddComponent<RectTransform>()->Stretch();
}

void DestroyAndLog(Ref<SceneObject> object) {
  if (!object) return;
  Debug::Log("destory:{}", object->Name());
  object->Destroy();
}

}  // namespace quellin

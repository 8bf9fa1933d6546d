#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace quellin {

class Image;
class Text;

namespace GameUtil {

// These do nothing for a target that is missing. They act on a component's object.
void SafeDestory(Ref<Component> component);
void SafeActive(Ref<Component> component, bool active);
void SafeActive(Ref<SceneObject> object, bool active);
template <class T>
void SafeActive(const std::vector<Ref<T>>& targets, bool active) {
  for (const Ref<T> target : targets) SafeActive(target, active);
}
void SafeActiveFlip(Ref<Component> component);
void SafeText(Ref<Text> text, std::string_view content);

// Fills the parent; sits at its centre.
void SetRectTransformReset(Ref<RectTransform> rect);
void SetRectTransformCenter(Ref<RectTransform> rect);
// Insets count inward.
void SetRectTopBottom(Ref<RectTransform> rect, float top, float bottom);
void SetRectLeftRight(Ref<RectTransform> rect, float left, float right);
void SetRectTop(Ref<RectTransform> rect, float top);
void SetRectBottom(Ref<RectTransform> rect, float bottom);

// Scales an image that is stretched over `rect` so that it has its sprite's proportions and fills the width
// (`isHorizon`) or the height. Its children keep their size.
void SetImageScale(Ref<RectTransform> rect, Ref<Image> target, bool isHorizon);
inline void SetImageScaleWithOutChild(Ref<RectTransform> rect, Ref<Image> target, bool isHorizon) {
  SetImageScale(rect, target, isHorizon);
}
// Scales `rect` itself by how much larger it is than the sprite; with `isHorizon`, also the image as above.
void SetImageParentScale(Ref<RectTransform> rect, Ref<Image> target, bool isHorizon);

// Shows `content`; if that does not fit `rect`, what fits less three characters, and then `word`.
void SetTextOverlapComma(Ref<RectTransform> rect, Ref<Text> text, std::string_view content, std::string_view word);

// Both search depth first, from the object itself. The first passes over inactive objects.
Ref<SceneObject> GetChild(Ref<SceneObject> root, std::string_view name);
Ref<SceneObject> FindObjectInChild(Ref<SceneObject> root, std::string_view name);
void SetLayerAll(Ref<SceneObject> root, int layer);

// A new child at the world's origin.
template <class T>
Ref<T> MakeObject(Ref<SceneObject> parent, std::string name) {
  const Ref<SceneObject> object = SceneObject::Create(std::move(name), parent);
  object->SetPosition(Vec3(0));
  return object->AddComponent<T>();
}

// To the folder "ScreenShot" of the data folder.
void CaptureScreenshot();
// Where a developer keeps a join context for testing.
std::filesystem::path GameDataPah();

}  // namespace GameUtil

namespace Extension {

float GetTop(Ref<RectTransform> rect);
float GetBottom(Ref<RectTransform> rect);

}  // namespace Extension
}  // namespace quellin

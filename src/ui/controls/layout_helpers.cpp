/*
 * Limits fitted sizes, scales objects to the screen's shape, derives hit priority from object
 * names and keeps press callbacks in start and cancel pairs.
 */
#include "ui/controls/layout_helpers.h"

#include "engine/base/strings.h"
#include "engine/render/screen.h"

namespace quellin {

REGISTER_COMPONENT(CustomContentSizeFitter);
REGISTER_COMPONENT(CustomImage);
REGISTER_COMPONENT(FixedUISize);
REGISTER_COMPONENT(GuideHandler);
REGISTER_COMPONENT(UIRaycaster);
REGISTER_COMPONENT(RaycastObject);

void CustomContentSizeFitter::Describe(Fields& fields) {
  SizeFitter::Describe(fields);
  OPTIONAL_FIELDS(m_maxWidth, m_maxHeight);
}

float CustomContentSizeFitter::FittedSize(Axis axis) const {
  const float fitted = SizeFitter::FittedSize(axis);
  // Each axis has its own limit: with m_maxWidth at 300 a fitted width of 500 becomes 300, and
  // with 0 it stays 500.
  return MaxSize()[axis] > 0 ? std::min(fitted, MaxSize()[axis]) : fitted;
}

void CustomContentSizeFitter::SetMaxSize(Vec2 size) {
  m_maxWidth = size.x;
  m_maxHeight = size.y;
  MarkDirty();
}

void CustomImage::Describe(Fields& fields) {
  Image::Describe(fields);
  OPTIONAL_FIELDS(_uvs2);
}

void FixedUISize::OnStart() {
  // With 16 and 9, a 1920 by 1080 screen gives 1 and a 2400 by 1080 screen gives 0.8. This runs
  // once at start, so a later change of screen size is not followed.
  const float scale = widthRatio * Screen::Height() / (heightRatio * Screen::Width());
  Object()->SetLocalScale({scale, scale, 1});
}

void UIRaycaster::OnCreate() {
  // The suffix must go before the lookup, so that a copy of PopupManager still gets 150. A name
  // that matches no entry gets NONE, which is 0.
  const std::string objName = ReplaceAll(Object()->Name(), kCopySuffix, "");
  SetPriority(ToInt(ParseEnum<UI_ORDER>(objName, true).value_or(UI_ORDER::NONE)));
}

void RaycastObject::Register(const Callback<>& start, const Callback<>& cancel) {
  m_start.Add(start);
  m_cancel.Add(cancel);
}

void RaycastObject::Unregister(const Callback<>& start, const Callback<>& cancel) {
  m_start.Remove(start);
  m_cancel.Remove(cancel);
}

}  // namespace quellin

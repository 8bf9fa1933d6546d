/*
 * Gathers helpers for scene objects and canvas rectangles: null-tolerant switches, edge insets,
 * image proportions, text shortening, searches by name and screenshots. The functions keep no
 * state of their own and work directly on the objects passed in. The two image functions share one
 * measurement of rectangle against sprite, and leave everything untouched when it yields nothing.
 * The text function measures by really setting the text, so its last assignment decides what is
 * shown.
 */
#include "core/scene/game_util.h"

#include <numeric>

#include "core/debug.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"

namespace quellin {
namespace GameUtil {
namespace {

// How much larger the rectangle is than the sprite along each axis; nothing when either has no area.
std::optional<Vec2> Enlargement(const RectTransform& rect, const Image& image) {
  if (!image.GetSprite()) return std::nullopt;
  const Vec2 sprite = image.GetSprite()->size;
  // One product tests all four lengths. A zero in the sprite would break the division below, and a
  // zero in the rectangle would break the ratio that ProportionalScale takes.
  if (sprite.x * sprite.y * rect.Size().x * rect.Size().y == 0) return std::nullopt;
  return rect.Size() / sprite;
}

// Corrects one axis and leaves the other at 1. For a 200 by 100 rectangle and a 100 by 100 sprite
// the enlargement is (2, 1): the horizontal case doubles the height to 200 by 200, the other
// halves the width to 100 by 100. Both are square again, like the sprite.
Vec3 ProportionalScale(Vec2 enlargement, bool isHorizon) {
  return isHorizon ? Vec3(1, enlargement.x / enlargement.y, 1) : Vec3(enlargement.y / enlargement.x, 1, 1);
}

// Leaves `content` in the text.
bool Fits(Text& text, std::string_view content, Vec2 size) {
  constexpr float kSlack = 0.5f;
  text.SetText(content);
  // Content that fits on one line passes here without a look at its height. Only wrapping text
  // gets the second chance, measured at the rectangle's width.
  if (text.PreferredWidth() <= size.x + kSlack) return true;
  return text.Wraps() && text.PreferredHeight(size.x) <= size.y + kSlack;
}

Ref<SceneObject> FindNamed(const SceneObject& root, std::string_view name, Inactive inactive) {
  return root.Search([name](SceneObject& each) { return each.Name() == name; }, inactive);
}

}  // namespace

void SafeDestory(Ref<Component> component) {
  if (!component) return;
  // The name has to be read before the object is destroyed.
  Debug::Log("destroy:{}", component->Object()->Name());
  component->Object()->Destroy();
}

void SafeActive(Ref<Component> component, bool active) {
  if (component) component->SetActive(active);
}

void SafeActive(Ref<SceneObject> object, bool active) {
  if (object) object->SetActive(active);
}

void SafeActiveFlip(Ref<Component> component) {
  if (component) component->SetActive(!component->IsActive());
}

void SafeText(Ref<Text> text, std::string_view content) {
  if (text) text->SetText(content);
}

void SetRectTransformReset(Ref<RectTransform> rect) {
  rect->Object()->SetLocalScale(1);
  rect->Object()->SetLocalPosition(Vec3(0));
  rect->Stretch();
}

void SetRectTransformCenter(Ref<RectTransform> rect) {
  rect->SetPivot(Vec2(0.5f));
  rect->SetAnchors(Vec2(0.5f), Vec2(0.5f));
  rect->Object()->SetLocalScale(1);
  rect->Object()->SetLocalPosition(Vec3(0));
}

void SetRectTopBottom(Ref<RectTransform> rect, float top, float bottom) {
  // The top inset is stored negated, because the upper offset points outward: an inset of 10
  // becomes -10. The horizontal offsets are written back as they were.
  rect->SetOffsets({rect->OffsetMin().x, bottom}, {rect->OffsetMax().x, -top});
}

void SetRectLeftRight(Ref<RectTransform> rect, float left, float right) {
  rect->SetOffsets({left, rect->OffsetMin().y}, {-right, rect->OffsetMax().y});
}

void SetRectTop(Ref<RectTransform> rect, float top) { SetRectTopBottom(rect, top, Extension::GetBottom(rect)); }
void SetRectBottom(Ref<RectTransform> rect, float bottom) { SetRectTopBottom(rect, Extension::GetTop(rect), bottom); }

void SetImageScale(Ref<RectTransform> rect, Ref<Image> target, bool isHorizon) {
  const std::optional<Vec2> enlargement = Enlargement(*rect, *target);
  if (!enlargement) return;
  const Vec3 scale = ProportionalScale(*enlargement, isHorizon);
  target->SetPreserveAspect(false);  // or the proportions would be corrected twice
  target->Object()->SetLocalScale(scale);
  for (const Ref<SceneObject> child : target->Object()->Children()) {
    const bool wasActive = child->IsActive();
    child->SetActive(false);
    // The inverse cancels the scale that the child inherits: under a parent scaled by 2 in height
    // it gets 0.5. This replaces whatever local scale the child had.
    child->SetLocalScale(1.0f / scale);
    child->SetActive(wasActive);
  }
}

void SetImageParentScale(Ref<RectTransform> rect, Ref<Image> target, bool isHorizon) {
  const std::optional<Vec2> enlargement = Enlargement(*rect, *target);
  if (!enlargement) return;
  if (isHorizon) {
    target->SetPreserveAspect(false);
    target->Object()->SetLocalScale(ProportionalScale(*enlargement, true));
  }
  // The same factor goes to all axes, so this step does not distort. In the example of 200 by 100
  // over a square sprite of 100, the horizontal case scales by 2 and the other by 1.
  rect->Object()->SetLocalScale(isHorizon ? enlargement->x : enlargement->y);
}

void SetTextOverlapComma(Ref<RectTransform> rect, Ref<Text> text, std::string_view content, std::string_view word) {
  if (!rect || Fits(*text, content, rect->Size())) return;
  // Cutting happens on whole code points, so a multi-byte UTF-8 character is never split.
  const std::u32string characters = ToUtf32(content);
  const auto first = [&](int count) { return ToUtf8(std::u32string_view(characters).substr(0, count)); };
  int visible = 0;
  // Binary search between a length taken to fit and one known not to. With 10 characters of which
  // 6 fit, the pair goes from 0 and 10 to 5 and 10, 5 and 7, then 6 and 7, where it stops with 6.
  for (int tooMany = static_cast<int>(characters.size()); tooMany - visible > 1;) {
    const int middle = std::midpoint(visible, tooMany);
    (Fits(*text, first(middle), rect->Size()) ? visible : tooMany) = middle;
  }
  // Needed even after the search, which leaves its last trial in the text. If 6 characters fit, 3
  // are kept before the word; if fewer than 3 fit, the word stands alone.
  text->SetText(first(std::max(visible - 3, 0)).append(word));
}

Ref<SceneObject> GetChild(Ref<SceneObject> root, std::string_view name) {
  return FindNamed(*root, name, Inactive::Skip);
}

Ref<SceneObject> FindObjectInChild(Ref<SceneObject> root, std::string_view name) {
  return FindNamed(*root, name, Inactive::Include);
}

void SetLayerAll(Ref<SceneObject> root, int layer) {
  root->SetLayer(layer);
  for (const Ref<SceneObject> child : root->Children()) SetLayerAll(child, layer);
}

void CaptureScreenshot() {
  const std::filesystem::path folder = DataFolder() / "ScreenShot";
  MakePrivateFolder(folder);
  // The invariant culture keeps the file name independent of the user's regional settings.
  const std::string stamp = Format("yyyyMMdd_HHmmss", DateTime::Now(), Culture::Invariant());
  const std::filesystem::path file = folder / fmt::format("ScreenShot_{}.png", stamp);
  Screen::SaveScreenshot(file);
  Debug::Log("{} screenshot saved", file.string());
}

std::filesystem::path GameDataPah() { return DataFolder() / "GameData.json"; }

}  // namespace GameUtil

// Undoes the sign used by SetRectTopBottom, so SetRectTop and SetRectBottom can pass the opposite
// inset through unchanged.
float Extension::GetTop(Ref<RectTransform> rect) { return -rect->OffsetMax().y; }
float Extension::GetBottom(Ref<RectTransform> rect) { return rect->OffsetMin().y; }

}  // namespace quellin

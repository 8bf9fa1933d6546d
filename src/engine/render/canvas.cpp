/*
 * Keeps root canvases fitted to the screen or to their camera's view, and puts the enabled
 * canvases in the order to draw them. A shared service lists those enabled and fits them in the
 * cameras' phase; enabling a canvas or changing its space, camera or scaler through the setters
 * fits it at once. Nested canvases take space, camera and scale from their root. `CanvasGroup`
 * settles whether an object may be interacted with by walking up its parents.
 */
#include "engine/render/canvas.h"

#include <algorithm>
#include <tuple>

#include "engine/render/3d/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"

namespace quellin {

REGISTER_COMPONENT(Canvas);
REGISTER_COMPONENT(CanvasScaler);
REGISTER_COMPONENT(CanvasGroup);
REGISTER_COMPONENT(Mask);

namespace {

// Ranks compare field by field, so a screen canvas of order -5 still comes after a world canvas of
// order 100. A canvas's own arrival number is unique, so two ranks never tie and the pointers
// beside them never decide.
struct EnabledCanvases : Tracked {
  EnabledCanvases() { Engine::On(Phase::Cameras).Add(this, &Canvas::FitAll); }

  // Overlay or not, camera depth, sorting order, the root's arrival, nesting, its own arrival.
  using Rank = std::tuple<bool, float, int, uint64_t, int, uint64_t>;

  std::vector<Canvas*> all, sorted;
  std::vector<std::pair<Rank, Canvas*>> ranked;
  uint64_t arrivals = 0;
};

// Setting a placement makes the whole tree below work out its own again, even when nothing has changed.
void Place(SceneObject& object, Vec3 position, Quat rotation, float scale) {
  const Ref<SceneObject> parent = object.Parent();
  const Vec3 localPosition = parent ? parent->ToLocal(position) : position;
  const Quat localRotation = parent ? glm::inverse(parent->Rotation()) * rotation : rotation;
  // Divides out the parent's scale: 0.5 under a parent scaled by 2 becomes 0.25. The lower limit
  // avoids dividing by zero under a flattened parent.
  const Vec3 localScale = scale / glm::max(parent ? glm::abs(parent->WorldScale()) : Vec3(1), 1e-6f);
  if (object.LocalPosition() != localPosition) object.SetLocalPosition(localPosition);
  if (object.LocalRotation() != localRotation) object.SetLocalRotation(localRotation);
  if (object.LocalScale() != localScale) object.SetLocalScale(localScale);
}

}  // namespace

void Canvas::Describe(Fields& fields) {
  fields.Optional("space", m_space);
  fields.Optional("camera", m_camera);
  fields.Optional("planeDistance", m_planeDistance);
  fields.Optional("sortingOrder", m_sortingOrder);
  fields.Optional("overrideSorting", m_overrideSorting);
}

void Canvas::OnEnable() {
  auto& canvases = Service<EnabledCanvases>();
  canvases.all.push_back(this);
  // Given once and kept when the canvas is disabled and enabled again, so its place among equals
  // stays; 0 means never enabled.
  if (m_arrival == 0) m_arrival = ++canvases.arrivals;
  Fit();
}

void Canvas::OnDisable() { std::erase(Service<EnabledCanvases>().all, this); }

Ref<Canvas> Canvas::Of(const SceneObject& object) { return object.GetComponentInParent<Canvas>(Inactive::Include); }

const Canvas* Canvas::Outer() const {
  const Ref<SceneObject> parent = Object()->Parent();
  return parent ? Of(*parent).Get() : nullptr;
}

const Canvas& Canvas::Root() const { return IsRoot() ? *this : Outer()->Root(); }

// The span points into the shared service, so it holds only until the next call. A nested canvas
// that does not override sorting gets no entry of its own.
std::span<Canvas* const> Canvas::InDrawOrder() {
  auto& canvases = Service<EnabledCanvases>();
  canvases.ranked.clear();
  for (Canvas* canvas : canvases.all) {
    if (!canvas->m_overrideSorting && !canvas->IsRoot()) continue;
    const Canvas* root = &canvas->Root();
    int nesting = 0;
    for (const Canvas* each = canvas; each != root; each = each->Outer()) ++nesting;
    // Every canvas round it must show, also round one that stands on its own.
    bool shown = true;
    for (const Canvas* each = canvas; each && shown; each = each->Outer()) shown = each->IsEnabled();
    if (!shown) continue;
    const Ref<Camera> camera = root->GetCamera();
    canvases.ranked.push_back({{root->Space() == CanvasSpace::Screen, camera ? camera->depth : 0,
                                canvas->m_sortingOrder, root->m_arrival, nesting, canvas->m_arrival},
                               canvas});
  }
  std::ranges::sort(canvases.ranked);
  canvases.sorted.clear();
  for (const auto& [rank, canvas] : canvases.ranked) canvases.sorted.push_back(canvas);
  return canvases.sorted;
}

void Canvas::FitAll() {
  // By index: a rectangle's change runs hooks, which may enable canvases.
  const auto& all = Service<EnabledCanvases>().all;
  for (size_t i = 0; i < all.size(); ++i) all[i]->Fit();
}

CanvasSpace Canvas::Space() const {
  const Canvas& root = Root();
  // A camera canvas without a camera falls back to the screen. So a result of `Camera` guarantees
  // that the root has one, which `ViewSize` and `Fit` rely on.
  return root.m_space == CanvasSpace::Camera && !root.m_camera ? CanvasSpace::Screen : root.m_space;
}

void Canvas::SetSpace(CanvasSpace space) {
  m_space = space;
  Fit();
}

Ref<Camera> Canvas::GetCamera() const {
  const Canvas& root = Root();
  if (root.m_space == CanvasSpace::Screen) return nullptr;
  return root.m_camera || root.m_space == CanvasSpace::Camera ? root.m_camera : Camera::Main();
}

void Canvas::SetCamera(Ref<Camera> camera) {
  m_camera = camera;
  Fit();
}

int Canvas::SortingOrder() const { return m_overrideSorting || IsRoot() ? m_sortingOrder : Outer()->SortingOrder(); }

Vec2 Canvas::ViewSize() const {
  return Space() == CanvasSpace::Camera ? glm::max(GetCamera()->PixelRect().size, 1.f) : Vec2(Screen::Size());
}

float Canvas::ScaleFactor() const {
  const Ref<CanvasScaler> scaler = Root().GetComponent<CanvasScaler>();
  return scaler && scaler->IsEnabled() && Space() != CanvasSpace::World ? scaler->ScaleFor(ViewSize()) : 1;
}

void Canvas::Fit() {
  // Tests the field, not `Space()`, though either would let a canvas that lacks its camera be
  // fitted to the screen. World canvases keep their own placement.
  if (!IsRoot() || m_space == CanvasSpace::World) return;
  SceneObject& object = *Object();
  const Ref<RectTransform> rectangle = object.GetOrAddComponent<RectTransform>();
  const Vec2 view = ViewSize(), middle(0.5f);
  const float scale = ScaleFactor();
  if (rectangle->AnchorMin() != rectangle->AnchorMax()) rectangle->SetAnchors(middle, middle);
  if (rectangle->Pivot() != middle) rectangle->SetPivot(middle);
  // Size times scale makes up the view: 1920 by 1080 at scale 2 gives 960 by 540 units.
  if (rectangle->SizeDelta() != view / scale) rectangle->SetSizeDelta(view / scale);

  if (Space() == CanvasSpace::Screen) return Place(object, Vec3(view / 2.f, 0), kNoRotation, scale);
  const SceneObject& eye = *m_camera->Object();
  if (eye.IsWithin(&object)) return;  // The canvas would push its own camera ahead of it.
  // View height over pixels gives world units to a pixel. With 10 units over 1000 pixels and scale
  // 2, the scale is 0.02, and the 500 units of canvas height fill the 10 again.
  Place(object, eye.Position() + eye.Forward() * m_planeDistance, eye.Rotation(),
        scale * m_camera->ViewHeightAt(m_planeDistance) / view.y);
}

Vec2 Canvas::WorldToScreen(Vec3 point) const {
  const Ref<Camera> camera = GetCamera();
  // Without a camera the point's x and y already are pixels, as `Fit` places screen canvases in
  // them.
  return camera ? camera->WorldToScreen(point) : point;
}

void CanvasScaler::Describe(Fields& fields) {
  fields.Optional("reference", m_reference);
  fields.Optional("mode", m_mode);
  fields.Optional("match", m_match);
}

void CanvasScaler::SetReferenceResolution(Vec2 size) {
  m_reference = size;
  Refit();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  m_match = match;
  SetMode(ScaleMatch::Blend);
}

void CanvasScaler::SetMode(ScaleMatch mode) {
  m_mode = mode;
  Refit();
}

// For a screen of 1920 by 1080 and a reference of 960 by 720 the ratios are 2 and 1.5. `Expand`
// takes 1.5, so the canvas covers at least the reference; `Shrink` takes 2, so it never exceeds
// it; a blend at 0.5 gives about 1.73.
float CanvasScaler::ScaleFor(Vec2 screenSize) const {
  const Vec2 ratio = screenSize / glm::max(m_reference, 1.f);
  if (m_mode == ScaleMatch::Expand) return std::min(ratio.x, ratio.y);
  if (m_mode == ScaleMatch::Shrink) return std::max(ratio.x, ratio.y);
  return std::pow(ratio.x, 1 - m_match) * std::pow(ratio.y, m_match);
}

void CanvasScaler::Refit() {
  if (const Ref<Canvas> canvas = GetComponent<Canvas>()) canvas->Fit();
}

void CanvasGroup::Describe(Fields& fields) {
  fields.Optional("alpha", m_alpha);
  fields.Optional("interactable", m_interactable);
  fields.Optional("blocksRaycasts", m_blocksRaycasts);
  fields.Optional("ignoreParentGroups", m_ignoreParentGroups);
  fields.Optional("grey", m_grey);
}

// The nearest enabled group that forbids interaction or ignores its parents decides. One that
// allows it and heeds its parents passes the question up, and with none left the answer is yes.
bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  for (const SceneObject* each = &object; each; each = each->Parent().Get()) {
    const Ref<CanvasGroup> group = each->GetComponent<CanvasGroup>();
    if (group && group->IsEnabled() && (!group->m_interactable || group->m_ignoreParentGroups)) {
      return group->m_interactable;
    }
  }
  return true;
}

void Mask::Describe(Fields& fields) { OPTIONAL_FIELDS(radius, softness, padding); }

}  // namespace quellin

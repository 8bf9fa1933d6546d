/*
 * Turns a camera's settings and its object's pose into matrices, maps points between world,
 * viewport and screen, and draws what the camera's layers hold. Draw submits the renderers in view
 * to a painter, adds lamps and outside draws, then takes one of three ways: only the pixels round
 * the bounds, the whole view at once, or through a KeptStill that carries over from frame to
 * frame. The fields m_drawn, m_drawnInto and m_kept link one frame to the next, so each way must
 * leave them right for the others. Cameras, lights and renderers are found through their rosters.
 */
#include "engine/render/3d/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/fetch_ahead.h"
#include "engine/render/3d/kept_still.h"
#include "engine/render/3d/lighting.h"
#include "engine/render/3d/renderer.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/roster.h"

namespace quellin {

REGISTER_COMPONENT(Camera);

namespace {

// The camera's own lighting comes first, then the last in the roster on a layer that the camera
// holds, then a default Atmosphere.
Atmosphere AtmosphereOf(const Camera& camera) {
  if (camera.lighting) return camera.lighting->atmosphere;
  const auto& all = Roster<Lighting>::Members();
  const auto last = std::find_if(all.rbegin(), all.rend(),
                                 [&](const Lighting* each) { return camera.layers.Holds(each->Object()->Layer()); });
  return last == all.rend() ? Atmosphere() : (*last)->atmosphere;
}

// How much taller the view is than its settings say: above 1 for a view narrower than the shape that it fits, below 1
// for one wider than the shape that it crops to.
float Widening(const Camera& camera) {
  // A crop shape takes precedence over a fit shape. Fitting 16:9 into a 4:3 view gives about 1.33,
  // and a fitAspect of 0 leaves the height alone.
  if (camera.cropAspect > 0) return std::min(camera.cropAspect / camera.Aspect(), 1.f);
  return std::max(camera.fitAspect / camera.Aspect(), 1.f);
}

}  // namespace

std::vector<Camera*> Camera::All() {
  std::vector<Camera*> cameras;
  // The upper bound puts a camera after those of equal depth, so ties keep the roster's order.
  for (Camera* camera : Roster<Camera>::Members())
    cameras.insert(std::ranges::upper_bound(cameras, camera->depth, {}, &Camera::depth), camera);
  return cameras;
}

Ref<Camera> Camera::Main() {
  for (Camera* camera : Roster<Camera>::Members())
    if (camera->Object()->Tag() == "MainCamera") return camera;
  return nullptr;
}

Camera::Camera() = default;
Camera::~Camera() = default;

void Camera::Describe(Fields& fields) {
  OPTIONAL_FIELDS(fieldOfView, orthographic, orthographicSize, fitAspect, cropAspect, nearClip, farClip, depth, layers,
                  clear, background, backgroundTop, lighting, targetFormat, keepStill, drawBoundsOnly, boundsMargin);
  fields.Optional("viewportMin", viewport.min);
  fields.Optional("viewportSize", viewport.size);
}

void Camera::OnEnable() { Roster<Camera>::Join(this); }
void Camera::OnDisable() {
  Roster<Camera>::Leave(this);
  m_kept = nullptr;
}

Rect Camera::PixelRect() const {
  const Vec2 size = target ? target->Size() : Screen::Size();
  // At least one pixel each way, so that Aspect never divides by zero.
  return {viewport.min * size, glm::max(viewport.size * size, 1.f)};
}

float Camera::Aspect() const {
  const Vec2 size = PixelRect().size;
  return size.x / size.y;
}

float Camera::VerticalFieldOfView() const {
  const float widening = Widening(*this);
  if (widening == 1) return fieldOfView;
  // The view's height goes with the tangent of half the angle, not with the angle: 60 degrees
  // widened by 1.33 becomes about 75, not 80.
  return glm::degrees(2 * std::atan(std::tan(glm::radians(fieldOfView / 2)) * widening));
}

// The object's scale is left out, here and in all that follows.
Mat4 Camera::ViewMatrix() const { return glm::inverse(ComposeMatrix(Object()->Position(), Object()->Rotation())); }

// Both projections look along positive z and give clip depths from -w to w, the range that Frustum
// takes its near and far planes from.
Mat4 Camera::ProjectionMatrix() const {
  if (!orthographic) return glm::perspectiveLH_NO(glm::radians(VerticalFieldOfView()), Aspect(), nearClip, farClip);
  const float top = orthographicSize * Widening(*this), right = top * Aspect();
  return glm::orthoLH_NO(-right, right, -top, top, nearClip, farClip);
}

float Camera::ViewHeightAt(float distance) const {
  if (orthographic) return 2 * orthographicSize * Widening(*this);
  return 2 * distance * std::tan(glm::radians(VerticalFieldOfView() / 2));
}

// The result's z is the distance along the camera's forward axis, negative behind it. Callers must
// check it, since a perspective view mirrors x and y there.
Vec3 Camera::WorldToViewport(Vec3 point) const {
  const Vec3 seen = glm::conjugate(Object()->Rotation()) * (point - Object()->Position());
  const float height = ViewHeightAt(seen.z);
  // In a perspective view the height is 0 at the camera's own plane, where the middle is given
  // instead of a division by zero.
  return {height == 0 ? Vec2(0.5f) : Vec2(seen) / Vec2(height * Aspect(), height) + 0.5f, seen.z};
}

Vec3 Camera::ViewportToWorld(Vec3 point) const {
  const Vec3 seen((Vec2(point) - 0.5f) * Vec2(Aspect(), 1) * ViewHeightAt(point.z), point.z);
  return Object()->Position() + Object()->Rotation() * seen;
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
  const Vec3 share = WorldToViewport(point);
  const Rect pixels = PixelRect();
  return {pixels.min + Vec2(share) * pixels.size, share.z};
}

Vec3 Camera::ScreenToWorld(Vec3 point) const {
  const Rect pixels = PixelRect();
  return ViewportToWorld({(Vec2(point) - pixels.min) / pixels.size, point.z});
}

// The ray starts on the near plane, not at the camera, so distances along it count from there.
// Taking both ends through ScreenToWorld makes it right for orthographic views too, where the
// start moves with the point and the direction does not.
Ray Camera::ScreenRay(Vec2 point) const {
  const Vec3 start = ScreenToWorld({point, nearClip});
  return {start, glm::normalize(ScreenToWorld({point, farClip}) - start)};
}

void Camera::AddLamps(Painter& painter, const Frustum* frustum) const {
  for (const PointLight* light : Roster<PointLight>::Members()) {
    Lamp lamp{light->Object()->Position(), light->range,
              Vec3(light->color.r, light->color.g, light->color.b) * light->intensity};
    // A lamp out of view is still added, just marked as unseen. Without a frustum every lamp
    // counts as seen.
    lamp.seen = !frustum || frustum->Sees(lamp.position, lamp.range);
    if (layers.Holds(light->Object()->Layer())) painter.Add(lamp);
  }
}

// Gathers as Draw does but without leaving out renderers that are out of view, and ends in the
// painter's Ready instead of painting. The arriving objects are searched with their inactive
// children, and null ones are skipped.
void Camera::ReadyToDraw(std::span<const Ref<SceneObject>> arriving) const {
  Painter painter(ViewMatrix(), ProjectionMatrix());
  const Frustum frustum = ViewFrustum();
  // As drawing does, what has no bounds is left out: it draws nothing.
  const auto submit = [&](Renderer& renderer) {
    if (layers.Holds(renderer.Object()->Layer()) && !renderer.WorldBounds().IsEmpty()) renderer.Submit(painter);
  };
  for (Renderer* renderer : Roster<Renderer>::Members()) submit(*renderer);
  painter.SetAddingAnywhere(true);
  for (const Ref<SceneObject>& root : arriving)
    if (root)
      for (const Ref<Renderer>& renderer : root->GetComponentsInChildren<Renderer>(Inactive::Include))
        submit(*renderer);
  painter.SetAddingAnywhere(false);
  AddLamps(painter, &frustum);
  painter.Ready(AtmosphereOf(*this));
}

// The part of the view that the seen renderers' bounds cover, or all of it where that cannot be
// told or where the background itself shows. Only a target cleared to a fully transparent colour
// can be drawn in part.
Rect Camera::BoundedPixels() const {
  const Rect pixels = PixelRect();
  if (!drawBoundsOnly || !target || m_drawsCanvases || clear != CameraClear::Color || backgroundTop || background.a > 0)
    return pixels;
  const Mat4 toClip = ProjectionMatrix() * ViewMatrix();
  const Frustum frustum(toClip);
  Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const Renderer* renderer : Roster<Renderer>::Members()) {
    const Bounds bounds = renderer->WorldBounds();
    if (!layers.Holds(renderer->Object()->Layer()) || !frustum.Sees(bounds)) continue;
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 point(corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                       corner & 4 ? bounds.max.z : bounds.min.z);
      const Vec4 clip = toClip * Vec4(point, 1);
      // A corner level with or behind the eye has no place on the picture, so the division below
      // would give a false one.
      if (clip.w <= 0) return pixels;
      const Vec2 share = (Vec2(clip) / clip.w + 1.f) * 0.5f;
      low = glm::min(low, share);
      high = glm::max(high, share);
    }
  }
  // Nothing was seen, so low and high still hold their starting values.
  if (low.x > high.x) return {pixels.min, Vec2(0)};
  // Whole pixels, so that a view of the part samples the same texels as one of the whole.
  const Vec2 min = glm::floor(pixels.min + low * pixels.size - boundsMargin);
  const Vec2 max = glm::ceil(pixels.min + high * pixels.size + boundsMargin);
  return Rect{min, max - min}.Intersection(pixels);
}

// Submits first and paints last, since the painter needs every draw and lamp before the keys or
// the parts are worked out.
void Camera::Draw(std::span<const SortedDraw> others, KeptStill::Over* over) const {
  Painter painter(ViewMatrix(), ProjectionMatrix());
  const Frustum frustum = ViewFrustum();
  // Nothing moves between the test and the submission, so the bounds tested are those submitted.
  const std::vector<Renderer*>& renderers = Roster<Renderer>::Members();
  for (size_t i = 0; i < renderers.size(); ++i) {
    // Each renderer reaches its object through its reference's slot: in a crowd all three miss the cache, so they are
    // fetched in stages, each a few renderers nearer.
    constexpr size_t kStage = 4;
    if (i + 3 * kStage < renderers.size()) FetchAhead(renderers[i + 3 * kStage]);
    if (i + 2 * kStage < renderers.size()) FetchSlotAhead(renderers[i + 2 * kStage]->Object());
    if (i + kStage < renderers.size()) FetchAhead(renderers[i + kStage]->Object().Get());
    Renderer* renderer = renderers[i];
    if (!layers.Holds(renderer->Object()->Layer())) continue;
    if (const Bounds bounds = renderer->WorldBounds(); frustum.Sees(bounds)) renderer->SubmitSeen(painter, bounds);
  }
  AddLamps(painter, &frustum);
  for (const SortedDraw& other : others) painter.Add(other);
  const Atmosphere atmosphere = AtmosphereOf(*this);
  const Rect pixels = PixelRect();
  // The things from `first` to before `last`, with the clears before the first.
  const auto draw = [&](size_t first, size_t last) {
    painter.Prepare();
    // Only the part that starts at 0 clears, so a later part can be painted over an earlier one.
    if (first == 0 && clear == CameraClear::Color) {
      gpu::ClearColor(backgroundTop ? kClear : background, !backgroundTop);
      if (backgroundTop) Painter::PaintBackdrop(background, *backgroundTop);
    }
    // With a backdrop the depth is cleared after it is painted, so that nothing it leaves in the
    // depth can hide the scene.
    if (first == 0 && (clear == CameraClear::Depth || (clear == CameraClear::Color && backgroundTop))) {
      gpu::ClearDepth();
    }
    painter.PaintPart(atmosphere, first, last);
  };
  constexpr size_t kAll = std::numeric_limits<size_t>::max();
  gpu::SetViewport(pixels);
  // Draws handed in from outside are not among the renderers whose bounds are measured, so with
  // them the whole view is drawn.
  if (const Rect bounded = others.empty() ? BoundedPixels() : pixels; bounded != pixels) {
    // What the last frame drew into this picture is cleared with the rest, unless the picture is another now.
    Rect drawn = bounded;
    if (m_drawnInto == 0 || m_drawnInto != target->Generation()) {
      drawn = pixels;
    } else if (m_drawn.size.x > 0 && m_drawn.size.y > 0) {
      // Joins the last frame's part with this one's: 10 to 50 and 40 to 90 give 10 to 90. An empty
      // part is left out of the join, as its corner would stretch the result to the edge of the
      // view.
      const Vec2 min = bounded.size.x > 0 ? glm::min(bounded.min, m_drawn.min) : m_drawn.min;
      const Vec2 max = bounded.size.x > 0 ? glm::max(bounded.Max(), m_drawn.Max()) : m_drawn.Max();
      drawn = {min, max - min};
    }
    // Keeps this frame's own part, not the joined one, or the area would never shrink again. It is
    // set before the early return, so that an empty frame is remembered as well.
    m_drawn = bounded;
    m_drawnInto = target->Generation();
    m_kept = nullptr;
    if (drawn.size.x <= 0 || drawn.size.y <= 0) return;
    gpu::SetScissor(drawn);
    draw(0, kAll);
    return;
  }
  // A whole view is drawn from here on, so m_drawn no longer tells what the picture holds. The 0
  // makes the next bounded frame clear all of it.
  m_drawnInto = 0;

  // What lay in the view before is part of the picture unless the colour is cleared; a target with several samples
  // cannot be copied pixel for pixel.
  const int samples = target ? target->Samples() : Screen::AntiAliasing();
  if (!keepStill || clear != CameraClear::Color || samples > 1) {
    m_kept = nullptr;
    draw(0, kAll);
    return;
  }
  std::vector<std::string> keys = painter.DrawKeys(atmosphere);
  const Vec2i size = target ? target->Size() : Vec2i(Screen::Size());
  const RenderFormat format = target ? target->Format() : RenderFormat::ARGB32;
  if (!keys.empty()) {
    // The view's place, the background and the target's size and format belong to no single draw,
    // yet change the picture. Their bytes go into the first key, so a change in one of them
    // changes that key.
    const Vec4 shades[] = {Vec4(pixels.min, pixels.size), background.ToVec4(), backgroundTop.value_or(kClear).ToVec4(),
                           Vec4(Vec2(size), float(int(format)), float(backgroundTop.has_value()))};
    keys.front().append(reinterpret_cast<const char*>(shades), sizeof shades);
  }
  if (!m_kept) m_kept = std::make_unique<KeptStill>();
  const auto covered = [&](size_t first) { return painter.Covered(first, kAll, pixels); };
  // The callback lets the painter's draws be painted in ranges, so the painter and atmosphere it
  // refers to must live until this returns.
  m_kept->Draw(std::move(keys), painter.SolidPass(), size, format, pixels, draw, covered, over);
}

}  // namespace quellin

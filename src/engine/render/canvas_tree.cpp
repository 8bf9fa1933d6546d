// The two walks over a canvas's objects: drawing from back to front, and finding what is under the pointer.

#include "engine/render/canvas_tree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ranges>
#include <span>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/fetch_ahead.h"
#include "engine/render/3d/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/canvas_atlas.h"
#include "engine/render/canvas_batch.h"
#include "engine/render/graphic.h"
#include "engine/render/screen.h"
#include "engine/scene/picked_components.h"
#include "engine/scene/rect_transform.h"

namespace quellin {
namespace {

// The components of one object that a walk heeds. The canvas is there even when it is disabled.
struct Parts {
  Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;
  const CanvasGroup* group = nullptr;
  const Mask* mask = nullptr;

  bool LeavesThisCanvas() const {
    return canvas && (!canvas->IsEnabled() || canvas->OverridesSorting() || canvas->IsRoot());
  }
};

enum class Role : uint8_t { None, Graphic, Canvas, Group, Mask };

// Remembered, because asking every component for its class each frame would cost more than the rest of the walk.
Role RoleOf(Component& component) {
  static std::vector<std::pair<AnyRef, Role>> known;
  const AnyRef ref(&component);
  if (ref.Slot() >= known.size()) known.resize(2 * ref.Slot() + 1);
  auto& [owner, role] = known[ref.Slot()];
  if (owner == ref) return role;
  owner = ref;
  if (dynamic_cast<Graphic*>(&component)) return role = Role::Graphic;
  if (dynamic_cast<Canvas*>(&component)) return role = Role::Canvas;
  if (dynamic_cast<CanvasGroup*>(&component)) return role = Role::Group;
  return role = dynamic_cast<Mask*>(&component) ? Role::Mask : Role::None;
}

// Kept aside, since the walks read every object of a canvas each frame and few change their components.
Parts PartsOf(const SceneObject& object) {
  const PickedComponents& picked = PickComponents(object, [](const SceneObject& object) {
    PickedComponents found{};
    for (const auto& component : object.OwnedComponents()) {
      if (!component->IsAlive()) continue;
      const Role role = RoleOf(*component);
      if (role == Role::Canvas) found[1] = component.get();
      if (!component->IsEnabled()) continue;
      if (role == Role::Graphic) found[0] = component.get();
      if (role == Role::Group) found[2] = component.get();
      if (role == Role::Mask && object.Rectangle()) found[3] = component.get();
    }
    return found;
  });
  return {static_cast<Graphic*>(picked[0]), static_cast<const Canvas*>(picked[1]),
          static_cast<const CanvasGroup*>(picked[2]), static_cast<const Mask*>(picked[3])};
}

Rect AreaOf(const Mask& mask) { return Inset(mask.Rectangle()->LocalRect(), mask.padding); }

// What the groups at and above an object come to.
struct Grouping {
  float alpha = 1;
  bool grey = false, blocksRaycasts = true;

  Grouping With(const CanvasGroup* group) const {
    if (!group) return *this;
    const Grouping outer = group->IgnoresParentGroups() ? Grouping() : *this;
    return {outer.alpha * group->Alpha(), outer.grey || group->IsGrey(),
            outer.blocksRaycasts && group->BlocksRaycasts()};
  }

  static Grouping Above(const SceneObject& object) {
    const Ref<SceneObject> parent = object.Parent();
    return parent ? Above(*parent).With(PartsOf(*parent).group) : Grouping();
  }
};

Rect Transformed(const Rect& rect, const Mat4& matrix) {
  const Vec2 center = matrix * Vec4(rect.Center(), 0, 1);
  const Vec2 size = glm::abs(Vec2(matrix[0])) * rect.size.x + glm::abs(Vec2(matrix[1])) * rect.size.y;
  return {center - size / 2.f, size};
}

// Whether the mesh, drawn in `tint`, hides all of `view`: one opaque quad of flat colour, square and upright, that
// reaches to within `slack` of its edges or past them, which leaves no pixel's centre out. A fade mask at its full is
// one.
bool Hides(const CanvasMesh& mesh, const Mat4& toCanvas, Color tint, const Rect& view, float slack) {
  if (tint.a < 1 || mesh.texture || mesh.vertices.size() != 4 || mesh.indices.size() != 6) return false;
  if (toCanvas[0].y != 0 || toCanvas[1].x != 0) return false;
  Vec2 low(CanvasVertex::kFar), high(-CanvasVertex::kFar);
  std::array<Vec2, 4> corners;
  for (size_t i = 0; i < 4; ++i) {
    const CanvasVertex& vertex = mesh.vertices[i];
    if (vertex.paint != Paint::Flat || vertex.color.a != 255 || !CanvasBatch::IsSquare(vertex)) return false;
    corners[i] = Vec2(toCanvas * Vec4(vertex.position, 1));
    low = glm::min(low, corners[i]);
    high = glm::max(high, corners[i]);
  }
  if (glm::any(glm::greaterThan(low, view.min + slack)) || glm::any(glm::lessThan(high, view.Max() - slack))) {
    return false;
  }
  // Each vertex a corner of its own, and the two triangles joined along a diagonal, so that together they fill it.
  std::array<int, 4> corner{};
  int seen = 0;
  for (size_t i = 0; i < 4; ++i) {
    corner[i] = (corners[i].x == high.x) + 2 * (corners[i].y == high.y);
    if ((corners[i].x != low.x && corners[i].x != high.x) || (corners[i].y != low.y && corners[i].y != high.y)) {
      return false;
    }
    seen |= 1 << corner[i];
  }
  if (seen != 0b1111) return false;
  const auto has = [&](size_t triangle, int wanted) {
    for (size_t i = 0; i < 3; ++i) {
      const uint32_t index = mesh.indices[3 * triangle + i];
      if (index >= 4) return false;
      if (corner[index] == wanted) return true;
    }
    return false;
  };
  // Corners 0 and 3 are opposite, as are 1 and 2: the triangles share one pair and each holds one of the other.
  for (const auto& [a, b, c, d] : {std::array{0, 3, 1, 2}, std::array{1, 2, 0, 3}}) {
    if (has(0, a) && has(0, b) && has(1, a) && has(1, b) && has(0, c) != has(1, c) && has(0, d) != has(1, d)) {
      return true;
    }
  }
  return false;
}

// Whether the masks above leave all of `view` to be drawn.
bool Unclipped(const CanvasClip& clip, const Rect& view) {
  return clip.shaped == CanvasClip::kEverything && clip.rect.Intersection(view) == view;
}

float InSteps(float scale) { return ScaleOfStep(ScaleStep(scale)); }

class Drawing {
 public:
  // Only builds the meshes, and stops at a full atlas, when it does not draw. When it readies, it goes on to join them
  // into calls and makes their programs (`CanvasBatch::Ready`), and stops at a full atlas too.
  Drawing(const Canvas& canvas, const Camera* camera, bool draws, bool readies = false, bool joinsOthers = false,
          std::span<const SceneObject* const> hidden = {})
      : m_top(*canvas.Object()),
        m_hidden(hidden),
        m_inWorld(canvas.Space() == CanvasSpace::World),
        m_draws(draws || readies),
        m_readies(readies),
        m_joinsOthers(joinsOthers),
        m_overlay(!camera),
        m_scale(canvas.ScaleFactor()) {
    const SceneObject& root = *canvas.Root().Object();
    // A flat canvas may have no depth at all, which could not be inverted.
    Mat4 toWorld = root.WorldMatrix();
    if (toWorld[2] == Vec4(0)) toWorld[2] = Vec4(root.Forward(), 0);
    m_fromWorld = glm::inverse(toWorld);
    m_viewSize = camera ? camera->PixelRect().size : Vec2(Screen::Size());
    m_toClipSpace =
        camera ? camera->ProjectionMatrix() * camera->ViewMatrix() * toWorld : OverlayProjection() * toWorld;
    if (!m_inWorld) m_view = root.Rectangle()->LocalRect();
    if (m_draws) m_batch.Begin(m_toClipSpace, camera != nullptr);
  }

  // Whether it found anything to show.
  bool Run() {
    Visit(m_top, Grouping::Above(m_top), {});
    if (m_readies) {
      m_batch.Ready(m_joinsOthers);
    } else if (m_draws) {
      m_batch.Flush();
    }
    return m_shows;
  }

 private:
  Mat4 OverlayProjection() const {
    return glm::scale(glm::translate(Mat4(1), Vec3(-1, -1, 0)), Vec3(2.f / m_viewSize, 0));
  }

  void Visit(const SceneObject& object, Grouping grouping, const CanvasClip& clip) {
    // What was left unvisited may show.
    if ((!m_draws || m_readies) && m_atlas.IsFull()) {
      m_shows = true;
      return;
    }
    const Parts parts = PartsOf(object);
    if (&object != &m_top && parts.LeavesThisCanvas()) return;
    grouping = grouping.With(parts.group);
    if (parts.graphic) Draw(*parts.graphic, m_fromWorld * object.WorldMatrix(), grouping, clip);

    const CanvasClip inner = parts.mask ? Narrowed(clip, *parts.mask, m_fromWorld * object.WorldMatrix()) : clip;
    // A plate's objects lie scattered: all the children are asked for before the first is visited.
    for (const auto& child : object.OwnedChildren()) FetchAhead(child.get());
    for (const auto& child : object.OwnedChildren()) {
      if (child->IsActive() || (m_readies && std::ranges::find(m_hidden, child.get()) != m_hidden.end())) {
        Visit(*child, grouping, inner);
      }
    }
  }

  static CanvasClip Narrowed(CanvasClip clip, const Mask& mask, const Mat4& toCanvas) {
    const Rect area = Transformed(AreaOf(mask), toCanvas);
    clip.rect = clip.rect.Intersection(area);
    if (mask.radius <= 0 && mask.softness <= 0) return clip;
    const float scale = glm::length(Vec2(toCanvas[0]));
    const float radius = std::min({mask.radius * scale, area.size.x / 2, area.size.y / 2});
    return {clip.rect, area, radius, mask.softness * scale};
  }

  void Draw(Graphic& graphic, Mat4 toCanvas, const Grouping& grouping, const CanvasClip& clip) {
    const Color tint = graphic.Tint().WithAlpha(graphic.Tint().a * graphic.Alpha() * grouping.alpha);
    const float zoom = std::max(glm::length(Vec3(toCanvas[0])), glm::length(Vec3(toCanvas[1])));
    if (!(tint.a > 0 && zoom > 0)) return;
    m_shows = true;

    const CanvasMesh& mesh = MeshOf(graphic, m_inWorld ? InSteps(ProjectedScale(toCanvas)) : m_scale * InSteps(zoom));
    if (!m_draws) return;
    const Rect bounds = Transformed(mesh.bounds, toCanvas);
    if (!bounds.Overlaps(clip.rect) || (!m_inWorld && !bounds.Overlaps(m_view))) return;

    if (mesh.onPixelGrid && !m_inWorld && std::abs(toCanvas[0].x - 1) < 1e-3f) {
      const Vec2 pixel = glm::round((Vec2(toCanvas[3]) - m_view.min) * m_scale + 0.01f);
      toCanvas[3] = Vec4(m_view.min + pixel / m_scale, toCanvas[3].z, 1);
    }
    const GraphicMaterial material = graphic.GetMaterial();
    // What it hides would not show, so it is not drawn; what readies programs still takes all of it in, which shows
    // once the cover fades.
    if (m_overlay && !m_readies && !m_inWorld && material != GraphicMaterial::Additive && Unclipped(clip, m_view) &&
        Hides(mesh, toCanvas, tint, m_view, 0.25f / m_scale)) {
      m_batch.Forget();
    }
    m_batch.Add(mesh, toCanvas,
                {tint, grouping.grey || material == GraphicMaterial::Grey, material == GraphicMaterial::Additive,
                 graphic.MayTurnGrey()},
                clip);
  }

  // A mesh that the atlas refused some of is built again once what was drawn before it has left the atlas. A mesh built
  // beforehand, when the atlas still had room, is whole.
  const CanvasMesh& MeshOf(Graphic& graphic, float pixelsPerUnit) {
    const int refusals = m_atlas.Refusals();
    const CanvasMesh& mesh = graphic.CurrentMesh(pixelsPerUnit, m_inWorld);
    if (m_atlas.Refusals() == refusals || !m_draws || m_readies) return mesh;
    m_batch.Flush();
    m_atlas.Reset();
    return graphic.CurrentMesh(pixelsPerUnit, m_inWorld);
  }

  // The pixels that one unit covers at the graphic's origin.
  float ProjectedScale(const Mat4& toCanvas) const {
    const Mat4 toClipSpace = m_toClipSpace * toCanvas;
    const auto length = [&](int axis) { return glm::length(Vec2(toClipSpace[axis]) * m_viewSize / 2.f); };
    return toClipSpace[3].w > 0 ? std::max(length(0), length(1)) / toClipSpace[3].w : 0;
  }

  CanvasBatch& m_batch = CanvasBatch::Shared();
  CanvasAtlas& m_atlas = CanvasAtlas::Shared();
  const SceneObject& m_top;
  const std::span<const SceneObject* const> m_hidden;
  const bool m_inWorld, m_draws, m_readies, m_joinsOthers, m_overlay;
  const float m_scale;
  Mat4 m_fromWorld, m_toClipSpace;
  Vec2 m_viewSize;
  Rect m_view;
  bool m_shows = false;
};

// The pointer's line of sight. On an overlay it has no start: whatever lies along it is in front.
struct Sight {
  Sight() : ray{Vec3(0)}, endless(true) {}
  Sight(const Camera* camera, Vec2 point)
      : ray(camera ? camera->ScreenRay(point) : Ray{Vec3(point, 0)}), endless(!camera) {}

  // Where it meets the object's plane, in the object's space.
  std::optional<Vec2> On(const SceneObject& object) const {
    const Mat4& toWorld = object.WorldMatrix();
    const glm::mat3 axes(Vec3{toWorld[0]}, Vec3{toWorld[1]}, -ray.direction);
    if (std::abs(glm::determinant(axes)) < 1e-20f) return std::nullopt;
    const Vec3 solution = glm::inverse(axes) * (ray.origin - Vec3(toWorld[3]));
    return endless || solution.z >= 0 ? std::optional<Vec2>(solution) : std::nullopt;
  }

  Ray ray;
  bool endless;
};

Graphic* Foremost(const SceneObject& object, const Sight& sight, Grouping grouping, bool isTop,
                  FunctionRef<bool(Graphic&)> accept) {
  const Parts parts = PartsOf(object);
  if (!isTop && parts.LeavesThisCanvas()) return nullptr;
  grouping = grouping.With(parts.group);
  const bool takesPointer = parts.graphic && parts.graphic->IsRaycastTarget() && grouping.blocksRaycasts;
  const std::optional<Vec2> point = takesPointer || parts.mask ? sight.On(object) : std::nullopt;

  if (!parts.mask || (point && AreaOf(*parts.mask).Contains(*point))) {
    for (const auto& child : object.OwnedChildren() | std::views::reverse) {
      if (Graphic* found = child->IsActive() ? Foremost(*child, sight, grouping, false, accept) : nullptr) return found;
    }
  }
  return takesPointer && point && parts.graphic->Contains(*point) && accept(*parts.graphic) ? parts.graphic : nullptr;
}

// Whether `Foremost` would find a graphic at any of the points whose bits are set in `inside`, in one walk for all
// of them: a box is asked at many points, and most of a walk's cost is in visiting the objects.
bool IsAnyAt(const SceneObject& object, std::span<const Sight> sights, uint64_t inside, Grouping grouping, bool isTop) {
  const Parts parts = PartsOf(object);
  if (!isTop && parts.LeavesThisCanvas()) return false;
  grouping = grouping.With(parts.group);
  const bool takesPointer = parts.graphic && parts.graphic->IsRaycastTarget() && grouping.blocksRaycasts;
  if (takesPointer || parts.mask) {
    uint64_t inMask = 0;
    for (size_t index = 0; index < sights.size(); ++index) {
      const std::optional<Vec2> point = (inside >> index & 1) ? sights[index].On(object) : std::nullopt;
      if (!point) continue;
      if (takesPointer && parts.graphic->Contains(*point)) return true;
      if (parts.mask && AreaOf(*parts.mask).Contains(*point)) inMask |= uint64_t{1} << index;
    }
    // A mask clips what is below it, not its own graphic.
    if (parts.mask) inside = inMask;
  }
  if (!inside) return false;
  for (const auto& child : object.OwnedChildren()) {
    if (child->IsActive() && IsAnyAt(*child, sights, inside, grouping, false)) return true;
  }
  return false;
}

}  // namespace

void Canvas::Draw(const Camera* camera) const { Drawing(*this, camera, true).Run(); }

bool BuildMeshes(const Canvas& canvas, const Camera* camera) { return Drawing(canvas, camera, false).Run(); }

int ScaleStep(float scale) { return int(std::ceil(2 * std::log2(std::clamp(scale, 0.125f, 8.f)) - 0.2f)); }

float ScaleOfStep(int step) { return std::exp2(float(step) / 2); }

void ReadyPrograms(const Canvas& canvas, const Camera* camera, bool joinsOthers,
                   std::span<const SceneObject* const> hidden) {
  Drawing(canvas, camera, false, true, joinsOthers, hidden).Run();
}

std::optional<Vec2> Canvas::ScreenToLocal(const RectTransform& rect, Vec2 point) const {
  return Sight(GetCamera().Get(), point).On(*rect.Object());
}

Ref<Graphic> Canvas::GraphicAt(Vec2 screenPoint) const {
  return FindAt(screenPoint, [](Graphic&) { return true; });
}

std::vector<const Canvas*> Canvas::OnScreen() {
  std::vector<const Canvas*> screens;
  for (const Canvas* canvas : InDrawOrder())
    if (canvas->Space() == CanvasSpace::Screen) screens.push_back(canvas);
  return screens;
}

bool Canvas::IsAnyOver(std::span<const Canvas* const> screens, const Rect& box) {
  // The points stand closer than the smallest button, so that one cannot lie between them, along both sides alike. One
  // walk asks at most as many points as a mask has bits, so a large box takes several; only a box larger than a good
  // share of the screen has its points spread wider, as evenly across as down.
  constexpr float kMostApart = 20;
  constexpr int kLeastColumns = 5, kLeastRows = 3, kPointsPerWalk = 64, kMostPoints = 16 * kPointsPerWalk;
  // Only the part on the screen is asked: of a box mostly past an edge, the points would fall beyond it and miss a
  // button in the corner.
  const Rect shown = box.Intersection(Rect{Vec2(0), Vec2(Screen::Size())});
  if (shown.size.x <= 0 || shown.size.y <= 0) return false;
  const float apart =
      std::max(kMostApart, std::sqrt(shown.size.x * shown.size.y / float(kMostPoints - kLeastColumns * kLeastRows)));
  const auto needed = [&](float length, int least) {
    return std::max(least, static_cast<int>(std::ceil(length / apart)) + 1);
  };
  const int rows = std::min(needed(shown.size.y, kLeastRows), kMostPoints / kLeastColumns);
  const int columns = std::min(needed(shown.size.x, kLeastColumns), kMostPoints / rows);
  const auto pointAt = [&](int index) {
    const Vec2 share(float(index % columns) / float(columns - 1), float(index / columns) / float(rows - 1));
    return glm::mix(shown.min, shown.Max(), share);
  };
  std::array<Sight, kPointsPerWalk> sights;
  const int count = columns * rows;
  for (const Canvas* canvas : screens) {
    const Camera* camera = canvas->GetCamera().Get();
    // As `FindAt` has it: a canvas on a camera takes only what that camera shows.
    const bool onCamera = canvas->Space() != CanvasSpace::Screen;
    if (onCamera && (!camera || !camera->IsActiveAndEnabled() || camera->target)) continue;
    for (int first = 0; first < count; first += kPointsPerWalk) {
      const int walk = std::min(kPointsPerWalk, count - first);
      uint64_t inside = 0;
      for (int index = 0; index < walk; ++index) {
        const Vec2 point = pointAt(first + index);
        sights[index] = Sight(camera, point);
        if (!onCamera || camera->PixelRect().Contains(point)) inside |= uint64_t{1} << index;
      }
      const std::span<const Sight> asked(sights.data(), static_cast<size_t>(walk));
      if (IsAnyAt(*canvas->Object(), asked, inside, Grouping::Above(*canvas->Object()), true)) return true;
    }
  }
  return false;
}

Ref<Graphic> Canvas::FindAt(Vec2 screenPoint, FunctionRef<bool(Graphic&)> accept) const {
  const Camera* camera = GetCamera().Get();
  if (Space() != CanvasSpace::Screen) {
    if (!camera || !camera->IsActiveAndEnabled() || camera->target || !camera->PixelRect().Contains(screenPoint)) {
      return nullptr;
    }
  }
  return Foremost(*Object(), Sight(camera, screenPoint), Grouping::Above(*Object()), true, accept);
}

}  // namespace quellin

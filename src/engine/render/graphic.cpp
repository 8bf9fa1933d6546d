/*
 * Caches the triangles of a graphic between draws and rebuilds them when something they depend on
 * has changed. `CurrentMesh` compares the stored inputs with the present ones, and only on a
 * difference clears the mesh and has the subclass fill it through `BuildMesh`. `MarkMeasureDirty`
 * forces that rebuild and also raises an event shared by all graphics.
 */
#include "engine/render/graphic.h"

#include "engine/base/log.h"
#include "engine/render/canvas_atlas.h"
#include "engine/render/canvas_mesh.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"

namespace quellin {
namespace {

struct GraphicEvents {
  Event<Graphic&> measureChanged;
};

// Starts from the first vertex, not from zero, so the origin is not drawn in: corners at x 10 and
// 30 give min 10 and width 20.
Rect BoundsOf(const CanvasMesh& mesh) {
  if (mesh.vertices.empty()) return {};
  Vec2 min = mesh.vertices[0].position, max = min;
  for (const CanvasVertex& vertex : mesh.vertices) {
    min = glm::min(min, Vec2(vertex.position));
    max = glm::max(max, Vec2(vertex.position));
  }
  return {min, max - min};
}

}  // namespace

// The mesh, and what it was built for.
struct Graphic::Built {
  CanvasMesh mesh;
  Rect area;
  Color color;
  int atlasGeneration = 0;
};

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

void Graphic::Describe(Fields& fields) {
  fields.Optional("color", m_color);
  fields.Optional("tint", m_tint);
  fields.Optional("material", m_material);
  fields.Optional("raycastTarget", m_raycastTarget);
  fields.Optional("raycastPadding", m_raycastPadding);
}

Event<Graphic&>& Graphic::MeasureChanged() { return Service<GraphicEvents>().measureChanged; }

bool Graphic::Contains(Vec2 point) const { return Inset(Area(), m_raycastPadding).Contains(point); }

Rect Graphic::Area() const {
  const RectTransform* rectangle = Rectangle().Get();
  return rectangle ? rectangle->LocalRect() : Rect{};
}

const CanvasMesh& Graphic::CurrentMesh(float pixelsPerUnit, bool inWorld) {
  if (!m_built) m_built = std::make_unique<Built>();
  auto& [mesh, area, color, atlasGeneration] = *m_built;
  const int generation = CanvasAtlas::Shared().Generation();
  // `SolidColor` has alpha 1, so fading a graphic keeps its mesh.
  if (!m_dirty && area == Area() && color == SolidColor() && atlasGeneration == generation &&
      mesh.pixelsPerUnit == pixelsPerUnit && mesh.inWorld == inWorld) {
    return mesh;
  }
  // Kept until the new triangles are built, which may show the same texture.
  const std::shared_ptr<const Texture> shown = mesh.texture;
  // Cleared before building, so that a `MarkDirty` made by `BuildMesh` itself lasts until the next
  // call.
  m_dirty = false;
  area = Area();
  color = SolidColor();
  // The generation read before building: should the atlas move on meanwhile, the next call sees a
  // difference and rebuilds.
  atlasGeneration = generation;
  mesh.Clear();
  mesh.pixelsPerUnit = pixelsPerUnit;
  mesh.inWorld = inWorld;
  const int refusals = CanvasAtlas::Shared().Refusals();
  Guarded("Building a graphic", [&] { BuildMesh(m_built->mesh); });
  // One that the atlas refused some of is built again when next asked for.
  if (CanvasAtlas::Shared().Refusals() != refusals) m_dirty = true;
  mesh.bounds = BoundsOf(mesh);
  return mesh;
}

// An inactive graphic raises nothing here; `OnEnable` calls this again.
void Graphic::MarkMeasureDirty() {
  MarkDirty();
  if (IsActiveInHierarchy()) MeasureChanged()(*this);
}

}  // namespace quellin

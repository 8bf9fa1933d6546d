/*
 * Bakes triangles into a Detour navigation mesh and answers nearest-point, path and sliding
 * queries on it. The bake is a chain in which each stage reads an earlier one: triangles become a
 * grid of solid cells, then open ground, regions, contours, polygons with height detail, and
 * lastly the data that Detour searches. A checked stage that fails throws, so no half-baked search
 * gets out. Queries first snap their points to a polygon, because Detour works from a polygon and
 * a point together.
 */
#include "engine/navigation/nav_module/nav_library.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace quellin {
namespace {

constexpr float kCellHeight = 0.02f;
constexpr float kPathReach = 4;  // how far from the mesh the ends of a path may lie
constexpr int kMaxPolygons = 1024, kMaxCorners = 256, kSearchNodes = 8192;
const dtQueryFilter kAnyGround;

void Require(bool done) {
  if (!done) throw std::runtime_error("The navigation mesh could not be baked: is there any ground to walk on?");
}

// Ties a Recast or Detour object to its own release function, so that a throw at a later stage
// still frees it. A null from the allocator throws here.
template <class T>
auto Owned(T* object, void (*release)(T*)) {
  Require(object);
  return std::unique_ptr<T, void (*)(T*)>(object, release);
}

// Finds the open space above every walkable triangle.
void FindGround(rcContext& context, std::span<const Vec3> triangles, const NavSettings& settings,
                rcCompactHeightfield& ground) {
  struct {
    Vec3 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
  } bounds;
  for (const Vec3& corner : triangles) {
    bounds.min = glm::min(bounds.min, corner);
    bounds.max = glm::max(bounds.max, corner);
  }
  // Half a cell, so that floors at round heights do not lie on the line between two cells.
  bounds.min.y = (std::floor(bounds.min.y / kCellHeight) - 1.5f) * kCellHeight;
  // A floor at height 0 puts the bottom at -1.5 * 0.02 = -0.03, so the floor lies in the middle of
  // the second cell.
  bounds.max.y += settings.agentHeight;

  int width = 0, depth = 0;
  rcCalcGridSize(&bounds.min.x, &bounds.max.x, settings.cellSize, &width, &depth);
  const auto solid = Owned(rcAllocHeightfield(), rcFreeHeightField);
  Require(rcCreateHeightfield(&context, *solid, width, depth, &bounds.min.x, &bounds.max.x, settings.cellSize,
                              kCellHeight));

  const int count = triangles.size() / 3;
  // Recast counts in cells. Headroom rounds up and the step down, so rounding never favours the
  // agent: a height of 1.71 is 85.5 cells and needs 86, a step of 0.31 is 15.5 and allows 15.
  const int height = std::ceil(settings.agentHeight / kCellHeight), step = settings.stepHeight / kCellHeight;
  std::vector<int> indices(triangles.size());
  std::iota(indices.begin(), indices.end(), 0);
  // Starts as zeros, which mean not walkable. Only triangles within the slope limit get marked;
  // the others are still rasterized, as obstacles.
  std::vector<unsigned char> areas(count);
  rcMarkWalkableTriangles(&context, settings.maxSlope, &triangles[0].x, triangles.size(), indices.data(), count,
                          areas.data());
  Require(rcRasterizeTriangles(&context, &triangles[0].x, areas.data(), count, *solid, step));
  // This filter can make low obstacles walkable, while the next two only take ground away, at
  // ledges and under low ceilings. They run after it so that their refusals stand.
  rcFilterLowHangingWalkableObstacles(&context, step, *solid);
  rcFilterLedgeSpans(&context, height, step, *solid);
  rcFilterWalkableLowHeightSpans(&context, height, *solid);
  Require(rcBuildCompactHeightfield(&context, height, step, *solid, ground));
  // Pulls the ground back from walls and edges by the agent's radius, so that searches can treat
  // the agent as a point. The defaults give 0.3 / 0.15 = 2 cells.
  Require(rcErodeWalkableArea(&context, std::ceil(settings.agentRadius / settings.cellSize), ground));
}

std::shared_ptr<dtNavMesh> MakeSearchable(rcPolyMesh& polygons, const rcPolyMeshDetail& detail,
                                          const NavSettings& settings) {
  // The query filter passes only polygons that have a flag in common with it, so one left at 0
  // could never be found or crossed.
  std::fill_n(polygons.flags, polygons.npolys, 1);
  dtNavMeshCreateParams params{};
  params.verts = polygons.verts;
  params.vertCount = polygons.nverts;
  params.polys = polygons.polys;
  params.polyAreas = polygons.areas;
  params.polyFlags = polygons.flags;
  params.polyCount = polygons.npolys;
  params.nvp = polygons.nvp;
  params.detailMeshes = detail.meshes;
  params.detailVerts = detail.verts;
  params.detailVertsCount = detail.nverts;
  params.detailTris = detail.tris;
  params.detailTriCount = detail.ntris;
  // These three are in world units, unlike the cell counts that Recast took.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.stepHeight;
  std::copy_n(polygons.bmin, 3, params.bmin);
  std::copy_n(polygons.bmax, 3, params.bmax);
  params.cs = polygons.cs;
  params.ch = polygons.ch;
  params.buildBvTree = true;

  auto mesh = Owned(dtAllocNavMesh(), dtFreeNavMesh);
  unsigned char* data = nullptr;
  int size = 0;
  Require(dtCreateNavMeshData(&params, &data, &size));
  // The flag hands the data over to the mesh, which frees it along with its tile.
  Require(dtStatusSucceed(mesh->init(data, size, DT_TILE_FREE_DATA)));
  return mesh;
}

// A baked mesh and its query.
class DetourSearch final : public NavSearch {
 public:
  DetourSearch(std::span<const Vec3> triangles, const NavSettings& settings);

  std::optional<Vec3> Nearest(Vec3 point, float maxDistance) const override;
  NavPath FindPath(Vec3 from, Vec3 to) const override;
  Vec3 Slide(Vec3 from, Vec3 to) const override;

 private:
  // A point on the mesh with the polygon that holds it.
  struct Place {
    unsigned polygon;
    Vec3 point;
  };
  std::optional<Place> Locate(Vec3 point, float reach) const;

  // The query keeps a plain pointer to the mesh. Declared after it, the query is destroyed first.
  std::shared_ptr<dtNavMesh> m_mesh;
  // Searching writes to the query's node pool even from the const methods, so only one search may
  // run at a time.
  std::shared_ptr<dtNavMeshQuery> m_query;
};

DetourSearch::DetourSearch(std::span<const Vec3> triangles, const NavSettings& settings) {
  // One whole triangle at least, since the bake takes the address of the first corner, and a cell
  // size that can be divided by.
  Require(triangles.size() >= 3 && settings.cellSize > 0);
  rcContext context(false);
  const auto ground = Owned(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
  FindGround(context, triangles, settings, *ground);

  // Turns areas into cells: at 0.15 it is 44, so isolated patches under 88 cells, about 2 square
  // units, are dropped, and regions under 880 are merged into neighbours where possible.
  const int cellsInSquareUnit = 1 / (settings.cellSize * settings.cellSize);
  // The regions grow from this distance field, so it has to be built first.
  Require(rcBuildDistanceField(&context, *ground));
  Require(rcBuildRegions(&context, *ground, 0, cellsInSquareUnit * 2, cellsInSquareUnit * 20));
  const auto contours = Owned(rcAllocContourSet(), rcFreeContourSet);
  // Outlines may stray about 1.1 cells from the true edge, and their edges are split at about 12
  // units.
  Require(rcBuildContours(&context, *ground, 1.1f, 12 / settings.cellSize, *contours));
  const auto polygons = Owned(rcAllocPolyMesh(), rcFreePolyMesh);
  Require(rcBuildPolyMesh(&context, *contours, DT_VERTS_PER_POLYGON, *polygons));
  const auto detail = Owned(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
  Require(rcBuildPolyMeshDetail(&context, *polygons, *ground, settings.cellSize * 6, kCellHeight * 2, *detail));

  // The bake leaves the surface a cell and a half above the floor, where figures would hover.
  constexpr float kLift = kCellHeight * 1.5f;
  // Detail vertices are in world units and drop by 0.03. Polygon vertices are counted in cells
  // from `bmin`, so moving that by 0.01 lowers them all. Both must happen before the Detour data
  // is made from them.
  for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= kLift;
  polygons->bmin[1] -= kLift - kCellHeight;

  m_mesh = MakeSearchable(*polygons, *detail, settings);
  m_query = Owned(dtAllocNavMeshQuery(), dtFreeNavMeshQuery);
  // The node count bounds how far one search spreads. A path that runs out of nodes comes back
  // partial.
  Require(dtStatusSucceed(m_query->init(m_mesh.get(), kSearchNodes)));
}

// Looks in a cube around the point, not a sphere, so what it finds can be further off than
// `reach`: with 1, a corner is 1.73 away. Polygon 0 is Detour's sign for nothing found.
std::optional<DetourSearch::Place> DetourSearch::Locate(Vec3 point, float reach) const {
  const Vec3 halfSize(reach);
  Place place{};
  m_query->findNearestPoly(&point.x, &halfSize.x, &kAnyGround, &place.polygon, &place.point.x);
  return place.polygon ? std::optional(place) : std::nullopt;
}

std::optional<Vec3> DetourSearch::Nearest(Vec3 point, float maxDistance) const {
  const auto place = Locate(point, maxDistance);
  // Holds the result to a true distance, which the cube does not.
  if (!place || glm::distance(place->point, point) > maxDistance) return std::nullopt;
  return place->point;
}

// Finds the chain of polygons between the two snapped ends, then pulls a straight line through it
// to get the corners.
NavPath DetourSearch::FindPath(Vec3 from, Vec3 to) const {
  const auto start = Locate(from, kPathReach);
  auto end = Locate(to, kPathReach);
  if (!start || !end) return {};

  dtPolyRef polygons[kMaxPolygons];
  int count = 0;
  m_query->findPath(start->polygon, end->polygon, &start->point.x, &end->point.x, &kAnyGround, polygons, &count,
                    kMaxPolygons);
  if (count == 0) return {};
  NavPath path{std::vector<Vec3>(kMaxCorners), polygons[count - 1] == end->polygon};
  // The chain stopped short, so the path ends at the point of its last polygon that is nearest to
  // the place asked for.
  if (!path.complete) m_query->closestPointOnPoly(polygons[count - 1], &to.x, &end->point.x, nullptr);

  int corners = 0;
  m_query->findStraightPath(&start->point.x, &end->point.x, polygons, count, &path.corners[0].x, nullptr, nullptr,
                            &corners, kMaxCorners);
  // Drops the unused ones of the 256 slots.
  path.corners.resize(corners);
  return path;
}

// Gives back `from` unchanged when no ground is near it, so a caller off the mesh stays where it
// is.
Vec3 DetourSearch::Slide(Vec3 from, Vec3 to) const {
  const auto start = Locate(from, 1);
  if (!start) return from;
  dtPolyRef visited[32];
  int count = 0;
  Vec3 reached = start->point;
  m_query->moveAlongSurface(start->polygon, &start->point.x, &to.x, &kAnyGround, &reached.x, visited, &count,
                            std::size(visited));
  Vec3 onGround = reached;
  // Moving along the surface settles x and z but does not follow the height, so the result is put
  // onto the last polygon visited.
  if (count > 0) m_query->closestPointOnPoly(visited[count - 1], &reached.x, &onGround.x, nullptr);
  return onGround;
}

class Library final : public NavLibrary {
 public:
  std::unique_ptr<NavSearch> Bake(std::span<const Vec3> triangles, const NavSettings& settings) const override {
    return std::make_unique<DetourSearch>(triangles, settings);
  }
};

}  // namespace
}  // namespace quellin

// C linkage keeps the name plain, so that the module can be searched for it as a string. The
// library stays the module's own; callers must not delete it.
extern "C" const quellin::NavLibrary* QuellinNavLibrary() {
  static const quellin::Library library;
  return &library;
}

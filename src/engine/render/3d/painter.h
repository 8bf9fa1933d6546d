#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/enum.h"
#include "engine/render/3d/mesh.h"

namespace quellin {

class Texture;
struct BakedGeometry;
namespace gpu {
class Shader;
}

NAMED_ENUM(SurfaceBlend, Opaque, Cutout, Alpha, Additive);

// Lower queues are drawn first. From `kTranslucentQueue` on, farther things come before nearer ones.
inline constexpr int kSolidQueue = 2000, kTranslucentQueue = 3000;

// All that decides how triangles look: a material with a renderer's overrides applied.
struct Surface {
  Color color = kWhite;
  Color emission = kBlack;
  const Texture* texture = nullptr;
  Vec4 textureRect{1, 1, 0, 0};  // scale, then offset
  Vec2 textureShift{0};          // added to that offset
  float glow = 0, gloss = 0, rim = 1;
  SurfaceBlend blend = SurfaceBlend::Opaque;
  bool lit = true, twoSided = false, depthTest = true;
  int queue = kSolidQueue;

  bool operator==(const Surface&) const = default;
};

struct Atmosphere {
  Vec3 keyDirection{0.45f, -0.75f, 0.5f};  // where the light goes
  Color key{0.56f, 0.49f, 0.38f};
  Color sky{0.56f, 0.58f, 0.70f}, ground{0.50f, 0.42f, 0.47f};
  Color rim{0.30f, 0.38f, 0.60f};
  Color fog = kClear;  // its alpha is the strength from `fogRange.y` on
  Vec2 fogRange{20, 100};
};

struct Lamp {
  Vec3 position;
  float range;
  Vec3 color;
  bool seen = true;  // whether its reach is in the camera's view: light baked into a mesh counts those out of it too

  bool operator==(const Lamp&) const = default;
};

// Drawing that takes its turn among a camera's translucent things.
struct SortedDraw {
  int sortingOrder = 0;
  float distance = 0;  // from the camera
  std::function<void()> draw;
};

// Collects what one camera sees, sorts it and draws it. Only `Paint` and `PaintBackdrop` need a graphics context.
class Painter {
 public:
  Painter(const Mat4& view, const Mat4& projection);
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;
  ~Painter();

  const Mat4& CameraToWorld() const { return m_cameraToWorld; }
  // The way from the lens through a point: from its eye, or straight ahead for an orthographic lens.
  Vec3 LineOfSight(Vec3 point) const;
  // What sizes shrink by at a point, as the lens sees them: its depth, or 1 for an orthographic lens.
  float Depth(Vec3 point) const { return (m_worldToClip * Vec4(point, 1)).w; }

  struct Placement {
    Mat4 matrix{1};
    Bounds bounds;  // in the world
    int sortingOrder = 0;
    int firstBone = -1;  // from `AddBones`, which then stand in for the matrix
    // Kept where it is, so that the lamps' light is worked out once for its vertices, not on each pixel.
    bool isStatic = false;
  };
  // The mesh and texture must last until `Paint`.
  void Add(Mesh& mesh, const Mesh::Range& range, Surface surface, const Placement& placement);
  // Each matrix leads from a mesh's space to the world.
  int AddBones(std::span<const Mat4> bones);
  void Add(const SortedDraw& other);
  void Add(const Lamp& lamp) { m_lamps.push_back(lamp); }
  // What is added while this is on is made ready for any place (`Ready`), not drawn: a template whose copies arrive
  // later, wherever they are put and moved.
  void SetAddingAnywhere(bool anywhere) { m_addingAnywhere = anywhere; }

  // A mesh is lit on its pixels by this many lamps at most: the nearest. Light baked into a static one has no limit.
  static constexpr size_t kMaxLamps = 6;
  void Paint(const Atmosphere& atmosphere);
  // Sorts what was added and sends what all of it shares, once; drawing does it first. A software driver sends what was
  // drawn before the skins' bones as a batch of its own, so a camera prepares before its clears, which then go out with
  // its draws rather than as a pass over the pixels by themselves.
  void Prepare();
  // `Paint` in parts: the things from `first` to before `last`, in the order that `Paint` draws them, which
  // `DrawKeys` gives. One part after the other, they draw what `Paint` does.
  void PaintPart(const Atmosphere& atmosphere, size_t first, size_t last);
  // All that the things drawn draw from, as bytes: first what they all share (the view, the light, the lamps and the
  // skins' bones), then each thing's own in the order that they are drawn. The same bytes from another painter, up to
  // a thing, draw the same pixels up to it into the same target. The list stops before the first thing that is drawn
  // by other means than a mesh, and is empty when something drawn after the solids writes depth, so that no depth drawn
  // before it can be kept for it.
  std::vector<std::string> DrawKeys(const Atmosphere& atmosphere);
  // The pixels of the viewport `pixels` that the things from `first` to before `last` may cover, in the order that
  // `DrawKeys` gives: the box round each triangle that the lens sees, rounded out to whole pixels with one more round
  // it, or round a thing's bounds where it has many triangles. None where a thing is drawn by other means than a mesh,
  // bends with bones, gave up its data or reaches behind the lens.
  std::optional<std::vector<Rect>> Covered(size_t first, size_t last, const Rect& pixels);
  // How many of the first things drawn are drawn in the solid pass: none after them writes depth.
  size_t SolidPass() const { return std::ranges::count_if(m_items, InSolidPass); }
  // Makes ready, without drawing, what `Paint` would need for what was added, which then finds it done: the light of
  // the static meshes, and the program of each thing, with the fog and without it, with the lamps in view and with all
  // that reach it, and for a skin, or what was added anywhere, with any number of the lamps added, since the eye and
  // the figures move among them.
  void Ready(const Atmosphere& atmosphere) const;
  // Over the whole viewport, cleared to nothing: blended there it would come out as its own colours, so it is written
  // as they are, which spares a software driver reading each pixel under it.
  static void PaintBackdrop(Color bottom, Color top);

 private:
  struct Item {
    Mesh* mesh = nullptr;
    Mesh::Range range{};
    Surface surface;
    Placement placement;
    float distance = 0;
    bool aroundEye = false;
    const SortedDraw* other = nullptr;
    bool anywhere = false;
  };

  // A thing of a part being painted, as it is drawn with others: solid skins that differ only in their bones are drawn
  // in one call, in the place of the first of them, since a solid's pixels come out the same in any order.
  struct Joined {
    int32_t next = -1;     // the next thing drawn with the first, by its place in the part; none after the last
    bool follows = false;  // drawn with one before it
  };

  // A solid skin being joined, by its mesh and range and then its place in the part: worked out once for each, as the
  // sort would else read the things afresh at each comparison, and things lie far apart.
  using MeshKey = std::tuple<const Mesh*, size_t, size_t, uint32_t>;

  // Two rows for each lamp, as many as a program takes at most.
  struct LampRows {
    std::array<Vec4, kMaxLamps * 2> rows;
    size_t count = 0;
    std::span<const Vec4> Rows() const { return {rows.data(), count}; }
  };

  // The lists of the painter that ended last, emptied, which the next one on the thread fills again: a camera's painter
  // of each frame then grows its lists no more than the last frame's did.
  struct Lists {
    std::vector<Item> items;
    std::vector<const Item*> order;
    std::vector<Vec4> boneRows;
    std::vector<Lamp> lamps;
    std::vector<Joined> joined;
    std::vector<MeshKey> byMesh;
    std::vector<int32_t> lampsAt;
    std::vector<LampRows> lampRows;
    std::vector<Vec4> firstBones;
  };
  static Lists& Spare();

  static bool InSolidPass(const Item& item) { return !item.other && item.surface.queue < kTranslucentQueue - 1; }
  void UploadBones();
  LampRows LampsReaching(const Bounds& bounds, bool inViewOnly = true) const;
  const BakedGeometry* BakedFor(const Item& item) const;
  // Works out the light of the static meshes added as drawing would.
  void Bake() const;
  bool Fogged(const Item& item, const Atmosphere& atmosphere) const;
  // Whether it keeps the fog however near it lies.
  static bool KeepsFog(const Item& item, const Atmosphere& atmosphere);
  // Joins the solid skins from `first` to before `last` that can be drawn together (`m_joined`).
  void Join(const Atmosphere& atmosphere, size_t first, size_t last);
  // Of the items being joined, by their place from `first`.
  bool JoinsWith(size_t first, uint32_t one, uint32_t other, const Atmosphere& atmosphere);
  // Where in `m_lampRows` the lamps in view that reach the item lie, worked out once for each while it is joined.
  size_t LampsOfJoined(size_t first, uint32_t at);
  // `firstBones` holds those of all the skins drawn with it, four to a row; `drawn` how many they are.
  void Paint(const Item& item, const Atmosphere& atmosphere, std::span<const Vec4> firstBones = {},
             int drawn = 1) const;
  // Makes the program the one in use, set for the item.
  void Use(gpu::Shader& shader, const Item& item, const Atmosphere& atmosphere, std::span<const Vec4> lamps,
           std::span<const Vec4> firstBones) const;

  Mat4 m_worldToClip, m_cameraToWorld;
  std::vector<Item> m_items;
  std::vector<const Item*> m_order;
  bool m_prepared = false;
  std::vector<Vec4> m_boneRows;
  std::vector<Lamp> m_lamps;
  std::vector<Joined> m_joined;
  std::vector<MeshKey> m_byMesh;
  std::vector<int32_t> m_lampsAt;  // where an item being joined has its rows in `m_lampRows`, or -1
  std::vector<LampRows> m_lampRows;
  std::vector<Vec4> m_firstBones;
  bool m_overNothing = false;  // what it draws replaces what was there
  bool m_addingAnywhere = false;
};

}  // namespace quellin

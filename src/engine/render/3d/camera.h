#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/3d/bounds.h"
#include "engine/render/3d/kept_still.h"
#include "engine/render/3d/layer_set.h"
#include "engine/render/3d/painter.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace quellin {

class Lighting;
class RenderTexture;

// What a camera wipes before it draws. `Depth` keeps the picture of the cameras before it.
NAMED_ENUM(CameraClear, Color, Depth, Nothing);

// Looks along its object's z axis. Screen points are in pixels from the bottom left of the screen, or of the target
// texture if there is one; their z is the distance in front of the camera.
class Camera final : public Component {
 public:
  // The enabled cameras, in the order that they draw.
  static std::vector<Camera*> All();
  // The first enabled camera tagged "MainCamera".
  static Ref<Camera> Main();

  void Describe(Fields& fields) override;

  float fieldOfView = 40;  // from bottom to top
  bool orthographic = false;
  float orthographicSize = 5;  // half the height
  // When above 0, a view narrower than this shape widens its height instead of losing its sides: the field of view
  // (or the orthographic size) is the one of a view of this shape, and a wider view sees more at the sides.
  float fitAspect = 0;
  // When above 0, a view wider than this shape loses its top and bottom instead of seeing more at the sides, so that
  // on no screen does it show more than a view of this shape: a narrower one loses its sides, as every view does.
  float cropAspect = 0;
  float nearClip = 0.1f, farClip = 500;
  float depth = 0;                  // a higher one draws later
  Rect viewport{Vec2(0), Vec2(1)};  // in shares of the target
  LayerSet layers = kAllLayers;
  CameraClear clear = CameraClear::Color;
  Color background = Color::FromRgb(0x0B0E1C);
  std::optional<Color> backgroundTop;  // makes the background a gradient
  Ref<Lighting> lighting;              // by default, the one enabled last on a layer that the camera sees
  std::shared_ptr<RenderTexture> target;
  RenderFormat targetFormat = RenderFormat::ARGB32;  // of the target that a view makes for it
  // Keeps the picture of its solids while they, it and its lights stay as they are, and draws each frame over a copy
  // of it only what follows them, as a view that holds still for long can. It costs a picture, with its depth, of the
  // target's size, and that copy each frame. A camera that clears less than its colour, or draws with more than one
  // sample a pixel, draws as any other.
  bool keepStill = false;
  // Into a target over a clear background, clears and draws only the pixels that what it sees can cover this frame
  // (their bounds as it projects them, with `boundsMargin` pixels round them) and those that it drew into the frame
  // before, so that the rest of the picture is known to stay clear and a view of it need show only `BoundedPixels`.
  bool drawBoundsOnly = false;
  float boundsMargin = 2;

  // The pixels of the viewport that what the camera sees can cover now, from the bottom left of its target: all of the
  // viewport unless it draws its bounds only, or when something it sees reaches behind it or it has canvases to draw.
  Rect BoundedPixels() const;
  // Whether it has canvases that show something to draw this frame, which it draws with the whole picture: the frame
  // tells it once their meshes are built, before the views of the pictures look at their parts.
  void SetDrawsCanvases(bool draws) { m_drawsCanvases = draws; }

  Rect PixelRect() const;
  float Aspect() const;
  // In degrees, from bottom to top, once `fitAspect` has widened it or `cropAspect` narrowed it.
  float VerticalFieldOfView() const;
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  Frustum ViewFrustum() const { return Frustum(ProjectionMatrix() * ViewMatrix()); }
  // The height of the view at that distance.
  float ViewHeightAt(float distance) const;

  Vec3 WorldToScreen(Vec3 point) const;
  Vec3 ScreenToWorld(Vec3 point) const;
  // As the two above, with x and y from 0 to 1 across the viewport.
  Vec3 WorldToViewport(Vec3 point) const;
  Vec3 ViewportToWorld(Vec3 point) const;
  // Starts on the near plane.
  Ray ScreenRay(Vec2 point) const;

  // Clears and draws into the target that is bound. `over` is what the target takes straight after it, which a camera
  // that keeps its still picture may keep over it, drawing the first of its calls itself (`KeptStill::Over`).
  void Draw(std::span<const SortedDraw> others = {}, KeptStill::Over* over = nullptr) const;
  // Makes ready now what drawing what is on its layers needs, wherever it looks: the light of every static mesh, as
  // drawing it would work it out the first time (the lamps and the meshes must stay as they are), and the programs of
  // everything, near or far and among the lamps that reach it. A scene shown after it takes no longer to draw than
  // later. Also the programs of the renderers at and below `arriving`, active or not, for any place that copies of them
  // may take.
  // Needs a drawing context.
  void ReadyToDraw(std::span<const Ref<SceneObject>> arriving = {}) const;

  Camera();
  ~Camera() override;

 private:
  // With a frustum, those whose reach it misses light no pixels.
  void AddLamps(Painter& painter, const Frustum* frustum = nullptr) const;
  void OnEnable() override;
  void OnDisable() override;

  mutable std::unique_ptr<KeptStill> m_kept;
  // What the last frame drew into, and the picture it drew into by its `RenderTexture::Generation`, not its address,
  // which a picture made again may take: what the next frame must clear beside its own bounds.
  mutable Rect m_drawn;
  mutable unsigned m_drawnInto = 0;
  bool m_drawsCanvases = false;
};

}  // namespace quellin

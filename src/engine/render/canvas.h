#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/scene/component.h"

namespace quellin {

class Camera;
class Graphic;

// Screen: over everything, and a unit of the world is a pixel. Camera: fills a camera's view, among what that sees.
// World: stands in the scene like any other object.
NAMED_ENUM(CanvasSpace, Screen, Camera, World);

// Shows the graphics below it: parents behind their children, earlier siblings behind later ones. A canvas inside
// another is drawn in its turn unless it overrides the sorting; disabling it hides its graphics either way. It takes
// the space, camera and scale of the one it is in, unless it is set to a camera's or the world's space of its own:
// then it stands on its own, as a layer that a camera draws inside a screen, and is scaled by its own scaler.
class Canvas final : public Component {
 public:
  void Describe(Fields& fields) override;

  // The nearest at or above the object, enabled or not.
  static Ref<Canvas> Of(const SceneObject& object);
  // The canvases that are sorted on their own and shown, from the hindmost to the foremost.
  // Valid until the next call.
  static std::span<Canvas* const> InDrawOrder();
  // Of those, the ones drawn over the screen itself: its buttons and panels.
  static std::vector<const Canvas*> OnScreen();
  // Whether a graphic that takes the pointer, on one of `screens`, lies anywhere over a box on the screen. It is asked
  // at points along the box's edges and its middle line, closer together than a row of round buttons, so that the
  // gaps between them do not count as clear.
  static bool IsAnyOver(std::span<const Canvas* const> screens, const Rect& box);
  // Sizes and places the root canvases for the screen as it is now. Runs before every layout.
  static void FitAll();

  // The canvas that decides the space, camera and scale: the outermost, or the nearest that stands on its own.
  const Canvas& Root() const;
  bool IsRoot() const { return !Outer() || m_space != CanvasSpace::Screen; }

  // Without a camera, a canvas in camera space is one in screen space.
  CanvasSpace Space() const;
  void SetSpace(CanvasSpace space);
  // In world space this is the camera through which it is pointed at; the main one by default. Null in screen space.
  Ref<Camera> GetCamera() const;
  void SetCamera(Ref<Camera> camera);

  // Higher is in front. A canvas that is not sorted on its own answers for the one it is drawn with.
  int SortingOrder() const;
  void SetSortingOrder(int order) { m_sortingOrder = order; }
  bool OverridesSorting() const { return m_overrideSorting; }
  void SetOverrideSorting(bool overrides) { m_overrideSorting = overrides; }

  // Screen pixels to one unit; 1 in world space.
  float ScaleFactor() const;
  void Fit();

  Vec2 WorldToScreen(Vec3 point) const;
  // Where a screen point meets the plane of `rect`, in the space of `rect`.
  std::optional<Vec2> ScreenToLocal(const RectTransform& rect, Vec2 point) const;

  // The foremost graphic under a screen point that takes the pointer, among those drawn with this canvas.
  Ref<Graphic> GraphicAt(Vec2 screenPoint) const;
  // Offers all such graphics, from the foremost back, until one is accepted.
  Ref<Graphic> FindAt(Vec2 screenPoint, FunctionRef<bool(Graphic&)> accept) const;
  // Draws those graphics into the current viewport, as the camera sees them or else as an overlay.
  void Draw(const Camera* camera) const;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override { Fit(); }
  const Canvas* Outer() const;
  Vec2 ViewSize() const;

  CanvasSpace m_space = CanvasSpace::Screen;
  Ref<Camera> m_camera;
  float m_planeDistance = 10;
  int m_sortingOrder = 0;
  bool m_overrideSorting = false;
  // Settles the order of canvases that are otherwise equal.
  uint64_t m_arrival = 0;
};

// Blend: matches the reference width, its height, or a mix. Expand: all of the reference size is on screen.
// Shrink: the reference size covers the screen.
NAMED_ENUM(ScaleMatch, Blend, Expand, Shrink);

// Scales the root canvas beside it with the screen. Without one, a unit is a pixel.
class CanvasScaler final : public Component {
 public:
  void Describe(Fields& fields) override;

  Vec2 ReferenceResolution() const { return m_reference; }
  void SetReferenceResolution(Vec2 size);
  // 0 matches the width, 1 the height. Switches to `ScaleMatch::Blend`.
  void SetMatchWidthOrHeight(float match);
  void SetMode(ScaleMatch mode);

  float ScaleFor(Vec2 screenSize) const;

 private:
  void OnEnable() override { Refit(); }
  void Refit();

  Vec2 m_reference{1920, 1080};
  ScaleMatch m_mode = ScaleMatch::Expand;
  float m_match = 1;
};

// Fades, greys or switches off the pointer for everything at and below its object.
class CanvasGroup final : public Component {
 public:
  void Describe(Fields& fields) override;

  // Whether no group at or above the object forbids using controls.
  static bool AllowsInteraction(const SceneObject& object);

  float Alpha() const { return m_alpha; }
  void SetAlpha(float alpha) { m_alpha = Clamp01(alpha); }
  bool IsInteractable() const { return m_interactable; }
  void SetInteractable(bool interactable) { m_interactable = interactable; }
  // When off, the pointer passes through.
  bool BlocksRaycasts() const { return m_blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
  bool IgnoresParentGroups() const { return m_ignoreParentGroups; }
  void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }
  bool IsGrey() const { return m_grey; }
  void SetGrey(bool grey) { m_grey = grey; }

 private:
  float m_alpha = 1;
  bool m_interactable = true, m_blocksRaycasts = true, m_ignoreParentGroups = false, m_grey = false;
};

// What lies below its object is drawn, and hit by the pointer, only inside the object's rectangle. A canvas that
// overrides the sorting escapes the masks above it.
class Mask final : public Component {
 public:
  void Describe(Fields& fields) override;

  float radius = 0;
  // The width over which the edge fades.
  float softness = 0;
  // Moves the left, top, right and bottom edge inward; negative values make room for shadows.
  Vec4 padding{0};
};

}  // namespace quellin

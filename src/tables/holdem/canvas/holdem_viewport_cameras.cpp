/*
 * Two cameras that work out their viewport, in fractions of the screen, from a box laid out for a
 * reference screen. The first keeps the box's size in pixels; the second scales it with the screen
 * and keeps its shape. Without a camera or with an empty screen both leave the viewport alone.
 */
#include "tables/holdem/canvas/holdem_viewport_cameras.h"

#include "engine/render/3d/camera.h"
#include "engine/render/screen.h"

namespace quellin {

REGISTER_COMPONENT(HoldemCenterCamera);
REGISTER_COMPONENT(HoldemSqueezeCamera);

void HoldemCenterCamera::Describe(Fields& fields) {
  OPTIONAL_FIELDS(defaultViewportSize, ViewportTopMargen, defaultScreenSize, resolution);
}

void HoldemCenterCamera::OnCreate() {
  SetCamera();
  resolution = Vec2(Screen::Size());
}

void HoldemCenterCamera::SetCamera() {
  const Ref<Camera> camera = GetComponent<Camera>();
  const Vec2 screen(Screen::Size());
  if (!camera || screen.x <= 0 || screen.y <= 0) return;
  const Vec2& S = defaultScreenSize;
  const Vec2& V = defaultViewportSize;
  // Here V is a fraction of the reference screen. With S.x 1000 and V.x 0.5, a screen 2000 wide
  // gives 0.25, still 500 pixels.
  const float w = S.x / screen.x * V.x;
  const float h = V.y * S.y / screen.y;
  camera->viewport = Rect{{0.5f - w / 2, 1 - (h + ViewportTopMargen)}, {w, h}};
}

void HoldemSqueezeCamera::Describe(Fields& fields) {
  OPTIONAL_FIELDS(defaultViewportSize, margen, defaultScreenSize, resolution);
}

void HoldemSqueezeCamera::SetCamera() {
  const Ref<Camera> camera = GetComponent<Camera>();
  const Vec2 screen(Screen::Size());
  if (!camera || screen.x <= 0 || screen.y <= 0) return;
  const Vec2& S = defaultScreenSize;
  const Vec2& V = defaultViewportSize;
  const Vec2& M = margen;
  // Here V and M are in reference units. Compares the two aspect ratios; when they are equal the
  // factor is 1.
  if (S.x * screen.y / S.y < screen.x) {
    // Wider than the reference: the box narrows to keep its shape.
    const float f = S.x * screen.y / (S.y * screen.x);
    camera->viewport = Rect{{0.5f - f * (M.x + V.x / 2) / S.x, M.y / S.y}, {f * V.x / S.x, V.y / S.y}};
  } else {
    // Taller than the reference: S 1000 by 500 on a screen 1000 by 1000 gives g = 0.5, so a V.y of
    // 200 takes 0.2 of the height, 200 pixels.
    const float g = S.y * screen.x / (S.x * screen.y);
    camera->viewport = Rect{{0.5f - (V.x / 2 + M.x) / S.x, g * M.y / S.y}, {V.x / S.x, g * V.y / S.y}};
  }
}

}  // namespace quellin

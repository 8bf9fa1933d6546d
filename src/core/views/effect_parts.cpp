/*
 * Runs the delayed callback of an effect and ties a canvas to the main camera on creation.
 */
#include "core/views/effect_parts.h"

#include "engine/render/3d/camera.h"
#include "engine/render/canvas.h"

namespace quellin {

REGISTER_COMPONENT(AutoEventTimer);
REGISTER_COMPONENT(AutoDestroyTimer);
REGISTER_COMPONENT(CanvasCamera);

Routine AutoEventTimer::RunTimer(Callback<void(std::string_view)> onEvent) {
  // EventTimer is read before the wait, so a later change does not move a running timer.
  co_await Delay(Seconds(EventTimer));
  onEvent("");
}

void CanvasCamera::OnCreate() { GetComponent<Canvas>()->SetCamera(Camera::Main()); }

}  // namespace quellin

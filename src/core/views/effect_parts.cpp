#include "core/views/effect_parts.h"

#include "engine/render/3d/camera.h"
#include "engine/render/canvas.h"

namespace quellin {

REGISTER_COMPONENT(AutoEventTimer);
REGISTER_COMPONENT(AutoDestroyTimer);
REGISTER_COMPONENT(CanvasCamera);

Routine AutoEventTimer::RunTimer(Callback<void(std::string_view)> onEvent) {
  const double end = Time::Now() + EventTimer;
  while (Time::Now() <= end) co_await NextFrame();
  onEvent("");
}

void CanvasCamera::OnCreate() { GetComponent<Canvas>()->SetCamera(Camera::Main()); }

}  // namespace quellin

#include "engine/render/3d/camera_view.h"

#include "engine/render/3d/camera.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

namespace quellin {

REGISTER_COMPONENT(CameraView);

void CameraView::Describe(Fields& fields) {
  TextureView::Describe(fields);
  fields.Optional("camera", m_camera);
}

void CameraView::SetCamera(Ref<Camera> camera) {
  RunCamera(false);
  m_camera = camera;
  RunCamera(IsActiveAndEnabled());
}

void CameraView::OnEnable() { RunCamera(true); }
void CameraView::OnDisable() { RunCamera(false); }

void CameraView::RunCamera(bool run) {
  if (run) FitTarget();
  if (m_camera) m_camera->SetEnabled(run);
}

void CameraView::FitTarget() {
  if (!m_camera) return;
  const Vec2i pixels = CoveredPixels();
  if (!m_target || m_target->Samples() != Screen::AntiAliasing() || m_target->Format() != m_camera->targetFormat)
    m_target = std::make_shared<RenderTexture>(pixels, Screen::AntiAliasing(), m_camera->targetFormat);
  m_target->Resize(pixels);
  m_camera->target = m_target;
  if (GetTexture() != m_target) SetTexture(m_target);
}

}  // namespace quellin

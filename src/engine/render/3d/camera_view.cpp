#include "engine/render/3d/camera_view.h"

#include "engine/render/3d/camera.h"
#include "engine/render/canvas_mesh.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/roster.h"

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

void CameraView::OnEnable() {
  Roster<CameraView>::Join(this);
  RunCamera(true);
}

void CameraView::OnDisable() {
  Roster<CameraView>::Leave(this);
  RunCamera(false);
}

void CameraView::RunCamera(bool run) {
  if (run) FitTarget();
  if (m_camera) m_camera->SetEnabled(run);
}

void CameraView::OnLateUpdate() { FitTarget(); }

void CameraView::FitTargets() {
  for (CameraView* view : Roster<CameraView>::Members()) view->FitTarget();
}

void CameraView::TakeParts() {
  for (CameraView* view : Roster<CameraView>::Members()) view->TakePart();
}

// Not in the late update, after which what the camera sees may still move (a later late update, a camera rig).
void CameraView::TakePart() {
  // The mesh is built as the frame is drawn, from the part that the camera then draws; here is only whether it changed.
  if ((m_camera && m_camera->drawBoundsOnly ? m_camera->BoundedPixels() : Rect()) != m_shown) MarkDirty();
}

void CameraView::BuildMesh(CanvasMesh& mesh) {
  // Rounded corners are the whole picture's.
  if (!m_camera || !m_camera->drawBoundsOnly || !m_target || GetTexture() != m_target || Radius() > 0) {
    m_shown = {};
    return TextureView::BuildMesh(mesh);
  }
  m_shown = m_camera->BoundedPixels();
  mesh.texture = m_target;
  if (m_shown.size.x <= 0 || m_shown.size.y <= 0) return;
  const Vec2 whole(m_target->Size());
  const Rect share{m_shown.min / whole, m_shown.size / whole};
  const Rect area = Area();
  mesh.AddBox({{area.min + share.min * area.size, share.size * area.size}, Vec4(0)}, SolidColor(), Paint::Texture,
              share);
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

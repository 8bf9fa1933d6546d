#pragma once

#include "engine/render/image.h"

namespace quellin {

class Camera;
class RenderTexture;

// Shows on a canvas what a camera sees, at the pixels that it covers. The camera runs only while the view is shown. Of
// a camera that draws its bounds only, it shows only those, where the rest of the picture is clear.
class CameraView final : public TextureView {
 public:
  void Describe(Fields& fields) override;
  void SetCamera(Ref<Camera> camera);

  // Has each view of a camera that draws its bounds only look again at the part that it shows, once everything in the
  // frame has moved: the frame calls it once the meshes of the canvases that cameras with a target see are built, and
  // their cameras know whether they draw canvases, before it builds the others.
  static void TakeParts();
  // Fits each view's picture to the pixels that it covers as the frame is drawn. The late update fits it too, but a
  // change of the screen's size reaches the canvases only after it, which would show the last size's picture stretched
  // for a frame.
  static void FitTargets();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;
  void TakePart();
  void BuildMesh(CanvasMesh& mesh) override;
  void FitTarget();
  void RunCamera(bool run);

  Ref<Camera> m_camera;
  std::shared_ptr<RenderTexture> m_target;
  Rect m_shown;  // of the target's pixels
};

}  // namespace quellin

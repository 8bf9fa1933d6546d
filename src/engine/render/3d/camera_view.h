#pragma once

#include "engine/render/image.h"

namespace quellin {

class Camera;
class RenderTexture;

// Shows on a canvas what a camera sees, at the pixels that it covers. The camera runs only while the view is shown.
class CameraView final : public TextureView {
 public:
  void Describe(Fields& fields) override;
  void SetCamera(Ref<Camera> camera);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override { FitTarget(); }
  void FitTarget();
  void RunCamera(bool run);

  Ref<Camera> m_camera;
  std::shared_ptr<RenderTexture> m_target;
};

}  // namespace quellin

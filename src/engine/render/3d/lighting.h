#pragma once

#include "engine/render/3d/painter.h"
#include "engine/scene/component.h"

namespace quellin {

// The key light, ambient light, rim light and fog of a scene. Without one, cameras use the defaults of `Atmosphere`.
class Lighting final : public Component {
 public:
  void Describe(Fields& fields) override;

  Atmosphere atmosphere;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

// A pool of light, for the cameras that see its layer. It costs time on every pixel of each mesh that it reaches.
class PointLight final : public Component {
 public:
  void Describe(Fields& fields) override;

  Color color{1, 0.85f, 0.6f};
  float intensity = 1;
  float range = 5;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace quellin

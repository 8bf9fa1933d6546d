#pragma once

#include <optional>
#include <vector>

#include "engine/base/event.h"
#include "engine/physics/volume.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace quellin {

// A volume that rays hit. Nothing is pushed or stopped by it.
class Collider : public Component {
 public:
  void Describe(Fields& fields) override;
  virtual Volume WorldVolume() const = 0;

  Vec3 center{0};
  bool isTrigger = false;  // reports the bodies that overlap it
  bool isBody = false;     // is reported by triggers

  // A trigger raises these at each fixed step, with the body. One that is disabled has left; one that is destroyed, or
  // inside when the trigger is disabled, is just forgotten.
  Event<Collider&> Entered, Stayed, Exited;

 protected:
  Vec3 WorldCenter() const;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnFixedUpdate() override;

  std::vector<Ref<Collider>> m_inside;
};

class BoxCollider final : public Collider {
 public:
  void Describe(Fields& fields) override;
  Volume WorldVolume() const override;

  Vec3 size{1};
};

class SphereCollider final : public Collider {
 public:
  void Describe(Fields& fields) override;
  Volume WorldVolume() const override;

  float radius = 0.5f;
};

// Stands along its object's y axis.
class CapsuleCollider final : public Collider {
 public:
  void Describe(Fields& fields) override;
  Volume WorldVolume() const override;

  float radius = 0.5f, height = 2;
};

struct RayHit {
  Ref<Collider> collider;
  Vec3 point, normal;
  float distance;
};

// The nearest collider along the ray, triggers included. Those that the ray starts in are passed through.
std::optional<RayHit> Raycast(const Ray& ray, float maxDistance = 1e9f, LayerMask layers = kAllLayers);
// All of them, nearest first.
std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance = 1e9f, LayerMask layers = kAllLayers);

}  // namespace quellin

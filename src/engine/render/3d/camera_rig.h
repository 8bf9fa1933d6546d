#pragma once

#include <array>

#include "engine/render/3d/layer_set.h"
#include "engine/scene/component.h"

namespace quellin {

struct CameraPose {
  Vec3 position{0};
  Quat rotation = kNoRotation;
  float fieldOfView = 40;
};

// A point of view that draws nothing itself: a `CameraRig` moves its camera to the one with the highest priority.
class Viewpoint : public Component {
 public:
  void Describe(Fields& fields) override;

  // Moves the object for this frame. The rig calls it while the viewpoint is live.
  CameraPose Advance(float seconds);
  // Makes the next move a jump, as after a teleport.
  void Snap() { m_followed.reset(); }

  int priority = 0;  // among equals, the one enabled last wins
  float fieldOfView = 40;
  std::optional<float> blendSeconds;  // towards this viewpoint; the rig's by default
  Ref<SceneObject> follow, lookAt;
  Vec3 followOffset{0};
  float damping = 0;  // seconds by which it trails what it follows

  // This viewpoint, and the one that it takes over from, if any.
  Event<Ref<Viewpoint>, Ref<Viewpoint>> WentLive;
  // Its final position, each time that it has been aimed.
  Event<Vec3> Aimed;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Before each move.
  virtual void Settle(float /*seconds*/) {}
  virtual Vec3 PlaceNear(Vec3 followed) const { return followed + followOffset; }

 private:
  std::optional<Vec3> m_followed;
};

// Circles what it follows.
class OrbitViewpoint final : public Viewpoint {
 public:
  struct Axis {
    float value = 0;
    float maxSpeed = 0;  // each second, at an input of 1

    RECORD_FIELDS(value, maxSpeed)
  };

  // Swings the heading round behind what it follows once the look input has rested for `waitTime` seconds, taking
  // about `recenteringTime` seconds to get there.
  struct Recentering {
    bool enabled = false;
    float waitTime = 1;
    float recenteringTime = 2;

    RECORD_FIELDS(enabled, waitTime, recenteringTime)
  };

  void Describe(Fields& fields) override;
  // Call every frame with the player's look input.
  void Steer(Vec2 input);

  Axis horizontal{0, 300};                                            // the heading in degrees; at 0 it looks along z
  Axis vertical{0.5f, 2};                                             // from the lowest orbit at 0 to the highest at 1
  std::array<Vec2, 3> orbits{Vec2(3, 0.8f), Vec2(5, 3), Vec2(3, 7)};  // radius and height
  LayerSet obstacles;                                                 // it moves in front of colliders on these layers
  float nearest = 0;  // how near to what it aims at they may bring it before it rises over that instead
  Recentering recenterHeading;

 private:
  void Settle(float seconds) override;
  Vec3 PlaceNear(Vec3 followed) const override;

  float m_resting = 0;  // seconds since the last look input
};

// Moves the camera beside it from one viewpoint to the next. It heeds those on the layers that the camera sees.
class CameraRig final : public Component {
 public:
  void Describe(Fields& fields) override;

  Ref<Viewpoint> Live() const { return m_live; }
  // Also true of the viewpoint that is being left, until the blend ends.
  bool IsLive(const Viewpoint& viewpoint) const;
  bool IsBlending() const { return m_blended < m_blendLength; }

  float blendSeconds = 0.8f;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Advance();
  void SwitchTo(Ref<Viewpoint> next);

  Ref<Viewpoint> m_live, m_leaving;
  std::optional<CameraPose> m_shown;
  CameraPose m_blendStart;
  float m_blended = 0, m_blendLength = 0;
};

}  // namespace quellin

#pragma once

#include <vector>

#include "engine/base/enum.h"
#include "engine/base/math.h"

namespace quellin {

class Fields;
class Random;

NAMED_ENUM(EmitterShape, Point, Sphere, Box, Ring);

// How particles are born and live. A Vec2 is a range to draw from; a list holds evenly spaced values over a lifetime.
struct ParticleSettings {
  float duration = 1, delay = 0;  // seconds
  bool loop = false;
  bool prewarm = false;  // starts as if it had long been running
  float rate = 0;        // each second
  int burst = 0;         // at the start of each loop
  int limit = 500;

  EmitterShape shape = EmitterShape::Point;
  Vec3 area{0};  // the shape's size; a ring lies in x and z, or in x and y when `planar`
  Vec3 direction = kUp;
  float spread = 180;   // degrees either side of `direction`
  bool planar = false;  // keeps to x and y

  Vec2 lifetime{1}, speed{0}, size{1}, angle{0}, spin{0};
  Vec2 tumble{0};  // degrees a second about the upright axis, as a coin or confetti turns
  Vec3 gravity{0};
  float drag = 0;
  std::vector<Color> colors;  // one is picked for each particle
  std::vector<Color> colorOverLife;
  std::vector<float> sizeOverLife, alphaOverLife{1, 1, 0};

  void Describe(Fields& fields);
};

// A particle as it is to be drawn now.
struct ParticleLook {
  Vec3 position;
  Vec2 right, up;  // from its centre to its edges, in the plane that faces the viewer
  Color color;
};

class ParticleEmitter {
 public:
  ParticleSettings settings;

  void Restart();
  void StopEmitting() { m_emitting = false; }
  void Clear() { m_particles.clear(); }
  // `space` takes new particles from the emitter's space to the one that they live in.
  void Advance(float seconds, const Mat4& space, Random& random);
  void Emit(int count, const Mat4& space, Random& random);

  bool IsEmitting() const { return m_emitting; }
  size_t Count() const { return m_particles.size(); }
  ParticleLook Look(size_t index) const;

 private:
  struct Particle {
    Vec3 position, velocity;
    float age, lifetime, scale, size, angle, spin, tumble;
    Color color;
  };

  void Move(Particle& particle, float seconds) const;
  void Spawn(float age, const Mat4& space, Random& random);

  std::vector<Particle> m_particles;
  bool m_emitting = false;
  double m_time = 0;
  int64_t m_bursts = 0, m_trickled = 0;
};

}  // namespace quellin

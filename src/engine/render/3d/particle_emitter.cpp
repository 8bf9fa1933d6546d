/*
 * Simulates particles without knowing how they are drawn. Restart sets the clock; Advance then
 * moves and ages the living, drops the expired, and compares the clock with two counters to find
 * which births have fallen due. Spawn gives each of these the age it has already reached, and Move
 * carries it that far along its path. Look changes nothing: it derives the present size, turn and
 * colour from what was drawn at birth.
 */
#include "engine/render/3d/particle_emitter.h"

#include <algorithm>

#include "engine/base/fields.h"
#include "engine/base/random.h"
#include "engine/render/3d/bounds.h"

namespace quellin {

namespace {

float Draw(Vec2 range, Random& random) { return glm::mix(range.x, range.y, random.Fraction()); }

template <class T>
T OverLife(const std::vector<T>& values, float age, T otherwise) {
  if (values.empty()) return otherwise;
  // With values {1, 1, 0} and age 0.75, `at` is 1.5, so the result lies halfway between the second
  // and third values: 0.5. At age 1 nothing follows the last value, and std::min repeats it.
  const float at = Clamp01(age) * (values.size() - 1);
  const size_t before = at;
  return Lerp(values[before], values[std::min(before + 1, values.size() - 1)], at - before);
}

Vec3 BirthPlace(const ParticleSettings& settings, Random& random) {
  switch (settings.shape) {
    case EmitterShape::Point:
      break;
    case EmitterShape::Sphere:
      return (settings.planar ? Vec3(random.InsideUnitCircle(), 0) : random.InsideUnitSphere()) * settings.area / 2.f;
    case EmitterShape::Box: {
      const Vec3 share{random.Fraction(), random.Fraction(), settings.planar ? 0.5f : random.Fraction()};
      return (share - 0.5f) * settings.area;
    }
    case EmitterShape::Ring:
      return glm::angleAxis(glm::radians(random.Range(0.f, 360.f)), settings.planar ? kForward : kUp) * kRight *
             settings.area / 2.f;
  }
  return Vec3(0);
}

Vec3 Heading(const ParticleSettings& settings, Random& random) {
  const Vec3 direction = Normalized(settings.direction);
  const float spread = glm::radians(settings.spread);
  if (settings.planar) return glm::angleAxis(random.Range(-spread, spread), kForward) * direction;
  const Vec3 side = Normalized(glm::cross(direction, random.OnUnitSphere()));
  // Drawing the cosine evenly, rather than the angle, spreads headings evenly over the cap of a
  // sphere. A spread of 60 draws between 1 and 0.5; 180 draws between 1 and -1, the whole sphere.
  const float cosine = glm::mix(1.f, std::cos(spread), random.Fraction());
  return direction * cosine + side * std::sqrt(std::max(0.f, 1 - cosine * cosine));
}

}  // namespace

void ParticleEmitter::Restart() {
  m_emitting = true;
  // A negative clock waits out the delay. A prewarmed loop skips the delay and starts at the
  // longest lifetime, so the first Advance makes up the births of that whole stretch.
  m_time = settings.loop && settings.prewarm ? settings.lifetime.y : -settings.delay;
  m_bursts = m_trickled = 0;
}

void ParticleEmitter::Move(Particle& particle, float seconds) const {
  const Vec3 before = particle.velocity;
  particle.velocity = (before + settings.gravity * (particle.scale * seconds)) * std::exp(-settings.drag * seconds);
  particle.position += (before + particle.velocity) * (seconds / 2);
  particle.age += seconds;
}

void ParticleEmitter::Spawn(float age, const Mat4& space, Random& random) {
  // A birth refused here is still counted by Advance, so it is not made up for once there is room
  // again.
  if (std::ssize(m_particles) >= settings.limit || age >= settings.lifetime.y) return;
  Particle particle{.position = TransformPoint(space, BirthPlace(settings, random)),
                    .velocity = glm::mat3(space) * Heading(settings, random),
                    .lifetime = Draw(settings.lifetime, random),
                    .scale = glm::length(Vec3(space[0])),
                    .size = Draw(settings.size, random),
                    .angle = Draw(settings.angle, random),
                    .spin = Draw(settings.spin, random),
                    .tumble = Draw(settings.tumble, random),
                    .color = settings.colors.empty() ? kWhite : random.Pick(settings.colors)};
  particle.velocity *= Draw(settings.speed, random);
  // `age` was left out above and so is zero; Move adds the time since birth. The speed must be
  // applied before this.
  Move(particle, age);
  if (particle.age < particle.lifetime) m_particles.push_back(particle);
}

void ParticleEmitter::Emit(int count, const Mat4& space, Random& random) {
  for (int i = 0; i < count; ++i) Spawn(0, space, random);
}

// Each particle is born at its own moment within the step, so the stream looks the same at any frame rate.
void ParticleEmitter::Advance(float seconds, const Mat4& space, Random& random) {
  for (Particle& particle : m_particles) Move(particle, seconds);
  std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
  if (!m_emitting) return;

  m_time += seconds;
  if (m_time < 0) return;
  // The floor keeps a loop of zero duration from owing endless bursts at the same moment.
  const double period = std::max(settings.duration, 0.01f);
  const double until = settings.loop ? m_time : std::min(m_time, period);
  for (; m_bursts * period <= until && (settings.loop || m_bursts == 0); ++m_bursts)
    for (int i = 0; i < settings.burst; ++i) Spawn(m_time - m_bursts * period, space, random);
  // At a rate of 10 and a clock of 0.25, births 0, 1 and 2 were due at 0, 0.1 and 0.2, and enter
  // with ages 0.25, 0.15 and 0.05. A rate of 0 ends the loop before the division.
  for (; m_trickled < until * settings.rate; ++m_trickled) Spawn(m_time - m_trickled / settings.rate, space, random);
  m_emitting = settings.loop || m_time < period;
}

ParticleLook ParticleEmitter::Look(size_t index) const {
  const Particle& particle = m_particles[index];
  const float age = particle.age / particle.lifetime;
  const float half = particle.scale * particle.size * OverLife(settings.sizeOverLife, age, 1.f) / 2;
  const float angle = glm::radians(particle.angle + particle.spin * particle.age);
  const Vec2 right = Vec2(std::cos(angle), std::sin(angle)) * half;
  Color color = particle.color * OverLife(settings.colorOverLife, age, kWhite);
  color.a *= OverLife(settings.alphaOverLife, age, 1.f);
  // The cosine narrows the particle along its own `right` only: at 90 degrees it is edge on, at
  // 180 mirrored. `up` comes from the full `right`, so the height stays.
  return {
      particle.position, right * std::cos(glm::radians(particle.tumble * particle.age)), {-right.y, right.x}, color};
}

void ParticleSettings::Describe(Fields& fields) {
  OPTIONAL_FIELDS(duration, delay, loop, prewarm, rate, burst, limit, shape, area, direction, spread, planar);
  OPTIONAL_FIELDS(lifetime, speed, size, angle, spin, tumble, gravity, drag);
  OPTIONAL_FIELDS(colors, colorOverLife, sizeOverLife, alphaOverLife);
}

}  // namespace quellin

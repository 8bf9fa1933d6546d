#pragma once

#include "engine/render/3d/particle_emitter.h"
#include "engine/render/3d/renderer.h"

namespace quellin {

class Sprite;

// Which systems a call reaches: this one, or also those on the objects below it.
enum class Particles { Own, WithChildren };

// Emits and moves particles. Under a canvas they are drawn in their turn among its graphics and measured in its units;
// elsewhere by a `ParticleRenderer`, which it adds.
class ParticleSystem final : public Component {
 public:
  void Describe(Fields& fields) override;

  ParticleSettings& Settings() { return m_emitter.settings; }
  // For how long it emits. The last particles outlive that by their lifetime.
  float Duration() const { return m_emitter.settings.duration; }
  bool Loops() const { return m_emitter.settings.loop; }

  // Goes on if paused, and starts afresh unless it is still emitting.
  void Play(Particles reach = Particles::WithChildren);
  void Pause(Particles reach = Particles::WithChildren);
  // The particles already there live on, unless they are cleared.
  void Stop(Particles reach = Particles::WithChildren);
  void Clear(Particles reach = Particles::WithChildren);
  void Emit(int count);

  bool IsPlaying() const { return !m_paused && (m_emitter.IsEmitting() || Count() > 0); }
  size_t Count() const { return m_emitter.Count(); }
  // In the object's own space, or with `worldSpace` in the world's.
  ParticleLook Look(size_t index) const { return m_emitter.Look(index); }
  // A soft dot when there is no sprite.
  const Sprite& Picture() const;

  bool playOnEnable = true;
  bool worldSpace = false;  // the particles stay behind when the object moves
  bool additive = false;
  bool unscaledTime = false;
  std::shared_ptr<Sprite> sprite;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override { ChooseDrawer(); }
  void OnLateUpdate() override;
  void ChooseDrawer();
  Mat4 BirthSpace() const;
  std::vector<Ref<ParticleSystem>> Reached(Particles reach);

  ParticleEmitter m_emitter;
  bool m_paused = false;
};

// Draws the particles of the system beside it, facing the camera.
class ParticleRenderer final : public Renderer {
 public:
  void Describe(Fields& fields) override;
  Bounds WorldBounds() const override;
  void Submit(Painter& painter) override;

 private:
  Mesh m_mesh;
};

}  // namespace quellin

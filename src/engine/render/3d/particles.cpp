/*
 * Ties the particle emitter to scene objects and draws its particles by one of two ways. Each late
 * update advances the emitter of a system that is playing. ChooseDrawer then settles whether a
 * graphic on the canvas or a renderer in the scene shows the result, and runs again on enabling
 * and when the parent changes. Both drawers read the same Look and Picture and build one quad for
 * each particle.
 */
#include "engine/render/3d/particles.h"

#include "engine/base/random.h"
#include "engine/render/3d/camera_view.h"
#include "engine/render/canvas.h"
#include "engine/render/canvas_mesh.h"
#include "engine/render/graphic.h"
#include "engine/render/sprite.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"

namespace quellin {

REGISTER_COMPONENT(ParticleSystem);
REGISTER_COMPONENT(ParticleRenderer);

namespace {

// Clockwise, as shares of the picture.
const Vec2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

// Maps shares of 0 to 1 onto -1 to 1, since `right` and `up` reach from the centre to the edges:
// corner {0, 1} gives up minus right.
Vec2 CornerOffset(const ParticleLook& look, Vec2 corner) {
  return look.right * (corner.x * 2 - 1) + look.up * (corner.y * 2 - 1);
}

Bitmap SoftDot() {
  constexpr int kSide = 64;
  Bitmap dot{Vec2i(kSide)};
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Measured from pixel centres: 1 in the middle, 0 at the edge of the circle and beyond.
      // Squaring softens the rim, and the factor 1.8 keeps the middle solid; halfway out, the
      // alpha is 0.25 * 1.8 = 0.45.
      const float inside = Clamp01(1 - glm::length((Vec2(x, y) + 0.5f) * (2.f / kSide) - 1.f));
      dot.At(x, y) = Pixel::From(kWhite.WithAlpha(Clamp01(inside * inside * 1.8f)));
    }
  }
  return dot;
}

// Apart from the game's source of chance, so that decoration never changes what a seeded game does.
struct ParticleChance {
  Random random{1};
};

class ParticleGraphic final : public Graphic {
 public:
  ParticleGraphic() { m_raycastTarget = false; }
  using Graphic::MarkDirty;

 private:
  void BuildMesh(CanvasMesh& mesh) override {
    const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
    if (!system) return;
    const Sprite& picture = system->Picture();
    // World-space particles have sizes in world units, but the mesh is in the object's own. At a
    // world scale of 0.5 the offsets are doubled to make up for it; the floor avoids dividing by
    // zero.
    const float scale = system->worldSpace ? 1 / std::max(1e-6f, std::abs(Object()->WorldScale().x)) : 1;
    mesh.texture = picture.texture;
    for (size_t i = 0; i < system->Count(); ++i) {
      const ParticleLook look = system->Look(i);
      const Vec2 center = system->worldSpace ? Object()->ToLocal(look.position) : look.position;
      CanvasVertex quad[4];
      for (int n = 0; n < 4; ++n) {
        quad[n] = {.position = Vec3(center + CornerOffset(look, kCorners[n]) * scale, 0),
                   .uv = picture.uv.min + picture.uv.size * kCorners[n],
                   .color = Pixel::From(look.color * SolidColor()),
                   .paint = Paint::Texture};
      }
      mesh.AddPolygon(quad);
    }
  }
};

}  // namespace

void ParticleSystem::Describe(Fields& fields) {
  m_emitter.settings.Describe(fields);
  OPTIONAL_FIELDS(playOnEnable, worldSpace, additive, unscaledTime, sprite);
}

// Systems without a sprite share one dot, made when first asked for. The reference to a system's
// own sprite holds only as long as something keeps that sprite.
const Sprite& ParticleSystem::Picture() const {
  static const Sprite& dot = *new Sprite(std::make_shared<Texture>(SoftDot()));  // outlasts the context
  return sprite ? *sprite : dot;
}

// ChooseDrawer uses the renderer without checking for it, so one has to exist before the system is
// enabled.
void ParticleSystem::OnCreate() { Object()->GetOrAddComponent<ParticleRenderer>(); }

void ParticleSystem::OnEnable() {
  ChooseDrawer();
  // OnDisable lifts a pause, so one found here was asked for while the system was off, and it
  // holds back the automatic start.
  if (playOnEnable && !m_paused) Play(Particles::Own);
}

void ParticleSystem::OnDisable() {
  Stop(Particles::Own);
  Clear(Particles::Own);
}

void ParticleSystem::ChooseDrawer() {
  // What stands below a camera view is the scene that it shows.
  const bool onCanvas = Rectangle() && Canvas::Of(*Object()) && !GetComponentInParent<CameraView>();
  // A system that has never been on a canvas needs no graphic. Once added, the graphic stays, and
  // the two drawers are switched so that just one of them is enabled.
  if (!onCanvas && !GetComponent<ParticleGraphic>()) return;
  const Ref<ParticleGraphic> graphic = Object()->GetOrAddComponent<ParticleGraphic>();
  graphic->SetEnabled(onCanvas);
  graphic->SetMaterial(additive ? GraphicMaterial::Additive : GraphicMaterial::Normal);
  GetComponent<ParticleRenderer>()->SetEnabled(!onCanvas);
}

std::vector<Ref<ParticleSystem>> ParticleSystem::Reached(Particles reach) {
  return reach == Particles::Own ? std::vector<Ref<ParticleSystem>>{this} : GetComponentsInChildren<ParticleSystem>();
}

void ParticleSystem::Play(Particles reach) {
  for (const Ref<ParticleSystem>& system : Reached(reach)) {
    // The exchange has to come first: IsPlaying is false while the pause stands. A paused system
    // that is still emitting or has living particles simply goes on; one that was not paused and
    // has finished emitting restarts, even if its last particles are still there.
    const bool resumes = std::exchange(system->m_paused, false) && system->IsPlaying();
    if (!resumes && !system->m_emitter.IsEmitting()) system->m_emitter.Restart();
  }
}

void ParticleSystem::Pause(Particles reach) {
  for (const Ref<ParticleSystem>& system : Reached(reach)) system->m_paused = true;
}

void ParticleSystem::Stop(Particles reach) {
  for (const Ref<ParticleSystem>& system : Reached(reach)) {
    system->m_emitter.StopEmitting();
    // Under a pause the remaining particles would hang still instead of living out their time.
    system->m_paused = false;
  }
}

void ParticleSystem::Clear(Particles reach) {
  for (const Ref<ParticleSystem>& system : Reached(reach)) {
    system->m_emitter.Clear();
    // With no particles left and no emission, OnLateUpdate returns early, so the graphic has to be
    // told here to rebuild.
    if (const auto graphic = system->GetComponent<ParticleGraphic>()) graphic->MarkDirty();
  }
}

// World-space particles take the object's matrix once, at birth. The others stay in the object's
// space and get its current matrix when drawn, which makes them follow it.
Mat4 ParticleSystem::BirthSpace() const { return worldSpace ? Object()->WorldMatrix() : Mat4(1); }

void ParticleSystem::Emit(int count) { m_emitter.Emit(count, BirthSpace(), Service<ParticleChance>().random); }

void ParticleSystem::OnLateUpdate() {
  if (!IsPlaying()) return;
  m_emitter.Advance(unscaledTime ? Time::RealDelta() : Time::Delta(), BirthSpace(), Service<ParticleChance>().random);
  if (const auto graphic = GetComponent<ParticleGraphic>()) graphic->MarkDirty();
}

void ParticleRenderer::Describe(Fields& fields) { OPTIONAL_FIELDS(color, sortingOrder); }

Bounds ParticleRenderer::WorldBounds() const {
  const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
  if (!system) return {};
  Bounds bounds;
  for (size_t i = 0; i < system->Count(); ++i) {
    const ParticleLook look = system->Look(i);
    // A corner lies 1.41 times the length of `up` from the centre, so even half of three lengths,
    // 1.5, covers the quad whichever way it faces. `right` would not do, as tumbling shrinks it.
    bounds.Add(Bounds::Around(look.position, Vec3(3 * glm::length(look.up))));
  }
  return system->worldSpace ? bounds : bounds.Transformed(Object()->WorldMatrix());
}

void ParticleRenderer::Submit(Painter& painter) {
  const ParticleSystem& system = *GetComponent<ParticleSystem>();
  const Sprite& picture = system.Picture();
  const Mat4 space = system.worldSpace ? Mat4(1) : Object()->WorldMatrix();
  // Turns offsets in the picture's plane into the camera's plane, scaled by the object's x axis so
  // that local sizes become world sizes. With `worldSpace` that factor is 1.
  const glm::mat3 facing = glm::mat3(painter.CameraToWorld()) * glm::length(Vec3(space[0]));
  MeshData data;
  for (size_t i = 0; i < system.Count(); ++i) {
    const ParticleLook look = system.Look(i);
    const Vec3 center = TransformPoint(space, look.position);
    // Runs before this particle's vertices are added, so the size is the index of its first
    // corner: the third particle gets 8, 9, 10 and 8, 10, 11.
    for (const uint32_t index : {0, 1, 2, 0, 2, 3}) data.Indices().push_back(data.vertices.size() + index);
    for (const Vec2& corner : kCorners) {
      data.vertices.push_back({.position = center + facing * Vec3(CornerOffset(look, corner), 0),
                               .uv = picture.uv.min + picture.uv.size * corner,
                               .color = PackColor(look.color)});
    }
  }
  m_mesh.SetData(std::move(data));
  const Surface surface{.color = color,
                        .texture = picture.texture.get(),
                        .blend = system.additive ? SurfaceBlend::Additive : SurfaceBlend::Alpha,
                        .lit = false,
                        .twoSided = true,
                        .queue = kTranslucentQueue};
  // The vertices are already in world space, hence the identity matrix and the mesh's own bounds
  // as world bounds.
  for (const Mesh::Range& range : m_mesh.Ranges())
    painter.Add(m_mesh, range, surface, {Mat4(1), m_mesh.LocalBounds(), sortingOrder});
}

}  // namespace quellin

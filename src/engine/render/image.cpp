#include "engine/render/image.h"

#include <algorithm>
#include <array>

#include "engine/render/bitmap.h"
#include "engine/render/canvas.h"
#include "engine/render/canvas_atlas.h"
#include "engine/render/canvas_mesh.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"

namespace quellin {

REGISTER_COMPONENT(Image);
REGISTER_COMPONENT(TextureView);
REGISTER_COMPONENT(Polyline);

namespace {

// Up to this many pixels a sprite is painted at exactly its size and set on the pixel grid.
constexpr float kSmallSprite = 96;
// Above this it would crowd the shared atlas, and its own texture is used.
constexpr float kLargeSprite = 640;
// On a screen a texture of its own holds no more than the pixels that the sprite covers, so a sprite that would take
// a sixteenth of the atlas's first square takes one: two such pictures on the title had the atlas double, four times
// the memory, to hold them.
constexpr float kLargeScreenSpriteArea = 256 * 256;

float Longer(Vec2 size) { return std::max(size.x, size.y); }

// In steps, so that a sprite whose rectangle is animated is not painted anew every frame: eight to the doubling, or
// finer for a sprite of its own texture, which is seldom animated in size and whose steps would cost the most
// pixels (in eighths a background covering 1600 by 900 pixels took 1722 by 969).
Vec2i PixelsToPaint(Vec2 covered, float stepsPerDoubling = 8) {
  if (Longer(covered) > kSmallSprite) {
    covered = glm::exp2(glm::ceil(glm::log2(covered) * stepsPerDoubling) / stepsPerDoubling);
  }
  return glm::max(Vec2i(glm::round(covered)), 1);
}

// On a screen a large painted sprite is painted for the pixels it covers, up to the size of its texture for the world,
// and is never seen much smaller, so it needs no smaller levels: a background that fills a 1600 by 900 window takes
// 6.5 MB instead of 11.
// Its longer side is stepped and the other follows, for a picture that keeps its shape when painted into it.
std::shared_ptr<Texture> OwnTexture(const Sprite& sprite, Vec2 covered, bool inWorld) {
  if (!sprite.IsPainted() || inWorld) return sprite.texture;
  const float longer = Longer(covered), stepped = float(PixelsToPaint(Vec2(longer), 32).x);
  if (stepped >= Longer(Vec2(sprite.texture->Size()))) return sprite.TextureFor(sprite.texture->Size());
  return sprite.TextureFor(glm::max(Vec2i(glm::round(covered * stepped / longer)), 1));
}

Rect FitInside(const Rect& area, Vec2 shape) {
  const Vec2 size = shape * std::min(area.size.x / shape.x, area.size.y / shape.y);
  return {area.Center() - size / 2.f, size};
}

void AddSlices(CanvasMesh& mesh, const Sprite& sprite, const Rect& area, Color color, Paint paint, const Rect& uv) {
  const Vec2 low(sprite.border.x, sprite.border.w), high(sprite.border.z, sprite.border.y);
  // Borders that do not fit shrink together, which keeps the corners round.
  const float fit = 1 / std::max(Longer((low + high) / area.size), 1.f);
  const std::array places{area.min, area.min + low * fit, area.Max() - high * fit, area.Max()};
  const std::array uvs{uv.min, uv.min + uv.size * low / sprite.size, uv.Max() - uv.size * high / sprite.size, uv.Max()};
  const auto cell = [](const std::array<Vec2, 4>& lines, int x, int y) {
    const Vec2 min(lines[x].x, lines[y].y);
    return Rect{min, Vec2(lines[x + 1].x, lines[y + 1].y) - min};
  };
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) mesh.AddQuad(cell(places, x, y), color, paint, cell(uvs, x, y));
  }
}

}  // namespace

void Image::Describe(Fields& fields) {
  Graphic::Describe(fields);
  fields.Optional("sprite", m_sprite);
  fields.Optional("preserveAspect", m_preserveAspect);
  fields.Optional("radius", m_radii);
  fields.Optional("fillFrom", m_fillFrom);
  fields.Optional("fillAmount", m_fillAmount);
  fields.Optional("fillStart", m_fillStart);
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite == m_sprite) return;
  m_sprite = std::move(sprite);
  Image::OnFieldsChanged();
}

void Image::OnFieldsChanged() {
  const Vec2 size = m_sprite ? m_sprite->size : Vec2(0);
  std::exchange(m_measured, size) == size ? MarkDirty() : MarkMeasureDirty();
}

void Image::SetNativeSize() {
  if (m_sprite) Rectangle()->SetSize(m_sprite->size);
}

void Image::SetFillFrom(FillFrom from, float start) {
  Change(m_fillFrom, from);
  Change(m_fillStart, start);
}

float Image::PreferredWidth() const {
  if (!m_sprite) return 0;
  return m_sprite->IsSliced() ? m_sprite->border.x + m_sprite->border.z : m_sprite->size.x;
}

float Image::PreferredHeight(float) const {
  if (!m_sprite) return 0;
  return m_sprite->IsSliced() ? m_sprite->border.y + m_sprite->border.w : m_sprite->size.y;
}

void Image::BuildMesh(CanvasMesh& mesh) {
  const Rect area = Area();
  if (m_fillAmount <= 0 || area.size.x <= 0 || area.size.y <= 0) return;
  AddPicture(mesh);
  if (m_fillAmount >= 1) return;

  const Vec2 filled = area.size * m_fillAmount;
  const float sweep = 360 * m_fillAmount;
  switch (m_fillFrom) {
    case FillFrom::Left:
      return mesh.Cut(area.min + filled, {1, 0});
    case FillFrom::Right:
      return mesh.Cut(area.Max() - filled, {-1, 0});
    case FillFrom::Bottom:
      return mesh.Cut(area.min + filled, {0, 1});
    case FillFrom::Top:
      return mesh.Cut(area.Max() - filled, {0, -1});
    case FillFrom::Clockwise:
      return mesh.CutToWedge(area.Center(), m_fillStart, sweep);
    case FillFrom::Anticlockwise:
      return mesh.CutToWedge(area.Center(), m_fillStart - sweep, sweep);
  }
}

void Image::AddPicture(CanvasMesh& mesh) {
  if (m_sprite) {
    AddSprite(mesh, Area(), SolidColor());
  } else {
    mesh.AddBox({Area(), m_radii}, {SolidColor(), SolidColor()});
  }
}

void Image::AddSprite(CanvasMesh& mesh, Rect area, Color color) const {
  const Sprite& sprite = *m_sprite;
  if (std::min({area.size.x, area.size.y, sprite.size.x, sprite.size.y}) <= 0) return;
  if (m_preserveAspect && !sprite.IsSliced()) area = FitInside(area, sprite.size);

  // A stretched sprite is painted in its own proportions, and stretched by the rectangle.
  const float zoom = sprite.IsSliced() ? 1 : Longer(area.size / sprite.size);
  const Vec2 covered = sprite.size * zoom * mesh.pixelsPerUnit;
  const bool shared = sprite.IsPainted() && Longer(covered) <= kLargeSprite &&
                      (mesh.inWorld || covered.x * covered.y <= kLargeScreenSpriteArea);
  const Paint paint = shared ? Paint::Atlas : Paint::Texture;
  const Rect uv = shared ? CanvasAtlas::Shared().Find(sprite, PixelsToPaint(covered)) : sprite.uv;
  if (!shared) mesh.texture = OwnTexture(sprite, covered, mesh.inWorld);
  if (sprite.IsSliced()) return AddSlices(mesh, sprite, area, color, paint, uv);

  if (shared && Longer(covered) <= kSmallSprite) {
    const float scale = mesh.pixelsPerUnit;
    area = {glm::round(area.min * scale) / scale, glm::max(glm::round(area.size * scale), 1.f) / scale};
    mesh.onPixelGrid = true;
  }
  mesh.AddBox({area, m_radii}, color, paint, uv);
}

void TextureView::Describe(Fields& fields) {
  Graphic::Describe(fields);
  fields.Optional("texture", m_texture);
  fields.Optional("uvOffset", m_uv.min);
  fields.Optional("uvSize", m_uv.size);
  fields.Optional("radius", m_radius);
}

void TextureView::SetTexture(std::shared_ptr<Texture> texture) { Change(m_texture, texture); }

void TextureView::SetNativeSize() {
  if (m_texture) Rectangle()->SetSize(Vec2(m_texture->Size()) * m_uv.size);
}

Vec2i TextureView::CoveredPixels() const {
  const Ref<Canvas> canvas = Canvas::Of(*Object());
  // The scales of the rectangle and of what holds it within the canvas scale it on the screen too.
  Vec2 scale(canvas ? canvas->ScaleFactor() : 1);
  const Ref<SceneObject> root = canvas ? canvas->Root().Object() : nullptr;
  for (Ref<SceneObject> at = Object(); at && at != root; at = at->Parent()) scale *= Vec2(at->LocalScale());
  return glm::clamp(Vec2i(glm::round(Area().size * glm::abs(scale))), 1, Bitmap::kMaxSide);
}

void TextureView::BuildMesh(CanvasMesh& mesh) {
  mesh.texture = m_texture;
  if (m_texture) mesh.AddBox({Area(), Vec4(m_radius)}, SolidColor(), Paint::Texture, m_uv);
}

void Polyline::Describe(Fields& fields) {
  Graphic::Describe(fields);
  fields.Optional("points", m_points);
  fields.Optional("thickness", m_thickness);
  fields.Optional("glow", m_glow);
}

void Polyline::BuildMesh(CanvasMesh& mesh) {
  if (m_glow > 0) mesh.AddLine(m_points, m_thickness, SolidColor().WithAlpha(0.7f), 2 * m_glow);
  mesh.AddLine(m_points, m_thickness, SolidColor());
}

}  // namespace quellin

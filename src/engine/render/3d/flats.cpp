#include "engine/render/3d/flats.h"

#include <algorithm>

#include "engine/render/3d/shapes.h"
#include "engine/render/sprite.h"
#include "engine/text/text_layout.h"

namespace quellin {

REGISTER_COMPONENT(SpriteRenderer);
REGISTER_COMPONENT(TextMesh);
REGISTER_COMPONENT(Glow);
REGISTER_COMPONENT(ContactShadow);

namespace {

constexpr float kSpriteUnit = 0.01f;

Mat4 FacingCamera(const SceneObject& object, const Painter& painter) {
  return ComposeMatrix(object.Position(), glm::quat_cast(painter.CameraToWorld()), glm::abs(object.WorldScale()));
}

// Holds the box however it is turned about the object.
Bounds AnyWayRound(const SceneObject& object, const Bounds& local) {
  if (local.IsEmpty()) return {};
  const float reach = glm::length(glm::max(-local.min, local.max) * object.WorldScale());
  return Bounds::Around(object.Position(), Vec3(2 * reach));
}

void AddQuad(MeshData& mesh, const Rect& area, const Rect& uv, Color color, int material = 0) {
  const uint32_t first = mesh.vertices.size();
  for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)})
    mesh.vertices.push_back(
        {Vec3(area.min + area.size * corner, 0), -kForward, uv.min + uv.size * corner, PackColor(color)});
  for (const uint32_t index : {0, 1, 2, 0, 2, 3}) mesh.Indices(material).push_back(first + index);
}

MeshData SlicedQuad(const Sprite& sprite, Vec2 size) {
  const Vec2 low(sprite.border.x, sprite.border.w), high(sprite.border.z, sprite.border.y);
  const Vec2 scale = glm::min(Vec2(kSpriteUnit), size / glm::max(low + high, 1.f));
  const Vec2 edges[] = {Vec2(0), low * scale, size - high * scale, size};
  const Vec2 shares[] = {Vec2(0), low / sprite.size, 1.f - high / sprite.size, Vec2(1)};
  const auto cell = [](const Vec2* lines, int x, int y) {
    const Vec2 min(lines[x].x, lines[y].y);
    return Rect{min, Vec2(lines[x + 1].x, lines[y + 1].y) - min};
  };
  MeshData mesh;
  for (int i = 0; i < 9; ++i) {
    const Rect area = cell(edges, i % 3, i / 3), share = cell(shares, i % 3, i / 3);
    if (area.size.x > 0 && area.size.y > 0)
      AddQuad(mesh, {area.min - size * sprite.pivot, area.size},
              {sprite.uv.min + share.min * sprite.uv.size, share.size * sprite.uv.size}, kWhite);
  }
  return mesh;
}

void SubmitSoftDisc(Painter& painter, Color color, SurfaceBlend blend, int queue, const Painter::Placement& placement) {
  static Mesh& disc = *new Mesh(BuildShape({.kind = ShapeKind::Halo, .segments = 24}));  // outlasts the context
  painter.Add(disc, disc.Ranges().front(),
              {.color = color, .blend = blend, .lit = false, .twoSided = true, .queue = queue}, placement);
}

// The glyphs of every text mesh. Unlike the canvases' atlas it never forgets one, so a mesh stays right once it is
// built, and texts share a material and can be merged.
class GlyphSheets {
 public:
  static constexpr float kFontSize = 56, kOutline = 4;

  struct Entry {
    std::shared_ptr<Material> material;
    Rect pixels, uv;
  };

  static GlyphSheets& Shared() {
    static GlyphSheets& sheets = *new GlyphSheets;  // outlasts the context
    return sheets;
  }

  const Entry& Find(const PlacedGlyph& glyph, bool outline) {
    const auto [found, added] = m_entries.try_emplace({glyph.glyph.font, glyph.glyph.id, outline});
    if (added) found->second = Add(PaintGlyph(glyph, 1, 0, {.outline = outline ? kOutline : 0}));
    return found->second;
  }

  // Hands new glyphs to the texture, which then holds the only copy of the sheet.
  void Flush() {
    if (std::exchange(m_changed, false)) m_texture->SetPixels(std::exchange(m_sheet, {}));
  }

 private:
  // A sheet is laid out as if it were kSide pixels square, but its texture holds only the rows in use so far, and
  // doubles its height as rows are added: a table's few name plates need a sliver of it. The material maps the
  // square's coordinates onto the texture, so meshes built earlier stay right when it grows.
  static constexpr int kSide = 1024, kFirstHeight = 64, kGap = 6;

  void StartSheet() {
    Flush();
    m_height = kFirstHeight;
    m_sheet = Bitmap({kSide, m_height});
    m_texture = std::make_shared<Texture>(m_sheet);
    m_material = std::make_shared<Material>();
    m_material->name = "Text";
    m_material->blend = SurfaceBlend::Alpha;
    m_material->lit = false;
    m_material->SetTexture(m_texture);
    MapOntoTexture();
    m_next = Vec2i(0);
    m_rowHeight = 0;
  }

  void MapOntoTexture() {
    const float stretch = float(kSide) / float(m_height);
    m_material->properties.Set(MaterialKey::kTextureRect, Vec4(1, stretch, 0, 1 - stretch));
  }

  Bitmap& Sheet() {
    if (m_sheet.Empty()) m_sheet = m_texture->ReadPixels();
    return m_sheet;
  }

  Entry Add(const GlyphPicture& picture) {
    const Vec2i size = picture.bitmap.Size();
    if (m_next.x + size.x > kSide) m_next = {0, m_next.y + std::exchange(m_rowHeight, 0) + kGap};
    if (!m_material || m_next.y + size.y > kSide) StartSheet();
    if (m_next.y + size.y > m_height) {
      while (m_next.y + size.y > m_height) m_height *= 2;
      Bitmap taller({kSide, m_height});
      taller.Paste(Sheet(), {0, 0});
      m_sheet = std::move(taller);
      MapOntoTexture();
    }
    Sheet().Paste(picture.bitmap, m_next);
    const Rect uv{Vec2(m_next.x, kSide - m_next.y - size.y) / float(kSide), Vec2(size) / float(kSide)};
    m_next.x += size.x + kGap;
    m_rowHeight = std::max(m_rowHeight, size.y);
    m_changed = true;
    return {m_material, {picture.offset, size}, uv};
  }

  std::map<std::tuple<uint32_t, uint32_t, bool>, Entry> m_entries;
  Bitmap m_sheet;  // empty while the texture holds it
  int m_height = 0;
  std::shared_ptr<Texture> m_texture;
  std::shared_ptr<Material> m_material;
  Vec2i m_next{0};
  int m_rowHeight = 0;
  bool m_changed = false;
};

}  // namespace

SpriteRenderer::SpriteRenderer() {
  static const auto material = [] {
    auto made = std::make_shared<Material>();
    made->name = "Sprite";
    made->blend = SurfaceBlend::Alpha;
    made->lit = false;
    made->twoSided = true;
    return made;
  }();
  SetMaterial(material);
}

void SpriteRenderer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  OPTIONAL_FIELDS(sprite, faceCamera);
  fields.Optional("size", m_size);
}

Vec2 SpriteRenderer::Size() const { return m_size.value_or(sprite ? sprite->size * kSpriteUnit : Vec2(0)); }

Bounds SpriteRenderer::WorldBounds() const {
  if (!sprite) return {};
  const Bounds local{Vec3(-Size() * sprite->pivot, 0), Vec3(Size() * (1.f - sprite->pivot), 0)};
  return faceCamera ? AnyWayRound(*Object(), local) : local.Transformed(Object()->WorldMatrix());
}

void SpriteRenderer::Submit(Painter& painter) {
  if (!sprite) return;
  if (const std::pair wanted(sprite, Size()); std::exchange(m_shown, wanted) != wanted)
    m_mesh.SetData(SlicedQuad(*sprite, Size()));
  Surface surface = SurfaceFor(0);
  surface.texture = sprite->texture.get();
  const Mat4 matrix = faceCamera ? FacingCamera(*Object(), painter) : Object()->WorldMatrix();
  for (const Mesh::Range& range : m_mesh.Ranges())
    painter.Add(m_mesh, range, surface, {matrix, WorldBounds(), sortingOrder});
}

void TextMesh::Describe(Fields& fields) {
  auto& [text, color, outline, size, maxWidth, alignment, weight] = m_look;
  OPTIONAL_FIELDS(text, color, outline, size, maxWidth, alignment, weight, faceCamera, sortingOrder);
}

const std::shared_ptr<Mesh>& TextMesh::GetMesh() const {
  const_cast<TextMesh*>(this)->Refresh();
  return MeshRenderer::GetMesh();
}

void TextMesh::Refresh() {
  if (m_built == m_look) return;
  m_built = m_look;
  const FontStyle font{.size = GlyphSheets::kFontSize, .weight = m_look.weight};
  const TextLayout layout = TextLayout::Shape(StyledText::Plain(m_look.text), font, {.alignment = m_look.alignment});
  float scale = m_look.size / font.size, left = layout.lines.front().bounds.min.x;
  if (m_look.maxWidth > 0 && layout.size.x * scale > m_look.maxWidth) scale = m_look.maxWidth / layout.size.x;
  for (const TextLine& line : layout.lines) left = std::min(left, line.bounds.min.x);
  const Vec2 origin(-left - layout.size.x * m_look.alignment, layout.size.y / 2);

  MeshData data;
  std::vector<std::shared_ptr<Material>> sheets;
  for (const bool outline : {true, false}) {
    for (const PlacedGlyph& glyph : layout.glyphs) {
      if (glyph.ink.size.x <= 0 || (outline && m_look.outline.a == 0)) continue;
      const auto& [material, pixels, uv] = GlyphSheets::Shared().Find(glyph, outline);
      const size_t sheet = std::ranges::find(sheets, material) - sheets.begin();
      if (sheet == sheets.size()) SetMaterial(sheets.emplace_back(material), sheet);
      const Color shown = outline ? m_look.outline : glyph.colored ? kWhite : m_look.color.WithAlpha(1);
      AddQuad(data, {(origin + glyph.origin + pixels.min) * scale, pixels.size * scale}, uv,
              shown.WithAlpha(shown.a * m_look.color.a), sheet);
    }
  }
  GlyphSheets::Shared().Flush();
  if (const auto& mesh = MeshRenderer::GetMesh())
    mesh->SetData(std::move(data));
  else
    SetMesh(std::make_shared<Mesh>(std::move(data)));
}

Bounds TextMesh::WorldBounds() const {
  return faceCamera && GetMesh() ? AnyWayRound(*Object(), GetMesh()->LocalBounds()) : MeshRenderer::WorldBounds();
}

void TextMesh::Submit(Painter& painter) {
  if (GetMesh()) SubmitSeen(painter, WorldBounds());
}

void TextMesh::SubmitSeen(Painter& painter, const Bounds& worldBounds) {
  if (const auto& mesh = GetMesh())
    SubmitMesh(painter, *mesh, faceCamera ? FacingCamera(*Object(), painter) : Object()->WorldMatrix(), worldBounds, -1,
               false);
}

void Glow::Describe(Fields& fields) { OPTIONAL_FIELDS(color, size, behind, sortingOrder); }

// Room for the patch drawn up to twice its size, and as far as `behind` beyond the object, which is in metres however
// the object is scaled.
Bounds Glow::WorldBounds() const {
  const Bounds patch = AnyWayRound(*Object(), Bounds::Around(Vec3(0), Vec3(size * (behind > 0 ? 2.f : 1.f), 0)));
  return behind > 0 && !patch.IsEmpty() ? Bounds::Around(patch.Center(), patch.Size() + 2 * behind) : patch;
}

void Glow::Submit(Painter& painter) {
  Vec3 shift(0);
  float grow = 1;
  if (behind > 0) {
    const Vec3 at = Object()->Position();
    shift = painter.LineOfSight(at) * behind;
    grow = painter.Depth(at + shift) / std::max(painter.Depth(at), 1e-3f);
  }
  Mat4 matrix = FacingCamera(*Object(), painter) *
                ComposeMatrix(Vec3(0), FromEuler({-90, 0, 0}), {size.x * grow, 1, size.y * grow});
  matrix[3] += Vec4(shift, 0);
  SubmitSoftDisc(painter, SurfaceFor(0).color, SurfaceBlend::Additive, kTranslucentQueue,
                 {matrix, WorldBounds(), sortingOrder});
}

void ContactShadow::Describe(Fields& fields) { OPTIONAL_FIELDS(color, size, lift, onEdge, sortingOrder); }

Mat4 ContactShadow::Placement() const {
  // Level under the origin however the object is turned, tilted or turned over, so that the patch neither sinks into
  // the ground on one side nor floats over it on the other: only the object's heading turns it. Its size and its lift
  // are the object's own, and grow and shrink with the object.
  const Mat4 world = Object()->WorldMatrix();
  const Vec3 right(world[0]), up(world[1]), forward(world[2]);
  Vec3 ahead = forward - kUp * forward.y;
  if (glm::dot(ahead, ahead) < 1e-8f) ahead = glm::cross(right - kUp * right.y, kUp);  // facing straight up or down
  Vec3 at(world[3]);
  if (onEdge) {
    for (const Vec2& corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)})
      at.y = std::min(at.y, (world * Vec4(corner.x * size.x / 2, 0, corner.y * size.y / 2, 1)).y);
  }
  return ComposeMatrix(at + kUp * (lift * glm::length(up)), LookRotation(ahead),
                       {size.x * glm::length(right), 1, size.y * glm::length(forward)});
}

Bounds ContactShadow::WorldBounds() const { return Bounds::Around(Vec3(0), {1, 0, 1}).Transformed(Placement()); }

void ContactShadow::Submit(Painter& painter) {
  SubmitSoftDisc(painter, color, SurfaceBlend::Alpha, kTranslucentQueue - 1,
                 {Placement(), WorldBounds(), sortingOrder});
}

}  // namespace quellin

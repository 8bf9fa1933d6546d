/*
 * Turns a text's settings into glyph quads, doing the work only when it is first asked for.
 * `Parsed` makes a `Shaped` from the settings, with the words found and their tags read; the
 * measures and the layout are then filled in beside it, the layout anew for each size of the
 * rectangle. `BuildMesh` hands that layout to a `GlyphWriter`, which takes pictures from the
 * shared canvas atlas. A change to what decides the glyphs' places goes through `Invalidate`,
 * which drops the `Shaped` whole, while colours and effects leave it standing.
 */
#include "engine/text/text.h"

#include <algorithm>

#include "engine/render/3d/flats.h"
#include "engine/render/canvas_atlas.h"
#include "engine/render/canvas_mesh.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/text/text_layout.h"

namespace quellin {

REGISTER_COMPONENT(Text);

namespace {

// Larger glyphs are painted at this many pixels and stretched.
constexpr float kLargestGlyph = 384;
// Glyphs below this many pixels are painted for their place within a pixel.
constexpr float kSmallGlyph = 40;

// Held as a service, so one translator serves all texts. While it is empty, `Shaped` shows the key
// itself.
struct Translation {
  Text::Translator translate;
};

// From (0, 0) for the top left to (1, 1) for the bottom right.
Vec2 ShareOf(TextAlign align) { return Vec2(ToInt(align) % 3, ToInt(align) / 3) / 2.f; }

bool IsVisible(const PlacedGlyph& glyph) { return glyph.ink.size.x > 0 && glyph.ink.size.y > 0; }

Rect Moved(const Rect& rect, Vec2 by) { return {rect.min + by, rect.size}; }

// Turns a layout into quads, one pass over the glyphs for each effect.
class GlyphWriter {
 public:
  GlyphWriter(CanvasMesh& mesh, const TextLayout& layout, Vec2 origin)
      : m_mesh(mesh), m_layout(layout), m_origin(origin), m_scale(mesh.pixelsPerUnit) {
    // The line with the largest font decides for the whole text: at 8 pixels per unit a size of
    // 100 would need 800 pixels, so the scale drops to 3.84. Quads are divided by the same scale,
    // so their size in units stays right.
    for (const TextLine& line : layout.lines) m_scale = std::min(m_scale, kLargestGlyph / line.fontSize);
    mesh.onPixelGrid = true;
  }

  void AddEffect(float outline, float blur, Color color, Vec2 offset = {}) {
    // Rounded to quarter pixels for the outline and whole ones for the blur, so that nearly equal
    // widths ask the atlas for the same picture. At a scale of 2, an outline of 1.3 is 2.6 pixels
    // and becomes 2.5.
    const GlyphEffect effect{std::round(outline * m_scale * 4) / 4, int(std::round(blur * m_scale))};
    for (const PlacedGlyph& glyph : m_layout.glyphs) {
      if (!glyph.colored) Add(glyph, color, effect, offset);
    }
  }

  void AddFaces(const StyledText& text, Color color, std::span<const Color> gradient) {
    for (const PlacedGlyph& glyph : m_layout.glyphs) {
      const TextSpan& span = text.SpanAt(glyph.begin);
      const TextLine& line = m_layout.lines[glyph.line];
      const Color own = span.color.value_or(color);
      // `Add` leaves out a glyph without ink, and then there is nothing from here on for `Shade`
      // to colour.
      const size_t first = m_mesh.vertices.size();
      // A coloured glyph, such as an emoji, keeps its own colours and takes only the alpha.
      Add(glyph, glyph.colored ? kWhite.WithAlpha(own.a) : own, {}, {});
      // The gradient multiplies the text's colour, and only its first and last colours count. A
      // span with a colour of its own is left plain.
      if (!gradient.empty() && !span.color && !glyph.colored)
        Shade(first, line, own * gradient[0], own * gradient.back());
      // Drawn glyph by glyph, for spaces too, so that the line runs on between words.
      if (span.underline) AddRule(glyph, line, -0.16f, own);
      if (span.strike) AddRule(glyph, line, 0.27f, own);
    }
  }

 private:
  void Add(const PlacedGlyph& glyph, Color color, GlyphEffect effect, Vec2 offset) {
    if (!IsVisible(glyph)) return;
    const Vec2 exact = (m_origin + glyph.origin + offset) * m_scale;
    // Judged by the size of the whole text. Blurred and coloured glyphs go to whole pixels at any
    // size, which spares the atlas a picture for each shift.
    const bool small = m_layout.fontSize * m_scale < kSmallGlyph && !glyph.colored && effect.blur == 0;
    const float shifts = small ? CanvasAtlas::kShifts : 1;
    // With four shifts, an x of 10.6 gives 42 steps, so pixel 10 and shift 2. Left of zero, -0.3
    // gives -1 step, and `floor` makes that pixel -1 and shift 3, so the shift is never negative.
    const float steps = std::round(exact.x * shifts);
    const Vec2 pixel(std::floor(steps / shifts), std::round(exact.y));
    const auto [uv, bounds] = CanvasAtlas::Shared().Find(glyph, m_scale, int(steps - pixel.x * shifts), effect);
    m_mesh.AddQuad({(pixel + bounds.min) / m_scale, bounds.size / m_scale}, color, Paint::Atlas, uv);
  }

  // From the top of the capitals down to the baseline.
  void Shade(size_t firstVertex, const TextLine& line, Color top, Color bottom) {
    for (CanvasVertex& vertex : std::span(m_mesh.vertices).subspan(firstVertex)) {
      // 0 at the baseline and 1 at 0.73 of the font size above it: for a size of 100, a vertex
      // 36.5 above the baseline gets the colour halfway.
      const float height = (vertex.position.y - m_origin.y - line.baseline) / (0.73f * line.fontSize);
      vertex.color = Pixel::From(Lerp(bottom, top, height));
    }
  }

  // `height` is above the baseline, in font sizes.
  void AddRule(const PlacedGlyph& glyph, const TextLine& line, float height, Color color) {
    // In text that runs from right to left the leading edge is the right one, so the lesser of the
    // two is taken.
    const Vec2 corner(std::min(glyph.leadingX, glyph.trailingX), line.baseline + height * line.fontSize);
    // A sixteenth of the font size in whole pixels, and at least one, so that a rule never
    // vanishes: a size of 24 at a scale of 2 gives 3 pixels, or 1.5 units.
    const float thickness = std::max(std::round(line.fontSize * m_scale / 16), 1.f) / m_scale;
    m_mesh.AddQuad({m_origin + corner, {std::abs(glyph.trailingX - glyph.leadingX), thickness}}, color);
  }

  CanvasMesh& m_mesh;
  // Borrowed, as the mesh is, so both must outlive the writer.
  const TextLayout& m_layout;
  Vec2 m_origin;
  float m_scale;
};

}  // namespace

// What has been worked out from one setting. Each measure is filled in when it is first asked for.
struct Text::Shaped {
  // An icon goes before a key, and a key before plain text. For an icon the font is replaced
  // whole, so the weight, slant and spacing of the setting do not reach it.
  explicit Shaped(const Setting& from) : setting(from), words(from.text) {
    font = {.size = setting.size,
            .weight = setting.weight,
            .italic = setting.italic,
            .tabular = setting.tabular,
            .letterSpacing = setting.letterSpacing,
            .lineSpacing = setting.lineSpacing};
    if (!setting.font.empty()) font.family = setting.font;
    if (!setting.icon.empty()) {
      words = setting.icon;
      font = {.family = std::string(kIconFont), .size = setting.size, .tabular = false};
    } else if (!setting.key.empty()) {
      const Translator& translate = Service<Translation>().translate;
      words = translate ? translate(setting.key) : setting.key;
    }
    styled = setting.markup ? StyledText::FromMarkup(words) : StyledText::Plain(words);
  }

  // The copy that all the rest was made from; `OnFieldsChanged` compares it with the present
  // setting.
  Setting setting;
  std::string words;
  StyledText styled;
  FontStyle font;

  std::optional<Vec2> unwrappedSize;
  // A width, and the height of the text when wrapped to it.
  std::optional<Vec2> wrappedSize;
  std::optional<TextLayout> layout;
  Vec2 layoutSize{0};
};

Text::Text() { m_raycastTarget = false; }
// Defined here because `Shaped` is incomplete in the header, where its `unique_ptr` could not
// delete it.
Text::~Text() = default;

void Text::Describe(Fields& fields) {
  Graphic::Describe(fields);
  fields.Optional("text", m_setting.text);
  fields.Optional("key", m_setting.key);
  fields.Optional("icon", m_setting.icon);
  fields.Optional("markup", m_setting.markup);
  fields.Optional("font", m_setting.font);
  fields.Optional("size", m_setting.size);
  fields.Optional("minSize", m_setting.minSize);
  fields.Optional("weight", m_setting.weight);
  fields.Optional("italic", m_setting.italic);
  fields.Optional("tabular", m_setting.tabular);
  fields.Optional("letterSpacing", m_setting.letterSpacing);
  fields.Optional("lineSpacing", m_setting.lineSpacing);
  fields.Optional("align", m_setting.align);
  fields.Optional("wrap", m_setting.wrap);
  fields.Optional("overflow", m_setting.overflow);
  fields.Optional("maxLines", m_setting.maxLines);
  // From here on the fields decide only how the glyphs are painted, so a change to these alone
  // keeps the layout.
  fields.Optional("gradient", m_gradient);
  fields.Optional("outline", m_outline);
  fields.Optional("outlineColor", m_outlineColor);
  fields.Optional("shadow", m_shadow);
  fields.Optional("shadowColor", m_shadowColor);
  fields.Optional("shadowOffset", m_shadowOffset);
  fields.Optional("glow", m_glow);
  fields.Optional("glowColor", m_glowColor);
}

void Text::SetTranslator(Translator translator) {
  Service<Translation>().translate = std::move(translator);
  LanguageChanged();
}

void Text::LanguageChanged() {
  // Inactive texts are included, since they may hold words in the old language and would show them
  // once active again.
  for (const Ref<Text> text : Scenes::FindComponents<Text>(Inactive::Include)) {
    if (!text->Key().empty()) text->Invalidate();
  }
}

void Text::ShapingChanged() {
  // Must come before anything is laid out again, or `Shape` would hand back the kept layouts of
  // the old fonts.
  TextLayout::ForgetShaped();
  for (const Ref<Text> text : Scenes::FindComponents<Text>(Inactive::Include)) text->Invalidate();
  for (const Ref<TextMesh> text : Scenes::FindComponents<TextMesh>(Inactive::Include)) text->Reshape();
  CanvasAtlas::Shared().RepaintSprites();
}

// The words of a key or an icon live in the `Shaped`, so that reference holds only until the next
// `Invalidate`.
const std::string& Text::GetText() const {
  return m_setting.key.empty() && m_setting.icon.empty() ? m_setting.text : Parsed().words;
}

const std::string& Text::ShownText() const { return Parsed().styled.text; }

void Text::SetText(std::string_view text) { SetContent(text, {}, {}); }
void Text::SetKey(std::string_view key) { SetContent({}, key, {}); }
void Text::SetIcon(std::string_view name) { SetContent({}, {}, name); }

void Text::SetContent(std::string_view text, std::string_view key, std::string_view icon) {
  if (text == m_setting.text && key == m_setting.key && icon == m_setting.icon) return;
  // The one that is given goes first, since it may be a view of another; assigning in place keeps the storage.
  std::string& kept = !key.empty() ? m_setting.key : !icon.empty() ? m_setting.icon : m_setting.text;
  // When all three are empty the text is the one kept, so `SetText("")` also clears a key or an
  // icon.
  kept = !key.empty() ? key : !icon.empty() ? icon : text;
  for (std::string* setting : {&m_setting.text, &m_setting.key, &m_setting.icon}) {
    if (setting != &kept) setting->clear();
  }
  Invalidate();
}

void Text::SetOutline(float width, Color color) {
  Change(m_outline, width);
  Change(m_outlineColor, color);
}

void Text::SetGlow(float size, Color color) {
  Change(m_glow, size);
  Change(m_glowColor, color);
}

// Fields may be written without passing through `Restyle`, so the whole setting is compared to
// find out whether the layout still stands.
void Text::OnFieldsChanged() { m_shaped && m_shaped->setting == m_setting ? MarkDirty() : Invalidate(); }

void Text::Invalidate() {
  m_shaped = nullptr;
  MarkMeasureDirty();
}

Text::Shaped& Text::Parsed() const {
  if (!m_shaped) m_shaped = std::make_unique<Shaped>(m_setting);
  return *m_shaped;
}

float Text::PreferredWidth() const {
  Shaped& shaped = Parsed();
  // Rounded up, so that a rectangle of the preferred width is never narrower than the words: 100.2
  // gives 101.
  if (!shaped.unwrappedSize) shaped.unwrappedSize = glm::ceil(TextLayout::Shape(shaped.styled, shaped.font).size);
  return shaped.unwrappedSize->x;
}

float Text::PreferredHeight(float width) const {
  Shaped& shaped = Parsed();
  // `PreferredWidth` has to stay first in the condition: it fills in `unwrappedSize`, which the
  // next line reads. A width of 0 or less counts as no limit.
  const bool wraps = PreferredWidth() > width && width > 0 && m_setting.wrap;
  // With a limit on lines, even unwrapped text is shaped again, since its own line breaks may give
  // it more than are allowed.
  if (!wraps && m_setting.maxLines <= 0) return shaped.unwrappedSize->y;
  if (!shaped.wrappedSize || shaped.wrappedSize->x != width) {
    const TextBox box{.size = {wraps ? width : 0, 0},
                      .wrap = wraps,
                      .truncate = m_setting.maxLines > 0,
                      .maxLines = m_setting.maxLines};
    shaped.wrappedSize = Vec2(width, std::ceil(TextLayout::Shape(shaped.styled, shaped.font, box).size.y));
  }
  return shaped.wrappedSize->y;
}

const TextLayout& Text::Layout() const {
  Shaped& shaped = Parsed();
  const Vec2 size = Area().size;
  // Only the size is compared, as a change of any setting has already dropped the `Shaped`. A new
  // size replaces the layout in place, and references to the old one must not be kept.
  if (shaped.layout && shaped.layoutSize == size) return *shaped.layout;
  shaped.layoutSize = size;
  return shaped.layout.emplace(TextLayout::Shape(shaped.styled, shaped.font, BoxOfSize(size)));
}

// Only the horizontal alignment goes into the box; `Origin` sees to the vertical one.
TextBox Text::BoxOfSize(Vec2 size) const {
  const bool isIcon = !m_setting.icon.empty();
  const bool cut = m_setting.overflow != TextOverflow::Show;
  // Text that may overflow is held only to its number of lines, unless it is to shrink.
  return {.size = {size.x, cut || m_setting.minSize > 0 ? size.y : 0},
          .wrap = m_setting.wrap && !isIcon,
          .truncate = !isIcon && (cut || m_setting.maxLines > 0),
          .ellipsis = m_setting.overflow == TextOverflow::Truncate ? "" : "…",
          .maxLines = m_setting.maxLines,
          .minFontSize = m_setting.minSize,
          .alignment = ShareOf(m_setting.align).x};
}

Vec2 Text::Origin() const {
  const Rect area = Area();
  // The left edge and the top of the text, with y pointing up. In an area from 0 to 100, centred
  // text 40 high starts at 100 - 60 * 0.5 = 70 and reaches down to 30. Text taller than the area
  // has negative room to spare and, centred, sticks out equally above and below.
  return {area.min.x, area.Max().y - (area.size.y - Layout().size.y) * ShareOf(m_setting.align).y};
}

int Text::LineCount() const { return static_cast<int>(Layout().lines.size()); }
float Text::FittedFontSize() const { return Layout().fontSize; }
bool Text::IsTruncated() const { return Layout().truncated; }

Rect Text::TextBounds() const {
  const Vec2 size = Layout().size;
  return {Origin() + Vec2((Area().size.x - size.x) * ShareOf(m_setting.align).x, -size.y), size};
}

std::vector<Rect> Text::GlyphRects() const {
  const Vec2 origin = Origin();
  std::vector<Rect> rects;
  const PlacedGlyph* previous = nullptr;
  for (const PlacedGlyph& glyph : Layout().glyphs) {
    if (!IsVisible(glyph)) continue;
    const Rect ink = Moved(glyph.ink, origin);
    // `previous` is set only after a rectangle was added, so `rects.back()` exists here. Glyphs
    // without ink do not touch it.
    if (previous && previous->begin == glyph.begin) {  // A mark on the same letter.
      const Vec2 min = glm::min(rects.back().min, ink.min);
      rects.back() = {min, glm::max(rects.back().Max(), ink.Max()) - min};
    } else {
      rects.push_back(ink);
    }
    previous = &glyph;
  }
  return rects;
}

std::optional<std::string> Text::LinkAt(Vec2 point) const {
  const StyledText& styled = Parsed().styled;
  for (size_t i = 0; i < styled.spans.size(); ++i) {
    if (!styled.spans[i].link) continue;
    // A span runs to the start of the next one, and the last to the end of the text.
    const size_t end = i + 1 < styled.spans.size() ? styled.spans[i + 1].begin : styled.text.size();
    // These rectangles have the full height of the line, so a point between or above the letters
    // of a link still finds it.
    for (const Rect& rect : SelectionRects(styled.spans[i].begin, end)) {
      if (rect.Contains(point)) return styled.spans[i].link;
    }
  }
  return std::nullopt;
}

Rect Text::CaretRect(size_t index) const { return Moved(Layout().Caret(index), Origin()); }

// Held to the length of the shown text, so that the result is always an index `CaretRect` can
// take.
size_t Text::IndexAt(Vec2 point) const { return std::min(Layout().IndexAt(point - Origin()), ShownText().size()); }

std::vector<Rect> Text::SelectionRects(size_t begin, size_t end) const {
  std::vector<Rect> rects = Layout().Cover(begin, end);
  for (Rect& rect : rects) rect.min += Origin();
  return rects;
}

void Text::BuildMesh(CanvasMesh& mesh) {
  if (ShownText().empty()) return;
  Write(mesh, Layout(), Origin(), Parsed().styled);
}

// `styled` must be what `layout` was shaped from, since spans are looked up by the glyphs' byte
// indices. Each effect is added for the whole text before the next, so that a letter's outline
// does not cover its neighbour's face.
void Text::Write(CanvasMesh& mesh, const TextLayout& layout, Vec2 origin, const StyledText& styled) const {
  GlyphWriter writer(mesh, layout, origin);
  // The shadow is as wide as the outlined glyph. Without blur there is none, whatever its offset.
  if (m_shadow > 0) writer.AddEffect(m_outline, m_shadow, m_shadowColor, m_shadowOffset);
  if (m_glow > 0) writer.AddEffect(m_outline, m_glow, m_glowColor);
  if (m_outline > 0) writer.AddEffect(m_outline, 0, m_outlineColor);
  writer.AddFaces(styled, SolidColor(), m_gradient);
}

void Text::ReadyGlyphs(std::string_view characters, float pixelsPerUnit, std::span<const std::string> alsoShown) const {
  const StyledText styled = StyledText::Plain(std::string(characters));
  FontStyle font = Parsed().font;
  // A text that shrinks to fit its rectangle shows them at the size it has shrunk to, such as a long balance as it
  // counts, and at another once its words grow or shorten.
  std::vector<float> sizes{font.size};
  if (m_setting.minSize > 0) {
    const auto add = [&sizes](float size) {
      if (std::ranges::find(sizes, size) == sizes.end()) sizes.push_back(size);
    };
    add(FittedFontSize());
    const TextBox box = BoxOfSize(Area().size);
    for (const std::string& words : alsoShown) add(TextLayout::Shape(StyledText::Plain(words), font, box).fontSize);
  }
  // Its quads are thrown away; what counts is that writing them asks the atlas for each picture.
  CanvasMesh mesh;
  mesh.pixelsPerUnit = pixelsPerUnit;
  for (const float size : sizes) {
    font.size = size;
    const TextLayout layout = TextLayout::Shape(styled, font);
    // A small glyph is painted for each of its places within a pixel, and a text may stand at any of them.
    for (int shift = 0; shift < CanvasAtlas::kShifts; ++shift) {
      // At 2 pixels per unit and four shifts, shift 1 is 0.125 units, a quarter of a pixel. Going
      // through them all brings each glyph to every place, whatever fraction its own origin has.
      Write(mesh, layout, Vec2(float(shift) / CanvasAtlas::kShifts / pixelsPerUnit, 0), styled);
      mesh.Clear();
    }
  }
}

}  // namespace quellin

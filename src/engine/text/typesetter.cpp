/*
 * Turns styled text into placed lines and glyphs by driving one Pango layout. Run fixes the order:
 * shrink the font if the box asks for it, apply the styles, cut the text if it still does not fit,
 * measure the lines, then place the glyphs on them. Shrinking and cutting both work by trial: they
 * change the layout, ask Fits, and search for the first size or length that changes the answer.
 * The top of the first line is at y = 0 and y grows upwards, so the lines lie at negative heights.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <ranges>
#include <span>

#include "engine/base/strings.h"
#include "engine/text/internal/shaper.h"

namespace quellin {

using namespace text;

namespace {

// Lines take the measures of the main font whatever font their glyphs come from, so a translation keeps its place.
// With these, capitals and digits stand exactly in the middle of a line.
constexpr float kAscent = 0.97f, kLineHeight = 1.21f;
// An icon stands on the baseline and is one em high; among words it is enlarged and lowered to centre on them.
constexpr float kInlineIconScale = 1.15f, kInlineIconRise = -0.21f;
// Pango counts in 32 bits, at 1024 to the unit.
constexpr float kWidestBox = 1e6f;

// Serves a single call: Run moves the result out, and the text, font and box are held by
// reference, so they must outlive it.
class Typesetter {
 public:
  Typesetter(const StyledText& text, const FontStyle& font, const TextBox& box, PangoContext* context,
             std::vector<UsedFont>& fonts)
      : m_text(text),
        m_font(font),
        m_box(box),
        m_size(std::clamp(font.size, 1.f, kLargestFont)),
        m_fonts(fonts),
        m_layout(Pango().layout_new(context)) {
    if (box.wrap && box.size.x > 0) {
      // The cap keeps the number in range: 1e6 units become about 1.02e9, below the 2.15e9 that 32
      // bits hold.
      Pango().layout_set_width(m_layout.get(), ToPango(std::min(box.size.x, kWidestBox) + kSlack));
    }
  }

  TextLayout Run() {
    Pango().layout_set_text(m_layout.get(), m_text.text.data(), m_text.text.size());
    if (m_box.minFontSize > 0) Shrink();
    // Has to come after Shrink, whose trials need Pango's default of breaking between words only,
    // so that a word too wide counts as overflow. From here on such a word may break inside.
    Pango().layout_set_wrap(m_layout.get(), PANGO_WRAP_WORD_CHAR);
    ApplyStyles();
    m_result.truncated = m_box.truncate && !Fits();
    if (m_result.truncated) Truncate();
    // Without truncation no lines have been measured since the styles were applied; those in the
    // result may come from a trial size.
    BreakLines();
    PlaceGlyphs();
    m_result.fontSize = m_size;
    return std::move(m_result);
  }

 private:
  bool IsIconFont() const { return m_font.family == kIconFont; }

  // Shrinking scales the finished size, offset included. With a font of 40 shrunk to 30, a span of
  // factor 0.5 and offset 4 gets (40 * 0.5 + 4) * 0.75 = 18.
  float SizeOf(const TextSpan& span) const {
    const float shrink = m_size / std::clamp(m_font.size, 1.f, kLargestFont);
    const float size = span.size.value_or(m_font.size) * span.sizeFactor + span.sizeOffset;
    return std::clamp(size * shrink, 1.f, kLargestFont);
  }

  void ApplyStyles() {
    PangoAttrList* attributes = Pango().attr_list_new();
    for (size_t i = 0; i < m_text.spans.size(); ++i) {
      const TextSpan& span = m_text.spans[i];
      // A span ends where the next begins. The last one keeps Pango's default end, the end of the
      // text, and so also covers an appended ellipsis.
      const auto add = [&](PangoAttribute* attribute) {
        attribute->start_index = span.begin;
        if (i + 1 < m_text.spans.size()) attribute->end_index = m_text.spans[i + 1].begin;
        Pango().attr_list_change(attributes, attribute);
      };
      const float size = SizeOf(span), shownSize = span.icon ? size * kInlineIconScale : size;
      const std::string_view family = span.icon ? kIconFont : std::string_view(m_font.family);
      add(Pango().attr_size_new_absolute(ToPango(shownSize)));
      add(Pango().attr_family_new(family.data()));
      if (span.icon) add(Pango().attr_rise_new(ToPango(size * kInlineIconRise)));
      if (span.icon || IsIconFont()) {
        Remember({std::string(family), shownSize});
        continue;
      }
      // Bold raises the weight to at least 700: 400 becomes 700, while 800 stays.
      const int weight = std::clamp(m_font.weight, span.bold ? 700 : 100, 900);
      const bool italic = span.italic || m_font.italic;
      add(Pango().attr_weight_new(PangoWeight(weight)));
      add(Pango().attr_insert_hyphens_new(false));
      if (italic) add(Pango().attr_style_new(PANGO_STYLE_ITALIC));
      if (m_font.letterSpacing != 0) add(Pango().attr_letter_spacing_new(ToPango(m_font.letterSpacing)));
      Remember({std::string(family), shownSize, weight, italic});
    }
    if (m_font.tabular) MakeDigitsTabular(attributes);
    Pango().layout_set_attributes(m_layout.get(), attributes);
    Pango().attr_list_unref(attributes);
  }

  // Digits only: the feature would also widen commas, full stops and hyphens.
  void MakeDigitsTabular(PangoAttrList* attributes) const {
    constexpr std::string_view kDigits = "0123456789";
    const std::string& text = m_text.text;
    // Marks each run of digits by byte offsets: "a12,34" gives 1 to 3 and 4 to 6.
    for (size_t begin = text.find_first_of(kDigits), end = 0; begin != text.npos;
         begin = text.find_first_of(kDigits, end)) {
      end = std::min(text.find_first_not_of(kDigits, begin), text.size());
      PangoAttribute* feature = Pango().attr_font_features_new("tnum");
      feature->start_index = begin;
      feature->end_index = end;
      Pango().attr_list_insert(attributes, feature);
    }
  }

  // Starts with the span that covers `begin`, so an empty line still gets a size. Relies on the
  // spans being in text order.
  float LargestSizeIn(size_t begin, size_t end) const {
    const TextSpan* span = &m_text.SpanAt(begin);
    float size = SizeOf(*span);
    while (++span != std::to_address(m_text.spans.end()) && span->begin < end) size = std::max(size, SizeOf(*span));
    return size;
  }

  // Repeatable, since each trial calls it again. At size 20 with line spacing 1.5, the first line
  // is 24.2 high with its baseline at -19.4, and the second starts at -36.3. The total height is
  // 60.5, as no spacing is counted after the last line.
  void BreakLines() {
    m_result.lines.clear();
    m_result.size = {};
    float top = 0;
    for (GSList* node = Pango().layout_get_lines_readonly(m_layout.get()); node; node = node->next) {
      auto* line = static_cast<PangoLayoutLine*>(node->data);
      PangoRectangle extents;
      Pango().layout_line_get_extents(line, nullptr, &extents);
      const uint32_t begin = line->start_index, end = begin + line->length;
      const float fontSize = LargestSizeIn(begin, end);
      const Vec2 size(FromPango(extents.width), fontSize * (IsIconFont() ? 1 : kLineHeight));
      const Vec2 corner((m_box.size.x - size.x) * m_box.alignment, top - size.y);
      m_result.lines.push_back({begin, end, {corner, size}, top - fontSize * (IsIconFont() ? 1 : kAscent), fontSize});
      m_result.size = {std::max(m_result.size.x, size.x), -corner.y};
      top -= size.y * m_font.lineSpacing;
    }
  }

  // `strictly` also holds a single line to the height of the box.
  bool Fits(bool strictly = false) {
    BreakLines();
    const int lineCount = static_cast<int>(m_result.lines.size());
    if (m_box.maxLines > 0 && lineCount > m_box.maxLines) return false;
    // One slack was already added to the wrapping width, so a properly wrapped line may exceed the
    // box by that much.
    if (m_box.size.x > 0 && m_result.size.x > m_box.size.x + 2 * kSlack) return false;
    return m_box.size.y <= 0 || m_result.size.y <= m_box.size.y + kSlack || (lineCount == 1 && !strictly);
  }

  // In whole steps, to keep the number of fonts small. Words are not broken to make room.
  void Shrink() {
    const float largest = m_size;
    const auto overflows = [&](int step) {
      m_size = largest - step;
      ApplyStyles();
      return !Fits(true);
    };
    if (!overflows(0)) return;
    const auto steps = std::views::iota(0, std::max(int(largest - m_box.minFontSize), 0));
    // Set again because the last size tried need not be the one found. From 24 with a minimum of
    // 10.5 there are 13 steps, and if all overflow the size ends at 11. Run then applies the
    // styles anew.
    m_size = largest - (std::ranges::partition_point(steps, overflows) - steps.begin());
  }

  void Truncate() {
    const std::string& text = m_text.text;
    std::vector<size_t> cuts;
    int count = 0;
    // This array belongs to the layout and is lost when its text changes, so all cuts are
    // collected before the first trial.
    const PangoLogAttr* breaks = Pango().layout_get_log_attrs_readonly(m_layout.get(), &count);
    for (size_t i = 0, index = 0; i + 1 < size_t(count); ++i, (void)NextCharacter(text, index)) {
      const bool afterSpace = i > 0 && breaks[i - 1].is_white;
      // "one two" may become "one…" but not "one …". The ellipsis takes the style found at its
      // offset, hence no cut where an icon begins, except at 0, which keeps the list from being
      // empty.
      if (i == 0 || (breaks[i].is_cursor_position && !afterSpace && !m_text.SpanAt(index).icon)) cuts.push_back(index);
    }
    const auto fitsWhenCut = [&](size_t length) {
      const std::string shortened = text.substr(0, length).append(m_box.ellipsis);
      Pango().layout_set_text(m_layout.get(), shortened.data(), shortened.size());
      return Fits();
    };
    const auto tooLong = std::ranges::partition_point(cuts, fitsWhenCut);
    // Called for its effect: it leaves the longest fitting text in the layout, or the ellipsis
    // alone if nothing fits.
    fitsWhenCut(tooLong == cuts.begin() ? 0 : tooLong[-1]);
  }

  // Needs lines measured from the layout's present text, since both lists are matched by number.
  void PlaceGlyphs() {
    uint32_t number = 0;
    for (GSList* node = Pango().layout_get_lines_readonly(m_layout.get()); node; node = node->next, ++number) {
      float x = m_result.lines[number].bounds.min.x;
      for (GSList* run = static_cast<PangoLayoutLine*>(node->data)->runs; run; run = run->next) {
        PlaceRun(*static_cast<PangoGlyphItem*>(run->data), number, x);
      }
    }
    // Pango lists runs from left to right as seen; sorting restores the order of the text.
    std::ranges::sort(m_result.glyphs, {}, &PlacedGlyph::begin);
  }

  void PlaceRun(PangoGlyphItem& run, uint32_t line, float& x) {
    PangoFont* font = run.item->analysis.font;
    if (!font) return;
    const uint32_t fontNumber = FontNumber(font, m_fonts);
    const bool rightToLeft = run.item->analysis.level % 2 != 0;
    const float baseline = m_result.lines[line].baseline + FromPango(run.y_offset);
    const std::span glyphs(run.glyphs->glyphs, run.glyphs->num_glyphs);
    const std::span clusters(run.glyphs->log_clusters, glyphs.size());

    // A cluster is the glyphs that share their characters: a letter with its marks, or a ligature.
    for (size_t first = 0, next = 0; first < glyphs.size(); first = next) {
      float width = 0;
      while (next < glyphs.size() && clusters[next] == clusters[first])
        width += FromPango(glyphs[next++].geometry.width);
      // Right-to-left glyphs come with falling offsets, so the text that follows belongs to the
      // glyph before. For clusters 4, 2, 0 in a run of 6 bytes, the second covers 2 to 4. At the
      // first glyph the index wraps round to a huge value, and the end of the run is used.
      const size_t following = rightToLeft ? first - 1 : next;
      const int end = following < glyphs.size() ? clusters[following] : run.item->length;
      const float left = x;
      for (const PangoGlyphInfo& info : glyphs.subspan(first, next - first)) {
        const PangoRectangle ink = InkOf({fontNumber, info.glyph}, m_fonts);
        // Glyph offsets in Pango point downwards, hence the minus.
        const Vec2 origin(x + FromPango(info.geometry.x_offset), baseline - FromPango(info.geometry.y_offset));
        m_result.glyphs.push_back({.glyph = {fontNumber, info.glyph},
                                   .origin = origin,
                                   .ink = {origin + Vec2(FromPango(ink.x), -FromPango(ink.y + ink.height)),
                                           {FromPango(ink.width), FromPango(ink.height)}},
                                   .begin = uint32_t(run.item->offset + clusters[first]),
                                   .end = uint32_t(run.item->offset + end),
                                   .leadingX = rightToLeft ? left + width : left,
                                   .trailingX = rightToLeft ? left : left + width,
                                   .line = line,
                                   .colored = bool(info.attr.is_color)});
        x += FromPango(info.geometry.width);
      }
    }
  }

  const StyledText& m_text;
  const FontStyle& m_font;
  const TextBox& m_box;
  // The main font's size now in use; Shrink lowers it, and SizeOf scales every span by it.
  float m_size;
  std::vector<UsedFont>& m_fonts;
  std::unique_ptr<PangoLayout, Unreference> m_layout;
  TextLayout m_result;
};

}  // namespace

TextLayout text::Typeset(const StyledText& text, const FontStyle& font, const TextBox& box, PangoContext* context,
                         std::vector<UsedFont>& fonts) {
  return Typesetter(text, font, box, context, fonts).Run();
}

}  // namespace quellin

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/graphic.h"

namespace quellin {

struct StyledText;
struct TextBox;
struct TextLayout;

NAMED_ENUM(TextAlign, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

// What becomes of text that does not fit its rectangle.
NAMED_ENUM(TextOverflow, Show, Truncate, Ellipsis);

// Words in any script, or an icon. Measuring needs no drawing context, and is done when first asked for.
// Positions are in the graphic's own space, and indices count the bytes of `ShownText`.
class Text : public Graphic {
 public:
  Text();
  ~Text() override;
  void Describe(Fields& fields) override;

  // Gives the words for a key in the player's language. Until one is set, a key shows as it is.
  using Translator = std::function<std::string(std::string_view key)>;
  static void SetTranslator(Translator translator);
  // Makes every text that has a key ask for its words again.
  static void LanguageChanged();
  // Makes every text lay itself out again, and every sprite be painted again, as when the fonts have changed.
  static void ShapingChanged();

  // With its tags.
  const std::string& GetText() const;
  // Without them.
  const std::string& ShownText() const;
  // These three replace each other.
  void SetText(std::string_view text);
  void SetKey(std::string_view key);
  void SetIcon(std::string_view name);
  const std::string& Key() const { return m_setting.key; }
  const std::string& Icon() const { return m_setting.icon; }

  // Tags are shown as they stand unless this is on; see markup.h. Pass what a player wrote through `EscapeMarkup`.
  void SetMarkup(bool markup) { Restyle(m_setting.markup, markup); }

  float FontSize() const { return m_setting.size; }
  void SetFontSize(float size) { Restyle(m_setting.size, size); }
  // Lets the font shrink as far as this to fit the rectangle; 0 does not.
  void SetMinFontSize(float size) { Restyle(m_setting.minSize, size); }
  void SetAlign(TextAlign align) { Restyle(m_setting.align, align); }
  bool Wraps() const { return m_setting.wrap; }
  void SetWrap(bool wrap) { Restyle(m_setting.wrap, wrap); }
  void SetOverflow(TextOverflow overflow) { Restyle(m_setting.overflow, overflow); }

  float OutlineWidth() const { return m_outline; }
  Color OutlineColor() const { return m_outlineColor; }
  void SetOutline(float width, Color color);
  void SetGlow(float size, Color color);

  // Unwrapped, at the full font size.
  float PreferredWidth() const override;
  float PreferredHeight(float width) const override;
  float PreferredHeight() const { return PreferredHeight(Area().size.x); }

  // The rest describes the text as it is set in its rectangle.
  int LineCount() const;
  float FittedFontSize() const;
  bool IsTruncated() const;
  Rect TextBounds() const;
  // One for each visible character, in the order of the text; white space and tags have none.
  std::vector<Rect> GlyphRects() const;
  // The id of the <link> under the point.
  std::optional<std::string> LinkAt(Vec2 point) const;
  // Has no width.
  Rect CaretRect(size_t index) const;
  size_t IndexAt(Vec2 point) const;
  std::vector<Rect> SelectionRects(size_t begin, size_t end) const;

  // Paints into the canvas atlas each of `characters` as this text shows it at its full font size, and, where it
  // shrinks to fit its rectangle, at the size that it has shrunk to and at those it would shrink to for each of
  // `alsoShown`, with its shadow, glow and outline, for a canvas that gives a unit that many pixels: for a text whose
  // words are set only as the scene plays, a win's amount as it counts up, or a balance that grows by a group of
  // figures, whose first frame would otherwise paint them, blurred glows and all.
  void ReadyGlyphs(std::string_view characters, float pixelsPerUnit, std::span<const std::string> alsoShown = {}) const;

 protected:
  void OnFieldsChanged() override;
  void BuildMesh(CanvasMesh& mesh) override;

 private:
  // All that decides where the glyphs stand.
  struct Setting {
    std::string text, key, icon, font;
    bool markup = false;
    float size = 24, minSize = 0;
    int weight = 500;
    bool italic = false, tabular = true;
    float letterSpacing = 0, lineSpacing = 1.1f;
    TextAlign align = TextAlign::Center;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Show;
    int maxLines = 0;

    bool operator==(const Setting&) const = default;
  };
  struct Shaped;

  template <class T>
  void Restyle(T& field, T value) {
    if (field == value) return;
    field = value;
    Invalidate();
  }

  void SetContent(std::string_view text, std::string_view key, std::string_view icon);
  void Invalidate();
  Shaped& Parsed() const;
  // Where the words are set in a rectangle of that size.
  TextBox BoxOfSize(Vec2 size) const;
  const TextLayout& Layout() const;
  Vec2 Origin() const;
  // Its glyphs as laid out, with its effects under them, from `origin`.
  void Write(CanvasMesh& mesh, const TextLayout& layout, Vec2 origin, const StyledText& styled) const;

  Setting m_setting;
  std::vector<Color> m_gradient;
  float m_outline = 0;
  Color m_outlineColor = kBlack;
  float m_shadow = 0;
  Color m_shadowColor = kBlack.WithAlpha(0.6f);
  Vec2 m_shadowOffset{0, -2};
  float m_glow = 0;
  Color m_glowColor = kWhite;
  mutable std::unique_ptr<Shaped> m_shaped;
};

}  // namespace quellin

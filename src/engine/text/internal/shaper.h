#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pango.h>

#include "engine/base/shared_library.h"
#include "engine/text/text_layout.h"

// What the shaping of texts shares between its files: the shaper's library, its fonts and the start's memory of them.
// `text_layout.cpp` holds the fonts and lays texts out, `painted_font.cpp` makes the fonts that glyphs are painted
// with, `typesetter.cpp` sets one text in its box, and `text_memory.cpp` reads and writes what one start remembers for
// the next.
namespace quellin::text {

constexpr float kLargestFont = 1024;
// Forgives the rounding of a box that was sized to fit the text.
constexpr float kSlack = 0.1f;

QUELLIN_LIBRARY_FUNCTIONS(PangoFunctions, "libpango-1.0.so.0", pango_, font_map_create_context,
                          context_set_round_glyph_positions, context_set_language, language_from_string, layout_new,
                          layout_set_width, layout_set_text, layout_set_wrap, layout_set_attributes,
                          layout_get_lines_readonly, layout_line_get_extents, layout_get_log_attrs_readonly,
                          attr_list_new, attr_list_change, attr_list_insert, attr_list_unref, attr_size_new_absolute,
                          attr_family_new, attr_rise_new, attr_weight_new, attr_insert_hyphens_new, attr_style_new,
                          attr_letter_spacing_new, attr_font_features_new, font_get_glyph_extents, units_from_double,
                          font_get_hb_font);
QUELLIN_LIBRARY_FUNCTIONS(ObjectFunctions, "libgobject-2.0.so.0", g_object_, ref, unref);

// Each opens the shaper's libraries at its first call, if they are not in yet.
const PangoFunctions& Pango();
const ObjectFunctions& Objects();

struct Unreference {
  void operator()(void* object) const { Objects().unref(object); }
};

inline float FromPango(int units) { return float(units) / PANGO_SCALE; }
inline int ToPango(float value) { return int(std::lround(value * PANGO_SCALE)); }

// A font as a text asks for it; what it is matched to depends on all of them.
struct FontKey {
  std::string family;
  float size = 0;
  int weight = 0;  // 0 for a font whose weight is not asked for
  bool italic = false;

  auto operator<=>(const FontKey&) const = default;
};

// A family and a text that it turns into one shape.
using SymbolKey = std::pair<std::string, std::string>;

// Of the fonts and of the symbols that a start remembers for the next. A few dozen at most.
constexpr size_t kFontsRemembered = 64;
// Of the texts that it remembers, and of the lines and glyphs of one, as a check of the file too.
constexpr size_t kTextsRemembered = 256, kMostLines = 256, kMostGlyphs = 4096;

// Keeps the font for the next start, until the first frame.
void Remember(FontKey key);

// A font that Pango has shaped with, and the same font at the same size for cairo to measure and draw its glyphs.
// One that the last start remembered has no shaped font until the shaper finds the same face.
struct UsedFont {
  PangoFont* shaped = nullptr;
  cairo_scaled_font_t* painted = nullptr;
  // As `FaceOf` writes it; empty for one that cannot be remembered.
  std::string face;
};

// Every font that has been used. They are kept for good, because glyphs name them by position.
std::vector<UsedFont>& Fonts();
// The context and all that hangs on it belong to the main thread once it has asked for it; until then, to the thread
// that finds the fonts.
PangoContext* Context();
// The font's place among `fonts`, where it is added if it is not there yet.
uint32_t FontNumber(PangoFont* font, std::vector<UsedFont>& fonts);
// A character that no font has is shown as a box, where Pango makes room for one.
bool IsMissing(Glyph glyph);
// Where the glyph's ink lies from its origin, y down, as it is painted.
PangoRectangle InkOf(Glyph glyph, const std::vector<UsedFont>& fonts = Fonts());
// The matched font file at the pattern's size in pixels, slanted or stretched as the pattern's matrix says. Given the
// font that the shaper matched to the pattern, it is read from the shaper's own copy of the file.
cairo_scaled_font_t* PaintedFont(FcPattern* pattern, PangoFont* shaped = nullptr);
// Unhinted and unrounded, so that a text breaks at the same places on every screen and its glyphs are drawn as they
// were measured.
const cairo_font_options_t* FontOptions();

// Sets one text at whatever size and length the search for a fit asks for. `fonts` are those that the glyphs name.
TextLayout Typeset(const StyledText& text, const FontStyle& font, const TextBox& box, PangoContext* context = Context(),
                   std::vector<UsedFont>& fonts = Fonts());

// A font file that remembered glyphs came from, and the same font at the same size for cairo to paint them.
struct RememberedFace {
  std::string face;
  cairo_scaled_font_t* painted = nullptr;
  // How many glyphs its file has: a glyph that it lacks would put the painted font in error for good.
  uint32_t glyphs = 0;
};

// What the last start remembered.
struct Remembered {
  std::vector<FontKey> fonts;
  std::set<SymbolKey> symbols;
  // Its first texts as they were laid out, by `LayoutKey`, their glyphs naming the faces by position.
  std::vector<RememberedFace> faces;
  std::map<std::string, TextLayout, std::less<>> layouts;
};

// Everything that decides how `Shape` lays a text out.
std::string LayoutKey(const StyledText& text, const FontStyle& font, const TextBox& box);
// The text that it was laid out for is as long as it says.
bool Covers(const TextLayout& layout, size_t length);
// What a file that the two below wrote holds, as far as it can be trusted.
Remembered ReadRemembered(std::string_view text);
std::string WriteRemembered(const std::set<FontKey>& fonts, const std::set<SymbolKey>& symbols);
// The texts laid out, by `LayoutKey`, with the fonts that their glyphs came from.
std::string WriteLayouts(const std::map<std::string, TextLayout>& layouts);

}  // namespace quellin::text

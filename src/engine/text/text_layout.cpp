#include "engine/text/text_layout.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <ranges>
#include <set>
#include <span>

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangofc-font.h>
#include <pango/pangoft2.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/shared_library.h"
#include "engine/base/strings.h"
#include "engine/render/cairo_bitmap.h"
#include "engine/scene/engine.h"
#include "engine/text/text.h"

namespace quellin {
namespace {

// Lines take the measures of the main font whatever font their glyphs come from, so a translation keeps its place.
// With these, capitals and digits stand exactly in the middle of a line.
constexpr float kAscent = 0.97f, kLineHeight = 1.21f;
// An icon stands on the baseline and is one em high; among words it is enlarged and lowered to centre on them.
constexpr float kInlineIconScale = 1.15f, kInlineIconRise = -0.21f;
constexpr float kLargestFont = 1024;
// Forgives the rounding of a box that was sized to fit the text.
constexpr float kSlack = 0.1f;
// Pango counts in 32 bits, at 1024 to the unit.
constexpr float kWidestBox = 1e6f;

size_t shapeCount = 0;

// The shaper's libraries, and those that they bring, are the largest part of the program's. They are opened by hand
// once the window is made, on the thread that finds the fonts, so that the loader takes them in beside the start's
// own work and not before `main`; the first text waits for them. The font map's one needs all the others.
QUELLIN_LIBRARY_FUNCTIONS(FontMapFunctions, "libpangoft2-1.0.so.0", pango_, ft2_font_map_new,
                          ft2_font_map_set_resolution, fc_font_map_set_default_substitute, fc_font_get_pattern);
QUELLIN_LIBRARY_FUNCTIONS(PangoFunctions, "libpango-1.0.so.0", pango_, font_map_create_context,
                          context_set_round_glyph_positions, context_set_language, language_from_string, layout_new,
                          layout_set_width, layout_set_text, layout_set_wrap, layout_set_attributes,
                          layout_get_lines_readonly, layout_line_get_extents, layout_get_log_attrs_readonly,
                          attr_list_new, attr_list_change, attr_list_insert, attr_list_unref, attr_size_new_absolute,
                          attr_family_new, attr_rise_new, attr_weight_new, attr_insert_hyphens_new, attr_style_new,
                          attr_letter_spacing_new, attr_font_features_new, font_get_glyph_extents, units_from_double);
QUELLIN_LIBRARY_FUNCTIONS(ObjectFunctions, "libgobject-2.0.so.0", g_object_, ref, unref);

// The font map's one and what it needs that the program does not, each after those that it needs in turn. Opened
// whole, it would hold the loader for all of them, and every thread that the start scene starts, and every program
// that the driver compiles, would wait until all were in. One that is missing or not needed is passed over.
constexpr const char* kShaperLibraries[] = {
    "libblkid.so.1",       "libdatrie.so.1",      "libpcre2-8.so.0",   "libselinux.so.1",   "libmount.so.1",
    "libglib-2.0.so.0",    "libgmodule-2.0.so.0", "libgraphite2.so.3", "libthai.so.0",      "libfribidi.so.0",
    "libgobject-2.0.so.0", "libgio-2.0.so.0",     "libharfbuzz.so.0",  "libpango-1.0.so.0", "libpangoft2-1.0.so.0"};

const FontMapFunctions& FontMaps() {
  static const FontMapFunctions functions;
  return functions;
}

const PangoFunctions& Pango() {
  (void)FontMaps();
  static const PangoFunctions functions;
  return functions;
}

const ObjectFunctions& Objects() {
  (void)FontMaps();
  static const ObjectFunctions functions;
  return functions;
}

struct Unreference {
  void operator()(void* object) const { Objects().unref(object); }
};

size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (size_t offset = 0; offset < text.size(); ++count) (void)NextCharacter(text, offset);
  return count;
}

bool IsValidUtf8(std::string_view text) {
  for (int32_t offset = 0, length = static_cast<int32_t>(text.size()); offset < length;) {
    UChar32 character = 0;
    U8_NEXT(text.data(), offset, length, character);
    if (character <= 0) return false;
  }
  return true;
}

float FromPango(int units) { return float(units) / PANGO_SCALE; }
int ToPango(float value) { return int(std::lround(value * PANGO_SCALE)); }

// A font as a text asks for it; what it is matched to depends on all of them.
struct FontKey {
  std::string family;
  float size = 0;
  int weight = 0;  // 0 for a font whose weight is not asked for
  bool italic = false;

  auto operator<=>(const FontKey&) const = default;
};

// Those that texts have asked for, which a start makes ready for the next one. A few dozen at most.
constexpr size_t kFontsRemembered = 64;
std::set<FontKey> fontsUsed;
// Until the first frame; the thread that finds the fonts reads it.
std::atomic<bool> isRemembering = true;

void Remember(FontKey key) {
  if (isRemembering && fontsUsed.size() < kFontsRemembered) fontsUsed.insert(std::move(key));
}

// A family and a text that it turns into one shape.
using SymbolKey = std::pair<std::string, std::string>;

// Those that the texts and pictures of a start have found, which the next start knows without shaping them: the first
// is asked for by the start scene, long before the shaper's libraries are in. Only the main thread uses them.
std::set<SymbolKey> symbolsUsed;

void RememberSymbol(SymbolKey key) {
  const bool writable = std::ranges::none_of(key.first + key.second, [](char c) { return c == '\t' || c == '\n'; });
  if (isRemembering && writable && symbolsUsed.size() < kFontsRemembered) symbolsUsed.insert(std::move(key));
}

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

Remembered ReadRemembered(std::string_view text);
FcPattern* PatternOf(std::string_view face);
cairo_scaled_font_t* PaintedFont(FcPattern* pattern);

// Only the main thread uses what follows, up to the reading of the file.

// Cut at so many, as a check of the file too.
constexpr size_t kTextsRemembered = 256, kMostLines = 256, kMostGlyphs = 4096;

// Everything that decides how `Shape` lays a text out.
std::string LayoutKey(const StyledText& text, const FontStyle& font, const TextBox& box) {
  std::string key = fmt::format("{}|{}|{}|{:d}|{:d}|{}|{}|", font.family, font.size, font.weight, font.italic,
                                font.tabular, font.letterSpacing, font.lineSpacing);
  fmt::format_to(std::back_inserter(key), "{}|{}|{:d}|{:d}|{}|{}|{}|{}|", box.size.x, box.size.y, box.wrap,
                 box.truncate, box.ellipsis, box.maxLines, box.minFontSize, box.alignment);
  for (const TextSpan& span : text.spans) {
    fmt::format_to(std::back_inserter(key), "{} {} {} {} {:d}{:d}{:d}|", span.begin, span.size.value_or(-1),
                   span.sizeFactor, span.sizeOffset, span.bold, span.italic, span.icon);
  }
  return key.append(text.text);
}

// The texts laid out so far that the next start is to lay out from memory, by `LayoutKey`.
std::map<std::string, TextLayout> laidOut;

// One laid out from memory, with all that it was laid out from, to be shaped again once the shaper is ready.
struct Recalled {
  std::string key;
  StyledText text;
  FontStyle font;
  TextBox box;
  std::string ellipsis;
  TextLayout layout;
};
std::vector<Recalled> recalled;
// The remembered faces' numbers among the fonts, once the first text has been laid out from memory.
std::optional<std::vector<uint32_t>> rememberedFaces;
bool checkPosted = false;
std::optional<std::filesystem::path> rememberIn;

// Tabs and line ends are written as \t and \n, and a backslash as two.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '\\' || c == '\t' || c == '\n') escaped += '\\';
    escaped += c == '\t' ? 't' : c == '\n' ? 'n' : c;
  }
  return escaped;
}

std::optional<std::string> Unescaped(std::string_view text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      plain += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    if (text[i] != '\\' && text[i] != 't' && text[i] != 'n') return std::nullopt;
    plain += text[i] == 't' ? '\t' : text[i] == 'n' ? '\n' : '\\';
  }
  return plain;
}

// A file as it was when remembered: its size and when it was last written. Empty when it cannot be told.
std::string FileStamp(const std::filesystem::path& file) {
  std::error_code error;
  const uintmax_t bytes = std::filesystem::file_size(file, error);
  if (error) return {};
  const auto written = std::filesystem::last_write_time(file, error);
  if (error) return {};
  return fmt::format("{}\t{}", bytes, written.time_since_epoch().count());
}

// What a memory holds is used only by the program that wrote it: another may lay texts out otherwise.
const std::string& ProgramStamp() {
  static const std::string stamp = FileStamp("/proc/self/exe");
  return stamp;
}

// The fonts that the font list holds, by file and index: the only files that a memory may have painted from.
const std::set<std::pair<std::string, int>, std::less<>>& ListedFonts() {
  static const auto listed = [] {
    std::set<std::pair<std::string, int>, std::less<>> fonts;
    FcFontSet* const set = FcConfigGetFonts(nullptr, FcSetSystem);
    for (FcPattern* const font : set ? std::span(set->fonts, set->nfont) : std::span<FcPattern*>()) {
      FcChar8* file = nullptr;
      int index = 0;
      if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch &&
          FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) {
        fonts.emplace(reinterpret_cast<const char*>(file), index);
      }
    }
    return fonts;
  }();
  return listed;
}

// The font list and the configuration that decides which of its fonts a text gets, as they are now: a memory written
// under others is not used, as its texts may now take other fonts.
const std::string& FontsStamp() {
  static const std::string stamp = [] {
    std::string listed;
    for (const auto& [file, index] : ListedFonts()) fmt::format_to(std::back_inserter(listed), "{}\t{}\n", file, index);
    if (FcStrList* const files = FcConfigGetConfigFiles(nullptr)) {
      while (const FcChar8* const file = FcStrListNext(files)) {
        const char* const name = reinterpret_cast<const char*>(file);
        fmt::format_to(std::back_inserter(listed), "{}\t{}\n", name, FileStamp(name));
      }
      FcStrListDone(files);
    }
    return fmt::format("{}\t{}", ListedFonts().size(), std::hash<std::string>()(listed));
  }();
  return stamp;
}

// How many glyphs the painted font's file has.
uint32_t GlyphCount(cairo_scaled_font_t* font) {
  const FT_Face face = cairo_ft_scaled_font_lock_face(font);
  const auto count = face && face->num_glyphs > 0 ? uint32_t(face->num_glyphs) : 0;
  cairo_ft_scaled_font_unlock_face(font);
  return count;
}

// A layout's numbers, between spaces: its size, font size and whether truncated; its lines; then its glyphs, each
// naming its face by its place among those that the file lists.
std::string WriteLayout(const TextLayout& layout, const std::map<uint32_t, uint32_t>& faceNumbers) {
  auto text = fmt::format("{} {} {} {:d} {}", layout.size.x, layout.size.y, layout.fontSize, layout.truncated,
                          layout.lines.size());
  const auto out = std::back_inserter(text);
  for (const TextLine& line : layout.lines) {
    fmt::format_to(out, " {} {} {} {} {} {} {} {}", line.begin, line.end, line.bounds.min.x, line.bounds.min.y,
                   line.bounds.size.x, line.bounds.size.y, line.baseline, line.fontSize);
  }
  fmt::format_to(out, " {}", layout.glyphs.size());
  for (const PlacedGlyph& glyph : layout.glyphs) {
    fmt::format_to(out, " {} {} {} {} {} {} {} {} {} {} {} {} {} {:d}", faceNumbers.at(glyph.glyph.font),
                   glyph.glyph.id, glyph.origin.x, glyph.origin.y, glyph.ink.min.x, glyph.ink.min.y, glyph.ink.size.x,
                   glyph.ink.size.y, glyph.begin, glyph.end, glyph.leadingX, glyph.trailingX, glyph.line,
                   glyph.colored);
  }
  return text;
}

// Reads numbers one after the other; once one is missing or not understood, or a real one is not finite, the reading
// has failed and every number after it reads as 0.
class NumberReader {
 public:
  explicit NumberReader(std::string_view text) : m_words(Split(text, ' ')) {}

  template <class T>
  T Next() {
    const std::optional<T> number = m_next < m_words.size() ? ParseNumber<T>(m_words[m_next++]) : std::nullopt;
    if constexpr (std::is_floating_point_v<T>) m_failed = m_failed || !number || !std::isfinite(*number);
    m_failed = m_failed || !number;
    return m_failed ? T{} : *number;
  }
  // At most `most`.
  size_t Count(size_t most) {
    const auto count = Next<uint32_t>();
    m_failed = m_failed || count > most;
    return m_failed ? 0 : count;
  }
  bool Failed() const { return m_failed; }
  bool IsDone() const { return !m_failed && m_next == m_words.size(); }

 private:
  std::vector<std::string> m_words;
  size_t m_next = 0;
  bool m_failed = false;
};

// Whether the file's words make a layout that its users can trust, for a text whose length is not known yet: its
// lines follow each other from the start, and each glyph lies on one of them and is one that its face has (a missing
// character, which only the shaper's font can draw, is none).
std::optional<TextLayout> ReadLayout(std::string_view text, const std::vector<RememberedFace>& faces) {
  NumberReader numbers(text);
  TextLayout layout;
  layout.size = {numbers.Next<float>(), numbers.Next<float>()};
  layout.fontSize = numbers.Next<float>();
  layout.truncated = numbers.Count(1) != 0;
  layout.lines.resize(numbers.Count(kMostLines));
  for (TextLine& line : layout.lines) {
    line.begin = numbers.Next<uint32_t>();
    line.end = numbers.Next<uint32_t>();
    line.bounds = {{numbers.Next<float>(), numbers.Next<float>()}, {numbers.Next<float>(), numbers.Next<float>()}};
    line.baseline = numbers.Next<float>();
    line.fontSize = numbers.Next<float>();
  }
  layout.glyphs.resize(numbers.Count(kMostGlyphs));
  for (PlacedGlyph& glyph : layout.glyphs) {
    glyph.glyph = {numbers.Next<uint32_t>(), numbers.Next<uint32_t>()};
    glyph.origin = {numbers.Next<float>(), numbers.Next<float>()};
    glyph.ink = {{numbers.Next<float>(), numbers.Next<float>()}, {numbers.Next<float>(), numbers.Next<float>()}};
    glyph.begin = numbers.Next<uint32_t>();
    glyph.end = numbers.Next<uint32_t>();
    glyph.leadingX = numbers.Next<float>();
    glyph.trailingX = numbers.Next<float>();
    glyph.line = numbers.Next<uint32_t>();
    glyph.colored = numbers.Count(1) != 0;
  }
  if (!numbers.IsDone() || layout.lines.empty() || layout.lines[0].begin != 0) return std::nullopt;
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const bool follows = i == 0 || layout.lines[i].begin >= layout.lines[i - 1].begin;
    if (!follows || layout.lines[i].end < layout.lines[i].begin) return std::nullopt;
  }
  for (size_t i = 0; i < layout.glyphs.size(); ++i) {
    const PlacedGlyph& glyph = layout.glyphs[i];
    const bool inFace = glyph.glyph.font < faces.size() &&
                        (glyph.glyph.id == PANGO_GLYPH_EMPTY || glyph.glyph.id < faces[glyph.glyph.font].glyphs);
    const bool inOrder = i == 0 || glyph.begin >= layout.glyphs[i - 1].begin;
    if (!inFace || glyph.line >= layout.lines.size() || glyph.end < glyph.begin || !inOrder) {
      return std::nullopt;
    }
  }
  return layout;
}

// The text that it was laid out for is as long as it says.
bool Covers(const TextLayout& layout, size_t length) {
  return std::ranges::all_of(layout.lines, [&](const TextLine& line) { return line.end <= length; }) &&
         std::ranges::all_of(layout.glyphs, [&](const PlacedGlyph& glyph) { return glyph.end <= length; });
}

// One a line, between tabs: a font's family, size, weight and whether italic; or a symbol's family and text; or, after
// a word that begins with @, the stamp of the program that wrote the memory or of the fonts that it knew, a face with
// the stamp of its file, or a text's key and layout. What is not understood is passed over, but texts are laid out
// from memory only when all of it is understood and still holds: it is not trusted for sizes or places before it has
// been checked.
Remembered ReadRemembered(std::string_view text) {
  Remembered remembered;
  bool trusted = true, sameProgram = false, sameFonts = false;
  for (const std::string& line : Split(text, '\n', EmptyParts::Drop)) {
    const std::vector<std::string> cells = Split(line, '\t');
    if (cells[0] == "@program") {
      sameProgram = !ProgramStamp().empty() && line.substr(cells[0].size() + 1) == ProgramStamp();
      continue;
    }
    if (cells[0] == "@fonts") {
      sameFonts = line.substr(cells[0].size() + 1) == FontsStamp();
      continue;
    }
    if (cells[0] == "@face") {
      trusted = trusted && sameProgram && sameFonts && cells.size() == 6 && remembered.faces.size() < kFontsRemembered;
      if (!trusted) continue;
      const std::string face = fmt::format("{}\t{}\t{}", cells[1], cells[2], cells[3]);
      FcPattern* const pattern = PatternOf(face);
      FcChar8* file = nullptr;
      int index = 0;
      // Only a file that the font list holds is opened, whatever else the memory names.
      trusted = pattern && FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch &&
                FcPatternGetInteger(pattern, FC_INDEX, 0, &index) == FcResultMatch &&
                ListedFonts().contains({reinterpret_cast<const char*>(file), index}) &&
                FileStamp(reinterpret_cast<const char*>(file)) == cells[4] + '\t' + cells[5];
      if (trusted) remembered.faces.push_back({face, PaintedFont(pattern)});
      if (pattern) FcPatternDestroy(pattern);
      trusted = trusted && cairo_scaled_font_status(remembered.faces.back().painted) == CAIRO_STATUS_SUCCESS;
      if (trusted) remembered.faces.back().glyphs = GlyphCount(remembered.faces.back().painted);
      continue;
    }
    if (cells[0] == "@text") {
      trusted = trusted && sameProgram && cells.size() == 3 && remembered.layouts.size() < kTextsRemembered;
      std::optional<std::string> key = trusted ? Unescaped(cells[1]) : std::nullopt;
      std::optional<TextLayout> layout = key ? ReadLayout(cells[2], remembered.faces) : std::nullopt;
      trusted = layout && remembered.layouts.emplace(std::move(*key), std::move(*layout)).second;
      continue;
    }
    if (cells.size() == 2 && !cells[0].empty() && !cells[1].empty()) {
      if (remembered.symbols.size() < kFontsRemembered) remembered.symbols.emplace(cells[0], cells[1]);
      continue;
    }
    if (cells.size() != 4 || cells[0].empty() || remembered.fonts.size() == kFontsRemembered) continue;
    const auto size = ParseNumber<float>(cells[1]);
    const auto weight = ParseNumber<int>(cells[2]), italic = ParseNumber<int>(cells[3]);
    if (!size || !weight || !italic || !(*size >= 1 && *size <= kLargestFont)) continue;
    remembered.fonts.push_back({.family = cells[0], .size = *size, .weight = *weight, .italic = *italic != 0});
  }
  if (!trusted) {
    for (const RememberedFace& face : remembered.faces) cairo_scaled_font_destroy(face.painted);
    remembered.faces.clear();
    remembered.layouts.clear();
  }
  return remembered;
}

std::string WriteRemembered(const std::set<FontKey>& fonts, const std::set<SymbolKey>& symbols) {
  std::string text;
  for (const FontKey& key : fonts)
    text += fmt::format("{}\t{}\t{}\t{:d}\n", key.family, key.size, key.weight, key.italic);
  for (const auto& [family, symbol] : symbols) text += fmt::format("{}\t{}\n", family, symbol);
  return text;
}

// Read by `FindFonts` on a thread of its own, beside the font list.
std::shared_future<Remembered> listingFonts;

// A font that Pango has shaped with, and the same font at the same size for cairo to measure and draw its glyphs.
// One that the last start remembered has no shaped font until the shaper finds the same face.
struct UsedFont {
  PangoFont* shaped = nullptr;
  cairo_scaled_font_t* painted = nullptr;
  // As `FaceOf` writes it; empty for one that cannot be remembered.
  std::string face;
};

// Made by `OpenShaper` on a thread of its own, with the fonts that it found.
struct Shaper {
  PangoContext* context = nullptr;
  std::vector<UsedFont> fonts;
};
std::future<Shaper> findingFonts;
bool contextMade = false;

// Without a file, the plain style is made ready.
Remembered FirstStart() {
  const FontStyle plain;
  return {.fonts = {{plain.family, plain.size, plain.weight, plain.italic}}};
}

const Remembered& LastStart(const std::shared_future<Remembered>& read = listingFonts) {
  static const Remembered first = FirstStart();
  return read.valid() ? read.get() : first;
}

// Unhinted and unrounded, so that a text breaks at the same places on every screen and its glyphs are drawn as they
// were measured.
const cairo_font_options_t* FontOptions() {
  static cairo_font_options_t* const options = [] {
    cairo_font_options_t* made = cairo_font_options_create();
    cairo_font_options_set_antialias(made, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(made, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(made, CAIRO_HINT_METRICS_OFF);
    return made;
  }();
  return options;
}

// What is asked of fontconfig carries the painter's options, so that the fonts found are those it paints. Pango takes
// a font whose pattern asks for hinting as hinted and rounds its advances, so the pattern always says no.
void AskForUnhintedFonts(FcPattern* pattern, gpointer) {
  cairo_ft_font_options_substitute(FontOptions(), pattern);
  FcPatternDel(pattern, FC_HINTING);
  FcPatternAddBool(pattern, FC_HINTING, FcFalse);
}

// Its own font map, rather than the one of the thread that makes it, so that any thread can. Sizes are in pixels at
// 96 to the inch, as on a screen.
PangoContext* MakeContext() {
  PangoFontMap* map = FontMaps().ft2_font_map_new();
  FontMaps().ft2_font_map_set_resolution(reinterpret_cast<PangoFT2FontMap*>(map), 96, 96);
  FontMaps().fc_font_map_set_default_substitute(reinterpret_cast<PangoFcFontMap*>(map), AskForUnhintedFonts, nullptr,
                                                nullptr);
  PangoContext* made = Pango().font_map_create_context(map);
  Objects().unref(map);
  Pango().context_set_round_glyph_positions(made, false);
  Pango().context_set_language(made, Pango().language_from_string("en"));
  return made;
}

// The matched font file at the pattern's size in pixels, slanted or stretched as the pattern's matrix says (fontconfig
// slants a font that has no italic of its own).
cairo_scaled_font_t* PaintedFont(FcPattern* pattern) {
  double size = 0;
  if (FcPatternGetDouble(pattern, FC_PIXEL_SIZE, 0, &size) != FcResultMatch) size = 0;
  cairo_matrix_t matrix, identity;
  FcMatrix* shape = nullptr;
  if (FcPatternGetMatrix(pattern, FC_MATRIX, 0, &shape) == FcResultMatch) {
    cairo_matrix_init(&matrix, shape->xx, -shape->yx, -shape->xy, shape->yy, 0, 0);
  } else {
    cairo_matrix_init_identity(&matrix);
  }
  cairo_matrix_scale(&matrix, size, size);
  cairo_matrix_init_identity(&identity);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
  cairo_scaled_font_t* painted = cairo_scaled_font_create(face, &matrix, &identity, FontOptions());
  cairo_font_face_destroy(face);
  return painted;
}

// What a painted font is made from, as text: the matched pattern without its lists of characters and languages,
// which cairo does not read, then its size and its matrix, exactly, as fontconfig writes them to six digits. Empty
// for a pattern that cannot be written on one line.
std::string FaceOf(FcPattern* pattern) {
  FcPattern* const copy = FcPatternDuplicate(pattern);
  FcPatternDel(copy, FC_CHARSET);
  FcPatternDel(copy, FC_LANG);
  FcChar8* const written = FcNameUnparse(copy);
  FcPatternDestroy(copy);
  if (!written) return {};
  const std::string text(reinterpret_cast<const char*>(written));
  FcStrFree(written);
  if (text.empty() || text.find_first_of("\t\n") != std::string::npos) return {};
  double size = 0;
  FcMatrix* shape = nullptr;
  const FcMatrix upright{1, 0, 0, 1};
  if (FcPatternGetDouble(pattern, FC_PIXEL_SIZE, 0, &size) != FcResultMatch) size = 0;
  if (FcPatternGetMatrix(pattern, FC_MATRIX, 0, &shape) != FcResultMatch) shape = nullptr;
  const FcMatrix& matrix = shape ? *shape : upright;
  return fmt::format("{}\t{}\t{:d} {} {} {} {}", text, size, shape != nullptr, matrix.xx, matrix.xy, matrix.yx,
                     matrix.yy);
}

// The pattern that `FaceOf` wrote, or null.
FcPattern* PatternOf(std::string_view face) {
  const std::vector<std::string> cells = Split(face, '\t');
  if (cells.size() != 3) return nullptr;
  NumberReader numbers(cells[1] + ' ' + cells[2]);
  const auto size = numbers.Next<double>();
  const bool slanted = numbers.Count(1) != 0;
  FcMatrix matrix;
  for (double* part : {&matrix.xx, &matrix.xy, &matrix.yx, &matrix.yy}) *part = numbers.Next<double>();
  if (!numbers.IsDone() || !(size > 0 && size <= 2 * kLargestFont)) return nullptr;
  FcPattern* const pattern = FcNameParse(reinterpret_cast<const FcChar8*>(cells[0].c_str()));
  if (!pattern) return nullptr;
  FcPatternDel(pattern, FC_PIXEL_SIZE);
  FcPatternAddDouble(pattern, FC_PIXEL_SIZE, size);
  FcPatternDel(pattern, FC_MATRIX);
  if (slanted) FcPatternAddMatrix(pattern, FC_MATRIX, &matrix);
  return pattern;
}

// Every font that has been used. They are kept for good, because glyphs name them by position.
std::vector<UsedFont>& Fonts() {
  static auto& fonts = *new std::vector<UsedFont>;
  return fonts;
}

// Gives a font that the shaper found to the one of the same face that the last start remembered, if there is one, so
// that the glyphs laid out from memory and those shaped from then on name the same font.
std::optional<uint32_t> Adopted(PangoFont* font, const std::string& face, std::vector<UsedFont>& fonts) {
  const auto remembered = std::ranges::find_if(
      fonts, [&](const UsedFont& known) { return !known.shaped && !face.empty() && known.face == face; });
  if (remembered == fonts.end()) return std::nullopt;
  remembered->shaped = font;
  return remembered - fonts.begin();
}

uint32_t FontNumber(PangoFont* font, std::vector<UsedFont>& fonts) {
  const size_t number = std::ranges::find(fonts, font, &UsedFont::shaped) - fonts.begin();
  if (number < fonts.size()) return number;
  FcPattern* const pattern = FontMaps().fc_font_get_pattern(reinterpret_cast<PangoFcFont*>(font));
  std::string face = FaceOf(pattern);
  auto* const shaped = static_cast<PangoFont*>(Objects().ref(font));
  if (const std::optional<uint32_t> remembered = Adopted(shaped, face, fonts)) return *remembered;
  fonts.push_back({shaped, PaintedFont(pattern), std::move(face)});
  return fonts.size() - 1;
}

// The context and all that hangs on it belong to the main thread once it has asked for it; until then, to the thread
// that finds the fonts.
PangoContext* Context() {
  static PangoContext* const context = [] {
    contextMade = true;
    if (!findingFonts.valid()) return MakeContext();
    Shaper shaper = findingFonts.get();
    for (UsedFont& font : shaper.fonts) {
      if (Adopted(font.shaped, font.face, Fonts())) {
        cairo_scaled_font_destroy(font.painted);
      } else {
        Fonts().push_back(std::move(font));
      }
    }
    return shaper.context;
  }();
  return context;
}

// A character that no font has is shown as a box, where Pango makes room for one.
bool IsMissing(Glyph glyph) { return glyph.id != PANGO_GLYPH_EMPTY && glyph.id & PANGO_GLYPH_UNKNOWN_FLAG; }

// Where the glyph's ink lies from its origin, y down, as it is painted.
PangoRectangle InkOf(Glyph glyph, const std::vector<UsedFont>& fonts = Fonts()) {
  PangoRectangle ink{};
  if (glyph.id == PANGO_GLYPH_EMPTY) return ink;
  if (IsMissing(glyph)) {
    Pango().font_get_glyph_extents(fonts[glyph.font].shaped, glyph.id, &ink, nullptr);
    return ink;
  }
  const cairo_glyph_t painted{.index = glyph.id, .x = 0, .y = 0};
  cairo_text_extents_t extents;
  cairo_scaled_font_glyph_extents(fonts[glyph.font].painted, &painted, 1, &extents);
  return {Pango().units_from_double(extents.x_bearing), Pango().units_from_double(extents.y_bearing),
          Pango().units_from_double(extents.width), Pango().units_from_double(extents.height)};
}

// Sets one text at whatever size and length the search for a fit asks for.
class Typesetter {
 public:
  // `fonts` are those that the glyphs name.
  Typesetter(const StyledText& text, const FontStyle& font, const TextBox& box, PangoContext* context = Context(),
             std::vector<UsedFont>& fonts = Fonts())
      : m_text(text),
        m_font(font),
        m_box(box),
        m_size(std::clamp(font.size, 1.f, kLargestFont)),
        m_fonts(fonts),
        m_layout(Pango().layout_new(context)) {
    if (box.wrap && box.size.x > 0) {
      Pango().layout_set_width(m_layout.get(), ToPango(std::min(box.size.x, kWidestBox) + kSlack));
    }
  }

  TextLayout Run() {
    Pango().layout_set_text(m_layout.get(), m_text.text.data(), m_text.text.size());
    if (m_box.minFontSize > 0) Shrink();
    Pango().layout_set_wrap(m_layout.get(), PANGO_WRAP_WORD_CHAR);
    ApplyStyles();
    m_result.truncated = m_box.truncate && !Fits();
    if (m_result.truncated) Truncate();
    BreakLines();
    PlaceGlyphs();
    m_result.fontSize = m_size;
    return std::move(m_result);
  }

 private:
  bool IsIconFont() const { return m_font.family == kIconFont; }

  float SizeOf(const TextSpan& span) const {
    const float shrink = m_size / std::clamp(m_font.size, 1.f, kLargestFont);
    const float size = span.size.value_or(m_font.size) * span.sizeFactor + span.sizeOffset;
    return std::clamp(size * shrink, 1.f, kLargestFont);
  }

  void ApplyStyles() {
    PangoAttrList* attributes = Pango().attr_list_new();
    for (size_t i = 0; i < m_text.spans.size(); ++i) {
      const TextSpan& span = m_text.spans[i];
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
    for (size_t begin = text.find_first_of(kDigits), end = 0; begin != text.npos;
         begin = text.find_first_of(kDigits, end)) {
      end = std::min(text.find_first_not_of(kDigits, begin), text.size());
      PangoAttribute* feature = Pango().attr_font_features_new("tnum");
      feature->start_index = begin;
      feature->end_index = end;
      Pango().attr_list_insert(attributes, feature);
    }
  }

  float LargestSizeIn(size_t begin, size_t end) const {
    const TextSpan* span = &m_text.SpanAt(begin);
    float size = SizeOf(*span);
    while (++span != std::to_address(m_text.spans.end()) && span->begin < end) size = std::max(size, SizeOf(*span));
    return size;
  }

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
    const int lineCount = m_result.lines.size();
    if (m_box.maxLines > 0 && lineCount > m_box.maxLines) return false;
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
    m_size = largest - (std::ranges::partition_point(steps, overflows) - steps.begin());
  }

  void Truncate() {
    const std::string& text = m_text.text;
    std::vector<size_t> cuts;
    int count = 0;
    const PangoLogAttr* breaks = Pango().layout_get_log_attrs_readonly(m_layout.get(), &count);
    for (size_t i = 0, index = 0; i + 1 < size_t(count); ++i, (void)NextCharacter(text, index)) {
      const bool afterSpace = i > 0 && breaks[i - 1].is_white;
      if (i == 0 || (breaks[i].is_cursor_position && !afterSpace && !m_text.SpanAt(index).icon)) cuts.push_back(index);
    }
    const auto fitsWhenCut = [&](size_t length) {
      const std::string shortened = text.substr(0, length).append(m_box.ellipsis);
      Pango().layout_set_text(m_layout.get(), shortened.data(), shortened.size());
      return Fits();
    };
    const auto tooLong = std::ranges::partition_point(cuts, fitsWhenCut);
    fitsWhenCut(tooLong == cuts.begin() ? 0 : tooLong[-1]);
  }

  void PlaceGlyphs() {
    uint32_t number = 0;
    for (GSList* node = Pango().layout_get_lines_readonly(m_layout.get()); node; node = node->next, ++number) {
      float x = m_result.lines[number].bounds.min.x;
      for (GSList* run = static_cast<PangoLayoutLine*>(node->data)->runs; run; run = run->next) {
        PlaceRun(*static_cast<PangoGlyphItem*>(run->data), number, x);
      }
    }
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
      const size_t following = rightToLeft ? first - 1 : next;
      const int end = following < glyphs.size() ? clusters[following] : run.item->length;
      const float left = x;
      for (const PangoGlyphInfo& info : glyphs.subspan(first, next - first)) {
        const PangoRectangle ink = InkOf({fontNumber, info.glyph}, m_fonts);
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
  float m_size;
  std::vector<UsedFont>& m_fonts;
  std::unique_ptr<PangoLayout, Unreference> m_layout;
  TextLayout m_result;
};

void ShowMissing(cairo_t* painter, Glyph glyph) {
  const PangoRectangle box = InkOf(glyph);
  const double line = std::max(FromPango(box.width) / 10, 0.5f);
  cairo_rectangle(painter, FromPango(box.x) + line / 2, FromPango(box.y) + line / 2, FromPango(box.width) - line,
                  FromPango(box.height) - line);
  cairo_set_line_width(painter, line);
  cairo_stroke(painter);
}

// Draws the glyph with its origin at the painter's.
void Show(cairo_t* painter, Glyph glyph, float outline = 0) {
  cairo_set_source_rgb(painter, 1, 1, 1);
  if (glyph.id == PANGO_GLYPH_EMPTY) return;
  if (IsMissing(glyph)) return ShowMissing(painter, glyph);
  const cairo_glyph_t painted{.index = glyph.id, .x = 0, .y = 0};
  cairo_set_scaled_font(painter, Fonts()[glyph.font].painted);
  if (outline <= 0) return cairo_show_glyphs(painter, &painted, 1);
  cairo_glyph_path(painter, &painted, 1);
  cairo_set_line_width(painter, 2 * outline);
  cairo_set_line_join(painter, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(painter);
  cairo_fill(painter);
}

// The one character of an emoji that is no sequence, with or without the selector of the picture form.
std::optional<char32_t> OneEmoji(std::string_view family, std::string_view text) {
  if (family != kEmojiFont || !IsValidUtf8(text)) return {};
  const size_t length = CharacterCount(text);
  size_t offset = 0;
  const char32_t first = NextCharacter(text, offset);
  if (length == 2 && NextCharacter(text, offset) != 0xFE0F) return {};
  if (length != 1 && length != 2) return {};
  return first;
}

// Whether the colour emoji font draws that character as a picture, from the font list's record of what the font
// holds, which spares opening the font and shaping it. It also holds characters that draw nothing alone and are no
// picture: the space, the joiner of sequences and the tags of flags.
bool IsHeldByTheEmojiFont(char32_t character) {
  const int8_t type = u_charType(static_cast<UChar32>(character));
  if (type == U_SPACE_SEPARATOR || type == U_FORMAT_CHAR) return false;
  static FcCharSet* const held = [] {
    FcCharSet* all = FcCharSetCreate();
    FcPattern* const pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(std::string(kEmojiFont).c_str()));
    FcObjectSet* const objects = FcObjectSetBuild(FC_CHARSET, nullptr);
    if (FcFontSet* const fonts = FcFontList(nullptr, pattern, objects)) {
      for (int i = 0; i < fonts->nfont; ++i) {
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &charset) == FcResultMatch) {
          FcCharSetMerge(all, charset, nullptr);
        }
      }
      FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return all;
  }();
  return FcCharSetHasChar(held, character);
}

std::optional<PlacedGlyph> FindSymbol(std::string_view family, std::string_view text, float size) {
  // The selector asks for the picture form of characters, such as the card suits, that also have a plain one.
  const bool emoji = family == kEmojiFont;
  const bool select = emoji && CharacterCount(text) == 1;
  const StyledText styled = StyledText::Plain(std::string(text) + (select ? "\uFE0F" : ""));
  TextLayout layout = TextLayout::Shape(styled, {.family = std::string(family), .size = size, .tabular = false});
  std::erase_if(layout.glyphs, [](const PlacedGlyph& glyph) { return glyph.leadingX == glyph.trailingX; });
  if (layout.glyphs.size() != 1) return std::nullopt;
  const PlacedGlyph& glyph = layout.glyphs[0];
  if (glyph.colored != emoji || glyph.ink.size.x <= 0 || glyph.glyph.id & PANGO_GLYPH_UNKNOWN_FLAG) return std::nullopt;
  return glyph;
}

bool IsShaperReady() {
  return contextMade || !findingFonts.valid() ||
         findingFonts.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// A face's file, as it is now.
std::string StampOf(const std::string& face) {
  FcPattern* const pattern = face.empty() ? nullptr : PatternOf(face);
  FcChar8* file = nullptr;
  const bool found = pattern && FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch;
  std::string stamp = found ? FileStamp(reinterpret_cast<const char*>(file)) : std::string();
  if (pattern) FcPatternDestroy(pattern);
  return stamp;
}

// The program's stamp, then each face that the layouts' glyphs come from with its file's stamp, then the layouts. One
// with a glyph whose face cannot be remembered is left out.
std::string WriteLayouts(const std::map<std::string, TextLayout>& layouts) {
  if (ProgramStamp().empty()) return {};
  std::string faces, texts;
  std::map<uint32_t, std::string> stamps;
  const auto stamp = [&](uint32_t font) -> const std::string& {
    const auto known = stamps.find(font);
    return known != stamps.end() ? known->second : stamps.emplace(font, StampOf(Fonts()[font].face)).first->second;
  };
  std::map<uint32_t, uint32_t> faceNumbers;
  for (const auto& [key, layout] : layouts) {
    const bool writable = std::ranges::none_of(layout.glyphs, [&](const PlacedGlyph& glyph) {
      return IsMissing(glyph.glyph) || stamp(glyph.glyph.font).empty();
    });
    if (!writable) continue;
    for (const PlacedGlyph& glyph : layout.glyphs) {
      if (faceNumbers.emplace(glyph.glyph.font, faceNumbers.size()).second) {
        faces += fmt::format("@face\t{}\t{}\n", Fonts()[glyph.glyph.font].face, stamp(glyph.glyph.font));
      }
    }
    texts += fmt::format("@text\t{}\t{}\n", Escaped(key), WriteLayout(layout, faceNumbers));
  }
  return fmt::format("@program\t{}\n@fonts\t{}\n", ProgramStamp(), FontsStamp()) + faces + texts;
}

void WriteMemory(const std::filesystem::path& file) {
  std::string text = WriteRemembered(std::exchange(fontsUsed, {}), std::exchange(symbolsUsed, {}));
  text += WriteLayouts(std::exchange(laidOut, {}));
  try {
    // A lost or cut file costs the next start only the fonts made ready beside the window, so the disk is not waited
    // for.
    if (ReadFileIfPresent(file) != text) WriteCacheFile(file, text);
  } catch (const std::filesystem::filesystem_error& error) {
    Log::Warning("The fonts of the start are not remembered: {}", error.what());
  }
}

// Each frame until the shaper is ready, or at once without frames; then the texts laid out from memory are checked,
// and all laid out again if one of them differs.
void CheckWhenReady() {
  if (!IsShaperReady() && Engine::Exists()) return Engine::Post(CheckWhenReady);
  checkPosted = false;
  if (!TextLayout::CheckRemembered() && Engine::Exists()) Text::ShapingChanged();
}

void PostCheck() {
  if (Engine::Exists() && !std::exchange(checkPosted, true)) Engine::Post(CheckWhenReady);
}

// The layout that the last start remembered for the key, its glyphs naming this start's fonts.
std::optional<TextLayout> Recall(const std::string& key, const StyledText& text, const FontStyle& font,
                                 const TextBox& box) {
  if (!listingFonts.valid()) return std::nullopt;
  const Remembered& last = LastStart();
  const auto found = last.layouts.find(key);
  if (found == last.layouts.end() || !Covers(found->second, text.text.size())) return std::nullopt;
  if (!rememberedFaces) {
    // A face that the shaper has found already keeps its number.
    std::vector<uint32_t>& numbers = rememberedFaces.emplace();
    for (const RememberedFace& face : last.faces) {
      const auto known = std::ranges::find(Fonts(), face.face, &UsedFont::face);
      numbers.push_back(known - Fonts().begin());
      if (known == Fonts().end()) Fonts().push_back({nullptr, face.painted, face.face});
    }
  }
  TextLayout layout = found->second;
  for (PlacedGlyph& glyph : layout.glyphs) glyph.glyph.font = (*rememberedFaces)[glyph.glyph.font];
  recalled.push_back({key, text, font, box, std::string(box.ellipsis), layout});
  PostCheck();
  return layout;
}

}  // namespace

TextLayout TextLayout::Shape(const StyledText& text, const FontStyle& font, const TextBox& box) {
  ++shapeCount;
  if (!isRemembering) return Typesetter(text, font, box).Run();
  std::string key = LayoutKey(text, font, box);
  std::optional<TextLayout> layout = Recall(key, text, font, box);
  if (!layout) layout = Typesetter(text, font, box).Run();
  if (laidOut.size() < kTextsRemembered) laidOut.emplace(std::move(key), *layout);
  return std::move(*layout);
}

size_t TextLayout::ShapeCount() { return shapeCount; }

void TextLayout::FindFonts(const std::filesystem::path& remembered) {
  if (contextMade || listingFonts.valid()) return;
  listingFonts = std::async(std::launch::async, [remembered] {
    (void)FcInit();
    try {
      if (const auto text = remembered.empty() ? std::nullopt : ReadFileIfPresent(remembered)) {
        return ReadRemembered(*text);
      }
    } catch (const std::exception&) {
      // Then the fonts are matched when they are first needed, as without the file.
    }
    return FirstStart();
  });
}

void TextLayout::OpenShaper() {
  if (contextMade || findingFonts.valid()) return;
  findingFonts = std::async(std::launch::async, [read = listingFonts] {
    SharedLibrary::OpenEach(kShaperLibraries);
    (void)Pango();
    const Remembered& remembered = LastStart(read);
    PangoContext* context = MakeContext();
    std::vector<UsedFont> fonts;
    for (const FontKey& key : remembered.fonts) {
      const FontStyle style{.family = key.family, .size = key.size, .weight = key.weight, .italic = key.italic};
      (void)Typesetter(StyledText::Plain("a"), style, {}, context, fonts).Run();
    }
    // Only what the program's own texts need is remembered.
    fontsUsed.clear();
    return Shaper{context, std::move(fonts)};
  });
}

void TextLayout::RememberFonts(const std::filesystem::path& file) {
  isRemembering = false;
  rememberIn = file;
  // What was laid out from memory is checked in a later frame, and written then: the file holds it already.
  if (recalled.empty() || !Engine::Exists()) return CheckWhenReady();
  PostCheck();
}

bool TextLayout::CheckRemembered() {
  (void)Context();  // the thread that finds the fonts is done with what it remembered
  bool same = true;
  // The fonts of the texts laid out from memory are needed as much as the others.
  const bool remembering = isRemembering.exchange(true);
  for (Recalled& text : std::exchange(recalled, {})) {
    text.box.ellipsis = text.ellipsis;
    TextLayout shaped = Typesetter(text.text, text.font, text.box).Run();
    if (shaped == text.layout) continue;
    same = false;
    if (const auto known = laidOut.find(text.key); known != laidOut.end()) known->second = std::move(shaped);
  }
  isRemembering = remembering;
  if (rememberIn) WriteMemory(*std::exchange(rememberIn, std::nullopt));
  return same;
}

Rect TextLayout::Caret(size_t index) const {
  const auto line = std::prev(std::ranges::upper_bound(lines, index, {}, &TextLine::begin));
  float x = line->bounds.min.x;
  for (const PlacedGlyph& glyph : glyphs) {
    if (glyph.begin > index) break;
    if (glyph.line != line - lines.begin()) continue;
    x = Lerp(glyph.leadingX, glyph.trailingX, InverseLerp(glyph.begin, glyph.end, index));
  }
  return {{x, line->bounds.min.y}, {0, line->bounds.size.y}};
}

size_t TextLayout::IndexAt(Vec2 point) const {
  uint32_t line = 0;
  while (line + 1 < lines.size() && point.y < lines[line].bounds.min.y) ++line;
  // The end of a wrapped line is the start of the next, where the caret would be shown.
  const size_t nextLine = line + 1 < lines.size() ? lines[line + 1].begin : std::string::npos;

  size_t nearest = lines[line].begin;
  float distance = std::numeric_limits<float>::infinity();
  const auto consider = [&](size_t index, float x) {
    if (index == nextLine || std::abs(x - point.x) >= distance) return;
    nearest = index;
    distance = std::abs(x - point.x);
  };
  for (const PlacedGlyph& glyph : glyphs) {
    if (glyph.line != line) continue;
    consider(glyph.begin, glyph.leadingX);
    consider(glyph.end, glyph.trailingX);
  }
  return nearest;
}

std::vector<Rect> TextLayout::Cover(size_t begin, size_t end) const {
  std::vector<Rect> rects;
  for (const PlacedGlyph& glyph : glyphs) {
    if (glyph.begin < begin || glyph.begin >= end) continue;
    const Rect& line = lines[glyph.line].bounds;
    auto [left, right] = std::pair<float, float>(std::minmax(glyph.leadingX, glyph.trailingX));
    if (!rects.empty() && rects.back().min.y == line.min.y && left <= rects.back().Max().x + kSlack &&
        right >= rects.back().min.x - kSlack) {
      left = std::min(left, rects.back().min.x);
      right = std::max(right, rects.back().Max().x);
      rects.pop_back();
    }
    rects.push_back({{left, line.min.y}, {right - left, line.size.y}});
  }
  return rects;
}

GlyphPicture PaintGlyph(const PlacedGlyph& glyph, float scale, float shift, GlyphEffect effect) {
  const float margin = 2 + effect.outline + effect.blur;
  const Vec2i min = glm::floor((glyph.ink.min - glyph.origin) * scale - margin);
  const Vec2i max = glm::ceil((glyph.ink.Max() - glyph.origin) * scale + margin + Vec2(shift, 0));
  Bitmap bitmap = PaintBitmap(max - min, [&](cairo_t* painter) {
    cairo_translate(painter, shift - min.x, max.y);
    cairo_scale(painter, scale, scale);
    // Cairo moves a ready-made glyph to a whole pixel, but fills an outline exactly where it lies.
    Show(painter, glyph.glyph, glyph.colored ? 0 : std::max(effect.outline, 0.02f) / scale);
  });
  if (effect.blur > 0) bitmap.Blur(effect.blur);
  return {std::move(bitmap), min};
}

bool IsSymbol(std::string_view family, std::string_view text) {
  if (const std::optional<char32_t> character = OneEmoji(family, text)) return IsHeldByTheEmojiFont(*character);
  SymbolKey key(family, text);
  if (!LastStart().symbols.contains(key) && !FindSymbol(family, text, 96)) return false;
  RememberSymbol(std::move(key));
  return true;
}

Bitmap PaintSymbol(std::string_view family, std::string_view text, Vec2i size) {
  constexpr float kSize = 96;
  const auto symbol = FindSymbol(family, text, kSize);
  if (!symbol) return Bitmap(size);
  // An icon is designed on its em square, an emoji on the picture that the font holds.
  const Rect frame = symbol->colored ? Rect{symbol->ink.min - symbol->origin, symbol->ink.size} : Rect{{}, Vec2(kSize)};
  const float scale = std::min(size.x / frame.size.x, size.y / frame.size.y);
  return PaintBitmap(size, [&](cairo_t* painter) {
    cairo_translate(painter, size.x / 2.0, size.y / 2.0);
    cairo_scale(painter, scale, scale);
    cairo_translate(painter, -frame.Center().x, frame.Center().y);
    Show(painter, symbol->glyph, symbol->colored ? 0 : 0.02f / scale);
  });
}

}  // namespace quellin

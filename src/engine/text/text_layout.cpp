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
#include "engine/text/internal/shaper.h"
#include "engine/text/text.h"

namespace quellin {

using namespace text;

namespace {

size_t shapeCount = 0, keptCount = 0;

// The shaper's libraries, and those that they bring, are the largest part of the program's. They are opened by hand
// once the window is made, on the thread that finds the fonts, so that the loader takes them in beside the start's
// own work and not before `main`; the first text waits for them. The font map's one needs all the others.
QUELLIN_LIBRARY_FUNCTIONS(FontMapFunctions, "libpangoft2-1.0.so.0", pango_, ft2_font_map_new,
                          ft2_font_map_set_resolution, fc_font_map_set_default_substitute, fc_font_get_pattern);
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

// Those that texts have asked for, which a start makes ready for the next one.
std::set<FontKey> fontsUsed;
// Until the first frame; the thread that finds the fonts reads it.
std::atomic<bool> isRemembering = true;

// Those that the texts and pictures of a start have found, which the next start knows without shaping them: the first
// is asked for by the start scene, long before the shaper's libraries are in. Only the main thread uses them.
std::set<SymbolKey> symbolsUsed;

void RememberSymbol(SymbolKey key) {
  const bool writable = std::ranges::none_of(key.first + key.second, [](char c) { return c == '\t' || c == '\n'; });
  if (isRemembering && writable && symbolsUsed.size() < kFontsRemembered) symbolsUsed.insert(std::move(key));
}

// Only the main thread uses what follows.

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

// The texts shaped last, by `LayoutKey`, oldest first: a figure that rolls through a few values, as a reward's last
// digit does once a frame, is shaped once for each of them.
constexpr size_t kRecentLayouts = 32;
std::vector<std::pair<std::string, TextLayout>> recentLayouts;

// Read by `FindFonts` on a thread of its own, beside the font list.
std::shared_future<Remembered> listingFonts;

// Made by `OpenShaper` on a thread of its own, with the fonts that it found.
struct Shaper {
  PangoContext* context = nullptr;
  std::vector<UsedFont> fonts;
};
std::future<Shaper> findingFonts;
bool contextMade = false;

// A start whose first texts are all laid out from the last start's memory needs no shaper before its first frame, and
// its libraries and fonts would only take processors from it: the thread that opens them waits until a text is
// shaped, the first frame is shown or the program ends, whichever comes first.
std::atomic<bool> shaperWanted = false;

void WantShaper() {
  shaperWanted = true;
  shaperWanted.notify_all();
}

// Made after `findingFonts`, so that it goes before it: a thread still waiting is let go before its end is waited for.
struct LetTheShaperGo {
  ~LetTheShaperGo() { WantShaper(); }
} letTheShaperGo;

// Without a file, the plain style is made ready.
Remembered FirstStart() {
  const FontStyle plain;
  return {.fonts = {{plain.family, plain.size, plain.weight, plain.italic}}};
}

const Remembered& LastStart(const std::shared_future<Remembered>& read = listingFonts) {
  static const Remembered first = FirstStart();
  return read.valid() ? read.get() : first;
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

// Gives a font that the shaper found to the one of the same face that the last start remembered, if there is one, so
// that the glyphs laid out from memory and those shaped from then on name the same font.
std::optional<uint32_t> Adopted(PangoFont* font, const std::string& face, std::vector<UsedFont>& fonts) {
  const auto remembered = std::ranges::find_if(
      fonts, [&](const UsedFont& known) { return !known.shaped && !face.empty() && known.face == face; });
  if (remembered == fonts.end()) return std::nullopt;
  remembered->shaped = font;
  return remembered - fonts.begin();
}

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

const PangoFunctions& text::Pango() {
  (void)FontMaps();
  static const PangoFunctions functions;
  return functions;
}

const ObjectFunctions& text::Objects() {
  (void)FontMaps();
  static const ObjectFunctions functions;
  return functions;
}

void text::Remember(FontKey key) {
  if (isRemembering && fontsUsed.size() < kFontsRemembered) fontsUsed.insert(std::move(key));
}

std::vector<UsedFont>& text::Fonts() {
  static auto& fonts = *new std::vector<UsedFont>;
  return fonts;
}

uint32_t text::FontNumber(PangoFont* font, std::vector<UsedFont>& fonts) {
  const size_t number = std::ranges::find(fonts, font, &UsedFont::shaped) - fonts.begin();
  if (number < fonts.size()) return number;
  FcPattern* const pattern = FontMaps().fc_font_get_pattern(reinterpret_cast<PangoFcFont*>(font));
  std::string face = FaceOf(pattern);
  auto* const shaped = static_cast<PangoFont*>(Objects().ref(font));
  if (const std::optional<uint32_t> remembered = Adopted(shaped, face, fonts)) return *remembered;
  fonts.push_back({shaped, PaintedFont(pattern, shaped), std::move(face)});
  return fonts.size() - 1;
}

PangoContext* text::Context() {
  static PangoContext* const context = [] {
    contextMade = true;
    if (!findingFonts.valid()) return MakeContext();
    WantShaper();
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

bool text::IsMissing(Glyph glyph) { return glyph.id != PANGO_GLYPH_EMPTY && glyph.id & PANGO_GLYPH_UNKNOWN_FLAG; }

PangoRectangle text::InkOf(Glyph glyph, const std::vector<UsedFont>& fonts) {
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

TextLayout TextLayout::Shape(const StyledText& text, const FontStyle& font, const TextBox& box) {
  ++shapeCount;
  std::string key = LayoutKey(text, font, box);
  const auto recent = std::ranges::find(recentLayouts, key, &std::pair<std::string, TextLayout>::first);
  if (recent != recentLayouts.end()) {
    ++keptCount;
    std::rotate(recent, recent + 1, recentLayouts.end());
    return recentLayouts.back().second;
  }
  std::optional<TextLayout> layout;
  if (isRemembering) {
    layout = Recall(key, text, font, box);
    if (!layout) layout = Typeset(text, font, box);
    if (laidOut.size() < kTextsRemembered) laidOut.emplace(key, *layout);
  } else {
    layout = Typeset(text, font, box);
  }
  if (recentLayouts.size() == kRecentLayouts) recentLayouts.erase(recentLayouts.begin());
  return recentLayouts.emplace_back(std::move(key), std::move(*layout)).second;
}

size_t TextLayout::ShapeCount() { return shapeCount; }

size_t TextLayout::KeptCount() { return keptCount; }

void TextLayout::ForgetShaped() { recentLayouts.clear(); }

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
    const Remembered& remembered = LastStart(read);
    if (!remembered.layouts.empty()) shaperWanted.wait(false);
    SharedLibrary::OpenEach(kShaperLibraries);
    (void)Pango();
    PangoContext* context = MakeContext();
    std::vector<UsedFont> fonts;
    for (const FontKey& key : remembered.fonts) {
      const FontStyle style{.family = key.family, .size = key.size, .weight = key.weight, .italic = key.italic};
      (void)Typeset(StyledText::Plain("a"), style, {}, context, fonts);
    }
    // Only what the program's own texts need is remembered.
    fontsUsed.clear();
    return Shaper{context, std::move(fonts)};
  });
}

void TextLayout::RememberFonts(const std::filesystem::path& file) {
  isRemembering = false;
  WantShaper();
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
    TextLayout shaped = Typeset(text.text, text.font, text.box);
    if (shaped == text.layout) continue;
    same = false;
    ForgetShaped();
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

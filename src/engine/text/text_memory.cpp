#include <cmath>
#include <filesystem>
#include <optional>
#include <span>

#include <cairo-ft.h>

#include "engine/base/strings.h"
#include "engine/text/internal/shaper.h"

// The file in which a start leaves the next one the fonts, symbols and first texts that it needed.
namespace quellin {

using namespace text;

namespace {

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

// A face's file, as it is now.
std::string StampOf(const std::string& face) {
  FcPattern* const pattern = face.empty() ? nullptr : PatternOf(face);
  FcChar8* file = nullptr;
  const bool found = pattern && FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch;
  std::string stamp = found ? FileStamp(reinterpret_cast<const char*>(file)) : std::string();
  if (pattern) FcPatternDestroy(pattern);
  return stamp;
}

}  // namespace

std::string text::LayoutKey(const StyledText& text, const FontStyle& font, const TextBox& box) {
  std::string key = fmt::format("{}|{}|{}|{:d}|{:d}|{}|{}|", font.family, font.size, font.weight, font.italic,
                                font.tabular, font.letterSpacing, font.lineSpacing);
  // The spans are counted, so that words after them cannot read as spans of their own.
  fmt::format_to(std::back_inserter(key), "{}|{}|{:d}|{:d}|{}|{}|{}|{}|{}|", box.size.x, box.size.y, box.wrap,
                 box.truncate, box.ellipsis, box.maxLines, box.minFontSize, box.alignment, text.spans.size());
  for (const TextSpan& span : text.spans) {
    fmt::format_to(std::back_inserter(key), "{} {} {} {} {:d}{:d}{:d}|", span.begin, span.size.value_or(-1),
                   span.sizeFactor, span.sizeOffset, span.bold, span.italic, span.icon);
  }
  return key.append(text.text);
}

bool text::Covers(const TextLayout& layout, size_t length) {
  return std::ranges::all_of(layout.lines, [&](const TextLine& line) { return line.end <= length; }) &&
         std::ranges::all_of(layout.glyphs, [&](const PlacedGlyph& glyph) { return glyph.end <= length; });
}

// One a line, between tabs: a font's family, size, weight and whether italic; or a symbol's family and text; or, after
// a word that begins with @, the stamp of the program that wrote the memory or of the fonts that it knew, a face with
// the stamp of its file, or a text's key and layout. What is not understood is passed over, but texts are laid out
// from memory only when all of it is understood and still holds: it is not trusted for sizes or places before it has
// been checked.
Remembered text::ReadRemembered(std::string_view text) {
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

std::string text::WriteRemembered(const std::set<FontKey>& fonts, const std::set<SymbolKey>& symbols) {
  std::string text;
  for (const FontKey& key : fonts)
    text += fmt::format("{}\t{}\t{}\t{:d}\n", key.family, key.size, key.weight, key.italic);
  for (const auto& [family, symbol] : symbols) text += fmt::format("{}\t{}\n", family, symbol);
  return text;
}

// The program's stamp, then each face that the layouts' glyphs come from with its file's stamp, then the layouts. One
// with a glyph whose face cannot be remembered is left out.
std::string text::WriteLayouts(const std::map<std::string, TextLayout>& layouts) {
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

}  // namespace quellin

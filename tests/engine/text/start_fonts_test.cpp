#include <chrono>
#include <map>
#include <thread>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "engine/scene/engine.h"
#include "engine/text/text_layout.h"

namespace quellin {
namespace {

// What a start remembers of its fonts, without the texts' layouts.
std::string FontLines(const std::filesystem::path& file) {
  std::string lines;
  for (const std::string& line : Split(ReadFile(file), '\n', EmptyParts::Drop)) {
    if (!line.starts_with('@')) lines += line + '\n';
  }
  return lines;
}

// The fonts that one start's first texts needed are made ready beside the next start's other work, whatever else the
// file holds, and the symbols that it found are known without shaping them; what is remembered then is what the
// program's own texts and pictures needed. In a process of its own, since a process finds its fonts once.
TEST(StartFontsDeathTest, RememberedFontsAreMadeReadyAndTheProgramsOwnAreRemembered) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const TemporaryFolder folder;
  const std::filesystem::path remembered = folder.Path() / "start-fonts.tsv";
  const auto start = [&] {
    WriteFileAtomically(remembered,
                        "Inter\t40\t800\t0\nnot a font\nInter\tbig\t500\t0\n\t30\t500\t0\n"
                        "Inter\t1e9\t500\t0\nMaterial Icons\t96\t0\t0\nMaterial Icons\thome\n\thome\n");
    TextLayout::FindFonts(remembered);
    TextLayout::OpenShaper();
    const bool rememberedSymbol = IsSymbol(kIconFont, "home");
    const size_t shapedForIt = TextLayout::ShapeCount();
    const bool foundSymbol = IsSymbol(kIconFont, "settings") && !IsSymbol(kIconFont, "no_such_icon");
    const TextLayout layout =
        TextLayout::Shape(StyledText::Plain("Quellin"), {.size = 40, .weight = 800, .italic = true});
    TextLayout::RememberFonts(remembered);
    fmt::print(stderr, "{} glyphs, {} shaped, {} for the remembered symbol, {} [{}]", layout.glyphs.size(),
               TextLayout::ShapeCount(), shapedForIt, rememberedSymbol && foundSymbol, FontLines(remembered));
    // The death test's process made a folder of its own, which _exit would leave behind.
    std::filesystem::remove_all(folder.Path());
    _exit(0);
  };
  EXPECT_EXIT(start(), testing::ExitedWithCode(0),
              "7 glyphs, 3 shaped, 0 for the remembered symbol, true \\[Inter\t40\t800\t1\nMaterial Icons\t96\t0\t0\n"
              "Material Icons\thome\nMaterial Icons\tsettings\n\\]");
}

struct Shaped {
  StyledText text;
  FontStyle font;
  TextBox box;
};

// A first frame's texts: plain, tagged, right to left, in other scripts, emoji, wrapped, shrunk to fit, cut short, an
// inline icon and a symbol.
std::vector<Shaped> FirstTexts() {
  const FontStyle plain;
  return {{StyledText::Plain("Quellin 1,234.50"), plain},
          {StyledText::FromMarkup("<b>Bold</b> and <i>italic</i> <size=+8>big</size>"), plain},
          {StyledText::Plain("مرحبا 123"), plain},
          {StyledText::Plain("안녕 สวัสดี 🎰♠️"), plain},
          {StyledText::Plain("The quick brown fox jumps over the lazy dog"), plain, {.size = {150, 0}, .wrap = true}},
          {StyledText::Plain("Shrinks to fit"), {.size = 40, .weight = 700}, {.size = {120, 30}, .minFontSize = 12}},
          {StyledText::Plain("Cut short here"), plain, {.size = {90, 30}, .truncate = true, .ellipsis = "…"}},
          {StyledText::FromMarkup("<icon=home> Home"), {.italic = true}, {.alignment = 0.5f}},
          {StyledText::Plain("settings"), {.family = std::string(kIconFont), .size = 96, .tabular = false}}};
}

std::vector<TextLayout> ShapeAll(const std::vector<Shaped>& texts) {
  std::vector<TextLayout> layouts;
  for (const auto& [text, font, box] : texts) layouts.push_back(TextLayout::Shape(text, font, box));
  return layouts;
}

// Each glyph's pixels at two scales, the second outlined, with their offsets.
std::vector<std::vector<Pixel>> PaintAll(const std::vector<TextLayout>& layouts) {
  std::vector<std::vector<Pixel>> pictures;
  for (const TextLayout& layout : layouts) {
    for (const PlacedGlyph& glyph : layout.glyphs) {
      for (const GlyphPicture& picture : {PaintGlyph(glyph, 1.5f, 1 / 3.f), PaintGlyph(glyph, 1, 0, {.outline = 2})}) {
        std::vector<Pixel>& pixels =
            pictures.emplace_back(picture.bitmap.Pixels().begin(), picture.bitmap.Pixels().end());
        pixels.push_back({uint8_t(picture.offset.x), uint8_t(picture.offset.y), uint8_t(picture.bitmap.Size().x), 0});
      }
    }
  }
  return pictures;
}

bool IsShaperLoaded() { return dlopen("libpango-1.0.so.0", RTLD_LAZY | RTLD_NOLOAD) != nullptr; }

// The font files that the process has mapped more than once.
std::string FontFilesMappedTwice() {
  std::map<std::string, int> mapped;
  for (const std::string& line : Split(ReadFile("/proc/self/maps"), '\n')) {
    const size_t file = line.find(" /");
    if (file != std::string::npos && Contains(line, "/fonts/")) ++mapped[line.substr(file + 1)];
  }
  std::string twice;
  for (const auto& [file, times] : mapped) twice += times > 1 ? file + ' ' : "";
  return twice;
}

// The first start, in a process of its own, as a process finds its fonts and opens its shaper once.
void StartAndRemember(const std::filesystem::path& file) {
  const pid_t child = fork();
  if (child == 0) {
    TextLayout::FindFonts(file);
    TextLayout::OpenShaper();
    (void)ShapeAll(FirstTexts());
    TextLayout::RememberFonts(file);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
}

// Whether the shaper's libraries stay unloaded for a while, long enough for a thread that opens them to have done so.
bool ShaperStaysUnloaded() {
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
       std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(5))) {
    if (IsShaperLoaded()) return false;
  }
  return true;
}

// Whether the shaper's thread loads its libraries by itself, no text asking for them, in a time that a busy machine
// allows.
bool ShaperLoadsUnasked() {
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
       std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(5))) {
    if (IsShaperLoaded()) return true;
  }
  return false;
}

// The second start lays out the first frame's texts and paints their glyphs before the shaper's libraries are loaded,
// and they come out as the shaper sets them: the same glyphs of the same fonts in the same places, painted the same.
// Its shaper's thread, started as the program starts it, opens nothing before the first frame is shown, and opens the
// libraries once it is, before any text needs them. The painter's faces of the fonts remembered and the shaper's
// copies of their files are not two mappings of a file.
TEST(StartFontsDeathTest, ASecondStartLaysOutItsFirstTextsWithoutTheShaperAsItShapesThem) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto starts = [] {
    const TemporaryFolder folder;
    const std::filesystem::path remembered = folder.Path() / "start-fonts.tsv";
    StartAndRemember(remembered);
    TextLayout::FindFonts(remembered);
    TextLayout::OpenShaper();
    const std::vector<TextLayout> recalled = ShapeAll(FirstTexts());
    const std::vector<std::vector<Pixel>> painted = PaintAll(recalled);
    const bool withoutShaper = ShaperStaysUnloaded();
    // As the program does, with frames after the first: the memory is checked and written again in one of them.
    bool openedOnceShown = false;
    {
      Engine engine;
      TextLayout::RememberFonts(folder.Path() / "again.tsv");
      openedOnceShown = ShaperLoadsUnasked();
      for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
           !std::filesystem::exists(folder.Path() / "again.tsv") && std::chrono::steady_clock::now() < until;) {
        engine.Step();
      }
    }
    const std::vector<TextLayout> shaped = ShapeAll(FirstTexts());
    const bool sameGlyphs = recalled == shaped;
    const bool samePictures = painted == PaintAll(shaped);
    fmt::print(stderr,
               "{} texts, {} glyphs, without the shaper {}, opened once shown {}, the same {} {}, remembered again {}, "
               "mapped twice [{}]",
               recalled.size(), painted.size() / 2, withoutShaper, openedOnceShown, sameGlyphs, samePictures,
               ReadFile(remembered) == ReadFileIfPresent(folder.Path() / "again.tsv"), FontFilesMappedTwice());
    std::filesystem::remove_all(folder.Path());
    _exit(0);
  };
  EXPECT_EXIT(starts(), testing::ExitedWithCode(0),
              "9 texts, [1-9][0-9]+ glyphs, without the shaper true, opened once shown true, the same true true, "
              "remembered again true, mapped twice \\[\\]");
}

// Cells of the memory's lines, changed one at a time, and whether the texts are still laid out from it. The layout's
// numbers begin with its size, font size, truncation and line count, then eight for each line, then the glyph count,
// and fourteen for each glyph: face, glyph, origin, ink, characters, caret sides, line and colour.
TEST(StartFontsDeathTest, AStaleOrDamagedMemoryIsNotUsed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Damage {
    std::string name, kind;
    size_t cell;
    // Of the cell's words; all of it when none.
    std::optional<size_t> word;
    std::string value;
    // What of the cell the value takes the place of, when not all of it.
    std::string replaced;
  };
  const std::vector<Damage> damages{{"none", "@program", 1, {}, ""},
                                    {"another program", "@program", 1, {}, "1"},
                                    {"another font list", "@fonts", 1, {}, "1"},
                                    {"a font file changed", "@face", 5, {}, "1"},
                                    {"a font file that the list has not", "@face", 1, {}, "", "file="},
                                    {"a face not understood", "@face", 1, {}, ":=:"},
                                    {"a glyph of no face", "@text", 2, 14, "99"},
                                    {"a glyph past the text's end", "@text", 2, 23, "9999"},
                                    {"a glyph on no line", "@text", 2, 26, "7"},
                                    {"a glyph that its face has not", "@text", 2, 15, "9999999"},
                                    {"a number not finite", "@text", 2, 0, "nan"},
                                    {"a number missing", "@text", 2, 4, ""},
                                    {"a line that does not begin the text", "@text", 2, 5, "1"}};
  const auto starts = [&] {
    const TemporaryFolder folder;
    const std::filesystem::path remembered = folder.Path() / "start-fonts.tsv";
    StartAndRemember(remembered);
    const std::vector<std::string> lines = Split(ReadFile(remembered), '\n', EmptyParts::Drop);
    // A copy of the first face's font file, the same to its size and time, where the font list has none.
    const auto face = std::ranges::find_if(lines, [](const std::string& line) { return line.starts_with("@face"); });
    const size_t path = face->find("file=") + 5;
    const std::filesystem::path font = face->substr(path, face->find(':', path) - path), copy = folder.Path() / "a.otf";
    std::filesystem::copy_file(font, copy);
    std::filesystem::last_write_time(copy, std::filesystem::last_write_time(font));
    for (Damage damage : damages) {
      if (damage.replaced == "file=") damage = {damage.name, damage.kind, damage.cell, {}, copy, font};
      std::string damaged;
      for (const std::string& line : lines) {
        std::vector<std::string> cells = Split(line, '\t');
        if (cells[0] == damage.kind && damage.name != "none") {
          std::string& cell = cells.at(damage.cell);
          if (damage.word) {
            std::vector<std::string> words = Split(cell, ' ');
            words.at(*damage.word) = damage.value;
            cell = Join(words, " ");
          } else if (!damage.replaced.empty()) {
            if (const size_t at = cell.find(damage.replaced); at != std::string::npos)
              cell.replace(at, damage.replaced.size(), damage.value);
          } else {
            cell = damage.value;
          }
        }
        damaged += Join(cells, "\t") + '\n';
      }
      const std::filesystem::path file = folder.Path() / "damaged.tsv";
      WriteFileAtomically(file, damaged);
      const pid_t child = fork();
      if (child == 0) {
        TextLayout::FindFonts(file);
        (void)TextLayout::Shape(StyledText::Plain("Quellin 1,234.50"), {});
        _exit(IsShaperLoaded() ? 1 : 0);
      }
      int status = 0;
      waitpid(child, &status, 0);
      fmt::print(stderr, "{}: {}; ", damage.name, WEXITSTATUS(status) == 0 ? "used" : "shaped");
    }
    std::filesystem::remove_all(folder.Path());
    _exit(0);
  };
  EXPECT_EXIT(starts(), testing::ExitedWithCode(0),
              "none: used; another program: shaped; another font list: shaped; a font file changed: shaped; "
              "a font file that the list has not: shaped; a face not understood: shaped; a glyph of no face: shaped; "
              "a glyph past the text's end: shaped; a glyph on no line: shaped; a glyph that its face has not: shaped; "
              "a number not finite: shaped; a number missing: shaped; a line that does not begin the text: shaped; ");
}

}  // namespace
}  // namespace quellin

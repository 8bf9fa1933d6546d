#include "engine/base/files.h"
#include "engine/text/text_layout.h"

namespace quellin {
namespace {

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
               TextLayout::ShapeCount(), shapedForIt, rememberedSymbol && foundSymbol, ReadFile(remembered));
    // The death test's process made a folder of its own, which _exit would leave behind.
    std::filesystem::remove_all(folder.Path());
    _exit(0);
  };
  EXPECT_EXIT(start(), testing::ExitedWithCode(0),
              "7 glyphs, 3 shaped, 0 for the remembered symbol, true \\[Inter\t40\t800\t1\nMaterial Icons\t96\t0\t0\n"
              "Material Icons\thome\nMaterial Icons\tsettings\n\\]");
}

}  // namespace
}  // namespace quellin

/*
 * Checks text from its markup to its pixels. Many tests set words and styling on the fixture's one
 * text, then read back its layout, glyph boxes, caret places or the picture that Draw renders.
 * Others call the layout, the font list or the symbol painter directly. The shaping counters are
 * static and outlive a test, so a test notes the count first and compares with it later.
 */
#include "engine/text/text.h"

#include <map>
#include <memory>
#include <set>
#include <string>

#include <glib.h>

#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "engine/render/3d/flats.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/text/internal/shaper.h"
#include "engine/text/text_layout.h"
#include "tests/support/canvas_test.h"

namespace quellin {
namespace {

// The texts shaped, less those handed out again as they were kept.
size_t ShapedAnew() { return TextLayout::ShapeCount() - TextLayout::KeptCount(); }

class TextTest : public CanvasTest {
 protected:
  float WidthOf(std::string_view text) {
    m_text->SetText(text);
    return m_text->PreferredWidth();
  }

  // Of the pixels that show about this colour.
  int Count(Color color) const {
    const auto matcher = Shows(color, 40);
    return std::ranges::count_if(m_picture.Pixels(), [&](Pixel pixel) { return matcher.Matches(pixel.ToColor()); });
  }

  // Centred on the origin, 200 by 100, so its own coordinates run from -100 to 100 across and from
  // -50 to 50 up.
  Ref<Text> m_text = Add<Text>({{0, 0}, {200, 100}});
};

TEST_F(TextTest, ReadsTagsOnlyWhenAskedAndNeverAPlayers) {
  m_text->SetText("<b>Ann</b>");
  EXPECT_EQ(m_text->ShownText(), "<b>Ann</b>");

  m_text->SetMarkup(true);
  // Tag names are read in either case, and a tag may close while one opened inside it is still
  // open. What is no known tag, has a bad value, closes nothing or is cut short stays as words.
  // Escaped words show their own tags and leave the styling around them alone.
  for (const auto& [markup, shown] : std::vector<std::pair<std::string, std::string>>{
           {"<b>Ann</b><br><COLOR=red>won</color>", "Ann\nwon"},
           {"<b><size=80%>a</b>b</size>", "ab"},
           {"1 < 2 <b>and</b> 3 > 2", "1 < 2 and 3 > 2"},
           {"<wink> </b> <color=nope> <size=nan> <b", "<wink> </b> <color=nope> <size=nan> <b"},
           {"<b>" + EscapeMarkup("</b><size=900>x") + "</b>", "</b><size=900>x"},
           {"bad \xFF byte", "bad \uFFFD byte"}}) {
    m_text->SetText(markup);
    EXPECT_EQ(m_text->ShownText(), shown);
  }
  EXPECT_NEAR(WidthOf("<size=48>Hello</size>"), 2 * WidthOf("Hello"), 2);
  EXPECT_GT(WidthOf("<b>Hello</b>"), WidthOf("Hello"));
}

// Both figures hold six digits, a comma and a point, so their widths differ only if digits do. A
// running counter would otherwise shift sideways.
TEST_F(TextTest, DigitsAreEquallyWide) { EXPECT_EQ(WidthOf("1,111.11"), WidthOf("8,000.49")); }

TEST_F(TextTest, WrapsShrinksOrEndsInAnEllipsis) {
  m_text->SetText("The quick brown fox jumps over the lazy dog, and then does it all again");
  // Room exactly as wide as the words is the edge case: rounding must not push the last word onto
  // a second line.
  m_text->Rectangle()->SetWidth(m_text->PreferredWidth());
  EXPECT_EQ(m_text->LineCount(), 1);

  m_text->Rectangle()->SetSize({200, 70});
  EXPECT_GT(m_text->LineCount(), 3);
  EXPECT_NEAR(m_text->PreferredHeight(), m_text->TextBounds().size.y, 1);

  // The lower bound fails a text that shrank or was cut too far; the 0.2 above the 200 units of
  // room allows for rounding.
  const auto expectToFit = [&] {
    EXPECT_THAT(m_text->TextBounds().size.x, testing::AllOf(testing::Gt(150), testing::Le(200.2f)));
    EXPECT_LE(m_text->TextBounds().size.y, 70);
  };
  m_text->SetOverflow(TextOverflow::Ellipsis);
  EXPECT_TRUE(m_text->IsTruncated());
  EXPECT_EQ(m_text->LineCount(), 2);
  expectToFit();

  // With a smallest size given, the text shrinks before it is cut. All the words now fit at a size
  // between 10 and 24, so no ellipsis is needed.
  m_text->SetMinFontSize(8);
  EXPECT_FALSE(m_text->IsTruncated());
  EXPECT_THAT(m_text->FittedFontSize(), testing::AllOf(testing::Gt(10), testing::Lt(24)));
  expectToFit();

  // On a single line even size 8 is too wide for 200 units, so the size stops at its floor and the
  // ellipsis comes back.
  m_text->SetWrap(false);
  EXPECT_TRUE(m_text->IsTruncated());
  EXPECT_EQ(m_text->FittedFontSize(), 8);
  expectToFit();
}

TEST_F(TextTest, GivesTheCornersOfVisibleGlyphsAndFindsLinks) {
  m_text->SetMarkup(true);
  m_text->SetAlign(TextAlign::TopLeft);
  m_text->SetText("a b\n<link=\"terms\">cd</link> e");
  // Spaces and the line break have no box, which leaves a, b, c, d and e. Index 2 is c, on the
  // second line, and lies lower because y grows upwards; 3 is d, inside the link, and 4 is e,
  // outside it.
  const std::vector<Rect> glyphs = m_text->GlyphRects();
  ASSERT_EQ(glyphs.size(), 5u);
  EXPECT_NEAR(glyphs[0].min.x, -100, 3);
  EXPECT_LT(glyphs[2].Max().y, glyphs[0].min.y);
  EXPECT_EQ(m_text->LinkAt(glyphs[3].Center()), "terms");
  EXPECT_EQ(m_text->LinkAt(glyphs[4].Center()), std::nullopt);
}

TEST_F(TextTest, TheCaretGoesBothWaysAndComesBackToItsIndex) {
  m_text->SetText("ab\n\nمرحبا");
  // Indices are byte offsets. Two letters and two line breaks take bytes 0 to 3, and five Arabic
  // letters of two bytes each run from 4 to 14, so 6 falls after the first of them.
  for (const size_t index : {0, 1, 2, 3, 4, 6, 14}) {
    EXPECT_EQ(m_text->IndexAt(m_text->CaretRect(index).Center()), index);
  }
  EXPECT_LT(m_text->CaretRect(0).min.x, m_text->CaretRect(2).min.x);
  EXPECT_GT(m_text->CaretRect(4).min.x, m_text->CaretRect(14).min.x);
  EXPECT_EQ(m_text->SelectionRects(0, 14).size(), 2u);

  m_text->SetText("");
  EXPECT_EQ(m_text->CaretRect(0).Center(), Vec2(0));
}

TEST_F(TextTest, EveryScriptFindsAFont) {
  const auto layout = TextLayout::Shape(StyledText::Plain("Aя 한국어 日本語 ไทย عربي हिन्दी বাংলা 🎰"), {});
  constexpr uint32_t kMissingGlyph = 0x10000000;
  for (const PlacedGlyph& glyph : layout.glyphs) EXPECT_FALSE(glyph.glyph.id & kMissingGlyph) << glyph.begin;
  EXPECT_TRUE(layout.glyphs.back().colored);
}

TEST_F(TextTest, AKeyFollowsTheLanguageUntilTextReplacesIt) {
  std::string language = "en";
  Text::SetTranslator([&](std::string_view key) { return language + ":" + std::string(key); });
  m_text->SetKey("BUY");
  EXPECT_EQ(m_text->GetText(), "en:BUY");

  m_text->SetActive(false);
  language = "ko";
  Text::LanguageChanged();
  EXPECT_EQ(m_text->GetText(), "ko:BUY");

  m_text->SetText("12");
  Text::LanguageChanged();
  EXPECT_EQ(m_text->GetText(), "12");
}

TEST_F(TextTest, ShapesAgainOnlyWhenTheWordsOrTheRoomChange) {
  m_text->SetText("Steady");
  Draw();
  const size_t shaped = TextLayout::ShapeCount();
  // None of these changes the words or the room. The full count is compared, so even a request
  // answered by a kept layout would fail the test.
  m_text->SetText("Steady");
  m_text->SetColor(kBlack);
  m_text->FieldsChanged();
  m_text->Rectangle()->SetAnchoredPosition({90, 40});
  Draw();
  EXPECT_EQ(TextLayout::ShapeCount(), shaped);
}

// As a reward's last digit rolls, one step a frame: each value is shaped the first time that it shows.
TEST_F(TextTest, AFigureRollingThroughAFewValuesIsShapedOnceForEach) {
  const auto roll = [&] {
    for (const char* figure : {"41", "42", "43"}) {
      m_text->SetText(figure);
      Draw();
    }
  };
  // The first round shapes the three values. The second passes only if all three layouts are kept,
  // not just the latest, as 43 is followed by 41.
  roll();
  const size_t shaped = ShapedAnew();
  roll();
  EXPECT_EQ(ShapedAnew(), shaped);
  EXPECT_EQ(m_text->LineCount(), 1);
  m_text->SetText("44");
  Draw();
  EXPECT_GT(ShapedAnew(), shaped) << "a value not shown before";
}

// A player's words may spell out how another text is styled, followed by its words: they are laid out as they are,
// and not handed the other's layout.
TEST_F(TextTest, WordsThatSpellAnotherTextsStylingAreLaidOutAsThemselves) {
  const StyledText styled{.text = "WIN 5", .spans = {{}, {.begin = 4, .bold = true}}};
  const std::string written = "4 -1 1 0 100|WIN 5";
  (void)TextLayout::Shape(styled, {});
  // The written text is 18 bytes long and the styled one 5, so the end of the last glyph tells
  // whose layout came back.
  const TextLayout layout = TextLayout::Shape(StyledText::Plain(written), {});
  ASSERT_FALSE(layout.glyphs.empty());
  EXPECT_EQ(layout.glyphs.back().end, written.size());
}

// As when a text laid out from the last start's memory comes out otherwise once shaped: every text is laid out again,
// on a canvas and in the world.
TEST_F(TextTest, ChangedFontsLayEveryTextOutAgain) {
  m_text->SetText("Steady");
  const auto inWorld = Make<TextMesh>();
  inWorld->SetText("Steady too");
  Draw();
  ASSERT_TRUE(inWorld->GetMesh());
  const size_t shaped = ShapedAnew();
  Text::ShapingChanged();
  Draw();
  EXPECT_GT(ShapedAnew(), shaped) << "the canvas's text";
  // Counted again after Draw, so that the one further shaping comes from GetMesh, which lays out
  // the world's text when asked.
  const size_t onCanvas = ShapedAnew();
  ASSERT_TRUE(inWorld->GetMesh());
  EXPECT_EQ(ShapedAnew(), onCanvas + 1) << "the text in the world";
}

TEST_F(TextTest, DrawsColourTagsOutlinesAndEmojiInTheirOwnColours) {
  constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};
  m_text->SetFontSize(60);
  m_text->SetColor(kBlue);
  m_text->SetMarkup(true);
  m_text->SetOutline(3, kGreen);
  m_text->SetText("I<color=#FF0000FF>I</color>");
  Draw();
  // Glyph boxes are measured from the rectangle's centre and pixels from the picture's corner,
  // hence half of 200 by 100 is added.
  const Vec2i second = m_text->GlyphRects()[1].Center() + Vec2(100, 50);
  EXPECT_THAT(At(second.x, second.y), Shows(kRed));
  EXPECT_NEAR(Count(kBlue), Count(kRed), 60);
  EXPECT_GT(Count(kGreen), 300);

  m_text->SetText("🍋");
  Draw();
  EXPECT_GT(At(100, 50).r, 0.8f);
  EXPECT_EQ(Count(kGreen), 0);
}

// The shaper and the painter read one copy of each font file: mapped twice, the process would hold its pages twice.
TEST_F(TextTest, TheShaperAndThePainterShareEachFontFile) {
  m_text->SetFontSize(40);
  m_text->SetMarkup(true);
  m_text->SetText("Ann <b>won</b> 🍋");
  Draw();
  m_text->SetFontSize(28);
  Draw();
  std::map<std::string, int> mapped;
  for (const std::string& line : Split(ReadFile("/proc/self/maps"), '\n')) {
    const size_t file = line.find(" /");
    if (file != std::string::npos && Contains(line, "/fonts/")) ++mapped[line.substr(file + 1)];
  }
  // The shaper keeps a copy of the file for each face that it opens from it, and a collection file holds several: each
  // file may be mapped once for each of its faces that the process has shaped with, and no more.
  std::map<std::string, std::set<int>> shapedFaces;
  for (const text::UsedFont& font : text::Fonts()) {
    FcPattern* const pattern = FcNameParse(reinterpret_cast<const FcChar8*>(font.face.c_str()));
    FcChar8* file = nullptr;
    int index = 0;
    if (pattern && FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetInteger(pattern, FC_INDEX, 0, &index) == FcResultMatch) {
      // The file name still belongs to the pattern, so it is copied into the map before the
      // pattern is destroyed.
      shapedFaces[reinterpret_cast<const char*>(file)].insert(index);
    }
    if (pattern) FcPatternDestroy(pattern);
  }
  EXPECT_GE(mapped.size(), 2u) << "a regular and a bold face and the emoji font";
  for (const auto& [file, times] : mapped) {
    // A file that the shaper has not used gets an empty set here, and may still be mapped once. A
    // collection shaped with three of its faces may be mapped three times.
    EXPECT_LE(times, std::max<int>(1, std::ssize(shapedFaces[file]))) << file;
  }
}

TEST_F(TextTest, IconsAndEmojiAreFoundByName) {
  EXPECT_TRUE(Sprite::Icon("3d_rotation"));
  EXPECT_TRUE(Sprite::Emoji("♠"));
  EXPECT_TRUE(Sprite::Emoji("👍🏽"));
  EXPECT_FALSE(Sprite::Icon("no_such_icon"));
  EXPECT_FALSE(Sprite::Emoji("A"));

  EXPECT_TRUE(Sprite::Emoji("🎟️"));
  EXPECT_TRUE(Sprite::Emoji("🏳️‍🌈")) << "a sequence";

  m_text->SetIcon("looks_3");
  // The icon is one glyph as wide as the font size, 24, and not the seven letters of its name.
  EXPECT_EQ(m_text->PreferredWidth(), 24);
  EXPECT_EQ(m_text->GlyphRects().size(), 1u);
}

// A character that no font has still takes room and shows: as a box, clear inside.
TEST(MissingCharacter, ShowsAsAnEmptyBox) {
  const TextLayout layout = TextLayout::Shape(StyledText::Plain("x\u0378"), {.size = 40});
  ASSERT_EQ(layout.glyphs.size(), 2u);
  const PlacedGlyph& box = layout.glyphs[1];
  EXPECT_GT(box.trailingX - box.leadingX, 10);
  EXPECT_GT(box.ink.size.x, 10);
  EXPECT_GT(box.ink.size.y, 20);
  const Bitmap picture = PaintGlyph(box, 1, 0, {}).bitmap;
  const Vec2i middle = picture.Size() / 2;
  EXPECT_EQ(picture.At(middle.x, middle.y).a, 0);
  // Walks in a straight line and leaves out the end point. The step is fixed by the two ends, so
  // they must share a row or a column: from (0, 15) to (10, 15) it reads x from 0 to 9.
  const auto drawnBetween = [&](Vec2i from, Vec2i to) {
    for (Vec2i at = from; at != to; at += glm::sign(to - from)) {
      if (picture.At(at.x, at.y).a > 128) return true;
    }
    return false;
  };
  EXPECT_TRUE(drawnBetween({0, middle.y}, middle)) << "the left side";
  EXPECT_TRUE(drawnBetween({picture.Size().x - 1, middle.y}, middle)) << "the right side";
  EXPECT_TRUE(drawnBetween({middle.x, 0}, middle)) << "the top";
  EXPECT_TRUE(drawnBetween({middle.x, picture.Size().y - 1}, middle)) << "the bottom";
}

// Every byte at which no character begins, and every nul, stands for one U+FFFD, as the shaper's own library reads it.
TEST(Markup, ATextThatIsNotUtf8ReadsAsTheShaperReadsIt) {
  for (const std::string& bytes :
       {std::string("bad \xFF byte"), std::string("cut \xE2\x82"), std::string("\xE2\x82x"),
        std::string("long \xC0\xAF"), std::string("half \xED\xA0\x80"), std::string("past \xF4\x90\x80\x80"),
        std::string("a\0b", 3), std::string("\x80\x80"), std::string("five \xF8\x88\x80\x80\x80"),
        std::string("한국어 🎰 \xEF\xBF\xBE")}) {
    // A character cut short gives one U+FFFD for each byte left of it, so the two bytes after "cut
    // " become two. The nul is replaced as well, so the result can be compared as a C string.
    const std::unique_ptr<char, decltype(&g_free)> expected(g_utf8_make_valid(bytes.data(), bytes.size()), g_free);
    EXPECT_EQ(StyledText::Plain(bytes).text, expected.get()) << bytes;
    EXPECT_EQ(StyledText::FromMarkup(bytes).text, expected.get()) << bytes;
  }
}

// An emoji of one character is answered from what the font holds, without shaping it: the answer is the same.
TEST(Emoji, OneCharacterIsAnsweredAsShapingWould) {
  const std::pair<char32_t, char32_t> ranges[] = {{0x20, 0x7F},      {0xA0, 0xFF},     {0x2000, 0x2BFF},
                                                  {0x3000, 0x32FF},  {0xFE00, 0xFE0F}, {0x1F000, 0x1FAFF},
                                                  {0xE0000, 0xE007F}};
  // Guards against agreement by default: without a working emoji font nothing would be painted,
  // both answers would be no throughout, and the comparisons would still pass.
  int pictures = 0;
  for (const auto& [first, last] : ranges) {
    for (char32_t character = first; character <= last; ++character) {
      const std::string text = ToUtf8(character);
      const Bitmap painted = PaintSymbol(kEmojiFont, text, {16, 16});
      const bool shown = std::ranges::any_of(painted.Pixels(), [](const Pixel& pixel) { return pixel.a > 0; });
      pictures += shown;
      EXPECT_EQ(IsSymbol(kEmojiFont, text), shown) << std::hex << static_cast<uint32_t>(character);
      EXPECT_EQ(IsSymbol(kEmojiFont, text + "\uFE0F"), shown) << std::hex << static_cast<uint32_t>(character);
    }
  }
  EXPECT_GT(pictures, 1000);
}

}  // namespace
}  // namespace quellin

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/bitmap.h"
#include "engine/text/markup.h"

namespace quellin {

inline constexpr std::string_view kIconFont = "Material Icons";
inline constexpr std::string_view kEmojiFont = "Noto Color Emoji";

struct FontStyle {
  std::string family = "Inter";
  float size = 24;
  // 400 is regular, 700 bold.
  int weight = 500;
  bool italic = false;
  // Every digit is as wide as the others, so that a counting amount stands still.
  bool tabular = true;
  float letterSpacing = 0;
  // Times the line's own height.
  float lineSpacing = 1.1f;
};

// The room that a text has. A side of 0 or less has no limit.
struct TextBox {
  Vec2 size{0};
  bool wrap = false;
  // What does not fit is dropped, and `ellipsis` put in its place.
  bool truncate = false;
  std::string_view ellipsis;
  int maxLines = 0;
  // When above 0, the font shrinks as far as this to make the text fit.
  float minFontSize = 0;
  // 0 sets each line against the left side, 1 against the right.
  float alignment = 0;
};

// One shape of one font at one size.
struct Glyph {
  uint32_t font = 0, id = 0;

  bool operator==(const Glyph&) const = default;
};

struct PlacedGlyph {
  Glyph glyph;
  // On the baseline.
  Vec2 origin{0};
  // What it covers; no area for white space.
  Rect ink;
  // Its characters, in bytes of the text without tags, and the sides at which a caret stands before and after them.
  uint32_t begin = 0, end = 0;
  float leadingX = 0, trailingX = 0;
  uint32_t line = 0;
  // Has colours of its own, as an emoji does.
  bool colored = false;

  bool operator==(const PlacedGlyph&) const = default;
};

struct TextLine {
  uint32_t begin = 0, end = 0;
  Rect bounds;
  float baseline = 0, fontSize = 0;

  bool operator==(const TextLine&) const = default;
};

// A shaped text, broken into lines. The origin is the top left of its box and y is up, so the text lies below it.
// Needs no drawing context.
struct TextLayout {
  static TextLayout Shape(const StyledText& text, const FontStyle& font, const TextBox& box = {});
  // How many texts have been shaped since the program started, those handed out again as kept among them.
  static size_t ShapeCount();
  // How many of those were among the last few shaped, which are kept and handed out again as they were.
  static size_t KeptCount();
  // Lets go of those kept, as when the fonts that they were shaped with change.
  static void ForgetShaped();
  // Sets the reading of the machine's list of fonts going on a thread of its own, which takes a while and needs none
  // of the shaper's libraries, so that it runs beside other work. There it also reads what `remembered` holds, as
  // `RememberFonts` wrote it.
  static void FindFonts(const std::filesystem::path& remembered = {});
  // Opens the shaper's libraries on a thread of its own, once the list is read, and makes ready there the fonts that
  // were remembered: matching a font to a size is what the first texts of a start wait for longest. The first text
  // waits for it. Where what `FindFonts` read lays out the start's first texts, the thread waits until a text needs
  // the shaper or `RememberFonts` is called, once the first frame is shown.
  static void OpenShaper();
  // Writes to `file` the fonts, at their sizes, and the symbols that the texts and pictures so far have needed, with
  // how each of those texts was laid out and the font files that its glyphs came from, and remembers no more. The next
  // start that reads the file takes those symbols to be there without shaping them, and until it remembers in its turn
  // lays out each of those texts, given all the same, as it was laid out, painting its glyphs from the same files: its
  // first frame waits neither for the shaper's libraries nor for its fonts. What a font file's change or the program's
  // makes stale is not used. Writing waits until the shaper is ready, when it is not yet.
  static void RememberFonts(const std::filesystem::path& file);
  // Shapes again each text that was laid out from the last start's memory, waiting for the shaper, and tells whether
  // all came out the same; each is checked once. Then writes what `RememberFonts` could not yet. A frame does it once
  // the shaper is ready, and lays out every text again when one differs.
  static bool CheckRemembered();

  // A line without width, in front of the character at that byte.
  Rect Caret(size_t index) const;
  // The caret position nearest to `point`.
  size_t IndexAt(Vec2 point) const;
  // What to highlight for a range of bytes.
  std::vector<Rect> Cover(size_t begin, size_t end) const;

  // In the order of the text, which right-to-left writing makes differ from the order on screen.
  std::vector<PlacedGlyph> glyphs;
  // Never empty once shaped.
  std::vector<TextLine> lines;
  Vec2 size{0};
  float fontSize = 0;
  bool truncated = false;

  bool operator==(const TextLayout&) const = default;
};

struct GlyphEffect {
  // In pixels.
  float outline = 0;
  int blur = 0;

  bool operator==(const GlyphEffect&) const = default;
};

struct GlyphPicture {
  // White unless the glyph has colours of its own, with a clear rim.
  Bitmap bitmap;
  // From the glyph's origin to the bitmap's bottom left.
  Vec2i offset{0};
};

// Paints a glyph at `scale` times its size, `shift` of a pixel to the right.
GlyphPicture PaintGlyph(const PlacedGlyph& glyph, float scale, float shift = 0, GlyphEffect effect = {});

// Whether the font turns `text` into a single shape: the name of an icon, or an emoji.
bool IsSymbol(std::string_view family, std::string_view text);
// That shape, as large as it fits.
Bitmap PaintSymbol(std::string_view family, std::string_view text, Vec2i size);

}  // namespace quellin

/*
 * Turns markup into plain text and a list of spans that say from where a style holds. The input is
 * first made valid UTF-8; the reader then copies it byte by byte and tries each bracket as the
 * start of a tag. Opening and closing tags change the list of open tags and begin a new span,
 * while a bracket that starts no tag stays in the text. Spans begin at rising places, the first at
 * 0, and `SpanAt` relies on both.
 */
#include "engine/text/markup.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include <unicode/utf8.h>

#include "engine/base/strings.h"

namespace quellin {
namespace {

// An invisible word joiner after the bracket: no tag begins so, and a text without markup shows it right as well.
constexpr std::string_view kEscapedBracket = "<\u2060";
constexpr size_t kLongestTag = 256;

constexpr std::pair<std::string_view, uint32_t> kColorNames[] = {
    {"black", 0x000000},  {"blue", 0x0000FF},   {"cyan", 0x00FFFF},  {"gray", 0x808080},    {"green", 0x00C000},
    {"grey", 0x808080},   {"lime", 0x00FF00},   {"red", 0xFF0000},   {"magenta", 0xFF00FF}, {"orange", 0xFFA500},
    {"purple", 0xA020F0}, {"silver", 0xC0C0C0}, {"white", 0xFFFFFF}, {"yellow", 0xFFFF00}};

// What the shaper takes: every byte at which no character begins, and every nul, stands for one U+FFFD.
std::string ValidUtf8(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  for (int32_t offset = 0, length = static_cast<int32_t>(text.size()); offset < length;) {
    const int32_t begin = offset;
    UChar32 character = 0;
    U8_NEXT(text.data(), offset, length, character);
    if (character > 0) {
      valid.append(text.substr(begin, offset - begin));
    } else {
      valid += "\uFFFD";
      // Only one byte is passed over, however many `U8_NEXT` read: the bytes E2 82 before an `a`
      // give two U+FFFD, and the `a` is kept.
      offset = begin + 1;
    }
  }
  return valid;
}

std::optional<Color> ParseColor(std::string_view value) {
  for (const auto& [name, rgb] : kColorNames) {
    if (EqualsIgnoreCase(name, value)) return Color::FromRgb(rgb);
  }
  return Color::Parse(value.starts_with('#') ? std::string(value) : "#" + std::string(value));
}

bool ApplySize(std::string_view value, TextSpan& span) {
  const bool relative = value.starts_with('+') || value.starts_with('-');
  if (value.starts_with('+')) value.remove_prefix(1);
  float number = 0;
  const auto [end, error] = std::from_chars(value.begin(), value.end(), number);
  const std::string_view unit(end, value.end());
  // `from_chars` also reads `inf` and `nan`, which are refused here as sizes.
  if (error != std::errc() || !std::isfinite(number) || !(unit.empty() || unit == "%")) return false;
  // All three are set, so that an inner size replaces an outer one: `24` gives 24, 1 and 0, `+4`
  // gives none, 1 and 4, and `80%` gives none, 0.8 and 0.
  span.size = unit.empty() && !relative ? std::optional(number) : std::nullopt;
  span.sizeFactor = unit.empty() ? 1 : number / 100;
  span.sizeOffset = unit.empty() && relative ? number : 0;
  return true;
}

// The value is a view into the markup being read, which must live as long as the tag is in use.
struct Tag {
  std::string name;
  std::string_view value;
};

// False when the tag is not one that opens a span.
bool Apply(const Tag& tag, TextSpan& span) {
  if (tag.name == "b") return span.bold = true;
  if (tag.name == "i") return span.italic = true;
  if (tag.name == "u") return span.underline = true;
  if (tag.name == "s") return span.strike = true;
  if (tag.name == "size") return ApplySize(tag.value, span);
  if (tag.name == "color") return (span.color = ParseColor(tag.value)).has_value();
  if (tag.name == "link") span.link = tag.value;
  return tag.name == "link";
}

class MarkupReader {
 public:
  StyledText Read(std::string_view rest) {
    while (!rest.empty()) {
      if (rest.starts_with(kEscapedBracket)) {
        m_result.text += '<';
        rest.remove_prefix(kEscapedBracket.size());
        continue;
      }
      // Another `<` before the first `>` ends the try, so a lone bracket is shown and a tag after
      // it is still read.
      const size_t close = rest[0] == '<' ? rest.substr(0, kLongestTag).find_first_of("<>", 1) : rest.npos;
      if (close != rest.npos && rest[close] == '>' && ReadTag(rest.substr(1, close - 1))) {
        rest.remove_prefix(close + 1);
      } else {
        m_result.text += rest[0];
        rest.remove_prefix(1);
      }
    }
    return std::move(m_result);
  }

 private:
  bool ReadTag(std::string_view body) {
    const size_t equals = body.find('=');
    Tag tag{ToLower(body.substr(0, equals)), equals == body.npos ? "" : body.substr(equals + 1)};
    if (tag.value.size() >= 2 && tag.value.starts_with('"') && tag.value.ends_with('"')) {
      tag.value = tag.value.substr(1, tag.value.size() - 2);
    }

    // A copy of the style in force, so that a tag adds to those around it; if the tag is refused,
    // the copy is dropped and nothing has changed.
    TextSpan span = m_result.spans.back();
    if (tag.name == "br") {
      m_result.text += '\n';
    } else if (tag.name == "icon") {
      span.icon = true;
      Begin(span);
      m_result.text += tag.value;
      // The style from before goes on after the name: an icon `x` between `a` and `b` gives spans
      // at 0, 1 and 2.
      span.icon = false;
      Begin(span);
    } else if (tag.name.starts_with('/')) {
      return Close(std::string_view(tag.name).substr(1));
    } else {
      if (!Apply(tag, span)) return false;
      m_open.push_back(std::move(tag));
      Begin(span);
    }
    return true;
  }

  // Tags need not nest: this closes the latest of its name.
  bool Close(std::string_view name) {
    const auto latest = std::ranges::find(m_open.rbegin(), m_open.rend(), name, &Tag::name);
    if (latest == m_open.rend()) return false;
    // The `base` of a reverse iterator lies one place further on, hence the step before it is
    // taken.
    m_open.erase(std::next(latest).base());
    // Built afresh from the tags still open, because the closed one may have covered an earlier
    // value: closing blue inside red gives red back.
    TextSpan span;
    for (const Tag& tag : m_open) Apply(tag, span);
    Begin(span);
    return true;
  }

  void Begin(TextSpan span) {
    span.begin = m_result.text.size();
    // The last span would cover no characters, as when two tags stand side by side, so the new one
    // takes its place and no two begin at the same index.
    if (m_result.spans.back().begin == span.begin) m_result.spans.pop_back();
    m_result.spans.push_back(std::move(span));
  }

  StyledText m_result;
  std::vector<Tag> m_open;
};

}  // namespace

StyledText StyledText::Plain(std::string_view text) { return {.text = ValidUtf8(text)}; }

StyledText StyledText::FromMarkup(std::string_view markup) { return MarkupReader().Read(ValidUtf8(markup)); }

const TextSpan& StyledText::SpanAt(size_t index) const {
  // With spans at 0, 5 and 9, index 5 finds the one at 9 and steps back to 5. The span at 0
  // ensures that there is one to step back to.
  return *std::prev(std::ranges::upper_bound(spans, index, {}, &TextSpan::begin));
}

std::string EscapeMarkup(std::string_view text) {
  std::string escaped;
  // The joiner goes in after the bracket, and `Read` turns the two back into a bare bracket.
  for (const char& c : text) escaped += c == '<' ? kEscapedBracket : std::string_view(&c, 1);
  return escaped;
}

}  // namespace quellin

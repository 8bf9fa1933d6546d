/*
 * Turns JSON text into a Value through nlohmann's event parser, which calls the builder once per
 * token; the builder places each value in the innermost open container, and TakeRoot hands over
 * the tree after the parse. Writing is a recursive walk that appends to one string, with keys and
 * strings escaped by the same routine. Text that is too long, malformed or nested too deeply
 * leaves as DataError, the last two thrown from inside the parser's callbacks.
 */
#include "engine/base/json.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/base/strings.h"

namespace quellin {
namespace {

// Builds a Value from the parser's events, whose names the library fixes.
class TreeBuilder {
 public:
  explicit TreeBuilder(std::string_view text) : m_text(text) {}

  Value TakeRoot() { return std::move(m_root); }

  // In these callbacks, true tells the parser to go on and false to stop.
  bool null() { return Add({}); }
  bool boolean(bool flag) { return Add(flag); }
  bool number_integer(int64_t number) { return Add(Value::Number(fmt::format_int(number).str())); }
  bool number_unsigned(uint64_t number) { return Add(Value::Number(fmt::format_int(number).str())); }
  // Passes on the digits as written rather than the parsed double, so 0.10 is not put through
  // binary rounding.
  bool number_float(double, std::string text) {
    std::ranges::replace(text, ',', '.');  // the library hands over the C locale's decimal point
    return Add(Value::Number(std::move(text)));
  }
  bool string(const std::string& text) { return Add(text); }
  bool binary(nlohmann::json::binary_t&) { return false; }
  bool key(const std::string& text) {
    m_key = text;
    return true;
  }
  bool start_object(size_t) { return Open(Value::Map()); }
  bool start_array(size_t) { return Open(Value::List()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  // Quotes none of the text, which may hold a secret.
  bool parse_error(size_t bytesRead, const std::string&, const nlohmann::json::exception& error) {
    const std::string_view before = m_text.substr(0, bytesRead - 1);
    std::string_view reason = error.what();
    // The library's message quotes the input after "; last read", so the cut must come before
    // anything is copied from it.
    reason = reason.substr(0, reason.find("; last read"));
    const size_t dash = reason.find(" - ");
    throw DataError(fmt::format("bad JSON at line {}, column {}: {}", std::ranges::count(before, '\n') + 1,
                                before.size() - before.rfind('\n'),
                                dash == std::string_view::npos ? "number out of range" : reason.substr(dash + 3)));
  }

 private:
  // Returns the value where it now lives, since Open needs that address. For {"a":[1]} the map
  // becomes the root, the list goes under "a", and 1 goes into the list.
  Value& Place(Value&& value) {
    if (m_open.empty()) return m_root = std::move(value);
    Value& parent = *m_open.back();
    return parent.IsMap() ? parent.Append(std::move(m_key), std::move(value)) : parent.Append(std::move(value));
  }
  bool Add(Value&& value) {
    Place(std::move(value));
    return true;
  }
  bool Open(Value&& container) {
    // Checked before the push, so 128 containers may be open at once and the 129th throws.
    if (m_open.size() == kMaxJsonDepth) throw DataError(fmt::format("JSON nested over {} deep", kMaxJsonDepth));
    m_open.push_back(&Place(std::move(container)));
    return true;
  }
  bool Close() {
    m_open.pop_back();
    return true;
  }

  std::string_view m_text;
  Value m_root;
  std::vector<Value*> m_open;  // only the innermost grows, so the others stay where they are
  // The name read last; the value that follows moves it into its map.
  std::string m_key;
};

void AppendQuoted(std::string& out, std::string_view text) {
  constexpr std::string_view kEscaped = "\"\\\b\f\n\r\t", kEscapes = "\"\\bfnrt";
  out += '"';
  for (size_t offset = 0; offset < text.size();) {
    if (static_cast<unsigned char>(text[offset]) >= 0x80) {
      // NextCharacter advances `offset` past what it read; encoding the result again keeps
      // malformed bytes out of the output.
      out += ToUtf8(NextCharacter(text, offset));
      continue;
    }
    const char c = text[offset++];
    if (c >= ' ' && c != '"' && c != '\\') {
      out += c;
    } else if (const size_t index = kEscaped.find(c); index != std::string_view::npos) {
      // The two strings run in parallel: a newline is at index 4 in the first, and index 4 of the
      // second is n.
      out += {'\\', kEscapes[index]};
    } else {
      out += fmt::format("\\u{:04x}", int{c});
    }
  }
  out += '"';
}

void AppendValue(std::string& out, const Value& value, bool indented, size_t depth) {
  if (value.IsString()) return AppendQuoted(out, value.Text());
  if (!value.IsList() && !value.IsMap()) {
    out += value.IsNull() ? std::string_view("null") : value.Text();
    return;
  }
  const auto breakLine = [&](size_t level) {
    if (indented) out.append("\n").append(2 * level, ' ');
  };
  out += value.IsMap() ? '{' : '[';
  for (size_t i = 0; i < value.Size(); ++i) {
    if (i > 0) out += ',';
    breakLine(depth + 1);
    if (value.IsMap()) {
      AppendQuoted(out, value.Keys()[i]);
      out += indented ? ": " : ":";
    }
    AppendValue(out, value.Items()[i], indented, depth + 1);
  }
  // An empty container gets no line break, so it stays [] or {} when indented too.
  if (value.Size() > 0) breakLine(depth);
  out += value.IsMap() ? '}' : ']';
}

}  // namespace

Value ParseJson(std::string_view text) {
  if (text.size() > kMaxJsonBytes) throw DataError(fmt::format("JSON of {} bytes is too long", text.size()));
  TreeBuilder builder(text);
  // The result can be ignored because parse_error throws. Strict makes text after the root value
  // an error.
  nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, /*strict=*/true,
                            /*ignore_comments=*/true);
  return builder.TakeRoot();
}

std::string WriteJson(const Value& value, JsonLayout layout) {
  std::string out;
  AppendValue(out, value, layout == JsonLayout::Indented, 0);
  return out;
}

}  // namespace quellin

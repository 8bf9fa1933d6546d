#include "engine/base/yaml.h"

#include <yaml-cpp/yaml.h>

#include "engine/base/errors.h"
#include "engine/base/strings.h"
#include "engine/base/text_cursor.h"

namespace quellin {
namespace {

// An alias can make a node contain itself.
constexpr int kDeepestNesting = 64;

// A number as JSON spells it: an optional minus, a whole part without leading zeros, a point and digits, an exponent.
// Read by hand, since the deployment is read beside the window's opening and a regular expression's first compiling
// sets up tables of the whole of Unicode.
bool SpellsNumber(std::string_view text) {
  TextCursor cursor(text);
  cursor.Take('-');
  const std::string_view whole = cursor.TakeDigits();
  if (whole.empty() || (whole.size() > 1 && whole[0] == '0')) return false;
  if (cursor.Take('.') && cursor.TakeDigits().empty()) return false;
  if (cursor.TakeOneOf("eE")) {
    cursor.TakeOneOf("-+");
    if (cursor.TakeDigits().empty()) return false;
  }
  return cursor.AtEnd();
}

Value FromScalar(const YAML::Node& node) {
  const std::string& text = node.Scalar();
  const bool unquoted = node.Tag() == "?";
  if (unquoted && (text == "true" || text == "false")) return text == "true";
  return unquoted && SpellsNumber(text) ? Value::Number(text) : Value(text);
}

Value FromNode(const YAML::Node& node, int depth) {
  if (depth > kDeepestNesting) throw YAML::Exception(node.Mark(), "nested too deeply");
  if (node.IsScalar()) return FromScalar(node);
  Value value;
  if (node.IsSequence()) {
    value = Value::List();
    for (const YAML::Node& item : node) value.Append(FromNode(item, depth + 1));
  } else if (node.IsMap()) {
    value = Value::Map();
    for (const auto& entry : node) value.Append(entry.first.Scalar(), FromNode(entry.second, depth + 1));
  }
  return value;
}

}  // namespace

Value ParseYaml(std::string_view text) {
  try {
    return FromNode(YAML::Load(std::string(text)), 0);
  } catch (const YAML::Exception& error) {
    throw DataError(fmt::format("line {}: {}", error.mark.line + 1, error.msg));
  }
}

}  // namespace quellin

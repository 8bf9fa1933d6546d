#include "engine/base/yaml.h"

#include <yaml-cpp/yaml.h>

#include "engine/base/errors.h"
#include "engine/base/strings.h"

namespace quellin {
namespace {

// An alias can make a node contain itself.
constexpr int kDeepestNesting = 64;

Value FromScalar(const YAML::Node& node) {
  static const Regex number(R"(\A-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][-+]?[0-9]+)?\z)");
  const std::string& text = node.Scalar();
  const bool unquoted = node.Tag() == "?";
  if (unquoted && (text == "true" || text == "false")) return text == "true";
  return unquoted && number.IsMatch(text) ? Value::Number(text) : Value(text);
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

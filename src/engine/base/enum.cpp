#include "engine/base/enum.h"

#include <cctype>
#include <stdexcept>

namespace quellin {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  while (text.ends_with(' ')) text.remove_suffix(1);
  return text;
}

}  // namespace

EnumNames::EnumNames(std::string_view declaration) {
  while (!Trimmed(declaration).empty()) {
    const std::string_view member = declaration.substr(0, declaration.find(','));
    declaration.remove_prefix(std::min(member.size() + 1, declaration.size()));
    const size_t equals = member.find('=');
    const int value = equals != std::string_view::npos ? Evaluate(member.substr(equals + 1))
                      : m_members.empty()              ? 0
                                                       : m_members.back().value + 1;
    m_members.push_back({Trimmed(member.substr(0, equals)), value});
  }
}

int EnumNames::Evaluate(std::string_view expression) const {
  if (const size_t at = expression.find('|'); at != std::string_view::npos) {
    return Evaluate(expression.substr(0, at)) | Evaluate(expression.substr(at + 1));
  }
  if (const size_t at = expression.find("<<"); at != std::string_view::npos) {
    return Evaluate(expression.substr(0, at)) << Evaluate(expression.substr(at + 2));
  }
  if (const auto earlier = ValueOf(Trimmed(expression))) return *earlier;
  std::string number(Trimmed(expression));
  std::erase(number, '\'');
  size_t length = 0;
  const int value = std::stoi(number, &length, 0);
  if (length != number.size()) throw std::logic_error("NAMED_ENUM cannot evaluate " + number);
  return value;
}

std::string_view EnumNames::NameOf(int value) const {
  const auto found = std::ranges::find(m_members, value, &Member::value);
  return found == m_members.end() ? std::string_view() : found->name;
}

std::optional<int> EnumNames::ValueOf(std::string_view name, bool ignoreCase) const {
  if (const auto found = std::ranges::find(m_members, name, &Member::name); found != m_members.end()) {
    return found->value;
  }
  if (!ignoreCase) return std::nullopt;
  const auto lower = [](unsigned char letter) { return std::tolower(letter); };
  for (const Member& member : m_members) {
    if (std::ranges::equal(member.name, name, {}, lower, lower)) return member.value;
  }
  return std::nullopt;
}

}  // namespace quellin

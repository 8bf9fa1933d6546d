#include "engine/base/enum.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/strings.h"

namespace quellin {

EnumNames::EnumNames(std::string_view declaration) {
  while (!Trim(declaration).empty()) {
    const std::string_view member = declaration.substr(0, declaration.find(','));
    declaration.remove_prefix(std::min(member.size() + 1, declaration.size()));
    const size_t equals = member.find('=');
    const int value = equals != std::string_view::npos ? Evaluate(member.substr(equals + 1))
                      : m_members.empty()              ? 0
                                                       : m_members.back().value + 1;
    m_members.push_back({Trim(member.substr(0, equals)), value});
  }
}

int EnumNames::Evaluate(std::string_view expression) const {
  if (const size_t at = expression.find('|'); at != std::string_view::npos) {
    return Evaluate(expression.substr(0, at)) | Evaluate(expression.substr(at + 1));
  }
  if (const size_t at = expression.find("<<"); at != std::string_view::npos) {
    return Evaluate(expression.substr(0, at)) << Evaluate(expression.substr(at + 2));
  }
  if (const auto earlier = ValueOf(Trim(expression))) return *earlier;
  std::string number(Trim(expression));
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
  for (const Member& member : m_members) {
    if (EqualsIgnoreCase(member.name, name)) return member.value;
  }
  return std::nullopt;
}

}  // namespace quellin

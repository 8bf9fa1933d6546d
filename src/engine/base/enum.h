#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Declares an `enum class` that knows its members' names, in a namespace or a class:
//   NAMED_ENUM(Suit, Clubs, Hearts = 4, Diamonds, Spades = 1 << 3);
// A value is a number, an earlier member, or several of them joined by `|` or `<<`.
#define NAMED_ENUM(Name, ...)      \
  enum class Name { __VA_ARGS__ }; \
  static_assert(sizeof(::quellin::detail::EnumDefinition<Name, #__VA_ARGS__>) > 0)

namespace quellin {

class EnumNames {
 public:
  struct Member {
    std::string_view name;
    int value;
  };

  // `declaration` is the text between the braces, and outlives this object.
  explicit EnumNames(std::string_view declaration);

  std::span<const Member> Members() const { return m_members; }
  // The first member with that value; empty when there is none.
  std::string_view NameOf(int value) const;
  std::optional<int> ValueOf(std::string_view name, bool ignoreCase = false) const;

 private:
  int Evaluate(std::string_view expression) const;

  std::vector<Member> m_members;
};

namespace detail {

template <size_t N>
struct Literal {
  constexpr Literal(const char (&source)[N]) { std::copy_n(source, N, text); }
  char text[N];
};

// The definition supplies the body of a function that the tag declares, which works from any scope.
template <class E>
struct EnumTag {
  friend auto DeclarationOf(EnumTag);
};

template <class E, Literal kDeclaration>
struct EnumDefinition {
  [[maybe_unused]] friend auto DeclarationOf(EnumTag<E>) { return std::string_view(kDeclaration.text); }
};

}  // namespace detail

template <class E>
concept Enum = std::is_enum_v<E>;

// `E` must be declared with NAMED_ENUM.
template <Enum E>
const EnumNames& NamesOf() {
  static const EnumNames names(DeclarationOf(detail::EnumTag<E>{}));
  return names;
}

template <Enum E>
constexpr int ToInt(E value) {
  return static_cast<int>(value);
}

// The member's name, or the number when no member has that value.
template <Enum E>
std::string EnumName(E value) {
  const std::string_view name = NamesOf<E>().NameOf(ToInt(value));
  return name.empty() ? std::to_string(ToInt(value)) : std::string(name);
}

template <Enum E>
std::optional<E> ParseEnum(std::string_view name, bool ignoreCase = false) {
  const std::optional<int> value = NamesOf<E>().ValueOf(name, ignoreCase);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <Enum E>
bool IsDefined(E value) {
  return !NamesOf<E>().NameOf(ToInt(value)).empty();
}

// In declaration order.
template <Enum E>
std::vector<E> EnumValues() {
  std::vector<E> values;
  for (const EnumNames::Member& member : NamesOf<E>().Members()) values.push_back(static_cast<E>(member.value));
  return values;
}

}  // namespace quellin

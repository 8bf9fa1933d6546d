#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quellin {

// A node of a JSON-like document. Numbers keep their text, so that money passes through exactly; maps keep their order.
// Asking for the wrong kind throws `DataError`.
class Value {
 public:
  enum class Kind : uint8_t { Null, Bool, Number, String, List, Map };

  Value() = default;
  template <std::same_as<bool> T>
  Value(T flag) : m_kind(Kind::Bool), m_text(flag ? "true" : "false") {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Value(T number) : m_kind(Kind::Number), m_text(std::to_string(number)) {}
  Value(float number);
  Value(double number);
  Value(std::string text) : m_kind(Kind::String), m_text(std::move(text)) {}
  Value(std::string_view text) : Value(std::string(text)) {}
  Value(const char* text) : Value(std::string(text)) {}

  // `text` is a JSON number.
  static Value Number(std::string text);
  static Value List();
  static Value Map();

  Kind GetKind() const { return m_kind; }
  bool IsNull() const { return m_kind == Kind::Null; }
  bool IsBool() const { return m_kind == Kind::Bool; }
  bool IsNumber() const { return m_kind == Kind::Number; }
  bool IsString() const { return m_kind == Kind::String; }
  bool IsList() const { return m_kind == Kind::List; }
  bool IsMap() const { return m_kind == Kind::Map; }

  bool AsBool() const;
  int64_t AsInteger() const;
  double AsDouble() const;
  float AsFloat() const { return static_cast<float>(AsDouble()); }
  const std::string& AsString() const;
  // The text of a string, number or truth value; empty for the other kinds.
  const std::string& Text() const { return m_text; }

  // The elements of a list or the values of a map; none for the other kinds.
  std::span<const Value> Items() const { return m_items; }
  std::span<Value> Items() { return m_items; }
  // A map's keys, in step with `Items`.
  std::span<const std::string> Keys() const { return m_keys; }
  size_t Size() const { return m_items.size(); }

  // Null when absent. Of a repeated key, the last counts.
  const Value* Find(std::string_view key) const;
  // A null value when absent.
  const Value& operator[](std::string_view key) const;
  const Value& At(size_t index) const;

  // A null value becomes a list or a map at the first of these calls.
  Value& Append(Value item);
  Value& Append(std::string key, Value item);
  // Replaces the key's value, or appends it.
  Value& Set(std::string_view key, Value item);

  bool operator==(const Value&) const = default;

 private:
  void Expect(Kind kind) const;

  Kind m_kind = Kind::Null;
  std::string m_text;
  std::vector<Value> m_items;
  std::vector<std::string> m_keys;
};

// "a number", "a list"...: for error messages.
std::string_view KindName(Value::Kind kind);

}  // namespace quellin

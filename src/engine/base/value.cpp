/*
 * Builds and reads a tree of nodes, each holding a kind, a text for plain values and child nodes
 * for lists and maps. Numbers are parsed only when asked for, so one that was stored without
 * complaint can still throw in `AsInteger` or `AsDouble`. Typed reads and appends go through
 * `Expect`; look-up by key does not, and finds nothing in a node that is no map.
 */
#include "engine/base/value.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/base/errors.h"
#include "engine/base/strings.h"

namespace quellin {

// Formatted as a float, 0.1f becomes "0.1"; widened to double first, it would show the digits of
// its rounding error.
Value::Value(float number) : m_kind(Kind::Number), m_text(fmt::to_string(number)) {}

Value::Value(double number) : m_kind(Kind::Number), m_text(fmt::to_string(number)) {}

Value Value::Number(std::string text) {
  Value value(std::move(text));
  value.m_kind = Kind::Number;
  return value;
}

Value Value::List() {
  Value value;
  value.m_kind = Kind::List;
  return value;
}

Value Value::Map() {
  Value value;
  value.m_kind = Kind::Map;
  return value;
}

bool Value::AsBool() const {
  Expect(Kind::Bool);
  return m_text == "true";
}

int64_t Value::AsInteger() const {
  Expect(Kind::Number);
  // Read as an integer first, which is exact over all of int64_t. Texts such as "1e3" or "5.0" go
  // through double, and only below 2^53, beyond which doubles skip whole numbers.
  if (const auto integer = ParseNumber<int64_t>(m_text)) return *integer;
  const double number = AsDouble();
  if (number != std::trunc(number) || std::abs(number) >= 0x1p53) throw DataError(m_text + " is not a whole number");
  return static_cast<int64_t>(number);
}

double Value::AsDouble() const {
  Expect(Kind::Number);
  const auto number = ParseNumber<double>(m_text);
  if (!number) throw DataError(m_text + " is out of range");
  return *number;
}

const std::string& Value::AsString() const {
  Expect(Kind::String);
  return m_text;
}

const Value* Value::Find(std::string_view key) const {
  for (size_t i = m_keys.size(); i-- > 0;) {
    if (m_keys[i] == key) return &m_items[i];
  }
  return nullptr;
}

const Value& Value::operator[](std::string_view key) const {
  // One shared null node, so that chained look-ups through absent keys stay valid and end in null.
  static const Value absent;
  const Value* found = Find(key);
  return found ? *found : absent;
}

const Value& Value::At(size_t index) const {
  Expect(Kind::List);
  if (index >= Size()) throw DataError(fmt::format("expected at least {} elements, found {}", index + 1, Size()));
  return m_items[index];
}

Value& Value::Append(Value item) {
  if (IsNull()) m_kind = Kind::List;
  Expect(Kind::List);
  return m_items.emplace_back(std::move(item));
}

Value& Value::Append(std::string key, Value item) {
  if (IsNull()) m_kind = Kind::Map;
  Expect(Kind::Map);
  m_keys.push_back(std::move(key));
  return m_items.emplace_back(std::move(item));
}

Value& Value::Set(std::string_view key, Value item) {
  // `Find` gives a const pointer; its distance from the first item is the index of the one to
  // change.
  if (const Value* found = Find(key)) return m_items[found - m_items.data()] = std::move(item);
  return Append(std::string(key), std::move(item));
}

void Value::Expect(Kind kind) const {
  if (m_kind != kind) throw DataError(fmt::format("expected {}, found {}", KindName(kind), KindName(m_kind)));
}

std::string_view KindName(Value::Kind kind) {
  // In the order of `Kind`, whose value is the index.
  constexpr std::string_view kNames[] = {"null", "true or false", "a number", "a text", "a list", "a map"};
  return kNames[static_cast<int>(kind)];
}

}  // namespace quellin

/*
 * Reads an amount into a Decimal and writes it back as number text, with ".0" added to a plain
 * integer.
 */
#include "slots/rules/slot_routes.h"

#include "engine/base/serialize.h"

namespace quellin {

void SlotAmount::FromValue(const Value& value) { ReadInto(value, m_value); }

Value SlotAmount::ToValue() const {
  std::string text = m_value.ToString();
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  return Value::Number(std::move(text));
}

}  // namespace quellin

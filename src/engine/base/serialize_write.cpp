/*
 * Turns fields in memory into a Value, guided by the FieldType of each and by the JsonMode.
 * WriteFields runs a description with a visitor that skips what the mode leaves out, and hands
 * each remaining field to WriteValue. That in turn calls WriteFields for records and WriteElements
 * for containers, so the mode reaches every depth.
 */
#include <cmath>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/decimal.h"
#include "engine/base/serialize.h"
#include "engine/crypto/encoding.h"

namespace quellin {
namespace {

using detail::As;

bool IsWritten(const FieldType& type, JsonMode mode) {
  switch (type.kind) {
    case FieldKind::Ref:
    case FieldKind::Asset:
    case FieldKind::Action:
      return false;
    case FieldKind::Decimal:
    case FieldKind::DateTime:
    case FieldKind::TimeSpan:
    case FieldKind::Map:
      return mode == JsonMode::Full;
    case FieldKind::Optional:
    case FieldKind::Shared:
    case FieldKind::List:
      // A container follows its element, so in the field mode a list of decimals is left out as a
      // decimal is.
      return IsWritten(type.element(), mode);
    default:
      return true;
  }
}

template <class Real>
Value Finite(Real number) {
  // JSON has no notation for infinity or NaN, so the error is raised here and not when the text is
  // made.
  if (!std::isfinite(number)) throw DataError(fmt::format("{} cannot be written as a number", number));
  return number;
}

Value Axes(std::string_view names, std::initializer_list<float> axes) {
  Value map;
  // The number of entries so far picks the next letter, so the names must be at least as many as
  // the axes.
  for (const float axis : axes) map.Append({names[map.Size()]}, Finite(axis));
  return map;
}

template <class Vector>
Value FourAxes(const Vector& vector) {
  return Axes("xyzw", {vector.x, vector.y, vector.z, vector.w});
}

// What the field mode writes for an absent element; null for the kinds that it leaves out instead.
Value EmptyOne(const FieldType& type) {
  if (type.kind == FieldKind::String) return "";
  if (type.kind == FieldKind::List) return Value::List();
  return type.kind == FieldKind::Record ? Value::Map() : Value();
}

// WriteValue may give an enum as its number, so the name is looked up here first. A value without
// a name, such as 7, becomes the key "7", which TryEnum can read back.
std::string KeyText(const void* key, const FieldType& type) {
  if (type.kind == FieldKind::Enum) {
    const std::string_view name = type.names().NameOf(static_cast<int>(type.getInteger(key)));
    if (!name.empty()) return std::string(name);
  }
  return WriteValue(key, type).Text();
}

Value WriteElements(void* field, const FieldType& type, JsonMode mode) {
  // Starts as what an empty field is written as. An optional or shared element then replaces it,
  // while lists and maps append to it.
  Value written = type.kind == FieldKind::Map    ? Value::Map()
                  : type.kind == FieldKind::List ? Value::List()
                  : mode == JsonMode::Fields     ? EmptyOne(type.element())
                                                 : Value();
  type.forEach(field, [&](void* key, void* element) {
    Value item = WriteValue(element, type.element(), mode);
    if (type.kind == FieldKind::Map) {
      written.Append(KeyText(key, type.key()), std::move(item));
    } else if (type.kind == FieldKind::List) {
      written.Append(std::move(item));
    } else {
      written = std::move(item);
    }
  });
  return written;
}

Value WriteCustom(const void* field, const FieldType& type) {
  Value written;
  type.toValue(field, written);
  return written;
}

}  // namespace

Value WriteValue(const void* field, const FieldType& type, JsonMode mode) {
  // One description serves reading too, and so takes a mutable object; nothing here changes it.
  void* const described = const_cast<void*>(field);
  switch (type.kind) {
    case FieldKind::Bool:
      return As<bool>(field);
    case FieldKind::Integer:
      // The wide unsigned type is taken directly, as PutInteger stores it, so that values above
      // INT64_MAX stay intact.
      return *type.info == typeid(uint64_t) ? Value(As<uint64_t>(field)) : Value(type.getInteger(field));
    case FieldKind::Float:
      return Finite(As<float>(field));
    case FieldKind::Double:
      return Finite(As<double>(field));
    case FieldKind::Decimal:
      // Made from the decimal's own text, so that no digits are lost through a double.
      return Value::Number(As<Decimal>(field).ToString());
    case FieldKind::String:
      return As<std::string>(field);
    case FieldKind::Enum:
      // The converter that DescribeByName sets is used only in the full mode; the field mode
      // writes the number.
      return type.toValue && mode == JsonMode::Full ? WriteCustom(field, type) : Value(type.getInteger(field));
    case FieldKind::DateTime:
      return As<DateTime>(field).ToString();
    case FieldKind::TimeSpan:
      return As<TimeSpan>(field).ToString();
    case FieldKind::Vec2:
      return Axes("xy", {As<Vec2>(field).x, As<Vec2>(field).y});
    case FieldKind::Vec3:
      return Axes("xyz", {As<Vec3>(field).x, As<Vec3>(field).y, As<Vec3>(field).z});
    case FieldKind::Vec4:
      return FourAxes(As<Vec4>(field));
    case FieldKind::Vec2i:
      // Goes through floats, which are exact for whole numbers up to 2^24, the bound that
      // ReadWholeVector accepts.
      return Axes("xy", {Vec2(As<Vec2i>(field)).x, Vec2(As<Vec2i>(field)).y});
    case FieldKind::Quat:
      return FourAxes(As<Quat>(field));
    case FieldKind::Color: {
      const auto& [r, g, b, a] = As<Color>(field);
      return Axes("rgba", {r, g, b, a});
    }
    case FieldKind::Value:
      return As<Value>(field);
    case FieldKind::Custom:
      return WriteCustom(field, type);
    case FieldKind::Record:
      return WriteFields([&](Fields& fields) { type.describe(described, fields); }, mode);
    case FieldKind::List:
      // Only the full mode writes Base64; in the field mode bytes fall through and become a list
      // of numbers.
      if (mode == JsonMode::Full && *type.info == typeid(std::vector<uint8_t>)) {
        const auto& bytes = As<std::vector<uint8_t>>(field);
        return EncodeBase64(std::string(bytes.begin(), bytes.end()));
      }
      [[fallthrough]];
    case FieldKind::Optional:
    case FieldKind::Shared:
    case FieldKind::Map:
      return WriteElements(described, type, mode);
    case FieldKind::Ref:
    case FieldKind::Asset:
    case FieldKind::Action:
      break;
  }
  // Null for the kinds that cannot be written. WriteFields drops such fields before they get here,
  // so this shows only when WriteValue is called on one directly.
  return {};
}

Value WriteFields(FunctionRef<void(Fields&)> describe, JsonMode mode) {
  Value map = Value::Map();
  const bool full = mode == JsonMode::Full;
  const auto writeField = [&](const Field& field) {
    if (!IsWritten(*field.type, mode) || (!full && field.use == FieldUse::Property)) return;
    Value item = WriteValue(field.address, *field.type, mode);
    // An empty optional integer becomes null in the full mode, while the field mode leaves out its
    // key.
    if (full || !item.IsNull()) map.Append(std::string(field.name), std::move(item));
  };
  FieldVisitor visitor(writeField);
  describe(visitor);
  return map;
}

}  // namespace quellin

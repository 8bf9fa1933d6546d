#pragma once

#include <functional>
#include <string_view>

#include "engine/base/errors.h"
#include "engine/base/fields.h"
#include "engine/base/value.h"

// Between a `Value` and anything that can be a field. Reading takes these forms; writing makes the first of each.
//
//   number, Decimal   a number, or its text; an integer must be whole and fit
//   bool              true or false, their text, or a number
//   string            a text, number or truth value
//   enum              a number; a member's name in any case; flags as "A, B" or a list
//   DateTime          ISO 8601 or a relative of it; TimeSpan "[d.]hh:mm:ss"
//   Vec2, Vec3, Vec4  {"x": 1, "y": 2}, [1, 2], or one number for every axis
//   Quat              x, y, z and w likewise, or [pitch, yaw, roll] in degrees
//   Color             r, g, b and a likewise, or "#RRGGBB[AA]"
//   vector<uint8_t>   Base64, or a list
//   map               an object whose keys are read as texts are
//   record            an object. Absent keys leave their fields alone, unknown ones are ignored, and a key in another
//                     case counts where the exact one is absent.
//
// Null empties a text, list, map, optional or pointer and leaves anything else alone. Lists and maps are replaced.
namespace quellin {

enum class JsonMode {
  // Everything. Absent optionals are null.
  Full,
  // What most web requests use. Leaves out decimals, dates, spans, maps and `Fields::Property` members; enums are
  // always
  // numbers, bytes a list; an absent text, list or record is an empty one.
  Fields,
};

struct ReadOptions {
  // For hand-written content: unknown keys and absent required fields are errors, and names are matched exactly.
  bool strict = false;
  // Fills each Ref, Asset and Action field, at any depth, and throws DataError when it cannot. Without it, a value
  // other than null for such a field is an error.
  std::function<void(const Value& value, void* field, const FieldType& type)> link;
};

// Throws DataError, which names the field: "seats[2].coin: ...". What was read before then stays.
void ReadValue(const Value& value, void* field, const FieldType& type, const ReadOptions& options = {});
// For a value that may well not fit, such as a cell that may be a header: false where ReadValue would throw. Nothing is
// thrown for a value of a plain kind (a truth, number, text, enumeration, date or length of time), which is left as
// it was.
bool TryReadValue(const Value& value, void* field, const FieldType& type, const ReadOptions& options = {});
// Ref, Asset and Action fields are left out. Throws DataError for a number that is not finite.
Value WriteValue(const void* field, const FieldType& type, JsonMode mode = JsonMode::Full);

// For an object known only by a virtual `Describe`: ReadFields(value, [&](Fields& f) { object.Describe(f); }).
void ReadFields(const Value& value, FunctionRef<void(Fields&)> describe, const ReadOptions& options = {});
Value WriteFields(FunctionRef<void(Fields&)> describe, JsonMode mode = JsonMode::Full);

template <class T>
void ReadInto(const Value& value, T& object, const ReadOptions& options = {}) {
  ReadValue(value, &object, FieldTypeOf<T>(), options);
}

template <class T>
T FromValue(const Value& value, const ReadOptions& options = {}) {
  T object{};
  ReadInto(value, object, options);
  return object;
}

template <class T>
Value ToValue(const T& object, JsonMode mode = JsonMode::Full) {
  return WriteValue(&object, FieldTypeOf<T>(), mode);
}

// Inside `Describe`: an enum that the full mode writes as its member's name.
template <Enum E>
void DescribeByName(Fields& fields, std::string_view name, E& field) {
  static constexpr FieldType type = [] {
    FieldType named = detail::MakeFieldType<E>();
    named.toValue = [](const void* address, Value& value) {
      const E member = *static_cast<const E*>(address);
      value = IsDefined(member) ? Value(EnumName(member)) : Value(ToInt(member));
    };
    return named;
  }();
  fields.Visit({name, &field, &type});
}

}  // namespace quellin

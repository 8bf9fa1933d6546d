#pragma once

#include <optional>
#include <string_view>

#include "engine/base/serialize.h"

// Reaches a member of a record or component by its exact name in `Describe`. Properties are those described with
// `Fields::Property`, fields all others. A value that does not suit the member throws DataError.
namespace quellin::Reflector {

namespace detail {

template <class T>
std::optional<Field> Find(T& instance, std::string_view name, bool isProperty) {
  std::optional<Field> found;
  ForEachField(instance, [&](const Field& field) {
    if (field.name == name && (field.use == FieldUse::Property) == isProperty) found = field;
  });
  return found;
}

inline std::optional<Value> Get(const std::optional<Field>& field) {
  return field ? std::optional(WriteValue(field->address, *field->type)) : std::nullopt;
}

template <class T>
bool Set(T& instance, const std::optional<Field>& field, const Value& value) {
  if (!field) return false;
  ReadValue(value, field->address, *field->type);
  if constexpr (requires { instance.FieldsChanged(); }) instance.FieldsChanged();
  return true;
}

}  // namespace detail

template <class T>
std::optional<Value> GetPropertyValue(T& instance, std::string_view propertyName) {
  return detail::Get(detail::Find(instance, propertyName, true));
}

template <class T>
bool SetPropertyValue(T& instance, std::string_view propertyName, const Value& newValue) {
  return detail::Set(instance, detail::Find(instance, propertyName, true), newValue);
}

template <class T>
std::optional<Value> GetFieldValue(T& instance, std::string_view fieldName) {
  return detail::Get(detail::Find(instance, fieldName, false));
}

template <class T>
bool SetFieldValue(T& instance, std::string_view fieldName, const Value& newValue) {
  return detail::Set(instance, detail::Find(instance, fieldName, false), newValue);
}

}  // namespace quellin::Reflector

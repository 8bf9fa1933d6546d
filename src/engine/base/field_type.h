#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/base/asset.h"
#include "engine/base/enum.h"
#include "engine/base/function_ref.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace quellin {

class DateTime;
class Decimal;
class Fields;
class TimeSpan;
class Value;
struct BoundAction;

// Up to `Action` a kind is exactly the C++ type of that name, and a visitor casts the field's address to it.
enum class FieldKind : uint8_t {
  Bool,
  Float,
  Double,
  String,
  Decimal,
  DateTime,
  TimeSpan,
  Vec2,
  Vec3,
  Vec4,
  Vec2i,
  Quat,
  Color,
  Value,
  Action,    // BoundAction
  Integer,   // of any width
  Enum,      // declared with NAMED_ENUM
  Ref,       // Ref<T>
  Asset,     // AssetRef<T>
  Record,    // has Describe(Fields&)
  Custom,    // has FromValue(const Value&) and Value ToValue() const
  Optional,  // std::optional
  Shared,    // std::shared_ptr to anything but an asset
  List,      // vector, deque, array or set
  Map,
};

// What a visitor can do with a field whose C++ type it does not know. Only the operations of its kind are set.
struct FieldType {
  // `key` is null except in a map.
  using ElementVisitor = FunctionRef<void(void* key, void* element)>;

  FieldKind kind;
  // The field's type; for a Ref or an Asset, that of its target.
  const std::type_info* info = nullptr;
  void (*assign)(void* to, const void* from) = nullptr;

  // Integer, Enum. Setting gives false when the number does not fit.
  int64_t (*getInteger)(const void* field) = nullptr;
  bool (*setInteger)(void* field, int64_t number) = nullptr;
  const EnumNames& (*names)() = nullptr;

  // Ref, whose field is an `AnyRef`: whether it may point to `target`.
  bool (*accepts)(const Tracked& target) = nullptr;

  // Asset. Setting gives false when the asset is of another class.
  std::shared_ptr<const Asset> (*getAsset)(const void* field) = nullptr;
  bool (*setAsset)(void* field, const std::shared_ptr<Asset>& asset) = nullptr;

  // Record
  void (*describe)(void* field, Fields& fields) = nullptr;

  // Custom
  void (*fromValue)(void* field, const Value& value) = nullptr;
  void (*toValue)(const void* field, Value& value) = nullptr;

  // Optional and Shared, which hold one element or none; List; Map.
  const FieldType& (*element)() = nullptr;
  const FieldType& (*key)() = nullptr;
  void (*clear)(void* field) = nullptr;
  void (*forEach)(void* field, ElementVisitor visit) = nullptr;
  // Adds the element that `fill` makes out of a default one; `index` counts from the last `clear`. Gives false when
  // the field has no room for it.
  bool (*add)(void* field, size_t index, ElementVisitor fill) = nullptr;
};

template <class T>
const FieldType& FieldTypeOf();

namespace detail {

template <class T, template <class...> class Template>
inline constexpr bool kIsInstance = false;
template <class... Args, template <class...> class Template>
inline constexpr bool kIsInstance<Template<Args...>, Template> = true;

template <class T>
T* TargetOf(Ref<T>*);

template <class T>
T& As(void* field) {
  return *static_cast<T*>(field);
}

template <class T>
const T& As(const void* field) {
  return *static_cast<const T*>(field);
}

template <class T>
inline constexpr std::optional<FieldKind> kExactKind = std::nullopt;
#define QUELLIN_EXACT_KIND(Type, Kind) \
  template <>                          \
  inline constexpr std::optional<FieldKind> kExactKind<Type> = FieldKind::Kind
QUELLIN_EXACT_KIND(bool, Bool);
QUELLIN_EXACT_KIND(float, Float);
QUELLIN_EXACT_KIND(double, Double);
QUELLIN_EXACT_KIND(std::string, String);
QUELLIN_EXACT_KIND(Decimal, Decimal);
QUELLIN_EXACT_KIND(DateTime, DateTime);
QUELLIN_EXACT_KIND(TimeSpan, TimeSpan);
QUELLIN_EXACT_KIND(Vec2, Vec2);
QUELLIN_EXACT_KIND(Vec3, Vec3);
QUELLIN_EXACT_KIND(Vec4, Vec4);
QUELLIN_EXACT_KIND(Vec2i, Vec2i);
QUELLIN_EXACT_KIND(Quat, Quat);
QUELLIN_EXACT_KIND(Color, Color);
QUELLIN_EXACT_KIND(Value, Value);
QUELLIN_EXACT_KIND(BoundAction, Action);
#undef QUELLIN_EXACT_KIND

template <class T>
constexpr FieldType IntegerType() {
  FieldType type{FieldKind::Integer};
  type.getInteger = [](const void* field) { return static_cast<int64_t>(As<T>(field)); };
  type.setInteger = [](void* field, int64_t number) {
    if (!std::in_range<std::conditional_t<std::is_enum_v<T>, int, T>>(number)) return false;
    As<T>(field) = static_cast<T>(number);
    return true;
  };
  if constexpr (std::is_enum_v<T>) {
    type.kind = FieldKind::Enum;
    type.names = &NamesOf<T>;
  }
  return type;
}

template <class Target>
constexpr FieldType AssetType() {
  using Pointer = std::shared_ptr<Target>;
  FieldType type{FieldKind::Asset, &typeid(Target)};
  type.getAsset = [](const void* field) -> std::shared_ptr<const Asset> { return As<Pointer>(field); };
  type.setAsset = [](void* field, const std::shared_ptr<Asset>& asset) {
    return (As<Pointer>(field) = std::dynamic_pointer_cast<Target>(asset)) || !asset;
  };
  return type;
}

template <class T, class Element>
constexpr FieldType OptionalType(FieldKind kind) {
  FieldType type{kind};
  type.element = &FieldTypeOf<Element>;
  type.clear = [](void* field) { As<T>(field).reset(); };
  type.forEach = [](void* field, FieldType::ElementVisitor visit) {
    if (As<T>(field)) visit(nullptr, &*As<T>(field));
  };
  type.add = [](void* field, size_t, FieldType::ElementVisitor fill) {
    if constexpr (kIsInstance<T, std::optional>) {
      As<T>(field).emplace();
    } else {
      As<T>(field) = std::make_shared<Element>();
    }
    fill(nullptr, &*As<T>(field));
    return true;
  };
  return type;
}

template <class T>
constexpr FieldType ListType() {
  using Element = typename T::value_type;
  // Not so in a set or a vector of bools.
  constexpr bool kAddressable = std::is_same_v<decltype(*std::declval<T&>().begin()), Element&>;
  FieldType type{FieldKind::List};
  type.element = &FieldTypeOf<Element>;
  type.clear = [](void* field) { As<T>(field) = T(); };
  type.forEach = [](void* field, FieldType::ElementVisitor visit) {
    for (std::conditional_t<kAddressable, Element&, Element> element : As<T>(field)) visit(nullptr, &element);
  };
  type.add = [](void* field, size_t index, FieldType::ElementVisitor fill) {
    T& list = As<T>(field);
    if constexpr (!kAddressable) {
      Element element{};
      fill(nullptr, &element);
      if constexpr (requires { list.insert(element); }) {
        list.insert(std::move(element));
      } else {
        list.push_back(element);
      }
    } else if constexpr (requires { list.emplace_back(); }) {
      fill(nullptr, &list.emplace_back());
    } else {
      if (index >= list.size()) return false;
      fill(nullptr, &list[index]);
    }
    return true;
  };
  return type;
}

template <class T>
constexpr FieldType MapType() {
  using Key = typename T::key_type;
  using Element = typename T::mapped_type;
  FieldType type{FieldKind::Map};
  type.key = &FieldTypeOf<Key>;
  type.element = &FieldTypeOf<Element>;
  type.clear = [](void* field) { As<T>(field) = T(); };
  type.forEach = [](void* field, FieldType::ElementVisitor visit) {
    for (auto& [key, element] : As<T>(field)) visit(const_cast<Key*>(&key), &element);
  };
  type.add = [](void* field, size_t, FieldType::ElementVisitor fill) {
    Key key{};
    Element element{};
    fill(&key, &element);
    As<T>(field)[key] = std::move(element);
    return true;
  };
  return type;
}

template <class T>
constexpr FieldType OperationsOf() {
  if constexpr (kExactKind<T>) {
    return {*kExactKind<T>};
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    return IntegerType<T>();
  } else if constexpr (kIsInstance<T, Ref>) {
    using Pointer = decltype(TargetOf(static_cast<T*>(nullptr)));
    return {
        .kind = FieldKind::Ref, .info = &typeid(std::remove_pointer_t<Pointer>), .accepts = [](const Tracked& target) {
          return dynamic_cast<Pointer>(const_cast<Tracked*>(&target)) != nullptr;
        }};
  } else if constexpr (kIsInstance<T, std::optional>) {
    return OptionalType<T, typename T::value_type>(FieldKind::Optional);
  } else if constexpr (kIsInstance<T, std::shared_ptr>) {
    if constexpr (std::is_base_of_v<Asset, typename T::element_type>) {
      return AssetType<typename T::element_type>();
    } else {
      return OptionalType<T, typename T::element_type>(FieldKind::Shared);
    }
  } else if constexpr (requires(T field, const Value& value) { field.FromValue(value); }) {
    return {.kind = FieldKind::Custom,
            .fromValue = [](void* field, const Value& value) { As<T>(field).FromValue(value); },
            .toValue = [](const void* field, auto& value) { value = As<T>(field).ToValue(); }};
  } else if constexpr (requires(T field, Fields& fields) { field.Describe(fields); }) {
    return {.kind = FieldKind::Record, .describe = [](void* field, Fields& fields) { As<T>(field).Describe(fields); }};
  } else if constexpr (requires { typename T::mapped_type; }) {
    return MapType<T>();
  } else {
    static_assert(requires { typename T::value_type; }, "this type cannot be a field: give it Describe(Fields&)");
    return ListType<T>();
  }
}

template <class T>
constexpr FieldType MakeFieldType() {
  FieldType type = OperationsOf<T>();
  if (!type.info) type.info = &typeid(T);
  if constexpr (std::is_copy_assignable_v<T>) {
    type.assign = [](void* to, const void* from) { As<T>(to) = As<T>(from); };
  }
  return type;
}

}  // namespace detail

template <class T>
const FieldType& FieldTypeOf() {
  static constexpr FieldType type = detail::MakeFieldType<T>();
  return type;
}

}  // namespace quellin

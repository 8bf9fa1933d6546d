#pragma once

#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "engine/base/field_type.h"

// Inside `Describe(Fields& fields)`: describes the members under their own names.
#define OPTIONAL_FIELDS(...) fields.Each(::quellin::FieldUse::Optional, #__VA_ARGS__, __VA_ARGS__)
#define REQUIRED_FIELDS(...) fields.Each(::quellin::FieldUse::Required, #__VA_ARGS__, __VA_ARGS__)

// Inside a record: a whole `Describe` for members that are stored under their own names.
#define RECORD_FIELDS(...) \
  void Describe(::quellin::Fields& fields) { OPTIONAL_FIELDS(__VA_ARGS__); }

namespace quellin {

class Routine;

enum class FieldUse : uint8_t {
  Optional,
  Required,  // a template must set it
  Property,  // passed over by the JSON field writer
};

struct Field {
  std::string_view name;
  void* address;
  const FieldType* type;
  FieldUse use = FieldUse::Optional;

  // For the kinds that are exactly one C++ type.
  template <class T>
  T& As() const {
    return *static_cast<T*>(address);
  }
};

// A method that content calls by name: from a button, a toggle or a clip's event.
struct FieldAction {
  // Fills the method's parameter, whose address and type it is given.
  using ArgumentReader = FunctionRef<void(void* parameter, const FieldType& type)>;

  std::string_view name;
  // Null when the method takes nothing.
  const FieldType* parameter;
  FunctionRef<void(Tracked& target, ArgumentReader read)> call;
  // Reads the argument into a parameter of its own, as `call` would, and calls nothing.
  FunctionRef<void(ArgumentReader read)> readArgument;
};

// Visits a class's fields. One description, in declaration order, serves templates, cloning, CSV rows and JSON. It
// must name the same fields at every call; a subclass describes its base first.
class Fields {
 public:
  template <class T>
  void Optional(std::string_view name, T& field) {
    Visit({name, &field, &FieldTypeOf<T>(), FieldUse::Optional});
  }

  template <class T>
  void Required(std::string_view name, T& field) {
    Visit({name, &field, &FieldTypeOf<T>(), FieldUse::Required});
  }

  template <class T>
  void Property(std::string_view name, T& field) {
    Visit({name, &field, &FieldTypeOf<T>(), FieldUse::Property});
  }

  // `names` holds one name for each field, between commas.
  template <class... T>
  void Each(FieldUse use, std::string_view names, T&... each) {
    VisitEach(names, {Field{{}, &each, &FieldTypeOf<T>(), use}...});
  }

  // The method takes one argument or none. A routine that it returns is started.
  template <class R, class C, class... Parameter>
  void Action(std::string_view name, R (C::*method)(Parameter...)) {
    static_assert(sizeof...(Parameter) <= 1);
    const FieldType* parameter = nullptr;
    ((parameter = &FieldTypeOf<std::decay_t<Parameter>>()), ...);
    VisitAction({name, parameter,
                 [method](Tracked& target, [[maybe_unused]] FieldAction::ArgumentReader read) {
                   C& self = dynamic_cast<C&>(target);
                   if constexpr (std::is_same_v<R, Routine>) {
                     self.Start((self.*method)(Argument<std::decay_t<Parameter>>(read)...));
                   } else {
                     (void)(self.*method)(Argument<std::decay_t<Parameter>>(read)...);
                   }
                 },
                 []([[maybe_unused]] FieldAction::ArgumentReader read) {
                   ((void)Argument<std::decay_t<Parameter>>(read), ...);
                 }});
  }

  virtual void Visit(const Field& field) = 0;
  virtual void VisitAction(const FieldAction&) {}

 protected:
  ~Fields() = default;

 private:
  template <class T>
  static T Argument(FieldAction::ArgumentReader read) {
    T argument{};
    read(&argument, FieldTypeOf<T>());
    return argument;
  }

  void VisitEach(std::string_view names, std::initializer_list<Field> fields);
};

// Hands each field to a function, which must outlive the visitor.
class FieldVisitor final : public Fields {
 public:
  explicit FieldVisitor(FunctionRef<void(const Field&)> visit) : m_visit(visit) {}
  void Visit(const Field& field) override { m_visit(field); }

 private:
  FunctionRef<void(const Field&)> m_visit;
};

template <class T>
void ForEachField(T& described, FunctionRef<void(const Field&)> visit) {
  FieldVisitor visitor(visit);
  described.Describe(visitor);
}

}  // namespace quellin

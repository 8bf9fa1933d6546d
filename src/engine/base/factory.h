#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#define QUELLIN_JOIN_TOKENS(a, b) a##b
#define QUELLIN_JOIN(a, b) QUELLIN_JOIN_TOKENS(a, b)

// In a source file, at namespace scope: evaluates the expression before `main`. This is how things register themselves.
#define AT_START_UP(...) \
  [[maybe_unused]] static const bool QUELLIN_JOIN(kStartUp, __COUNTER__) = ((void)(__VA_ARGS__), true)

// Lets `Factory<Base>` create `Class` by its name.
#define REGISTER_CLASS(Base, Class) AT_START_UP(::quellin::Factory<Base>::Register<Class>(#Class))

namespace quellin {

// Creates the subclasses of `Base` by name.
template <class Base>
class Factory {
 public:
  template <class Class>
  static void Register(std::string name) {
    const Creator create = [] { return std::unique_ptr<Base>(new Class); };
    if (!Creators().emplace(name, create).second) throw std::logic_error("two classes are registered as " + name);
  }

  // Null for an unknown name.
  static std::unique_ptr<Base> Create(std::string_view name) {
    const auto found = Creators().find(name);
    return found == Creators().end() ? nullptr : found->second();
  }

 private:
  using Creator = std::unique_ptr<Base> (*)();

  static std::map<std::string, Creator, std::less<>>& Creators() {
    static std::map<std::string, Creator, std::less<>> creators;
    return creators;
  }
};

}  // namespace quellin

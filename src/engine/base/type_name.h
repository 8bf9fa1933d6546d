#pragma once

#include <string>
#include <typeinfo>

namespace quellin {

// The name of a class as the source spells it, without the project's namespace.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}

}  // namespace quellin

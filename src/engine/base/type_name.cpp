/*
 * Demangles a type's name, or keeps it mangled if that fails, then removes the namespace prefixes
 * wherever they occur, template arguments included.
 */
#include "engine/base/type_name.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include <cxxabi.h>

namespace quellin {

std::string TypeName(const std::type_info& type) {
  // The demangler allocates its result with `malloc`, hence `free`.
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  std::string name = readable ? readable.get() : type.name();
  for (const std::string_view prefix : {"quellin::", "(anonymous namespace)::"}) {
    for (size_t at; (at = name.find(prefix)) != std::string::npos;) name.erase(at, prefix.size());
  }
  return name;
}

}  // namespace quellin

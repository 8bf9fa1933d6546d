#include "engine/base/shared_library.h"

#include <stdexcept>
#include <string>

#include <dlfcn.h>

#include "engine/base/sanitizer.h"

namespace quellin {

// Its own symbols stay out of the global scope, which is what keeps the look-ups of later libraries short.
SharedLibrary::SharedLibrary(const char* file) : m_handle(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
  if (!m_handle) throw std::runtime_error(std::string("cannot open ") + file + ": " + dlerror());
}

void SharedLibrary::OpenEach(std::span<const char* const> files) {
  // Which the address sanitizer's runtime cannot work with.
  constexpr int kOwnNamesFirst = QUELLIN_ADDRESS_SANITIZER ? 0 : RTLD_DEEPBIND;
  for (const char* file : files) (void)dlopen(file, RTLD_NOW | RTLD_LOCAL | kOwnNamesFirst);
}

void* SharedLibrary::Find(const char* name) const {
  dlerror();
  void* const symbol = dlsym(m_handle, name);
  if (const char* error = dlerror()) throw std::runtime_error(std::string("cannot find ") + name + ": " + error);
  return symbol;
}

}  // namespace quellin

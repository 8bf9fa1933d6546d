#pragma once

#include <span>
#include <string_view>
#include <type_traits>

#include "engine/base/files.h"

namespace quellin {

// A system library opened by hand when first needed. Every library that the program is linked with is loaded before
// `main` and searched by each symbol look-up there, the GL driver's too, so one that the first frame does not use is
// better opened later. Opened once for the process and never closed.
//
//   static const SharedLibrary library("libcurl.so.4");
//   const auto init = library.Get<decltype(curl_easy_init)>("curl_easy_init");
class SharedLibrary {
 public:
  // Throws std::runtime_error when the library cannot be opened.
  explicit SharedLibrary(const char* file);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Opens each library in turn and keeps it for the process, passing over one that cannot be opened. Opening a library
  // holds the loader for as long as it takes all that the library needs, and a thread start or another opening
  // anywhere in the process waits for it; opened one by one, each after what it needs, none holds it long. Each finds
  // its names in what it needs before the program's own libraries, which every look-up would otherwise search first,
  // so they must be C libraries that need none of the program's names.
  static void OpenEach(std::span<const char* const> files);

  // Throws std::runtime_error when the library has no such symbol.
  template <class Function>
  Function* Get(const char* name) const {
    return reinterpret_cast<Function*>(Find(name));
  }

 private:
  void* Find(const char* name) const;

  void* m_handle;
};

// The interface of a module of the program's own: a shared library built beside the programs that holds what uses a
// large library long after the first frame, so that the start neither loads nor searches that library. The module's
// one entry, `entry`, gives the interface; it is opened at the first call and never closed.
//
//   static const NavLibrary& library = ModuleInterface<NavLibrary>("libquellin-nav.so", "QuellinNavLibrary");
template <class Interface>
const Interface& ModuleInterface(std::string_view file, const char* entry) {
  return *SharedLibrary(BesideProgram(file).c_str()).Get<const Interface*()>(entry)();
}

}  // namespace quellin

// A table of some of a library's functions, which opens the library when the table is made and finds them all. They
// are named without the prefix that they share, and so are the table's members:
//
//   QUELLIN_LIBRARY_FUNCTIONS(ZipFunctions, "libzip.so.4", zip_, open, close);
//   const ZipFunctions& Zip() { static const ZipFunctions functions; return functions; }
//   Zip().open(...) calls zip_open
#define QUELLIN_LIBRARY_FUNCTIONS(Table, file, prefix, ...)       \
  struct Table {                                                  \
    Table() {                                                     \
      static const ::quellin::SharedLibrary library(file);        \
      QUELLIN_FOR_EACH(QUELLIN_LIBRARY_FIND, prefix, __VA_ARGS__) \
    }                                                             \
    QUELLIN_FOR_EACH(QUELLIN_LIBRARY_MEMBER, prefix, __VA_ARGS__) \
  }
#define QUELLIN_LIBRARY_FIND(prefix, name) name = library.Get<std::remove_pointer_t<decltype(name)>>(#prefix #name);
#define QUELLIN_LIBRARY_MEMBER(prefix, name) decltype(&::prefix##name) name;

// `macro(fixed, each)` for each of the arguments after `fixed`, up to 256 of them.
#define QUELLIN_FOR_EACH(macro, fixed, ...) __VA_OPT__(QUELLIN_EXPAND(QUELLIN_FOR_EACH_STEP(macro, fixed, __VA_ARGS__)))
#define QUELLIN_FOR_EACH_STEP(macro, fixed, first, ...) \
  macro(fixed, first) __VA_OPT__(QUELLIN_FOR_EACH_AGAIN QUELLIN_PARENTHESES(macro, fixed, __VA_ARGS__))
#define QUELLIN_FOR_EACH_AGAIN() QUELLIN_FOR_EACH_STEP
#define QUELLIN_PARENTHESES ()
#define QUELLIN_EXPAND(...) QUELLIN_EXPAND3(QUELLIN_EXPAND3(QUELLIN_EXPAND3(QUELLIN_EXPAND3(__VA_ARGS__))))
#define QUELLIN_EXPAND3(...) QUELLIN_EXPAND2(QUELLIN_EXPAND2(QUELLIN_EXPAND2(QUELLIN_EXPAND2(__VA_ARGS__))))
#define QUELLIN_EXPAND2(...) QUELLIN_EXPAND1(QUELLIN_EXPAND1(QUELLIN_EXPAND1(QUELLIN_EXPAND1(__VA_ARGS__))))
#define QUELLIN_EXPAND1(...) __VA_ARGS__

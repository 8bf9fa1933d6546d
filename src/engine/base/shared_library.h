#pragma once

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

  // Throws std::runtime_error when the library has no such symbol.
  template <class Function>
  Function* Get(const char* name) const {
    return reinterpret_cast<Function*>(Find(name));
  }

 private:
  void* Find(const char* name) const;

  void* m_handle;
};

}  // namespace quellin

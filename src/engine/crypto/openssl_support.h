#pragma once

// For the sources of this folder only.

#include <climits>
#include <memory>
#include <string>
#include <string_view>

#include <openssl/err.h>

#include "engine/base/errors.h"

namespace quellin {

template <auto Free>
struct FreeWith {
  void operator()(auto* object) const { Free(object); }
};

template <class T, auto Free>
using Handle = std::unique_ptr<T, FreeWith<Free>>;

inline unsigned char* Raw(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }
inline const unsigned char* Raw(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }

inline int Length(std::string_view bytes) {
  if (bytes.size() > INT_MAX / 2) throw DataError("too much data");
  return static_cast<int>(bytes.size());
}

// Empties the library's error queue too: a leftover would be blamed on this thread's next TLS operation.
inline void Require(bool succeeded, const char* failure) {
  if (succeeded) return;
  ERR_clear_error();
  throw DataError(failure);
}

}  // namespace quellin

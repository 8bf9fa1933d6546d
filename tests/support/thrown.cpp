#include "tests/support/thrown.h"

#include <atomic>

#include <dlfcn.h>

namespace {

using Allocate = void* (*)(size_t);

Allocate RuntimesAllocate() { return reinterpret_cast<Allocate>(dlsym(RTLD_NEXT, "__cxa_allocate_exception")); }

std::atomic<int> thrown = 0;
// Found before anything is thrown: a throw's exception is made before its message, which may be `dlerror()`'s, and
// looking a name up would clear that.
const Allocate allocate = RuntimesAllocate();

}  // namespace

int quellin::ThrownSoFar() { return thrown; }

// Every throw in this program's code makes its exception here first: counted, then made by the runtime as ever.
extern "C" void* __cxa_allocate_exception(size_t size) noexcept {
  ++thrown;
  return (allocate ? allocate : RuntimesAllocate())(size);
}

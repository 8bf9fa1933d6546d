#include "tests/support/allocations.h"

#include <cstdlib>
#include <new>

#include "engine/base/sanitizer.h"

namespace {

thread_local size_t t_allocations = 0;

}  // namespace

#if !QUELLIN_ADDRESS_SANITIZER
void* operator new(size_t size) {
  ++t_allocations;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
#endif

namespace quellin {

size_t AllocationsIn(FunctionRef<void()> work) {
  const size_t before = t_allocations;
  work();
  return t_allocations - before;
}

}  // namespace quellin

#include "KxAllocationCount.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KX_ALLOCATION_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KX_ALLOCATION_HOOKS 1
#endif
#endif

namespace {

// A plain pointer: reading it allocates nothing, so an allocation hook may.
thread_local kxtest::KxAllocationCount* counting = nullptr;

void Counted(std::size_t bytes) {
  if (counting) counting->Add(bytes);
}

}  // namespace

#if defined(KX_ALLOCATION_HOOKS)
// The sanitizer's allocator calls these for malloc and operator new alike.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                          void (*free_hook)(const volatile void*));

namespace {

void OnMalloc(const volatile void*, std::size_t bytes) { Counted(bytes); }
void OnFree(const volatile void*) {}

void InstallOnce() {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  if (!installed) std::abort();  // every count would read zero
}

}  // namespace
#else
// Without the sanitizer the program's operator new counts; the library's
// array, nothrow and aligned forms end in it or in malloc and free alike.
void* operator new(std::size_t bytes) {
  Counted(bytes);
  if (void* p = std::malloc(bytes ? bytes : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
void InstallOnce() {}
}  // namespace
#endif

namespace kxtest {

KxAllocationCount::KxAllocationCount() : outer_(counting) {
  InstallOnce();
  counting = this;
}

KxAllocationCount::~KxAllocationCount() { counting = outer_; }

}  // namespace kxtest

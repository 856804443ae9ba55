// Counts every call of malloc, calloc and realloc in the benchmark program,
// so that the heap allocations Qt makes through malloc (its strings and lists
// do) are seen too, not only those through operator new. glibc lets a program
// define these functions; they hand over to the C library's own.
#include <atomic>
#include <cstddef>

#include "malloc_counter.hpp"

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}

namespace {
// Benchmark instrumentation: the one counter the replaced functions share.
std::atomic<long> mallocs{0};
}  // namespace

long zylen::bench::mallocCount() { return mallocs.load(std::memory_order_relaxed); }

extern "C" {
void* malloc(std::size_t size) {
    mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}

#pragma once
// Counts the calls of malloc, calloc and realloc in the Qt benchmark program
// (malloc_counter.cpp replaces them); operator new ends in malloc as well.

namespace zylen::bench {

long mallocCount();

}  // namespace zylen::bench

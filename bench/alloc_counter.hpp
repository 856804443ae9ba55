#pragma once
// Counts the calls of the global allocation functions in the benchmark binary
// (alloc_counter.cpp replaces operator new), so a benchmark can report how
// many heap allocations its loop made.

namespace zylen::bench {

long allocationCount();

}  // namespace zylen::bench

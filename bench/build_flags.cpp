// Tells every benchmark run which build flags the library and the benchmarks were built with.
#include <benchmark/benchmark.h>

#ifndef MOVARIX_BENCH_FLAGS
#define MOVARIX_BENCH_FLAGS "unknown"
#endif

namespace {
// Before main: Google Benchmark keeps the context in a map it creates on first use.
const bool kFlagsNoted = [] {
  benchmark::AddCustomContext("build_flags", MOVARIX_BENCH_FLAGS);
  return true;
}();
}  // namespace

// Counts the heap allocations of the benchmark program, so a benchmark can report how many
// one iteration makes.
#pragma once

#include <atomic>
#include <cstddef>

namespace movarix::bench {

std::size_t Allocations();

}  // namespace movarix::bench

#pragma once

#include <atomic>

// Every benchmark program replaces the global operator new (AllocationCounter.cpp) to count heap
// allocations, so a benchmark can report how many its loop makes.
namespace bench {
extern std::atomic<long long> g_allocations;
}

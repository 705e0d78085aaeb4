#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

// Reports the median, 99th percentile and worst of timings in microseconds as counters and one printed
// line ("NAME: N WHAT, p50 ..."); sorts `micros`.
inline void ReportPercentiles(benchmark::State& state, const char* name, const char* what,
                              std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) {
        return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    std::printf("%s: %zu %s, p50 %.1f us, p99 %.1f us, max %.1f us\n", name, micros.size(), what, at(0.50),
                at(0.99), micros.back());
}

}  // namespace bench

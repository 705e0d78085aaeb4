/*
 * Times turning numbers into text: ACNum on an amount large enough to need a suffix far down the
 * unit table and on a six-digit one, and NumberFormat::Whole on an amount of 41 digits. Both ACNum
 * benchmarks install the shared table before their loop and take it out after it, so neither
 * depends on the other having run.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/foundation/AcNumMgr.h"
#include "game/foundation/NumberFormat.h"
#include "game/foundation/UnitTable.h"

namespace {

// A unit table as long as the real one, so that large amounts find a suffix.
const ListUnitTable& HundredUnits() {
    // Built on the first call and kept until the program ends, because Install is given its
    // address.
    static const ListUnitTable units = [] {
        std::vector<std::string> parts;
        for (int i = 0; i < 100; ++i)
            parts.push_back(std::string("u").append(std::to_string(i)));
        return ListUnitTable(std::move(parts));
    }();
    return units;
}

void BM_ACNumLargeAmount(benchmark::State& state) {
    UnitTable::Install(&HundredUnits());
    AcNumMgr mgr;
    double amount = 1.234e150;
    for (auto _ : state) {
        // Makes the compiler assume the amount may have changed, so it cannot format once and
        // reuse the text.
        benchmark::DoNotOptimize(amount);
        std::string text = mgr.ACNum(amount);
        benchmark::DoNotOptimize(text);
    }
    UnitTable::Install(nullptr);
}
BENCHMARK(BM_ACNumLargeAmount);

void BM_ACNumSmallAmount(benchmark::State& state) {
    UnitTable::Install(&HundredUnits());
    AcNumMgr mgr;
    double amount = 123456.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(amount);
        std::string text = mgr.ACNum(amount);
        benchmark::DoNotOptimize(text);
    }
    UnitTable::Install(nullptr);
}
BENCHMARK(BM_ACNumSmallAmount);

// The save's whole-number text of a large gold amount.
void BM_WholeLargeAmount(benchmark::State& state) {
    double amount = 1.234e40;
    for (auto _ : state) {
        benchmark::DoNotOptimize(amount);
        std::string text = NumberFormat::Whole(amount);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WholeLargeAmount);

}  // namespace

BENCHMARK_MAIN();

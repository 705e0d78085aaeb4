// SendMsg of a three-argument message to six handlers, and the heap allocations it makes.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "game/foundation/Send.h"

namespace {

struct Handler {
    double sum = 0.0;
    void OnMsg(const MsgArgs& objs) {
        // The types read here mirror the send below: two doubles, then an int. The first send,
        // 1.0, 2.0 and 3, adds 6 to the sum.
        sum += objs.Get<double>(0) + objs.Get<double>(1) + objs.Get<int32_t>(2);
    }
};

void BM_SendMsgThreeArgumentsToSixHandlers(benchmark::State& state) {
    Handler handlers[6];
    for (Handler& h : handlers) {
        Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Handler::OnMsg>(&h));
    }
    double change = 1.0;
    // Read after registering, so that allocations made by the registrations stay out of the
    // average.
    const long long before = bench::g_allocations.load();
    for (auto _ : state) {
        Send::SendMsg(SendType::GoldChange, change, 2.0, 3);
        change += 1.0;
    }
    const long long allocations = bench::g_allocations.load() - before;
    state.counters["allocs_per_send"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(handlers[5].sum);
    // The handlers live on this stack frame and the function runs again for each repetition, so
    // each must be unregistered before returning, or later sends could reach dead objects.
    for (Handler& h : handlers) {
        Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Handler::OnMsg>(&h));
    }
}
BENCHMARK(BM_SendMsgThreeArgumentsToSixHandlers)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

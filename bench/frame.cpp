// One frame of a device with 1,000 active behaviours (trivial Update) and 1,000 tasks waiting on
// game time; also reports the heap allocations made per frame (the steady-state path makes none).

#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include "engine/Device.h"

namespace {

class Ticker : public engine::Behaviour {
public:
    long ticks = 0;

protected:
    void Update() override { ++ticks; }
};

engine::Task Waiting() {
    while (true) co_await engine::Seconds(3600.0);
}

void BM_Frame(benchmark::State& state) {
    engine::Device device;
    auto count = static_cast<int>(state.range(0));
    engine::GameObject* root = device.CreateObject("Root");
    Ticker* owner = nullptr;
    for (int i = 0; i < count; ++i) {
        owner = &device.CreateObject("Ticker", root)->AddComponent<Ticker>();
    }
    for (int i = 0; i < count; ++i) owner->StartTask(Waiting());
    device.Step();  // Start runs, lists settle

    long before = g_allocations.load();
    for (auto _ : state) device.Step();
    long allocations = g_allocations.load() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(owner->ticks);
}

BENCHMARK(BM_Frame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

// A whole rifle match against the computer, headless on the manual clock at 30 frames a second:
// five rounds (and any decisive pairs) of the scripted player and the computer opponent, from
// the scene's start to the match's end. Counters: simulated seconds per match, and
// times_real_time (simulated seconds per wall second).

#include <memory>

#include <benchmark/benchmark.h>

#include "client/ravenshot/events/Observer.h"
#include "engine/Device.h"
#include "engine/ManualClock.h"
#include "scenes/RavenshotHeadlessMatch.h"
#include "scenes/SceneRegistry.h"

namespace {

void BM_RifleMatchVsComputer(benchmark::State& state) {
    double simulated = 0.0;
    int unfinished = 0;
    for (auto _ : state) {
        engine::DeviceOptions options;
        options.clock = std::make_unique<engine::ManualClock>(1.0 / 30.0);
        auto device = std::make_unique<engine::Device>(std::move(options));
        engine::Device::Scope scope(*device);
        scenes::RegisterAll(*device);
        scenes::RavenshotMatchSetup setup;
        setup.script = {{{0, 0}, 1.2, 1.6, 30.0f}};
        scenes::StartRavenshotMatch(*device, nullptr, setup);
        bool finished = false;
        Observer::Subscribe(GameEvent::MatchFinished, {&finished, 0}, [&](const realtime::Value&) { finished = true; });
        const double start = device->Time().GameTime();
        for (int frame = 0; frame < 30 * 60 * 10 && !finished; ++frame) device->Step();
        if (!finished) ++unfinished;
        simulated += device->Time().GameTime() - start;
    }
    if (unfinished > 0) state.SkipWithError("a match did not finish");
    state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    state.counters["times_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RifleMatchVsComputer)->Unit(benchmark::kMillisecond);

}  // namespace

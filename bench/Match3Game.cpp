// The match-3 board played headless on the manual clock: a whole scripted 60-second game of one
// board (60 frames a second, a move whenever the board is quiet, until the clock ends it), and
// one move with its whole cascade (swap, matches, falls, refills from the shared refill stream,
// until the board is quiet again). Counters: simulated seconds per wall second, moves per game.

#include <memory>

#include <benchmark/benchmark.h>

#include "client/brixel/BoardSimulation.h"
#include "client/brixel/HeadlessBoardScene.h"
#include "client/brixel/LevelToJson.h"
#include "engine/Device.h"
#include "engine/ManualClock.h"

namespace {

std::unique_ptr<engine::Device> MakeDevice() {
    engine::DeviceOptions options;
    options.clock = std::make_unique<engine::ManualClock>(1.0 / 60.0);
    return std::make_unique<engine::Device>(std::move(options));
}

void BM_Match3ScriptedGame60s(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double moves = 0.0;
    double simulated = 0.0;
    for (auto _ : state) {
        auto device = MakeDevice();
        BoardSimulation sim(*device, {.testLevel = level});
        if (!sim.Load()) {
            state.SkipWithError("level did not load");
            return;
        }
        sim.Start();
        const double start = device->Time().UnscaledTime();
        moves += static_cast<double>(sim.PlayScripted(120.0).size());
        simulated += device->Time().UnscaledTime() - start;
        benchmark::DoNotOptimize(sim.Board().gameState.score);
    }
    state.counters["moves"] = benchmark::Counter(moves, benchmark::Counter::kAvgIterations);
    state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Match3ScriptedGame60s)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_Match3MoveWithCascade(benchmark::State& state) {
    auto device = MakeDevice();
    BoardSimulation sim(*device, {.testLevel = 1});
    sim.Load();
    sim.Board().currentLimit = 1 << 20;
    sim.Start();
    double frames = 0.0;
    for (auto _ : state) {
        auto move = sim.FirstMove();
        if (!move) {
            state.PauseTiming();
            sim.Load();
            state.ResumeTiming();
            continue;
        }
        const auto before = device->Time().FrameCount();
        sim.Play(*move);
        sim.Settle();
        frames += static_cast<double>(device->Time().FrameCount() - before);
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Match3MoveWithCascade)->Unit(benchmark::kMicrosecond);

// The model's own operations on a 9 x 9 board, without frames: the swap scan that follows every
// settle, and the board text with its hash that every sent move carries.
void BM_Match3DetectPossibleSwaps(benchmark::State& state) {
    auto device = MakeDevice();
    BoardSimulation sim(*device, {.testLevel = 1});
    sim.Load();
    engine::Device::Scope scope(*device);
    for (auto _ : state) benchmark::DoNotOptimize(sim.Board().DetectPossibleSwaps());
}
BENCHMARK(BM_Match3DetectPossibleSwaps)->Unit(benchmark::kMicrosecond);

void BM_Match3BoardTextAndHash(benchmark::State& state) {
    auto device = MakeDevice();
    BoardSimulation sim(*device, {.testLevel = 1});
    sim.Load();
    engine::Device::Scope scope(*device);
    for (auto _ : state) benchmark::DoNotOptimize(LevelToJson::GetHash(sim.Board()));
}
BENCHMARK(BM_Match3BoardTextAndHash)->Unit(benchmark::kMicrosecond);

}  // namespace

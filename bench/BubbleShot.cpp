// One bubble-shooter shot on a board of the game's simulation: the flight to its cell in the
// device's frames, the attachment, the pop of its colour group and the drop of what hangs free,
// then the next ball with its seeded colour.

#include <benchmark/benchmark.h>

#include <string>

#include "client/plopwood/BubbleSimulation.h"

namespace {

// Two blues and a gap in the top row, a row of greens hanging below: a blue into the gap pops
// three and lets part of the greens fall.
const std::string kLevel = "1 1 0 2 2 2 2 2 2 2\n2 2 0 0 0 0 0 0 0 0\n2 2 2 2 2 2 2 2 2 2\n";

void BM_ShotWithPops(benchmark::State& state) {
    int score = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Plopwood::BubbleSimulation sim(kLevel, 5);
        sim.Launching()->color = kit::bubble::ItemColor::BLUE;
        state.ResumeTiming();
        sim.Shoot(0, 2);
        score += sim.Score();
    }
    state.counters["score"] = static_cast<double>(score) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_ShotWithPops);

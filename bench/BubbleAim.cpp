// One aim update of the bubble-shooter's input board (three rays, each with its wall bounces and
// its ball hit, and the target cell) on the game scene's boards with level 4 loaded: straight up,
// and off the right wall once per ray.

#include <benchmark/benchmark.h>

#include "client/plopwood/OnlineControls.h"
#include "client/plopwood/PlayerIndicator.h"
#include "client/plopwood/PlayerObject.h"
#include "engine/Device.h"
#include "scenes/PlopwoodScenes.h"

namespace {

void Aim(benchmark::State& state, engine::Vec2 pointer) {
    engine::Device device;
    engine::Device::Scope scope(device);
    scenes::BuildPlopwoodGame(device);
    device.Step();
    PlayerObject& board = *OnlineControls::instance(device)->Board(0);
    PlayerIndicator& aim = *board.indicator.Get();
    aim.TurnOn();
    int targets = 0;
    for (auto _ : state) {
        aim.SetDirection(pointer);
        targets += aim.targetSquare ? 1 : 0;
        benchmark::DoNotOptimize(aim.targetPath);
    }
    state.counters["target share"] = static_cast<double>(targets) / static_cast<double>(state.iterations());
    state.counters["wall hits"] = aim.pathPointsSize;
}

void BM_AimStraightUp(benchmark::State& state) { Aim(state, {5.25f, 5.0f}); }
void BM_AimOffTheWall(benchmark::State& state) { Aim(state, {15.0f, -5.0f}); }

}  // namespace

BENCHMARK(BM_AimStraightUp);
BENCHMARK(BM_AimOffTheWall);

// 99 seconds of battle between two computer fighters, simulated on 60 device frames a second
// (a knocked-out round is followed by a new one until 99 s of battle time have run).

#include <benchmark/benchmark.h>

#include "kits/fight/FightKit.h"

namespace {

constexpr std::int64_t kBattleFrames = 99 * 60;

void BM_FightNinetyNineSecondsOfComputerBattle(benchmark::State& state) {
    const auto level = static_cast<kit::fight::AILevel>(state.range(0));
    std::int64_t rounds = 0;
    for (auto _ : state) {
        kit::fight::FightKit kit;
        kit.roundTimer = 99;
        kit.aiLevel = level;
        kit.SetComputerControl(1, true);
        kit.SetComputerControl(2, true);
        kit.SetEnabled(true);
        kit.SynchronizeRandomSeed(1234);
        std::int64_t frames = 0;
        while (frames < kBattleFrames) {
            kit.VelmoraStartGame(0);
            ++rounds;
            while (!kit.CurrentBattle()->Ended() && frames + kit.CurrentBattle()->Frame() < kBattleFrames) {
                kit.Advance(16'667);
            }
            frames += kit.CurrentBattle()->Frame();
        }
        benchmark::DoNotOptimize(kit.Life(1));
    }
    state.counters["rounds"] = benchmark::Counter(static_cast<double>(rounds) / state.iterations());
    state.counters["x_real_time"] =
        benchmark::Counter(99.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FightNinetyNineSecondsOfComputerBattle)->Arg(0)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

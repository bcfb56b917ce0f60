// One frame of a device that plays many tweens: transform moves, plain value tweens and
// three-part sequences, against an empty frame of the same device.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Device.h"
#include "engine/tween/Tweens.h"

namespace {

namespace tween = engine::tween;
using tween::LoopType;

enum class Kind { None, Move, Value, Sequence };

void AdvanceFrame(benchmark::State& state, Kind kind) {
    engine::Device device;
    const auto count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        float& value = values[static_cast<std::size_t>(i)];
        switch (kind) {
            case Kind::None:
                break;
            case Kind::Move: {
                auto* box = &device.CreateObject("Box")->GetTransform();
                tween::MoveLocal(box, {10.0f, 5.0f, 0.0f}, 1.0f)
                    .SetEase(tween::Ease::InOutCubic)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
            }
            case Kind::Value:
                tween::Value(0.0f, 1.0f, 1.0f, [&value](float v) { value = v; })
                    .SetEase(tween::Ease::OutQuad)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
            case Kind::Sequence:
                tween::NewSequence()
                    .Append(tween::Value(0.0f, 1.0f, 0.3f, [&value](float v) { value = v; }))
                    .AppendInterval(0.4f)
                    .Append(tween::Value(1.0f, 0.0f, 0.3f, [&value](float v) { value = v; }))
                    .SetLoops(-1);
                break;
        }
    }
    device.Step();
    for (auto _ : state) {
        device.Step();
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_EmptyFrame(benchmark::State& state) { AdvanceFrame(state, Kind::None); }
void BM_MoveTweens(benchmark::State& state) { AdvanceFrame(state, Kind::Move); }
void BM_ValueTweens(benchmark::State& state) { AdvanceFrame(state, Kind::Value); }
void BM_Sequences(benchmark::State& state) { AdvanceFrame(state, Kind::Sequence); }

BENCHMARK(BM_EmptyFrame)->Arg(10000);
BENCHMARK(BM_MoveTweens)->Arg(10000);
BENCHMARK(BM_ValueTweens)->Arg(10000);
BENCHMARK(BM_Sequences)->Arg(10000);

}  // namespace

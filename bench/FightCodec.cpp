// The fighting input batch: one frame's batch of two input messages, each repeating the last eight
// frames in four runs, written and read back (items/s is batches/s).

#include <benchmark/benchmark.h>

#include "kits/fight/MergedInputBufferMessage.h"

namespace {

kit::fight::MergedInputBufferMessage Batch() {
    std::vector<kit::fight::InputBufferMessage> list;
    for (std::int64_t frame : {120, 121}) {
        std::vector<kit::fight::FrameInput> runs{
            {3, 1, 0, kit::fight::Button1}, {2, 0, 0, 0}, {2, -1, -1, 0}, {1, 0, 1, kit::fight::Button4}};
        list.emplace_back(frame, kit::fight::FrameInputsData{{{250.5f, 0, 0}, 870, frame}, std::move(runs)});
    }
    return kit::fight::MergedInputBufferMessage(-1, std::move(list));
}

void BM_FightBatchSerialize(benchmark::State& state) {
    const auto batch = Batch();
    for (auto _ : state) benchmark::DoNotOptimize(batch.Serialize());
    state.SetItemsProcessed(state.iterations());
}

void BM_FightBatchDecode(benchmark::State& state) {
    const auto bytes = Batch().Serialize();
    for (auto _ : state) benchmark::DoNotOptimize(kit::fight::MergedInputBufferMessage::Decode(bytes));
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

BENCHMARK(BM_FightBatchSerialize);
BENCHMARK(BM_FightBatchDecode);

}  // namespace

// Draws of the shared seeded generator: raw, integer range and float range (items/s is draws/s).

#include <benchmark/benchmark.h>

#include "engine/Device.h"
#include "engine/random/Random.h"

namespace {

constexpr int kBatch = 1024;

void BM_RandomNext(benchmark::State& state) {
    engine::Random random(58u);
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (int i = 0; i < kBatch; ++i) sum += random.Next();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_RandomRangeInt(benchmark::State& state) {
    engine::Random random(58u);
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < kBatch; ++i) sum += random.Range(0, 6);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_RandomRangeFloat(benchmark::State& state) {
    engine::Random random(58u);
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kBatch; ++i) sum += random.Range(-1.0f, 1.0f);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// Through the device's shared generator, as the games draw.
void BM_RandomDeviceRangeInt(benchmark::State& state) {
    engine::Device device;
    for (auto _ : state) {
        engine::Random& random = engine::Random::Current();
        int sum = 0;
        for (int i = 0; i < kBatch; ++i) sum += random.Range(0, 6);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

BENCHMARK(BM_RandomNext);
BENCHMARK(BM_RandomRangeInt);
BENCHMARK(BM_RandomRangeFloat);
BENCHMARK(BM_RandomDeviceRangeInt);

}  // namespace

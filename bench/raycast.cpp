// A 2-D ray cast across 500 colliders (boxes and circles, a third of them turned, at the root or
// under one moved parent as a board's tiles are), the same after a move, a 2-D point cast, and a
// 3-D cast across 500 turned boxes; also reports the heap allocations made per cast (none are
// expected; the counter shows the benchmark's own few, spread over the iterations).

#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include "engine/Device.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/random/Random.h"

namespace {

void Board2D(engine::Device& device, int count, bool parented) {
    engine::GameObject* board = parented ? device.CreateObject("Board") : nullptr;
    if (board) board->GetTransform().SetPosition({-3, 2, 0});
    engine::Random random(7u);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* tile = device.CreateObject("Tile", board);
        tile->GetTransform().SetLocalPosition({random.Range(-50.0f, 50.0f), random.Range(-50.0f, 50.0f), 0.0f});
        if (i % 3 == 0) tile->GetTransform().SetLocalEulerAngles({0, 0, random.Range(0.0f, 90.0f)});
        if (i % 2 == 0) {
            tile->AddComponent<engine::BoxCollider2D>(engine::Vec2{0.8f, 0.8f});
        } else {
            tile->AddComponent<engine::CircleCollider2D>(0.4f);
        }
    }
}

void Report(benchmark::State& state, long before) {
    long allocations = g_allocations.load() - before;
    state.counters["allocs/cast"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_Raycast2D(benchmark::State& state) {
    engine::Device device;
    Board2D(device, static_cast<int>(state.range(0)), state.range(1) != 0);
    engine::Random random(11u);
    long before = g_allocations.load();
    int hits = 0;
    for (auto _ : state) {
        engine::Vec2 origin{random.Range(-60.0f, 60.0f), -60.0f};
        engine::Vec2 direction{random.Range(-0.5f, 0.5f), 1.0f};
        engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, direction, 1000.0f);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    Report(state, before);
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// Something moves before every cast: the cast first works out every collider's world shape again
// (what the first cast of a frame pays when the board moved since the last one).
void BM_Raycast2DAfterAMove(benchmark::State& state) {
    engine::Device device;
    Board2D(device, static_cast<int>(state.range(0)), true);
    engine::Transform& board = device.FindObject("Board")->GetTransform();
    engine::Random random(11u);
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 1.0f ? 0.0f : x + 0.001f;
        board.SetPosition({x, 2.0f, 0.0f});
        engine::Vec2 origin{random.Range(-60.0f, 60.0f), -60.0f};
        benchmark::DoNotOptimize(engine::Physics2D::Raycast(origin, {random.Range(-0.5f, 0.5f), 1.0f}, 1000.0f));
    }
}

void BM_PointCast2D(benchmark::State& state) {
    engine::Device device;
    Board2D(device, static_cast<int>(state.range(0)), true);
    engine::Random random(13u);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            engine::Physics2D::OverlapPoint({random.Range(-50.0f, 50.0f), random.Range(-50.0f, 50.0f)}));
    }
}

void BM_Raycast3D(benchmark::State& state) {
    engine::Device device;
    engine::Random random(17u);
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject* box = device.CreateObject("Box");
        box->GetTransform().SetPosition(
            {random.Range(-50.0f, 50.0f), random.Range(-50.0f, 50.0f), random.Range(10.0f, 100.0f)});
        box->GetTransform().SetEulerAngles({0, random.Range(0.0f, 90.0f), 0});
        box->AddComponent<engine::BoxCollider>(engine::Vec3{1, 1, 1});
    }
    long before = g_allocations.load();
    for (auto _ : state) {
        engine::Vec3 direction{random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f), 1.0f};
        benchmark::DoNotOptimize(engine::Physics::Raycast({0, 0, 0}, direction, 1000.0f));
    }
    Report(state, before);
}

BENCHMARK(BM_Raycast2D)->Args({500, 0})->Args({500, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast2DAfterAMove)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointCast2D)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast3D)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

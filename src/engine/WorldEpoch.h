#pragma once

#include <atomic>
#include <cstdint>

namespace engine::detail {

// Counts the changes that can move or reshape something in the world: transform setters, new
// parents, layers and colliders. Caches of world poses (the cast lists) compare it to know they
// are still right. One count for the process, so a change made on any thread is seen.
inline std::atomic<std::uint64_t> g_worldEpoch{0};

inline void WorldChanged() { g_worldEpoch.fetch_add(1, std::memory_order_relaxed); }
inline std::uint64_t WorldEpoch() { return g_worldEpoch.load(std::memory_order_relaxed); }

}  // namespace engine::detail

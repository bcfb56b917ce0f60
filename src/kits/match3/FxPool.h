#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <deque>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec3.h"
#include "kits/match3/GameConfiguration.h"
#include "kits/match3/Types.h"

namespace engine {
class GameObject;
class ObjectPool;
}  // namespace engine

namespace kit::match3 {

// The board's effect pools: spawn particles, an explosion per tile kind and per layer, and the
// collectable's exit. An effect stays where it played until the pool needs it again: each pool
// keeps at most kLive effects out and takes its oldest back for the next one, so play never grows
// a pool.
class FxPool : public engine::Component {
public:
    static constexpr std::size_t kLive = 8;

    engine::ObjectPool* spawnParticles = nullptr;
    std::array<engine::ObjectPool*, GameConfiguration::kTileKindCount> tileExplosions{};
    // By ElementType number; None has no pool.
    std::array<engine::ObjectPool*, 5> elementExplosions{};
    engine::ObjectPool* collectableExplosion = nullptr;

    void Build();
    std::vector<engine::ObjectPool*> All() const;

    // Takes an effect from the pool, places it and plays its particle systems. Null without a pool.
    engine::GameObject* Play(engine::ObjectPool* pool, engine::Vec3 position);
    // Forgets the effects out (after the pools' Reset has taken them back).
    void ForgetLive();

private:
    engine::ObjectPool* AddPool(const std::string& name);

    std::vector<std::deque<engine::Ref<engine::GameObject>>> _live;
    std::vector<engine::ObjectPool*> _order;
};

}  // namespace kit::match3

#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "kits/match3/Types.h"

namespace engine {
class ObjectPool;
class Sprite;
}  // namespace engine

namespace kit::match3 {

// The board's tile, layer and background-cell pools, one per kind. The tile objects are named as
// the board text reads them back ("RedCandy", "RedCandyStripedHorizontal", "ColorBomb",
// "Chocolate", "Cherry"...), tagged "Tile", with a sprite whose bounds give the cell size and a box
// collider of that size for the point casts.
class TilePool : public engine::Component {
public:
    // Sprite side in pixels: 0.7 world units at the default pixels per unit.
    static constexpr int kSpritePixels = 70;

    std::array<engine::ObjectPool*, kColorCount> candies{};
    std::array<engine::ObjectPool*, kColorCount> horizontalStriped{};
    std::array<engine::ObjectPool*, kColorCount> verticalStriped{};
    std::array<engine::ObjectPool*, kColorCount> wrapped{};
    engine::ObjectPool* colorBomb = nullptr;
    std::array<engine::ObjectPool*, 3> blocks{};
    std::array<engine::ObjectPool*, 2> collectables{};
    // By ElementType number; None has no pool.
    std::array<engine::ObjectPool*, 5> layers{};
    engine::ObjectPool* lightBackground = nullptr;
    engine::ObjectPool* darkBackground = nullptr;

    // Makes the pools under this object; each makes perPool objects when it is initialised.
    void Build(std::size_t perPool);
    std::vector<engine::ObjectPool*> All() const;

private:
    engine::ObjectPool* AddPool(const std::string& name, std::size_t size,
                                std::function<void(engine::GameObject&)> dress, bool isTile, int sortingOrder);

    std::shared_ptr<engine::Sprite> _sprite;
};

}  // namespace kit::match3

#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "kits/match3/Types.h"

namespace engine {
class Resources;
}

namespace kit::match3 {

class Tile;

// The kit's tuning: the points each tile kind and each layer is worth.
class GameConfiguration {
public:
    static constexpr std::string_view kResourcePath = "game_configuration";

    enum class TileKind {
        Candy,
        StripedCandy,
        WrappedCandy,
        ColorBomb,
        Marshmallow,
        Chocolate,
        Unbreakable,
        Cherry,
        Watermelon
    };
    static constexpr std::size_t kTileKindCount = 9;
    static std::span<const std::string_view> TileKindNames();

    int GetTileScore(const Tile& tile) const;
    int GetTileScore(TileKind kind) const { return _tileScores[static_cast<std::size_t>(kind)]; }
    int GetElementScore(ElementType type) const { return _elementScores[static_cast<std::size_t>(type)]; }

    // From the JSON text {"tileScores": {kind: points, ...}, "elementScores": {layer: points, ...}};
    // every kind must be given, as a whole number from 0 up. None, with the reason, otherwise.
    static std::optional<GameConfiguration> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<GameConfiguration> Load(const engine::Resources& resources, std::string* error = nullptr);

private:
    std::array<int, kTileKindCount> _tileScores{};
    std::array<int, 5> _elementScores{};
};

}  // namespace kit::match3

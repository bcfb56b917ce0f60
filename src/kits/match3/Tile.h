#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class Device;
}

namespace kit::match3 {

class Board;

// The record every tile object carries: its board and cell. Every active tile of every board of
// a device is listed in that device's AllTiles, in the order they became active.
class Tile : public engine::Behaviour {
public:
    static constexpr const char* kTag = "Tile";
    // The concrete kind, set by each kind's constructor: the board asks it for every cell it
    // scans, far more cheaply than a cast.
    enum class Kind { Other, Candy, StripedCandy, WrappedCandy, ColorBomb, SpecialBlock, Collectable };

    Kind GetKind() const { return _kind; }

    Board* board = nullptr;
    int x = 0;
    int y = 0;
    bool destructable = true;

    // The tiles this one takes along when it explodes; it may name itself.
    virtual std::vector<Tile*> Explode() { return {}; }

    static const std::vector<Tile*>& AllTiles();
    static const std::vector<Tile*>& AllTiles(engine::Device& device);

    // Grows each time the object becomes active, so a list that kept a tile can tell whether the
    // pool has lent the same object out again since.
    std::uint32_t Placement() const { return _placement; }

protected:
    explicit Tile(Kind kind = Kind::Other) : _kind(kind) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void ResetLook();

    Kind _kind;
    std::uint32_t _placement = 0;
};

}  // namespace kit::match3

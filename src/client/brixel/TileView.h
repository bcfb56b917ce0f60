#pragma once

#include <cstddef>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Vec3.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace kit::match3 {
class Tile;
}  // namespace kit::match3

class GameBoard;

// What the screen shows of one board's tiles: a square in the candy's colour for every tile on
// its cell, placed where the tile's object is after the frame's moves (so falls and swaps show).
// Specials are a lighter shade of their colour, blocks and fruit a colour of their own. It only
// follows the board; nothing here changes the game.
class TileView : public engine::Behaviour {
public:
    engine::Ref<GameBoard> board;

    // The colour a tile is shown in.
    static engine::Color ColorOf(const kit::match3::Tile& tile);

protected:
    void LateUpdate() override;

private:
    struct Piece {
        engine::SpriteRenderer* renderer = nullptr;
        engine::Vec3 position;
        engine::Color color;
        float size = 0.0f;
        bool shown = false;
    };
    Piece& PieceAt(std::size_t index);

    std::vector<Piece> _pieces;
};

#pragma once

#include <cstddef>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class PlayerObject;

// What the screen shows of one board's balls: a disc in its colour for every ball of the kit's
// board (grid, launcher, next and flying balls), placed after the frame's moves. It only follows
// the board; nothing here changes the game.
class BoardView : public engine::Behaviour {
public:
    engine::Ref<PlayerObject> board;

protected:
    void LateUpdate() override;

private:
    struct Disc {
        engine::SpriteRenderer* renderer = nullptr;
        engine::Vec2 position;
        engine::Color color;
        bool shown = false;
    };
    Disc& DiscAt(std::size_t index);

    std::vector<Disc> _discs;
};

#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class GameBoard;

// A board's player panel: name, picture and a note while that player is disconnected.
class PlayerUI : public engine::Behaviour {
public:
    engine::Ref<GameBoard> myBoard;
    engine::Ref<engine::ui::Text> playerName;
    engine::Ref<engine::ui::Image> playerImage;
    engine::Ref<engine::GameObject> disconnectedMessage;

    // Name and picture of the board's player from the game-start record; unchanged without one.
    void Initialize();
    void SetDisconnected(bool disconnected);
};

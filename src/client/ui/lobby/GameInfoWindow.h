#pragma once

#include <memory>

#include "client/services/GameInfoMessage.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/image/Sprite.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// A game's name, description, genre and logo, over the main window.
class GameInfoWindow : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::ui::Text> GameName;
    engine::Ref<engine::ui::Text> GameDescription;
    engine::Ref<engine::ui::Text> GameGenre;
    engine::Ref<engine::ui::Image> GameLogo;
    engine::Ref<engine::ui::Button> CloseButton;

    // Wires the close button; the grid that owns the window calls it once.
    void Initiate();
    void Show(const ::GameInfoMessage& gameInfo, std::shared_ptr<engine::Sprite> logo);
    void Hide();

private:
    bool _wired = false;
};

#pragma once

#include <any>
#include <array>

#include "client/ravenshot/app/MultiplayerLevel.h"
#include "client/ravenshot/menu/BaseMessageBox.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// A newly opened two-player level: play it, or first get a weapon of its aim type.
class NewLevelOpenedMessageBox : public BaseMessageBox {
public:
    engine::Ref<engine::ui::Image> LevelPreview;
    engine::Ref<engine::ui::Text> LevelName;
    engine::Ref<engine::ui::Text> LevelCountry;
    // [0] to the weapons, [1] play.
    std::array<engine::Ref<engine::GameObject>, 2> ActionButtons;
    engine::Ref<engine::ui::Button> PlayButton;
    engine::Ref<engine::ui::Button> GoToStoreButton;
    engine::Ref<engine::ui::Button> CloseButton;

    // Throws std::invalid_argument, before anything shows, for data that is not a level.
    void Show(std::any data) override;
    void OnPlay();
    void OnGoToStore();

    const MultiplayerLevel& OpenedLevel() const { return _openedLevel; }

protected:
    void Awake() override;

private:
    MultiplayerLevel _openedLevel;
};

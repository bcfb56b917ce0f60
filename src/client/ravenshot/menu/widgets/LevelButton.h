#pragma once

#include "client/ravenshot/app/MultiplayerLevel.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class MultiplayerLevelsWindow;

namespace CustomUI {

// A two-player level's card in the levels window: locked below the level's entry level (decided
// once, when the card starts), else a tap picks the level.
class LevelButton : public engine::Behaviour {
public:
    MultiplayerLevel Level;
    engine::Ref<engine::GameObject> LockedInterface;
    engine::Ref<engine::GameObject> UnlockedInterface;
    engine::Ref<engine::ui::Image> PreviewImage;
    engine::Ref<engine::ui::Text> NameText;
    engine::Ref<engine::ui::Text> CountryNameText;
    engine::Ref<engine::ui::Text> DistancesText;
    engine::Ref<engine::ui::Text> MinLevelText;
    engine::Ref<engine::ui::Button> CardButton;
    engine::Ref<MultiplayerLevelsWindow> LevelsWindow;

    // Routes the card's tap; its window calls it as it wakes, for the cards of every tab.
    void Initiate();
    void OnLevelChosen();
    bool Unlocked() const { return _unlocked; }

protected:
    void Start() override;

private:
    bool _unlocked = false;
    bool _initiated = false;
};

}  // namespace CustomUI

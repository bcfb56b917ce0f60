#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "client/ravenshot/app/MultiplayerLevel.h"
#include "client/ravenshot/menu/BaseWindow.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class SnapScrollRect;

// The two-player levels of one aim type, with the player's active weapon of that type; a picked
// level starts the opponent search.
class MultiplayerLevelsWindow : public BaseWindow {
public:
    engine::Ref<engine::ui::Image> ActiveWeaponImage;
    engine::Ref<engine::ui::Text> ActiveWeaponName;
    engine::Ref<engine::ui::Text> ModeName;
    // The level cards of each aim type, at the type's number; the shown type's is the carousel's content.
    std::vector<engine::Ref<engine::GameObject>> LevelContainers;
    engine::Ref<SnapScrollRect> Carousel;
    engine::Ref<engine::ui::Button> WeaponButton;

    // "Iron sight", "Marksman rifles" or "Ravenshot rifles"; empty for any other value.
    static std::string AimTypeName(int aimType);

    void OnShown(std::any args) override;
    void OnLevelPicked(const MultiplayerLevel& level);
    void ToWeaponList();
    void Connect();

    int ChosenAimType() const { return _chosenAimType; }
    std::int32_t ChosenLevelId() const { return _chosenLevelId; }
    std::int32_t LoadedWeaponId() const { return _loadedWeaponId; }

protected:
    void Awake() override;

private:
    int _chosenAimType = 0;
    std::int32_t _chosenLevelId = 0;
    std::int32_t _loadedWeaponId = -1;
};

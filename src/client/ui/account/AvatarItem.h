#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/image/Sprite.h"
#include "engine/ui/WidgetEvent.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

// One preset avatar of the avatar grid.
class AvatarItem : public engine::Behaviour {
public:
    // Raised with this avatar's sprite when it is clicked.
    engine::ui::WidgetEvent<const std::shared_ptr<engine::Sprite>&> OnChoseAvatar;
    // Shows the preset; the first image on or below the item when the scene sets none.
    engine::Ref<engine::ui::Image> Avatar;

    void Initiate();
    void SetAvatar(std::shared_ptr<engine::Sprite> sprite);
    void OnButtonClick();

private:
    engine::Ref<engine::ui::Button> _button;
};

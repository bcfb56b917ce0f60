#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/image/Sprite.h"

class AvatarItem;

namespace engine::ui {
class Image;
}

// The grid of preset avatars. Whoever opens it says, through OnAvatarChose, where the choice goes.
class AvatarChosePopup : public engine::Behaviour {
public:
    using Choice = std::function<void(const std::shared_ptr<engine::Sprite>&)>;

    // Shows the chosen sprite.
    engine::Ref<engine::ui::Image> Avatar;
    // Called with the next choice only: hiding the grid clears it.
    Choice OnAvatarChose;

    // Takes every item below the grid, inactive ones included.
    void Initiate();
    void Show();
    void Hide();
    void OnChoseElement(const std::shared_ptr<engine::Sprite>& sprite);

    const std::vector<engine::Ref<AvatarItem>>& Items() const { return _countryList; }

private:
    std::vector<engine::Ref<AvatarItem>> _countryList;
};

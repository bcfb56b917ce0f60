#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The cashier's header: the logged-in player's avatar, flag, name and e-mail address.
class PlayerProfile : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::ui::Image> _avatar;
    engine::Ref<engine::ui::Image> _flag;
    engine::Ref<engine::ui::Text> _name;
    engine::Ref<engine::ui::Text> _mail;

    void SetData();
};

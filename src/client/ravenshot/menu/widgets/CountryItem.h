#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UserInfoMessageBox;

namespace CustomUI {

// One row of the profile box's country list: its button asks the service for the change.
class CountryItem : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> FlagImage;
    engine::Ref<engine::ui::Text> NameText;
    engine::Ref<engine::ui::Button> RowButton;

    void Init(std::shared_ptr<engine::Sprite> flag, std::string name, std::int32_t id, UserInfoMessageBox& container);
    void ChangeCountry();

    std::int32_t Id() const { return _id; }
    const std::string& Name() const { return _name; }

private:
    std::shared_ptr<engine::Sprite> _flag;
    std::string _name;
    std::int32_t _id = 0;
    engine::Ref<UserInfoMessageBox> _container;
};

}  // namespace CustomUI

#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
class Texture;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// One achievement card: icon, name and description, and either the completed face or the open
// face with what the achievement pays.
class AchievementView : public engine::Behaviour {
public:
    std::string GoogleID;
    std::shared_ptr<engine::Sprite> Icon;
    std::string Name;
    engine::Ref<engine::ui::Image> IconImage;
    engine::Ref<engine::ui::Text> NameText;
    engine::Ref<engine::ui::Text> DescriptionText;
    // 0 completed, 1 not completed.
    std::array<engine::Ref<engine::GameObject>, 2> StateContainers;
    // 0 coins, 1 dollars; each shown through its parent.
    std::array<engine::Ref<engine::ui::Text>, 2> RewardTexts;

    void Init(std::shared_ptr<engine::Texture> icon, const std::string& name, const std::string& description,
              bool completed, const std::string& googleID);
    float Opacity() const;
};

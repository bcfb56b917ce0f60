#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
namespace ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// One row of a rating table: position medal or number, flag, name and score.
class RateLine : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> NameText;
    engine::Ref<engine::ui::Text> ScoreText;
    engine::Ref<engine::ui::Text> PositionText;
    engine::Ref<engine::ui::Image> PositionIcon;
    engine::Ref<engine::ui::Image> Flag;
    engine::Ref<engine::ui::Image> ScoreIcon;
    engine::Ref<engine::ui::Image> Background;
    // 0 another player, 1 the player.
    std::array<std::shared_ptr<engine::Sprite>, 2> Backgrounds;
    // 1st, 2nd, 3rd.
    std::array<std::shared_ptr<engine::Sprite>, 3> Medals;
    // 0 rating points, 1 experience.
    std::array<std::shared_ptr<engine::Sprite>, 2> ScoreIcons;
    engine::Ref<engine::ui::CanvasGroup> Group;

    // An own line shows the player's name and country whatever the row says.
    void Init(const std::string& name, std::int32_t score, std::int32_t position, std::int32_t countryId,
              bool isLocalPlayer, bool invisible, bool isExperience);
    void SwitchInvisibility(bool visible);
    bool Visible() const;
};

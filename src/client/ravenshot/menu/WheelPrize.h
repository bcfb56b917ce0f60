#pragma once

#include <memory>
#include <string>

#include "client/ravenshot/data/Weapon.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class Crate;

// One prize on a wheel face; its object's rotation is where the wheel stops for it.
class WheelPrize : public engine::Behaviour {
public:
    std::string Description;
    float Value = 0.0f;
    CurrencyType Currency = CurrencyType::coins;
    bool IsCrate = false;
    engine::Ref<::Crate> Crate;
    engine::Ref<engine::ui::Image> IconImage;
    engine::Ref<engine::ui::Image> BackgroundImage;
    engine::Ref<engine::ui::Text> ValueText;
    engine::Color Tint{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<engine::Sprite> Sprite;

    // The value as the prize shows it: digits in groups of three apart by spaces; 0 shows the
    // pattern's spaces only.
    static std::string ValueString(float value);

protected:
    void Start() override;
};

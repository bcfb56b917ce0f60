#pragma once

#include <cmath>
#include <memory>
#include <utility>

#include "engine/Maths.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A sprite with a colour; the fill amount (0..1) is how much of it shows (a progress bar).
class Image : public Graphic {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1; NaN reads as 0.
    void SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : Clamp01(amount); }

private:
    std::shared_ptr<Sprite> _sprite;
    float _fillAmount = 1.0f;
};

}  // namespace engine::ui

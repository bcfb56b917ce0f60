#pragma once

#include <optional>
#include <string_view>

namespace engine::tween {

// The standard easing curves. Tweens and animations name them by this enum or by its text.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress for t in [0, 1]; t is clamped, and 0 and 1 map exactly to 0 and 1 so that a
// tween lands exactly on its end value. Back and Elastic overshoot in between.
float Evaluate(Ease ease, float t);

// "InOutCubic" -> Ease::InOutCubic; exact, case-sensitive names; none for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);

// The enum's name as text ("InOutCubic").
std::string_view EaseName(Ease ease);

}  // namespace engine::tween

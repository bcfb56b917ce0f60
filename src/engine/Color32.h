#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// An 8-bit RGBA colour: a texture's pixel and a rich-text colour tag's value; engine::Color is the
// float form.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    friend bool operator==(const Color32&, const Color32&) = default;

    // From float components: each clamped to 0..1, times 255, rounded half to even.
    static Color32 FromFloats(float r, float g, float b, float a = 1.0f) {
        return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
    }

private:
    static std::uint8_t ToByte(float value) {
        const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
        return static_cast<std::uint8_t>(std::nearbyint(clamped * 255.0f));
    }
};

}  // namespace engine

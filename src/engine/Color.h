/*
 * Holds a float RGBA colour with arithmetic, tolerant equality and blending. Constructors and
 * operators store what they compute without clamping, so sums and scalings can leave 0..1; Lerp
 * limits its blend factor, not the channels.
 */
#pragma once

#include <cmath>

namespace engine {

// Linear colour, each channel 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Alpha starts at 1, so a default colour is opaque black, not Clear().
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    // From 0..255 channels.
    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }

    // Colours travel through 8-bit images and float maths, so equality allows a small tolerance.
    bool operator==(const Color& o) const {
        constexpr float tolerance = 1e-4f;
        // Neighbouring byte values differ by 1/255, about 0.0039, so they stay unequal under this
        // tolerance.
        return std::fabs(r - o.r) <= tolerance && std::fabs(g - o.g) <= tolerance && std::fabs(b - o.b) <= tolerance &&
               std::fabs(a - o.a) <= tolerance;
    }

    // Alpha is scaled too: White() * 0.5f is half transparent. Follow with WithAlpha to keep the
    // opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        // Out-of-range factors stop at the ends: t = 2 blends as t = 1.
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
};

}  // namespace engine

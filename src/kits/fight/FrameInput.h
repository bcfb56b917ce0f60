#pragma once

#include <cstdint>

namespace kit::fight {

// The buttons of one frame, as flags; the wire carries them as a 32-bit set.
enum NetworkButtonPress : std::uint32_t {
    None = 0,
    Forward = 1,
    Back = 2,
    Up = 4,
    Down = 8,
    Button1 = 16,
    Button2 = 32,
    Button3 = 64,
    Button4 = 128,
    Button5 = 256,
    Button6 = 512,
    Button7 = 1024,
    Button8 = 2048,
    Button9 = 4096,
    Button10 = 8192,
    Button11 = 16384,
    Button12 = 32768,
    Start = 65536,
};

// The moves bound to the buttons.
inline constexpr std::uint32_t LightPunch = Button1;
inline constexpr std::uint32_t HeavyPunch = Button2;
inline constexpr std::uint32_t LightKick = Button3;
inline constexpr std::uint32_t HeavyKick = Button4;
inline constexpr std::uint32_t Fireball = Button5;

// One frame's input of one fighter: axes -1, 0 or +1 (horizontal +1 is to the right of the screen,
// vertical +1 is up) and the pressed buttons. Count is how many consecutive frames had exactly
// this input, when the entry stands for a run of frames.
struct FrameInput {
    std::uint8_t Count = 1;
    std::int8_t horizontal = 0;
    std::int8_t vertical = 0;
    std::uint32_t buttons = None;

    bool SameInput(const FrameInput& other) const {
        return horizontal == other.horizontal && vertical == other.vertical && buttons == other.buttons;
    }
    bool Has(std::uint32_t button) const { return (buttons & button) != 0; }
};

}  // namespace kit::fight

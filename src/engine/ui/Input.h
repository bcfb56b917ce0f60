#pragma once

#include <string>
#include <string_view>

#include "engine/Vec2.h"
#include "engine/ui/KeyCode.h"

namespace engine::ui {

// What game and window code reads of the current device's input this frame (see EventSystem,
// which also takes the simulated input).
class Input {
public:
    Input() = delete;

    // True only in the frame in which the key went down (Escape is the back key).
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels from the lower-left corner.
    static Vec2 MousePosition();
    // "Horizontal" and "Vertical" (the on-screen stick), -1..1.
    static float GetAxis(std::string_view name);
    static const std::string& InputString();
};

}  // namespace engine::ui

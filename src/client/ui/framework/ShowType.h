#pragma once

#include <cstdint>

// How a window joins the screen: in place of the current window, over it, or both at once.
enum class ShowType : std::int32_t {
    Replace = 0,
    OnTop = 1,
    ReplaceAndOnTop = 2,
};

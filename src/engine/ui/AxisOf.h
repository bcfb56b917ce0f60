#pragma once

#include "engine/Vec2.h"

namespace engine::ui {

// A vector's component by axis (0 is x, 1 is y), for code that works along either axis.
inline float& AxisOf(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float AxisOf(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace engine::ui

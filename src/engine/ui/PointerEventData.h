#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace engine::ui {

// What a pointer handler learns about the pointer. Positions are screen pixels.
struct PointerEventData {
    Vec2 position;
    // Movement since the previous pointer event.
    Vec2 delta;
    Vec2 pressPosition;
    bool dragging = false;
    // The object the pointer went down on (the topmost hit), empty when it hit nothing.
    Ref<GameObject> pointerPress;
    // The object under the pointer now.
    Ref<GameObject> pointerCurrent;
};

}  // namespace engine::ui

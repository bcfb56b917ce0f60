#pragma once

#include "engine/Behaviour.h"
#include "engine/Color.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

// Base of what an interface object shows (image, raw image, text): a colour, and whether the
// pointer can hit it. A hit graphic stops the pointer: what lies below it gets nothing.
class Graphic : public Behaviour {
public:
    engine::Color GetColor() const { return _color; }
    virtual void SetColor(engine::Color color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // Enabled, on an object active in the hierarchy, and a raycast target.
    bool IsRaycastTarget() const;
    // The colour's alpha times the canvas groups' alpha: what the player sees.
    float VisibleAlpha() const;
    // Null when the object was made with a plain Transform.
    RectTransform* GetRectTransform() const;

private:
    engine::Color _color = engine::Color::White();
    bool _raycastTarget = true;
};

}  // namespace engine::ui

#pragma once

#include "engine/Behaviour.h"
#include "engine/Maths.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// Alpha, interactability and raycast blocking for an object and everything below it. Groups
// combine down the tree (alphas multiply; one non-interactable or non-blocking group is enough)
// until a group that ignores its parents.
class CanvasGroup : public Behaviour {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // False lets the pointer through to what lies below.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    // What the groups on the object and above it allow (enabled groups only).
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
    static float EffectiveAlpha(const GameObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine::ui

/*
 * Answers what the enabled CanvasGroups on an object and its ancestors allow together; the three
 * queries share one upward walk and differ only in how they combine groups.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine::ui {

namespace {
// Folds every enabled group from the object up to the first that ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        bool last = false;
        for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            visit(*group);
            // Remembered instead of returning at once, so that other groups on the same object
            // still count before the walk stops.
            last = last || group->IgnoreParentGroups();
        }
        if (last) return;
    }
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.Interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.BlocksRaycasts(); });
    return allowed;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    // Starts at 1, the result without groups; two nested groups at 0.5 give 0.25.
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

}  // namespace engine::ui

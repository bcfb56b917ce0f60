#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

// Base of the widgets a player operates (button, toggle, field, slider): the interactable flag
// and selection. A widget is interactable when its own flag is set, it is enabled on an active
// object and no canvas group above it says otherwise; one that is not gets no pointer events.
class Selectable : public Behaviour {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;

    // The graphic that shows the widget's state (it does not change what the pointer hits).
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic.Reset(graphic); }

    // Makes this the device's selected widget (the one typing goes to).
    void Select();
    bool IsSelected() const;
    // Called by the EventSystem when selection moves to or away from this widget.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    RectTransform* GetRectTransform() const;

protected:
    void OnDisable() override;

private:
    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
};

}  // namespace engine::ui

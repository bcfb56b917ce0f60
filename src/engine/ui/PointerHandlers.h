#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Interfaces a component implements to receive pointer events from the EventSystem. The event
// goes to the first object, from the topmost hit up through its parents, that has an active
// component implementing the interface, and there to every such component.

class IPointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& data) = 0;

protected:
    ~IPointerDownHandler() = default;
};

// Sent to the handler that got the pointer down.
class IPointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& data) = 0;

protected:
    ~IPointerUpHandler() = default;
};

// Sent on release when the pointer went down and up over the same handler and no drag ran.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& data) = 0;

protected:
    ~IPointerClickHandler() = default;
};

// A drag starts once the held pointer has moved DragThreshold pixels from where it went down.
class IDragHandler {
public:
    // On pointer down, before any drag (a scroll view stops gliding here).
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData& data) = 0;
    virtual void OnEndDrag(PointerEventData&) {}

protected:
    ~IDragHandler() = default;
};

}  // namespace engine::ui

#pragma once

#include "engine/Behaviour.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/WidgetEvent.h"

namespace engine::ui {

// Hands the drags that reach its object to listeners (a scene binds a scroll view's drag begin
// and end this way). Each event carries the pointer's position and its movement since the last.
class DragReceiver : public Behaviour, public IDragHandler {
public:
    WidgetEvent<const PointerEventData&> onBeginDrag;
    WidgetEvent<const PointerEventData&> onDrag;
    WidgetEvent<const PointerEventData&> onEndDrag;

    void OnBeginDrag(PointerEventData& data) override { onBeginDrag.Invoke(data); }
    void OnDrag(PointerEventData& data) override { onDrag.Invoke(data); }
    void OnEndDrag(PointerEventData& data) override { onEndDrag.Invoke(data); }
};

}  // namespace engine::ui

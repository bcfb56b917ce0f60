/*
 * A Selectable that also takes pointer clicks and exposes an event without arguments for
 * listeners.
 */
#pragma once

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    WidgetEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine::ui

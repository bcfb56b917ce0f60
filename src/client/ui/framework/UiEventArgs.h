#pragma once

#include "engine/Ref.h"

class UiItemBase;

// What a window or subwindow reports to its manager; subclasses say what happened.
class UiEventArgs {
public:
    UiEventArgs() = default;
    // Out of line: a Ref is made from a complete type, and the item's header includes this one.
    explicit UiEventArgs(UiItemBase* sender);
    virtual ~UiEventArgs() = default;

    // The item that made the event; it stays that item while the event bubbles up.
    engine::Ref<UiItemBase> Sender;
};

#pragma once

#include "client/ui/framework/UiWindow.h"

// A window that can hold the start-game card: when the card starts a search, the lobby opens
// inside this window.
class MenuWindow : public UiWindow {
protected:
    void OnItemCustom(const UiEventArgs& args) override;
};

#pragma once

#include "client/ui/framework/UiWindow.h"

// A window that goes back to the main window: the cashier, the history, the contact and about
// windows until their own screens are built.
class MainWindowReturn : public UiWindow {
public:
    void OnBackPressed() override;
};

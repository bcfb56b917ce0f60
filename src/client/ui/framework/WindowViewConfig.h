#pragma once

#include "client/ui/framework/ViewConfig.h"

// Set per window by its scene data.
class WindowViewConfig : public ViewConfig {
public:
    WindowViewConfig() = default;
    explicit WindowViewConfig(bool backButton) : hasBackButton(backButton) {}

    // The shared back button is visible while this window is shown.
    bool hasBackButton = false;
};

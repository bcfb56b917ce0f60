#pragma once

#include "client/ui/framework/ShowConfig.h"

// Asks the main window to open the gift menu on the registration bonus (after a sign-up).
class ShowMobileBonusConfig : public ShowConfig {
public:
    using ShowConfig::ShowConfig;
};

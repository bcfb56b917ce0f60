#pragma once

// Moved with the other money windows.
#include "client/ui/cashier/RegistrationBonusWindow.h"

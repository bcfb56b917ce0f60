#pragma once

#include "client/ui/framework/UiWindow.h"

// Shown while a cashier operation runs.
class MoneyLoadingPopup : public UiWindow {};

#pragma once

#include "client/ui/framework/UiWindow.h"

// Shown while a game's instruction picture loads.
class HowToPlayLoadingPopup : public UiWindow {};

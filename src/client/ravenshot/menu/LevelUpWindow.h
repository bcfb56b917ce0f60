#pragma once

#include "client/ravenshot/menu/BaseWindow.h"

// The level-up window: a menu window with nothing of its own beyond the window base.
class LevelUpWindow : public BaseWindow {};

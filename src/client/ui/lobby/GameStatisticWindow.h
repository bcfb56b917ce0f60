#pragma once

#include "client/ui/lobby/MainWindowReturn.h"

// The game history. For now a plain window that goes back to the main window; the history comes
// with its own screens.
class GameStatisticWindow : public MainWindowReturn {};

#pragma once

#include "client/ui/framework/UiWindow.h"

// The main menu of a logged-in player; for now a plain window that the menu scene shows by type.
class MainWindow : public UiWindow {};

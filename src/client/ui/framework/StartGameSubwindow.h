#pragma once

#include "client/ui/framework/AnimatableUIElement.h"

// The start-game card of the main window. Declared here only so that the window manager can
// recognise its lobby request; the card itself is built with the main window's screens.
class StartGameSubwindow : public AnimatableUIElement {};

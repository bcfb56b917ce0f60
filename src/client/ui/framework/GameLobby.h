#pragma once

#include "client/ui/framework/UiWindow.h"

// The lobby between the start-game card and a paid group game. Declared here only so that the
// window manager can open it; the lobby itself is built with the lobby screens.
class GameLobby : public UiWindow {};

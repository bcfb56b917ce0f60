#pragma once

#include "client/ui/framework/UiWindow.h"

// The login form; for now a plain window that the menu scene shows by type.
class LoginWindow : public UiWindow {};

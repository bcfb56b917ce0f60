#pragma once

#include "client/ui/lobby/MainWindowReturn.h"

// About the platform. For now a plain window that goes back to the main window.
class AboutUsWindow : public MainWindowReturn {};

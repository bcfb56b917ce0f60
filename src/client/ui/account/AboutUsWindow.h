#pragma once

#include "client/ui/lobby/MainWindowReturn.h"

// About the platform: a static page; its text is scene content. Back goes to the main window.
class AboutUsWindow : public MainWindowReturn {};

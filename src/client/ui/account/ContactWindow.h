#pragma once

#include "client/ui/lobby/MainWindowReturn.h"

// Contact details and the support form. For now a plain window that goes back to the main window.
class ContactWindow : public MainWindowReturn {};

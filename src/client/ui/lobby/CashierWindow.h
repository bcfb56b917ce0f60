#pragma once

#include "client/ui/lobby/MainWindowReturn.h"

// The cashier. For now a plain window that goes back to the main window; deposits and
// withdrawals come with the cashier's screens.
class CashierWindow : public MainWindowReturn {};

/*
 * Answers the back action by showing MainWindow when a manager is set.
 */
#include "client/ui/lobby/MainWindowReturn.h"

#include "client/ui/lobby/MainWindow.h"

void MainWindowReturn::OnBackPressed() {
    if (IShowableManager* manager = ShowableManager()) manager->Show<MainWindow>();
}

/*
 * Switches the panel's game object on and off, ignoring the config.
 */
#include "client/ui/account/TermsWindow.h"

#include "engine/GameObject.h"

void TermsWindow::Show(std::shared_ptr<ShowConfig>) { GetGameObject().SetActive(true); }

void TermsWindow::Hide() { GetGameObject().SetActive(false); }

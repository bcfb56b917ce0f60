/*
 * Ties a button's click to opening its window in place of the previous one; a missing manager or
 * window makes Open do nothing.
 */
#include "client/ravenshot/menu/widgets/WindowOpener.h"

#include "client/ravenshot/menu/MenuManager.h"
#include "engine/ui/Button.h"

void WindowOpener::Awake() {
    if (Button) Button->onClick.AddListener(*this, [this] { Open(); });
}

void WindowOpener::Open() {
    MenuManager* manager = MenuManager::Instance();
    if (manager && Window) manager->ShowWindowObject(*Window, MenuManager::WindowShowMode::HidePrevious, {});
}

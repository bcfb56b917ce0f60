/*
 * Adds to the base box a close button, where one is set.
 */
#include "client/ravenshot/menu/LvlUpMessageBox.h"

#include "engine/ui/Button.h"

void LvlUpMessageBox::Awake() {
    BaseMessageBox::Awake();
    if (CloseButton) CloseButton->onClick.AddListener(*this, [this] { Close(); });
}

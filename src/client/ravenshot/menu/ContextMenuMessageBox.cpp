/*
 * Closes the context menu box when its close button is clicked.
 */
#include "client/ravenshot/menu/ContextMenuMessageBox.h"

#include "engine/ui/Button.h"

void ContextMenuMessageBox::Awake() {
    BaseMessageBox::Awake();
    if (CloseButton) CloseButton->onClick.AddListener(*this, [this] { Close(); });
}

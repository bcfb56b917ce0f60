/*
 * Closes the notice from its button, when one is set.
 */
#include "client/ravenshot/menu/TournamentEndNoParticipateMessageBox.h"

#include "engine/ui/Button.h"

void TournamentEndNoParticipateMessageBox::Awake() {
    BaseMessageBox::Awake();
    if (CloseButton) CloseButton->onClick.AddListener(*this, [this] { Close(); });
}

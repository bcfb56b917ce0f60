#include "client/ui/cashier/PlayerProfile.h"

#include <memory>

#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void PlayerProfile::SetData() {
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    if (!session) return;
    const User& user = session->User();
    // Widgets take sprites they may rename; the user's pictures are shared read-only.
    if (_avatar) _avatar->SetSprite(std::const_pointer_cast<engine::Sprite>(user.GetAvatar()));
    if (_flag) _flag->SetSprite(std::const_pointer_cast<engine::Sprite>(user.GetFlag()));
    if (_name) _name->SetText(user.UserData().Name.value_or(""));
    if (_mail) _mail->SetText(user.UserData().Email.value_or(""));
}

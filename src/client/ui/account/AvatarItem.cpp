/*
 * Turns a click on a preset into an event carrying the sprite its image shows at that moment.
 * Initiate has to run first, since it finds the image and the button and connects the click.
 */
#include "client/ui/account/AvatarItem.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void AvatarItem::Initiate() {
    if (!Avatar) Avatar.Reset(GetComponentInChildren<engine::ui::Image>(true));
    _button.Reset(GetComponentInChildren<engine::ui::Button>(true));
    // An item without a button can still be displayed, but no click reaches it.
    if (!_button) {
        GetDevice().Log().Error("AvatarItem :: " + GetGameObject().Name() + " has no button.");
        return;
    }
    _button->onClick.AddListener(*this, [this] { OnButtonClick(); });
}

void AvatarItem::SetAvatar(std::shared_ptr<engine::Sprite> sprite) {
    if (Avatar) Avatar->SetSprite(std::move(sprite));
}

void AvatarItem::OnButtonClick() {
    if (Avatar) OnChoseAvatar.Invoke(Avatar->GetSprite());
}

/*
 * Passes a clicked preset avatar to whoever opened the grid. Each item's event ends in
 * OnChoseElement, which shows the sprite in the preview, runs the opener's callback and closes the
 * grid.
 */
#include "client/ui/account/AvatarChosePopup.h"

#include "client/ui/account/AvatarItem.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"

void AvatarChosePopup::Initiate() {
    _countryList.clear();
    for (AvatarItem* item : GetComponentsInChildren<AvatarItem>(true)) {
        _countryList.emplace_back(item);
        item->Initiate();
        item->OnChoseAvatar.AddListener(
            *this, [this](const std::shared_ptr<engine::Sprite>& sprite) { OnChoseElement(sprite); });
    }
}

void AvatarChosePopup::Show() { GetGameObject().SetActive(true); }

void AvatarChosePopup::Hide() {
    // Releases the callback and whatever it captured, so a later opening that sets none reports
    // nothing to the previous opener.
    OnAvatarChose = nullptr;
    GetGameObject().SetActive(false);
}

void AvatarChosePopup::OnChoseElement(const std::shared_ptr<engine::Sprite>& sprite) {
    if (Avatar) Avatar->SetSprite(sprite);
    // A copy runs: the callback may replace itself.
    if (Choice choice = OnAvatarChose) choice(sprite);
    Hide();
}

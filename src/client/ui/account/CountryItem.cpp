/*
 * Reads a row's name and flag from its own widgets and reports clicks with the row itself, so a
 * listener can take both from it.
 */
#include "client/ui/account/CountryItem.h"

#include <vector>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tarnwick::UI {

void CountryItem::Initiate() {
    const std::vector<engine::ui::Image*> images = GetComponentsInChildren<engine::ui::Image>(true);
    if (auto* label = GetComponentInChildren<engine::ui::Text>(true)) Name = label->GetText();
    // Relies on the order of the images: the first is the background, the second the flag. A row
    // with a single image has no flag.
    Flag.Reset(images.size() > 1 ? images[1] : nullptr);
    _button.Reset(GetComponentInChildren<engine::ui::Button>(true));
    if (!_button) {
        GetDevice().Log().Error("CountryItem :: " + GetGameObject().Name() + " has no button.");
        return;
    }
    // Makes the background, not the flag, the graphic the button acts on.
    if (!images.empty()) _button->SetTargetGraphic(images[0]);
    _button->onClick.AddListener(*this, [this] { OnButtonClick(); });
}

void CountryItem::OnButtonClick() { OnChose.Invoke(*this); }

}  // namespace Tarnwick::UI

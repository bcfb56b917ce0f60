/*
 * Connects a form's country field to its list: the button opens the list, and a chosen row comes
 * back through the list's event, fills the flag and name, and is passed on as a name.
 */
#include "client/ui/account/ChoseCountry.h"

#include "client/ui/account/CountryItem.h"
#include "client/ui/account/CountryPopup.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ChoseCountry::Initiate() {
    if (!CountryPopup) {
        GetDevice().Log().Error("ChoseCountry :: " + GetGameObject().Name() + " has no country list.");
        return;
    }
    _button.Reset(GetComponent<engine::ui::Button>());
    if (_button) {
        _button->onClick.AddListener(*this, [this] {
            if (CountryPopup) CountryPopup->Show();
        });
    }
    CountryPopup->OnChoseCountry.AddListener(*this, [this](Tarnwick::UI::CountryItem& row) { OnChoseElement(row); });
    CountryPopup->Initiate();
}

void ChoseCountry::Hide() {
    if (CountryPopup) CountryPopup->Hide();
}

void ChoseCountry::OnChoseElement(Tarnwick::UI::CountryItem& row) {
    // A row without a flag image clears the picture, so the previous country's flag does not stay
    // beside the new name.
    if (Flag) Flag->SetSprite(row.Flag ? row.Flag->GetSprite() : nullptr);
    if (Name) Name->SetText(row.Name);
    // Raised after the label is updated, so a handler that calls ChosenName already reads the new
    // name.
    OnChoseCountry.Invoke(row.Name);
}

std::string ChoseCountry::ChosenName() const { return Name ? Name->GetText() : std::string(); }

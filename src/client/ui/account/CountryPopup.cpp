/*
 * Gathers the country rows, forwards a clicked row to the popup's listeners and closes the list.
 * The same rows can also be written out as the flag asset, so Initiate has to run before
 * SaveToScriptable; otherwise the asset ends up empty.
 */
#include "client/ui/account/CountryPopup.h"

#include "client/core/CountryDB.h"
#include "client/core/Globals.h"
#include "client/ui/account/CountryItem.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"

void CountryPopup::Initiate() {
    _countryList.clear();
    for (Tarnwick::UI::CountryItem* row : GetComponentsInChildren<Tarnwick::UI::CountryItem>(true)) {
        _countryList.emplace_back(row);
        row->Initiate();
        row->OnChose.AddListener(*this, [this](Tarnwick::UI::CountryItem& chosen) { OnChoseElement(chosen); });
    }
}

void CountryPopup::Show() { GetGameObject().SetActive(true); }

void CountryPopup::Hide() { GetGameObject().SetActive(false); }

void CountryPopup::OnChoseElement(Tarnwick::UI::CountryItem& row) {
    // Listeners run while the list is still open; it closes once they return.
    OnChoseCountry.Invoke(row);
    Hide();
}

void CountryPopup::SaveToScriptable() {
    if (!CountryDB) return;
    // The asset is replaced rather than merged, so entries without a row disappear.
    CountryDB->CountryList.clear();
    for (const auto& row : _countryList) {
        if (!row) continue;
        CountryData data;
        data.CountryName = row->Name;
        // The code is looked up by the label's text, so changing a row's label also changes what
        // is looked up.
        data.CountryCode = Tarnwick::Globals::CountryCodeOf(row->Name);
        if (row->Flag) data.Flag = row->Flag->GetSprite();
        CountryDB->CountryList.push_back(std::move(data));
    }
}

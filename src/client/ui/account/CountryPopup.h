#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/WidgetEvent.h"

class CountryDB;

namespace Tarnwick::UI {
class CountryItem;
}

// The list of countries the picker opens.
class CountryPopup : public engine::Behaviour {
public:
    // Raised with the chosen row, to the handlers in the order they were added.
    engine::ui::WidgetEvent<Tarnwick::UI::CountryItem&> OnChoseCountry;
    // The flag asset that SaveToScriptable writes.
    std::shared_ptr<::CountryDB> CountryDB;

    // Takes every row below the popup, inactive ones included.
    void Initiate();
    void Show();
    void Hide();
    void OnChoseElement(Tarnwick::UI::CountryItem& row);

    // Authoring: rewrites the flag asset from the rows, in order. The running client never calls it.
    void SaveToScriptable();

    const std::vector<engine::Ref<Tarnwick::UI::CountryItem>>& Rows() const { return _countryList; }

private:
    std::vector<engine::Ref<Tarnwick::UI::CountryItem>> _countryList;
};

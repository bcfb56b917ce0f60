#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/WidgetEvent.h"

class CountryPopup;

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace Tarnwick::UI {
class CountryItem;
}

// The country field of a form: a button that opens the country list and shows the chosen flag
// and name.
class ChoseCountry : public engine::Behaviour {
public:
    // Raised with the chosen country's display name.
    engine::ui::WidgetEvent<const std::string&> OnChoseCountry;
    engine::Ref<::CountryPopup> CountryPopup;
    engine::Ref<engine::ui::Image> Flag;
    engine::Ref<engine::ui::Text> Name;

    void Initiate();
    void Hide();
    void OnChoseElement(Tarnwick::UI::CountryItem& row);

    // The name the picker shows, "" before a choice.
    std::string ChosenName() const;

private:
    engine::Ref<engine::ui::Button> _button;
};

#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/WidgetEvent.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

// Under Tarnwick: a global UI would clash with the TLS library's type of that name.
namespace Tarnwick::UI {

// One row of the country picker: its background, its flag and its name.
class CountryItem : public engine::Behaviour {
public:
    // Raised with the row when it is clicked.
    engine::ui::WidgetEvent<CountryItem&> OnChose;
    // The second image on or below the row; the first is the background.
    engine::Ref<engine::ui::Image> Flag;
    // The text of the first label below the row, read once by Initiate.
    std::string Name;

    void Initiate();
    void Button() { Initiate(); }
    void OnButtonClick();

private:
    engine::Ref<engine::ui::Button> _button;
};

}  // namespace Tarnwick::UI

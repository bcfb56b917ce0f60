/*
 * Steps a background changer through a list of names each time a button is clicked.
 */
#include "client/ravenshot/menu/widgets/BackgroundSwitch.h"

#include <algorithm>

#include "client/ravenshot/menu/BackgroundChanger.h"
#include "engine/ui/Button.h"

void BackgroundSwitch::Awake() {
    if (Button) Button->onClick.AddListener(*this, [this] { ShowNext(); });
}

bool BackgroundSwitch::ShowNext() {
    if (!Changer || Backgrounds.empty()) return false;
    // With three names, the last one wraps round: (2 + 1) % 3 = 0. No current background, or one
    // outside the list, also starts at index 0.
    std::size_t next = 0;
    if (const auto& current = Changer->Current()) {
        const auto it = std::find(Backgrounds.begin(), Backgrounds.end(), current->Name);
        if (it != Backgrounds.end())
            next = (static_cast<std::size_t>(it - Backgrounds.begin()) + 1) % Backgrounds.size();
    }
    return Changer->SetBackgroundIfNotTheSame(Backgrounds[next]);
}

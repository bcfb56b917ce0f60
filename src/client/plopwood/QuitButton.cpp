/*
 * Ties a click on its own object's button to OnlineControls' QuitGame, looking that instance up at
 * each click rather than at start.
 */
#include "client/plopwood/QuitButton.h"

#include "client/plopwood/OnlineControls.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

void QuitButton::Start() {
    if (engine::ui::Button* button = GetGameObject().GetComponent<engine::ui::Button>()) {
        button->onClick.AddListener(*this, [this] {
            if (OnlineControls* sync = OnlineControls::instance(GetDevice())) sync->QuitGame();
        });
    }
}

#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class NetworkManager;

// On a button: its click downloads the named catalogue game's scene bundles and loads the scene.
class GameButton : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<NetworkManager> BundleManager;
    // The catalogue title of the game.
    std::string GameName;

    // Wires the click of the button on this object; no manager initiates a button's behaviour.
    void Awake() override;
    void OnClickButton();
};

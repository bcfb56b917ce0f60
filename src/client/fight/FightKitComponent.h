#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Behaviour.h"
#include "kits/fight/FightKit.h"

namespace engine {
class Device;
}

class VelmoraNetworkAPI;

// The fighting kit's main component, on the scene's "Main Camera": it owns the kit and, with
// the network option on, its network interface, and advances the battle by the device's game
// time each frame while it is enabled.
class FightKitComponent : public engine::Behaviour {
public:
    static constexpr const char* GameName = "Kordax";

    FightKitComponent();
    ~FightKitComponent() override;

    // The kit of the loaded fighting scene: the cached one, else the one on "Main Camera".
    static FightKitComponent* Instance(engine::Device& device);
    static FightKitComponent* Instance();
    static void ClearInstance(engine::Device& device);

    kit::fight::FightKit& Kit() { return _kit; }
    // Null with the network option off.
    VelmoraNetworkAPI* NetworkAPI() const { return _api.get(); }

    // A human fighter's input; unset: the keyboard (W A S D, J K punches, U I kicks, Space).
    std::function<kit::fight::FrameInput(std::int32_t player)> HumanInput;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    kit::fight::FrameInput Keyboard() const;

    kit::fight::FightKit _kit;
    std::unique_ptr<VelmoraNetworkAPI> _api;
    double _lastGameTime = 0;
};

/*
 * Hosts the fighting kit as a scene component and supplies what it needs from outside: screens,
 * network interface, player input and a log. Update turns the device's game time into microseconds
 * for the kit, while the kit calls back to ask whether the match is running and what a human
 * fighter presses. Instance caches one component per device, and ClearInstance empties that cache.
 */
#include "client/fight/FightKitComponent.h"

#include <cmath>

#include "client/fight/GameManager.h"
#include "client/fight/VelmoraNetworkAPI.h"
#include "client/fight/VelmoraScreens.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Input.h"

namespace {
struct CachedKit {
    engine::Ref<FightKitComponent> kit;
};
}  // namespace

FightKitComponent::FightKitComponent() : _api(std::make_unique<VelmoraNetworkAPI>()) {
    _api->Initialize(GameName);
    _kit.SetMultiplayerAPI(_api.get());
    _kit.introScreen = std::make_unique<VelmoraIntroScreen>();
    _kit.mainMenuScreen = std::make_unique<VelmoraMainMenuScreen>();
    _kit.afterBattleScreen = std::make_unique<VelmoraVersusModeAfterBattleScreen>();
    _kit.IsGameRunning = [] {
        GameManager* manager = GameManager::Manager();
        return manager && manager->GameSession.IsGameRunning;
    };
    // HumanInput is looked at on each call, so it can be set or removed after construction.
    _kit.HumanInput = [this](std::int32_t player) { return HumanInput ? HumanInput(player) : Keyboard(); };
}

// Members are destroyed in reverse order, so _api goes before _kit; without this the kit would
// still point to a destroyed interface.
FightKitComponent::~FightKitComponent() { _kit.SetMultiplayerAPI(nullptr); }

FightKitComponent* FightKitComponent::Instance(engine::Device& device) {
    CachedKit& cached = engine::DeviceLocal<CachedKit>::Get(device);
    if (!cached.kit) {
        if (engine::GameObject* camera = device.FindObject("Main Camera")) {
            cached.kit = engine::Ref<FightKitComponent>(camera->GetComponent<FightKitComponent>());
        }
    }
    return cached.kit.Get();
}

FightKitComponent* FightKitComponent::Instance() { return Instance(engine::Device::Current()); }

void FightKitComponent::ClearInstance(engine::Device& device) {
    if (CachedKit* cached = engine::DeviceLocal<CachedKit>::Find(device)) cached->kit = {};
}

void FightKitComponent::Awake() {
    engine::Device& device = GetDevice();
    _kit.Log = [&device](const std::string& line) { device.Log().Warning(line); };
}

void FightKitComponent::OnEnable() {
    // Restarting the clock here keeps the time spent disabled out of the next Advance.
    _lastGameTime = GetDevice().Time().FrameGameTime();
    _kit.SetEnabled(true);
}

void FightKitComponent::Update() {
    // Whole microseconds of game time since the last frame: the kit turns them into its own frames.
    const double now = GetDevice().Time().FrameGameTime();
    // Rounding the two absolute times, not their difference, stops errors adding up: frames at 0,
    // 1/60 and 2/60 s give 16667 and 16666, together 33333.
    const auto micros = std::llround(now * 1e6) - std::llround(_lastGameTime * 1e6);
    _lastGameTime = now;
    _kit.Advance(micros);
}

kit::fight::FrameInput FightKitComponent::Keyboard() const {
    using engine::ui::Input;
    using engine::ui::KeyCode;
    kit::fight::FrameInput in;
    // Opposite keys cancel: D gives 1, A gives -1, both give 0.
    in.horizontal = static_cast<std::int8_t>(Input::GetKey(KeyCode::D) - Input::GetKey(KeyCode::A));
    in.vertical = static_cast<std::int8_t>(Input::GetKey(KeyCode::W) - Input::GetKey(KeyCode::S));
    if (Input::GetKeyDown(KeyCode::J)) in.buttons |= kit::fight::LightPunch;
    if (Input::GetKeyDown(KeyCode::K)) in.buttons |= kit::fight::HeavyPunch;
    if (Input::GetKeyDown(KeyCode::U)) in.buttons |= kit::fight::LightKick;
    if (Input::GetKeyDown(KeyCode::I)) in.buttons |= kit::fight::HeavyKick;
    if (Input::GetKeyDown(KeyCode::Space)) in.buttons |= kit::fight::Fireball;
    return in;
}

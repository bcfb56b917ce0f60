/*
 * Turns press, hold and release into aim calls and, at the end, a launch. The flags are set
 * between frames and handled in Update, which drives PlayerIndicator. Launch hands the finished
 * target to the board's controller for the flight and to PlayerObject::LaunchBall, which announces
 * it. StopControl then blocks input until PlayerObject::CreateBasketBall clears it.
 */
#include "client/plopwood/PlayerInput.h"

#include <vector>

#include "client/plopwood/PlayerIndicator.h"
#include "client/plopwood/PlayerObject.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

namespace {
struct StopFlag {
    bool stop = false;
};
}  // namespace

bool& PlayerInput::StopControl(engine::Device& device) { return engine::DeviceLocal<StopFlag>::Get(device).stop; }

bool PlayerInput::Blocked() const {
    const PlayerObject* board = player.Get();
    return !board || board->Status() != kit::bubble::GameStatus::Playing || StopControl(GetDevice());
}

// Launches only with a target cell, a path and a live ball, but turns the aim off either way.
bool PlayerInput::Launch() {
    PlayerIndicator* aim = indicator.Get();
    PlayerObject* board = player.Get();
    bool launched = false;
    if (aim && board && aim->targetSquare && aim->targetPath && catapultBall && catapultBall->Exists()) {
        StopControl(GetDevice()) = true;
        kit::bubble::Square& target = *aim->targetSquare;
        const std::vector<engine::Vec3> path = *aim->targetPath;
        const engine::Vec3 origin = board->BoardPosition();
        std::vector<engine::Vec2> relative;
        relative.reserve(path.size());
        for (const engine::Vec3& p : path) relative.push_back({p.x - origin.x, p.y - origin.y});
        // Has to come before LaunchBall, which on the local board resets this object's
        // catapultBall. The controller takes points relative to the board, LaunchBall takes world
        // points.
        board->main->FollowPath(catapultBall, std::move(relative), &target);
        board->LaunchBall(path, target);
        launched = true;
    }
    if (aim) aim->TurnOff();
    return launched;
}

void PlayerInput::Update() {
    // The pointer of a scene with a camera: a finger or the left mouse button, in world units.
    if (engine::Camera* camera = engine::Camera::MainOf(GetDevice())) {
        if (engine::ui::Input::GetMouseButtonDown(0)) _pressed = true;
        if (engine::ui::Input::GetMouseButton(0)) {
            const engine::Vec2 screen = engine::ui::Input::MousePosition();
            const engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
            Hold({world.x, world.y});
        } else if (engine::ui::Input::GetMouseButtonUp(0)) {
            Release();
        }
    }
    PlayerIndicator* aim = indicator.Get();
    const bool pressed = _pressed;
    const bool released = _released;
    // Cleared before the blocked check, so a press made while blocked is not acted on later.
    _pressed = false;
    _released = false;
    // A press that selected a widget (the "Change" button, a dialog's button) is that widget's,
    // not an aim.
    const engine::ui::EventSystem* events = engine::ui::EventSystem::Find(GetDevice());
    if (Blocked() || (events && events->Selected())) {
        if (aim) aim->TurnOff();
        return;
    }
    if (!aim) return;
    if (pressed) {
        aim->TurnOn();
        return;
    }
    if (_held) {
        aim->SetDirection(_position);
        return;
    }
    // The shot goes where the last held frame aimed, since a release carries no point. An aim
    // turned off during the hold does not shoot.
    if (released && aim->IsOn) Launch();
}

bool PlayerInput::ShootAt(engine::Vec2 world) {
    PlayerIndicator* aim = indicator.Get();
    if (Blocked() || !aim) return false;
    aim->TurnOn();
    aim->SetDirection(world);
    return Launch();
}

/*
 * Plays the local human's moves from a list of scripted ones. Awake takes over the device's
 * default script, if there is one, and listens for WeaponReady; when the active player is this
 * device's human, the next move starts as a Play task. Play drags and releases the joystick, waits
 * and fires through FireControl, so the shot takes the game's own input path. The default script
 * must be set before the shooter awakes, as it is copied only then.
 */
#include "client/ravenshot/match/ScriptedShooter.h"

#include <optional>

#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/FireControl.h"
#include "client/ravenshot/match/MatchController.h"
#include "client/ravenshot/app/TargetController.h"
#include "client/ravenshot/match/WeaponController.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/Maths.h"
#include "engine/Quaternion.h"
#include "engine/ui/Camera.h"
#include "engine/Waits.h"
#include "engine/ui/Joystick.h"

namespace {
// The optional separates "no script given" from an empty one, which counts as given and makes the
// shooter do nothing.
struct DefaultScript {
    std::optional<std::vector<ScriptedShooter::Move>> moves;
};
}  // namespace

void ScriptedShooter::SetDefaultScript(std::vector<Move> script) {
    engine::DeviceLocal<DefaultScript>::Get().moves = std::move(script);
}

bool ScriptedShooter::HasDefaultScript() { return engine::DeviceLocal<DefaultScript>::Get().moves.has_value(); }

void ScriptedShooter::ClearDefaultScript() { engine::DeviceLocal<DefaultScript>::Get().moves.reset(); }

void ScriptedShooter::Awake() {
    if (const auto& moves = engine::DeviceLocal<DefaultScript>::Get().moves) Script = *moves;
    Observer::Subscribe(GameEvent::WeaponReady, {this, 0}, [this](const realtime::Value&) {
        MatchInformation* match = MatchInformation::Instance();
        const PlayerInfo* active = match ? match->GetPlayer(MatchController::ActivePlayerID()) : nullptr;
        // Subscribed before the match controller, so the turn is read from the record itself.
        const bool mine = active && !active->IsAI &&
                          (!MainSceneManager::Online() ||
                           (active->AssosiatedNetworkPlayer && active->AssosiatedNetworkPlayer->isLocal));
        if (!mine || Script.empty()) return;
        // With two entries, moves 0, 1, 2 and 3 use entries 0, 1, 1 and 1. The empty check above
        // keeps size() - 1 from wrapping.
        const Move move = Script[std::min(static_cast<std::size_t>(_moves), Script.size() - 1)];
        ++_moves;
        // Two Play tasks at once would both pull the same stick.
        if (_playing.Running()) StopTask(_playing);
        _playing = StartTask(Play(move));
    });
    // Stops a waiting Play, so no shot follows the end of the match.
    Observer::Subscribe(GameEvent::MatchFinished, {this, 0}, [this](const realtime::Value&) { StopAllTasks(); });
}

void ScriptedShooter::OnDestroy() { Observer::Unsubscribe({this, 0}); }

// Gives the stick offset that turns the view towards the target: 3 degrees too far right at a gain
// of 10 gives x = -30. Without a camera or target the offset is zero.
engine::Vec2 ScriptedShooter::SteerOffset(float gain) const {
    engine::Camera* camera = engine::Camera::Main();
    engine::GameObject* target = TargetController::TargetGO();
    if (camera == nullptr || target == nullptr) return {};
    const engine::Transform& cam = camera->GetGameObject().GetTransform();
    const engine::Vec3 aim =
        engine::Quaternion::LookRotation(target->GetTransform().Position() - cam.Position()).EulerAngles();
    const engine::Vec3 now = cam.EulerAngles();
    const Weapon* weapon = WeaponController::CurrentWeapon();
    // A smaller pitch looks higher, so subtracting 4 aims four degrees above the centre.
    const float raise = weapon && weapon->AimType == AimType::IronSight ? 4.0f : 0.0f;
    const float pitchOff = engine::DeltaAngle(aim.x - raise, now.x);
    const float yawOff = engine::DeltaAngle(aim.y, now.y);
    // A view below the aim (a larger pitch) pushes the stick up; one to its right pushes it left.
    return {-yawOff * gain, pitchOff * gain};
}

engine::Task ScriptedShooter::Play(Move move) {
    if (Joystick && move.dragSeconds > 0) {
        const engine::Vec2 rest = Joystick->StickScreenPosition();
        // Steering is worked out anew each frame because the view moves under it; a fixed drag is
        // set once and held.
        if (move.steerGain > 0) {
            const double until = GetDevice().Time().FrameGameTime() + move.dragSeconds;
            while (GetDevice().Time().FrameGameTime() < until) {
                Joystick->SimulateDrag(rest + SteerOffset(move.steerGain));
                co_await engine::NextFrame();
            }
        } else {
            Joystick->SimulateDrag(rest + move.drag);
            co_await engine::Seconds(move.dragSeconds);
        }
        Joystick->SimulateRelease();
    }
    if (move.fireAfter < 0) co_return;
    // fireAfter counts from the start of the move: with a drag of 1.5 s and fireAfter 2, 0.5 s
    // remain. If the drag lasts longer than fireAfter, the shot follows right after the release.
    const double left = move.fireAfter - move.dragSeconds;
    if (left > 0) co_await engine::Seconds(left);
    // Checked only now, since shooting may have become impossible during the waits.
    if (MatchController::CanShoot()) FireControl::Fire();
}

/*
 * Steers the on-screen stick for a computer-controlled player, one move at a time.
 * PlayerInitiating draws the move's random timings, WeaponReady fixes the aim and starts a
 * per-frame loop, and that loop drags the stick until a shot is raised or the move ends. The
 * camera is only read here, so aiming works as feedback: each frame measures the remaining angle
 * and corrects the drag. _acting and _moveStarted tie the steps together, and StopAction clears
 * both.
 */
#include "client/ravenshot/match/AI.h"

#include <algorithm>
#include <cmath>

#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/app/TargetController.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/MatchController.h"
#include "client/ravenshot/match/WeaponController.h"
#include "engine/Device.h"
#include "engine/Quaternion.h"
#include "engine/Waits.h"
#include "engine/random/Random.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Joystick.h"

namespace {
// The result lies above -180 and up to 180: 350 becomes -10. Differences need it too: 179 minus
// -179 gives 358, which is really a turn of -2.
float Signed(float a) {
    a = std::fmod(a, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

engine::Transform* Cam() {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? &camera->GetGameObject().GetTransform() : nullptr;
}

// Without player data the level is 0, which counts as a beginner in the aim calculation.
int LocalLevel() {
    const PlayerData* player = DataHolder::Player();
    return player ? player->Level() : 0;
}
}  // namespace

void AI::Awake() {
    engine::GameObject* wobble = GetDevice().CreateObject("Wobble", &GetGameObject());
    _curve = &wobble->AddComponent<engine::Spline>();
    // A closed curve ends a lap at the origin where it began, so ResetCurve can swap in a new one
    // without a jump.
    _curve->SetClosed(true);
}

engine::Task AI::Init(std::any arg) {
    bool active = false;
    float difficulty = 1;
    // Anything but a two-element array leaves the opponent inactive, and an inactive one
    // subscribes to nothing.
    if (const auto* value = std::any_cast<realtime::Value>(&arg)) {
        if (const auto* parts = value->TryGet<realtime::Array>(); parts && parts->size() == 2) {
            if (const bool* a = (*parts)[0].TryGet<bool>()) active = *a;
            if (const float* d = (*parts)[1].TryGet<float>()) difficulty = *d;
        }
    }
    GetGameObject().SetActive(active);
    if (!active) co_return;
    Difficulty = difficulty;
    _initJoystickPos = StickPosition();
    _pointer = _initJoystickPos;
    Observer::Subscribe(GameEvent::PlayerInitiating, {this, 0}, [this](const realtime::Value& v) {
        if (const auto* id = v.TryGet<std::int32_t>()) ConfigurateAI(*id);
    });
    Observer::Subscribe(GameEvent::WeaponReady, {this, 0}, [this](const realtime::Value&) { OnMoveStarted(); });
    Observer::Subscribe(GameEvent::MoveEnded, {this, 0}, [this](const realtime::Value& v) {
        // The next move is configured inside the handling of the last one's end; that end is not
        // about the move just configured.
        if (_acting && !_moveStarted) return;
        const bool* timeOut = v.TryGet<bool>();
        StopAction(timeOut && *timeOut);
    });
    Observer::Subscribe(GameEvent::TargetInited, {this, 0}, [](const realtime::Value&) {});
    co_await engine::NextFrame();
}

// The handlers capture this, so they must leave the bus with the object; they share one id, so one
// call removes them.
void AI::OnDestroy() { Observer::Unsubscribe({this, 0}); }

engine::Vec2 AI::StickPosition() const { return Joystick ? Joystick->StickScreenPosition() : engine::Vec2{}; }

void AI::ConfigurateAI(std::int32_t id) {
    MatchInformation* match = MatchInformation::Instance();
    const PlayerInfo* player = match ? match->GetPlayer(id) : nullptr;
    if (player == nullptr || !player->IsAI) return;
    _acting = true;
    _moveStarted = false;
    engine::Random& random = engine::Random::Current();
    const float d = Difficulty;
    const float f = WeaponController::Compensation();
    _shootDelay = random.Range(0.25f, 1.0f) * d;
    _noShootTime = random.Range(1.0f, 2.75f);
    // About one move in twenty holds fire for 10 seconds, leaving the shot to the end-of-time
    // check in Action.
    if (random.Range(1, 101) <= 5) _noShootTime = 10;
    _shootTimerStartDistance = (d < 1 ? 0.5f : d) * f;
    // Difficulty 1 gives 0.4 to 2 seconds before the limit. Difficulty 4 gives -2.6 to 2, and a
    // negative value means no last-moment shot, because Action exits at the limit first.
    _timerEndShotDelta = random.Range(1.4f - d, 2.0f);
    _noShootTimer = 0;
    _step = 0.005f;
    ResetCurve();
}

void AI::ResetCurve() {
    if (_curve == nullptr) return;
    _curve->Clear();
    _curveProgress = 0;
    _curve->AddPoint({0, 0, 0});
    engine::Random& random = engine::Random::Current();
    // With a compensation of 1, the wobble reaches 0.2 per axis at difficulty 1 and 0.8 at
    // difficulty 4.
    const float a = 0.2f * Difficulty * WeaponController::Compensation();
    for (int i = 0; i < 2; ++i) {
        const float x = random.Range(-a, a);
        const float y = random.Range(-a, a);
        _curve->AddPoint({x, y, 0});
    }
}

engine::Vec3 AI::GetInterference() {
    if (_curveProgress >= 1) ResetCurve();
    const engine::Vec3 p = _curve ? _curve->PositionAtRatio(_curveProgress, engine::Space::Local) : engine::Vec3{};
    // Progress counts calls, not time: at 0.005 a lap takes about 200 frames.
    _curveProgress += _step;
    return p;
}

engine::Vec3 AI::CalculateDesiredRotationEuler() {
    engine::Transform* cam = Cam();
    engine::GameObject* target = TargetController::TargetGO();
    if (cam == nullptr || target == nullptr) return {};
    const engine::Vec3 to = target->GetTransform().Position() - cam->Position();
    const engine::Vec3 t = engine::Quaternion::LookRotation(to).EulerAngles();
    float pitch = Signed(t.x);
    float yaw = Signed(t.y);
    const float f = WeaponController::Compensation();
    // The error depends on the local player's level, not on Difficulty. It is drawn once per move
    // for a still target, but every frame for a moving one.
    if (LocalLevel() <= 2) {
        engine::Random& random = engine::Random::Current();
        pitch += random.Range(-3.0f, 3.0f) * f;
        yaw += random.Range(-3.0f, 3.0f) * f;
    }
    const Weapon* weapon = WeaponController::CurrentWeapon();
    if (weapon && weapon->AimType == AimType::IronSight) pitch -= 4;
    return {pitch, yaw, t.z};
}

void AI::OnMoveStarted() {
    _shooting = false;
    if (_acting) _moveStarted = true;
    _desiredRotationEuler = CalculateDesiredRotationEuler();
    // WeaponReady also comes for the human's move; the new loop then exits at once because _acting
    // is false.
    if (_action.Running()) StopTask(_action);
    _action = StartTask(Action());
}

engine::Task AI::Action() {
    for (;;) {
        if (!_acting) co_return;
        const Weapon* weapon = WeaponController::CurrentWeapon();
        engine::Transform* cam = Cam();
        if (weapon == nullptr || cam == nullptr) co_return;
        // Leaves without firing or releasing the stick; the MoveEnded handler does the release.
        if (MatchController::MoveTimer() >= weapon->ShotTime) co_return;
        _noShootTimer += GetDevice().Time().DeltaTime();
        const engine::Vec3 e = cam->EulerAngles();
        const engine::Vec3 current{Signed(e.x), Signed(e.y), e.z};
        if (TargetController::IsMovingTarget()) _desiredRotationEuler = CalculateDesiredRotationEuler();
        const float f = WeaponController::Compensation();
        const float distance = TargetController::DistanceToTarget();
        const auto range = static_cast<float>(weapon->SightingRange);
        // At distance 300 with a sighting range of 200, the pitch shifts by 0.2 degrees times the
        // compensation.
        const float drop = distance > range ? (distance - range) * 0.002f : 0.0f;
        const engine::Vec3 aim{_desiredRotationEuler.x - drop * f, _desiredRotationEuler.y, _desiredRotationEuler.z};
        const engine::Vec3 delta{Signed(current.x - aim.x), Signed(current.y - aim.y), Signed(current.z - aim.z)};
        const float l = delta.Magnitude();
        // Close to the limit a looser aim will do, four times the usual distance, and both waiting
        // times are skipped.
        if (MatchController::MoveTimer() >= weapon->ShotTime - _timerEndShotDelta && l < 4 * _shootTimerStartDistance) {
            StopAction(true);
            co_return;
        }
        const engine::Vec3 i = GetInterference();
        engine::Vec3 input;
        if (l > 0.5f * _shootTimerStartDistance) {
            input = delta + i;
            _lastInput = input;
        } else {
            // _lastInput is not updated here, so half of the last real correction persists while
            // the wobble varies.
            input = _lastInput * 0.5f + i;
        }
        input = input * (0.5f / f);
        const engine::Vec2 stick = StickPosition();
        // Far off, the drag is relative to the stick's present position and builds up; nearby, it
        // is relative to the rest position, so it shrinks with the error.
        if (l > 4 * f) {
            _pointer = {stick.x - input.y, stick.y + input.x};
        } else {
            // The gain falls with distance: for a still target, 50 up to l = 1 and 27.5 at l = 2.
            // The test on l avoids dividing by zero.
            float g = l > 0 ? std::min(1.0f / l, 1.0f) : 1.0f;
            g = TargetController::IsMovingTarget() ? 40 * g + 10 : 45 * g + 5;
            input = input * g;
            const engine::Vec2 goal{_initJoystickPos.x - input.y, _initJoystickPos.y + input.x};
            _pointer = _pointer + (goal - _pointer) * 0.1f;
        }
        if (Joystick) Joystick->SimulateDrag(_pointer);
        // Until _noShootTime has passed the routine returns at once and is retried next frame.
        // Once its delay runs, drifting off target does not cancel the shot.
        if (!_shooting && l < _shootTimerStartDistance && !_shoot.Running()) _shoot = StartTask(ShootRoutine());
        co_await engine::EndOfFrame{};
    }
}

engine::Task AI::ShootRoutine() {
    if (_noShootTimer < _noShootTime) co_return;
    _shooting = true;
    co_await engine::Seconds(_shootDelay);
    StopAction(true);
}

// Both tasks call this as their last step, since it stops them too. Clearing _acting after the
// shot keeps the MoveEnded that follows from firing again.
void AI::StopAction(bool fire) {
    _shooting = false;
    StopAllTasks();
    if (fire && _acting) {
        if (engine::Transform* cam = Cam()) {
            // The shot uses the camera's actual angles, so wobble and remaining error count.
            const engine::Vec3 e = cam->EulerAngles();
            Observer::DispatchGameEvent(GameEvent::Shoot, false, realtime::FloatArray{e.x, e.y, e.z});
        }
    }
    if (Joystick) Joystick->SimulateRelease();
    _pointer = _initJoystickPos;
    _acting = false;
    _moveStarted = false;
}

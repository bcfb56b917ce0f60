/*
 * Steers the main camera during a move and decides when the arrow towards the target shows. A new
 * player loads the weapon's values and a fresh sway curve, the weapon becoming ready starts the
 * frame loop, and a shot, the move's end or the match's end stops it. Within the loop a step picks
 * desired angles from stick, inertia or idle drift, clamps them round the target, and turns the
 * camera part of the way there. Only the controlling device runs these steps; another device takes
 * the starting pose from an event.
 */
#include "client/ravenshot/match/RotationController.h"

#include <algorithm>
#include <cmath>

#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/app/TargetController.h"
#include "client/ravenshot/common/CommonUtils.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/WeaponController.h"
#include "engine/Device.h"
#include "engine/Maths.h"
#include "engine/Waits.h"
#include "engine/random/Random.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float kRadToDeg = 57.29577951308232f;

engine::Vec2 PitchYaw(engine::Vec3 e) { return {e.x, e.y}; }

// Returns null unless the value is exactly three finite floats, since a NaN or infinity from an
// event would otherwise end up in the camera's rotation.
const realtime::FloatArray* Triple(const realtime::Value& v) {
    const auto* f = v.TryGet<realtime::FloatArray>();
    if (f == nullptr || f->size() != 3) return nullptr;
    for (float x : *f) {
        if (!std::isfinite(x)) return nullptr;
    }
    return f;
}
}  // namespace

// Distances on a boundary take the tighter band: 450 gives 1 degree, 449 gives 4, and 149 gives
// 10.
float RotationController::ClampBand(float distance) { return distance >= 450 ? 1.0f : distance >= 150 ? 4.0f : 10.0f; }

// Uses the same distance steps as ClampBand with smaller angles, so the arrow can appear while the
// view is still inside its band.
float RotationController::CursorThreshold(float distance) {
    return distance >= 450 ? 0.6f : distance >= 150 ? 1.5f : 8.0f;
}

float RotationController::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                                     float deltaTime) {
    // A damping time near zero would divide by zero.
    smoothTime = std::max(1e-4f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of e to the power -x, which stays between 0 and 1 for any x from 0
    // up, so a long frame cannot make the spring blow up.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits the gap the spring acts on, which limits the speed. From 30 towards 0 with smoothTime
    // 0.5 and maxSpeed 30 the gap is cut to 15, and the working target becomes 15.
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step went past the real target or started on it. The output then lands on the
    // target and the velocity becomes 0; the deltaTime test avoids 0 / 0.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

float RotationController::AngleBetween(engine::Quaternion a, engine::Quaternion b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. Angles under about 0.16 degrees come out as 0 through the next line.
    const float dot = std::fabs(engine::Quaternion::Dot(a, b));
    if (dot > 0.999999f) return 0;
    return 2.0f * std::acos(std::min(dot, 1.0f)) * kRadToDeg;
}

engine::Transform* RotationController::Camera() const {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? &camera->GetGameObject().GetTransform() : nullptr;
}

// Gives zero angles when the camera or target is missing. When both stand on the same point there
// is no direction to look in, so the camera's present angles are returned.
engine::Vec3 RotationController::AnglesToTarget() const {
    engine::Transform* cam = Camera();
    engine::GameObject* target = TargetController::TargetGO();
    if (cam == nullptr || target == nullptr) return {};
    const engine::Vec3 to = target->GetTransform().Position() - cam->Position();
    if (engine::Vec3::Dot(to, to) < 1e-12f) return cam->EulerAngles();
    return engine::Quaternion::LookRotation(to).EulerAngles();
}

void RotationController::LookAtTarget() {
    if (engine::Transform* cam = Camera()) cam->SetEulerAngles(AnglesToTarget());
}

engine::Task RotationController::Init(std::any) {
    LookAtTarget();
    if (engine::Transform* cam = Camera()) _lastActiveRotationEuler = PitchYaw(cam->EulerAngles());
    // The sway advances by calls, not by time: at 300 a lap takes about 300 calls of
    // GetInterference. The floor of 1 prevents a division by zero and a step longer than the lap.
    _step = 1.0f / std::max(1.0f, InterferenceSpeed);
    engine::GameObject* sway = GetDevice().CreateObject("Sway", &GetGameObject());
    _curve = &sway->AddComponent<engine::Spline>();
    // Closed, so that a lap ends at the origin where ResetCurve starts the next one, and the sway
    // does not jump between laps. The curve has no points until OnPlayerChanged fills it.
    _curve->SetClosed(true);
    engine::GameObject* input = GetDevice().CreateObject("InputSmoothing", &GetGameObject());
    _inputCurve = &input->AddComponent<engine::Spline>();
    _inputCurve->AddPoint({0, 0, 0});
    // The middle point lies at 0.3 rather than 0.5, so a light push turns the view more slowly
    // than a straight line would.
    _inputCurve->AddPoint({0.5f, 0.3f, 0});
    _inputCurve->AddPoint({1, 1, 0});
    _isMoving = false;
    Observer::Subscribe(GameEvent::PlayerInitiating, {this, 0}, [this](const realtime::Value& v) {
        if (const auto* id = v.TryGet<std::int32_t>()) OnPlayerChanged(*id);
    });
    Observer::Subscribe(GameEvent::WeaponReady, {this, 0}, [this](const realtime::Value&) { OnMoveStarted(); });
    Observer::Subscribe(GameEvent::AfterShotAnimationsFinished, {this, 0},
                        [this](const realtime::Value&) { OnAnimationsFinished(); });
    for (GameEvent e : {GameEvent::OnShot, GameEvent::MoveEnded, GameEvent::MatchFinished}) {
        Observer::Subscribe(e, {this, 0}, [this](const realtime::Value&) { StopRotating(); });
    }
    Observer::Subscribe(GameEvent::SyncViewRotation, {this, 0}, [this](const realtime::Value& v) { ApplyRotation(v); });
    co_await engine::NextFrame();
}

// The handlers capture this, so they must be removed before the object goes; the key has to match
// the one used in Init.
void RotationController::OnDestroy() { Observer::Unsubscribe({this, 0}); }

void RotationController::OnPlayerChanged(std::int32_t id) {
    LookAtTarget();
    const float f = WeaponController::Compensation();
    // With no current weapon the previous values stay in force. Tortuosity is a count of curve
    // points, so the factor does not apply to it.
    if (const Weapon* w = WeaponController::CurrentWeapon()) {
        ActiveRotationSpeedMax = w->ActiveRotationSpeedMax * f;
        ActiveRotationSpeedMin = w->ActiveRotationSpeedMin * f;
        InterferenceStrength = w->InterferenceStrength * f;
        InterferenceTortuosity = w->Tortuosity;
    }
    ResetCurve();
    MatchInformation* match = MatchInformation::Instance();
    const PlayerInfo* player = match ? match->GetPlayer(id) : nullptr;
    _shooterIsAI = player && player->IsAI;
    if (MainSceneManager::Online()) {
        LocalPlayerControlling = player && player->AssosiatedNetworkPlayer && player->AssosiatedNetworkPlayer->isLocal;
    } else {
        // Offline this device drives the camera on every turn, an AI's included; _shooterIsAI only
        // keeps the arrow hidden then.
        LocalPlayerControlling = true;
    }
}

void RotationController::ResetCurve() {
    if (_curve == nullptr) return;
    _curve->Clear();
    _ratio = 0;
    _curve->AddPoint({0, 0, 0});
    engine::Random& random = engine::Random::Current();
    const float s = InterferenceStrength;
    for (int i = 0; i < InterferenceTortuosity; ++i) {
        const float x = random.Range(-s, s);
        const float y = random.Range(-s, s);
        _curve->AddPoint({x, y, 0}, {0.5f, -0.5f, 0});
    }
}

engine::Vec2 RotationController::GetInterference() {
    if (_ratio >= 1) ResetCurve();
    const engine::Vec3 p = _curve ? _curve->PositionAtRatio(_ratio, engine::Space::Local) : engine::Vec3{};
    _ratio += _step;
    const float f = WeaponController::Compensation();
    return {p.x * f, p.y * f};
}

void RotationController::OnMoveStarted() {
    engine::Transform* cam = Camera();
    if (cam == nullptr) return;
    if (LocalPlayerControlling) {
        const float f = WeaponController::Compensation();
        const engine::Vec3 t = AnglesToTarget();
        engine::Random& random = engine::Random::Current();
        // The move opens off target: with a factor of 1, pitch is 3 to 5 degrees above the
        // target's value and yaw up to 3 to either side. The draw is random, so the result is sent
        // for the other devices to apply instead of drawing their own.
        const float pitch = random.Range(t.x + 3 * f, t.x + 5 * f);
        const float yaw = random.Range(t.y - 3 * f, t.y + 3 * f);
        cam->SetEulerAngles({pitch, yaw, 0});
        Observer::DispatchGameEvent(GameEvent::SyncViewRotation, false, realtime::FloatArray{pitch, yaw, 0},
                                    realtime::Receivers::Others);
    }
    _lastActiveRotationEuler = PitchYaw(cam->EulerAngles());
    _rotationDirectionEuler = _lastActiveRotationEuler;
    _isMoving = true;
    // A second WeaponReady would otherwise leave two loops turning the camera. _isMoving must
    // already be true here, because the loop ends as soon as it reads false.
    StopAllTasks();
    StartTask(ManageRotation());
}

void RotationController::ApplyRotation(const realtime::Value& angles) {
    const realtime::FloatArray* a = Triple(angles);
    engine::Transform* cam = Camera();
    if (a && cam) cam->SetEulerAngles({(*a)[0], (*a)[1], (*a)[2]});
}

// Clears the inertia and the spring's velocity along with the loop, so that the next move does not
// coast on from this one.
void RotationController::StopRotating() {
    ShowCursor(false);
    _isMoving = false;
    _inerting = false;
    _velocity = 0;
    StopAllTasks();
}

void RotationController::OnAnimationsFinished() { LookAtTarget(); }

engine::Task RotationController::ManageRotation() {
    for (;;) {
        if (!_isMoving) co_return;
        if (LocalPlayerControlling) {
            RotationStep(engine::ui::Input::GetAxis(engine::ui::Joystick::kVerticalAxis),
                         engine::ui::Input::GetAxis(engine::ui::Joystick::kHorizontalAxis),
                         GetDevice().Time().DeltaTime());
            co_await engine::EndOfFrame{};
        }
        CursorStep();
        co_await engine::EndOfFrame{};
    }
}

// Takes one of three paths: stick pushed, coasting after release, or idle. They set the desired
// angles d and the speed; the shared tail clamps d and turns the camera.
void RotationController::RotationStep(float vertical, float horizontal, float deltaTime) {
    engine::Transform* cam = Camera();
    if (cam == nullptr) return;
    engine::Vec3 d = cam->EulerAngles();
    const engine::Vec2 u{-vertical, horizontal};
    engine::Vec2& r = _rotationDirectionEuler;
    const engine::Vec2 l = _lastInput;
    if (u.x != 0 || u.y != 0) {
        const engine::Vec2 i = GetInterference();
        // Moves r halfway towards half the sum of sway, last input and current input. Holding yaw
        // at 1 from rest without sway gives 0.25, then 0.625. In this branch r is an offset added
        // to the camera's angles.
        r = r + ((i + l + u) * 0.5f - r) * 0.5f;
        d.x += r.x;
        d.y += r.y;
        d.z = 0;
        const float magnitude = std::sqrt(vertical * vertical + horizontal * horizontal);
        const float h =
            std::clamp(_inputCurve ? _inputCurve->PositionAtRatio(std::min(magnitude, 1.0f)).y : magnitude, 0.0f, 1.0f);
        _actualSpeed = ActiveRotationSpeedMin + (ActiveRotationSpeedMax - ActiveRotationSpeedMin) * h;
        _lastInput = u;
        _inerting = true;
    } else if (_inerting) {
        // Kept up to date while coasting, so that the idle drift later centres on where the view
        // came to rest.
        _lastActiveRotationEuler = PitchYaw(cam->EulerAngles());
        const engine::Vec2 i = GetInterference();
        d.x += l.x + i.x;
        d.y += l.y + i.y;
        d.z = 0;
        const float damp = engine::Random::Current().Range(InertiaDampSpeed.x, InertiaDampSpeed.y);
        _actualSpeed = SmoothDamp(_actualSpeed, 0, _velocity, damp, ActiveRotationSpeedMax, deltaTime);
        if (_actualSpeed < InertiaStopSpeed) {
            _inerting = false;
            // The idle branch reads r as an absolute pitch and yaw, not as an offset, so it is
            // refilled from the camera before that branch takes over.
            r = PitchYaw(cam->EulerAngles());
        }
    } else {
        const float a = AngleBetween(cam->Rotation(), engine::Quaternion::Euler(r.x, r.y, 0));
        // The drift point is reached, so a new one is drawn within Radius of the last active
        // rotation. Speed restarts from 0 and builds up to PassiveRotationSpeed over the following
        // steps.
        if (a < PassiveRotationChangeAngle) {
            engine::Random& random = engine::Random::Current();
            const float dp = random.Range(-Radius, Radius);
            const float dy = random.Range(-Radius, Radius);
            r = {CommonUtils::ClampAngle(_lastActiveRotationEuler.x + dp, -10, 10),
                 CommonUtils::ClampAngle(_lastActiveRotationEuler.y + dy, -10, 10)};
            d = {r.x, r.y, 0};
            _actualSpeed = 0;
        } else {
            d = {r.x, r.y, 0};
            _actualSpeed = SmoothDamp(_actualSpeed, PassiveRotationSpeed, _velocity, _speedDamping,
                                      PassiveRotationSpeed, deltaTime);
        }
    }
    const float band = ClampBand(TargetController::DistanceToTarget());
    const engine::Vec3 t = AnglesToTarget();
    // Clamping comes after all three branches, so stick, sway and drift share one limit. With the
    // target's yaw at 10 and a band of 4, d.y stays within 6 to 14. It limits the desired angles,
    // so a camera outside the band glides back instead of snapping.
    d.x = CommonUtils::ClampAngle(d.x, t.x - band, t.x + band);
    d.y = CommonUtils::ClampAngle(d.y, t.y - band, t.y + band);
    _desiredRotationEuler = d;
    // The speed acts as a share of the remaining turn per second, not as degrees: 30 over a 0.02 s
    // frame covers 0.6 of the way. The cap at 1 keeps a long frame from overshooting.
    const float fraction = std::clamp(_actualSpeed * deltaTime, 0.0f, 1.0f);
    cam->SetRotation(engine::Quaternion::Slerp(cam->Rotation(), engine::Quaternion::Euler(d), fraction));
}

float RotationController::CursorAngle(engine::Vec2 target, engine::Vec2 screen, bool ironSight) {
    const float k = ironSight ? 0.435f : 0.5f;
    // Zero means straight up and positive turns anticlockwise, hence the negated x. On a 1000 by
    // 2000 screen without iron sights, a target at (1000, 1000) gives -90, which points right.
    return std::atan2(-(target.x - 0.5f * screen.x), target.y - k * screen.y) * kRadToDeg;
}

void RotationController::ShowCursor(bool shown) {
    // The flag is set even when the scene has no arrow object, so CursorShown still reports the
    // decision.
    _cursorShown = shown;
    if (engine::RectTransform* cursor = Cursor.Get()) cursor->GetGameObject().SetActive(shown);
}

void RotationController::CursorStep() {
    engine::Transform* cam = Camera();
    engine::GameObject* target = TargetController::TargetGO();
    if (cam == nullptr || target == nullptr || !LocalPlayerControlling || _shooterIsAI) {
        ShowCursor(false);
        return;
    }
    const float off = AngleBetween(cam->Rotation(), engine::Quaternion::Euler(AnglesToTarget()));
    // Visibility is settled before the early return below, so it stays current even when there is
    // no arrow to turn.
    ShowCursor(off > CursorThreshold(TargetController::DistanceToTarget()));
    engine::RectTransform* cursor = Cursor.Get();
    engine::Camera* camera = engine::Camera::Main();
    if (!_cursorShown || cursor == nullptr || camera == nullptr) return;
    const engine::Vec3 s = camera->WorldToScreenPoint(target->GetTransform().Position());
    const engine::Vec2 screen{static_cast<float>(camera->PixelWidth()), static_cast<float>(camera->PixelHeight())};
    MatchInformation* match = MatchInformation::Instance();
    const bool ironSight = match && match->GameMode && match->GameMode->GetAimType() == AimType::IronSight;
    cursor->SetLocalEulerAngles({0, 0, CursorAngle({s.x, s.y}, screen, ironSight)});
}

#pragma once

#include "client/ravenshot/app/Initializable.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"
#include "realtime/Value.h"

namespace engine {
class RectTransform;
class Spline;
class Transform;
}  // namespace engine

class PlayerInfo;

// Turns the main camera from the on-screen stick: smoothed input mixed with a wandering sway,
// inertia after release, an idle drift round the last aimed point, and a clamp round the target
// that tightens with distance. All angles and speeds scale with the weapon's aim factor.
class RotationController : public Initializable {
public:
    float ActiveRotationSpeedMax = 30;
    float ActiveRotationSpeedMin = 12;
    float PassiveRotationSpeed = 3;
    float Radius = 3;
    float PassiveRotationChangeAngle = 0.3f;
    engine::Vec2 InertiaDampSpeed{0.3f, 0.6f};
    float InertiaStopSpeed = 0.5f;
    float InterferenceStrength = 0.1f;
    float InterferenceSpeed = 300;
    int InterferenceTortuosity = 2;
    bool LocalPlayerControlling = false;
    // Scene data: the arrow that points from the aim point towards the target when the view is
    // off it; hidden otherwise.
    engine::Ref<engine::RectTransform> Cursor;

    // The half-width in degrees of the band the view is held in round the target.
    static float ClampBand(float distance);
    // How far off the target the view may be before the arrow shows.
    static float CursorThreshold(float distance);
    // One step of a critically damped spring towards target, no faster than maxSpeed.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    // The angle in degrees between two rotations; 0 when (almost) equal.
    static float AngleBetween(engine::Quaternion a, engine::Quaternion b);

    engine::Task Init(std::any arg) override;
    void OnPlayerChanged(std::int32_t id);
    void OnMoveStarted();
    void ApplyRotation(const realtime::Value& angles);
    void StopRotating();
    void OnAnimationsFinished();
    void ResetCurve();
    engine::Vec2 GetInterference();

    // One rotation step with an explicit stick input and frame time (the task feeds it).
    void RotationStep(float vertical, float horizontal, float deltaTime);
    void CursorStep();

    bool CursorShown() const { return _cursorShown; }
    // The arrow's turn about the screen's normal, in degrees, for the target at screen point
    // (x, y) on a screen of that size: it points from the aim point (the centre, or 0.435 of the
    // height for iron sights) towards the target.
    static float CursorAngle(engine::Vec2 target, engine::Vec2 screen, bool ironSight);
    bool Inerting() const { return _inerting; }
    bool IsMoving() const { return _isMoving; }
    float ActualSpeed() const { return _actualSpeed; }
    engine::Vec3 DesiredRotation() const { return _desiredRotationEuler; }
    engine::Vec2 DriftPoint() const { return _rotationDirectionEuler; }
    engine::Vec2 LastActiveRotation() const { return _lastActiveRotationEuler; }
    const engine::Spline* Sway() const { return _curve; }

protected:
    void OnDestroy() override;

private:
    engine::Task ManageRotation();
    engine::Transform* Camera() const;
    engine::Vec3 AnglesToTarget() const;
    void LookAtTarget();
    void ShowCursor(bool shown);

    engine::Vec2 _lastActiveRotationEuler;
    engine::Vec2 _rotationDirectionEuler;
    float _actualSpeed = 0;
    float _speedDamping = 1;
    float _velocity = 0;
    engine::Vec3 _desiredRotationEuler;
    engine::Vec2 _lastInput;
    bool _inerting = false;
    engine::Spline* _curve = nullptr;
    engine::Spline* _inputCurve = nullptr;
    float _ratio = 0;
    float _step = 1.0f / 300.0f;
    bool _isMoving = false;
    bool _cursorShown = false;
    bool _shooterIsAI = false;
};

#pragma once

#include "client/ravenshot/app/Initializable.h"
#include "engine/Ref.h"
#include "engine/TaskHandle.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"
#include "realtime/Value.h"

namespace engine {
class Spline;
namespace ui {
class Joystick;
}
}  // namespace engine

// The computer opponent: it drags the player's own stick towards where it wants to aim, as a
// finger would, and fires once it is close enough and its waiting times have passed. Its
// precision and hesitation scale with the difficulty (1 hardest, 4 easiest).
class AI : public Initializable {
public:
    engine::Ref<engine::ui::Joystick> Joystick;
    float Difficulty = 1;

    Kind InitKind() const override { return Kind::AI; }
    engine::Task Init(std::any arg) override;

    void ConfigurateAI(std::int32_t id);
    void OnMoveStarted();
    void StopAction(bool fire);
    void ResetCurve();
    engine::Vec3 GetInterference();
    engine::Vec3 CalculateDesiredRotationEuler();

    bool Acting() const { return _acting; }
    float ShootDelay() const { return _shootDelay; }
    float NoShootTime() const { return _noShootTime; }
    float ShootTimerStartDistance() const { return _shootTimerStartDistance; }
    float TimerEndShotDelta() const { return _timerEndShotDelta; }
    const engine::Spline* Wobble() const { return _curve; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task Action();
    engine::Task ShootRoutine();
    engine::Vec2 StickPosition() const;

    engine::Vec3 _desiredRotationEuler;
    bool _acting = false;
    // Its move has begun (the weapon is up): only then can a MoveEnded be about it.
    bool _moveStarted = false;
    float _shootDelay = 0;
    float _shootTimerStartDistance = 0.25f;
    float _noShootTime = 2;
    float _noShootTimer = 0;
    engine::Vec2 _initJoystickPos;
    engine::Spline* _curve = nullptr;
    engine::Vec3 _lastInput;
    float _timerEndShotDelta = 0.5f;
    engine::Vec2 _pointer;
    bool _shooting = false;
    float _curveProgress = 0;
    float _step = 0;
    engine::TaskHandle _action;
    engine::TaskHandle _shoot;
};

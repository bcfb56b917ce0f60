#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "kits/bubble/Ball.h"

namespace engine {
class Device;
}

class PlayerIndicator;
class PlayerObject;

// The local board's pointer: a press turns the aim on, holding it aims, the release launches the
// launcher ball at the aim's target. The pointer comes from the scene's input or from a script,
// as press, hold and release, handled at the board's next frame. While a widget of the interface
// is selected the pointer does not aim; a scripted ShootAt is no pointer and is not held back.
class PlayerInput : public engine::Behaviour {
public:
    engine::Ref<PlayerObject> player;
    std::shared_ptr<kit::bubble::Ball> catapultBall;
    engine::Ref<PlayerIndicator> indicator;

    // While set on a device its input board does not aim: a launch sets it, the next ball clears it.
    static bool& StopControl(engine::Device& device);

    void Press() { _pressed = true; }
    void Hold(engine::Vec2 world) {
        _held = true;
        _position = world;
    }
    void Release() {
        _released = true;
        _held = false;
    }
    // A scripted shot in one go: aim on, one aim update at the point, release. True when it launched.
    bool ShootAt(engine::Vec2 world);
    void SetNewCatapult(std::shared_ptr<kit::bubble::Ball> ball) { catapultBall = std::move(ball); }

protected:
    void Update() override;

private:
    bool Blocked() const;
    bool Launch();

    bool _pressed = false;
    bool _held = false;
    bool _released = false;
    engine::Vec2 _position;
};

#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/TaskHandle.h"
#include "engine/Vec2.h"

namespace engine::ui {
class Joystick;
}

// A human player played by a script, headless: on each of its own moves it drags the stick like
// a finger for a while, lets go, and fires a set time into the move (or never, to let the move
// run out).
class ScriptedShooter : public engine::Behaviour {
public:
    struct Move {
        engine::Vec2 drag;       // stick offset held while dragging, in pixels
        double dragSeconds = 0;  // how long the finger stays on the stick
        double fireAfter = 1.0;  // seconds into the move; negative: never fires
        // Instead of a fixed offset, the finger steers the view onto the target's centre (raised
        // for iron sights) for dragSeconds, by this many pixels per degree off.
        float steerGain = 0;
    };

    engine::Ref<engine::ui::Joystick> Joystick;
    // One entry per own move, the last one repeating.
    std::vector<Move> Script{Move{}};
    int MovesPlayed() const { return _moves; }
    // The script the next shooter made on this device starts with. Only a device given one plays
    // by script: the match scene adds a shooter only then, so a person's shots stay their own.
    static void SetDefaultScript(std::vector<Move> script);
    static bool HasDefaultScript();
    static void ClearDefaultScript();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task Play(Move move);
    engine::Vec2 SteerOffset(float gain) const;
    engine::TaskHandle _playing;
    int _moves = 0;
};

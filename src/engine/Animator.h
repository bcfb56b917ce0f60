#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace engine {

// Plays the states of its controller on game time (nothing moves at time scale 0), as data: the
// current state, its normalised time (0 at its start, 1 at the end of one pass; a looping state
// counts on past 1, 2, ...; one that does not loop stays at 1) and the parameters. Each frame
// (Update) the time advances, then the first transition, in the controller's order, whose
// conditions hold moves to its state at time 0; the triggers its conditions read are used up.
// StateEnded is raised once per visit of a state, when its normalised time first reaches 1.
// Names that the controller lacks are logged once each and change nothing.
class Animator : public Behaviour {
public:
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }

    // Plays the state from normalisedTime (its start by default) at once; false for an unknown state.
    bool Play(std::string_view state, float normalizedTime = 0.0f);
    const std::string& CurrentState() const { return _state; }
    bool IsInState(std::string_view state) const { return _state == state; }
    float NormalizedTime() const { return _time; }
    // Multiplies every state's speed; negative or non-finite values are refused.
    float Speed() const { return _speed; }
    void SetSpeed(float speed);

    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    // Whether the trigger is set and not used yet.
    bool GetTrigger(std::string_view name) const { return GetBool(name); }

    // The name of the state that ended.
    Event<const std::string&>& StateEnded() { return _stateEnded; }

protected:
    void Update() override;

private:
    struct Value {
        std::string name;
        AnimatorController::ParameterType type;
        float value;
    };
    Value* Find(std::string_view name, AnimatorController::ParameterType type, const char* what);
    const Value* FindConst(std::string_view name) const;
    bool Holds(const AnimatorController::Transition& transition) const;
    void Enter(const std::string& state, float time);
    void Warn(const std::string& text) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<Value> _values;
    std::string _state;
    float _time = 0.0f;
    float _speed = 1.0f;
    bool _endRaised = false;
    Event<const std::string&> _stateEnded;
    mutable std::set<std::string, std::less<>> _warned;
};

}  // namespace engine

/*
 * Plays the states of a controller and moves between them as time passes and parameters change.
 * SetController copies the parameters into the animator's own values, which the setters write and
 * Holds reads. Update advances the current state, announces its end and then takes at most one
 * transition. State changes go through Enter, so the name, the time and the end mark change
 * together. Time is counted in lengths of the state: 0 is its start and 1 its end.
 */
#include "engine/Animator.h"

#include <cmath>

#include "engine/Device.h"

namespace engine {

using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _values.clear();
    _state.clear();
    _time = 0.0f;
    _endRaised = false;
    if (!_controller) return;
    for (const auto& p : _controller->parameters) {
        float value = p.defaultValue;
        // Values of every type are stored as floats. A switch becomes exactly 0 or 1, and an
        // integer loses its fraction, so a default of 2.7 starts as 2.
        if (p.type == Type::Bool || p.type == Type::Trigger) value = value != 0.0f ? 1.0f : 0.0f;
        if (p.type == Type::Int) value = std::trunc(value);
        _values.push_back({p.name, p.type, value});
    }
    // The first state listed is the starting one.
    if (!_controller->states.empty()) Enter(_controller->states.front().name, 0.0f);
}

void Animator::Warn(const std::string& text) const {
    // The insertion succeeds once per text, so a problem met again each frame is logged a single
    // time.
    if (_warned.insert(text).second) GetDevice().Log().Warning("Animator on \"" + Name() + "\": " + text);
}

void Animator::Enter(const std::string& state, float time) {
    _state = state;
    _time = time;
    // A state entered at or past its end counts as already announced, so Update raises no end for
    // it.
    _endRaised = time >= 1.0f;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    std::string name(state);
    if (!_controller || !_controller->FindState(name)) {
        Warn("there is no state \"" + name + "\" to play");
        return false;
    }
    // Rejects NaN as well, which would pass the negative test and then spoil each later sum.
    if (!std::isfinite(normalizedTime) || normalizedTime < 0.0f) normalizedTime = 0.0f;
    Enter(name, normalizedTime);
    return true;
}

void Animator::SetSpeed(float speed) {
    if (std::isfinite(speed) && speed >= 0.0f) _speed = speed;
}

Animator::Value* Animator::Find(std::string_view name, Type type, const char* what) {
    for (Value& v : _values) {
        if (v.name != name) continue;
        // The name decides the search: a parameter of that name with another type gives a warning
        // and null, and the setter then changes nothing.
        if (v.type == type) return &v;
        Warn("parameter \"" + std::string(name) + "\" is not a " + what);
        return nullptr;
    }
    Warn("there is no parameter \"" + std::string(name) + "\"");
    return nullptr;
}

// Checks no type and logs nothing, so GetBool on a float parameter is true for any value but zero.
const Animator::Value* Animator::FindConst(std::string_view name) const {
    for (const Value& v : _values) {
        if (v.name == name) return &v;
    }
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Find(name, Type::Bool, "bool")) v->value = value ? 1.0f : 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Find(name, Type::Float, "float")) v->value = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Find(name, Type::Int, "integer")) v->value = static_cast<float>(value);
}
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Find(name, Type::Trigger, "trigger")) v->value = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Find(name, Type::Trigger, "trigger")) v->value = 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const Value* v = FindConst(name);
    return v && v->value != 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = FindConst(name);
    return v ? v->value : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const Value* v = FindConst(name);
    return v ? static_cast<int>(v->value) : 0;
}

bool Animator::Holds(const AnimatorController::Transition& transition) const {
    // The exit time is in state lengths: 0.75 in a four-second state at normal speed is reached
    // after three seconds.
    if (transition.hasExitTime && _time < transition.exitTime) return false;
    for (const auto& c : transition.conditions) {
        const Value* v = FindConst(c.parameter);
        // A condition on an unknown parameter blocks the transition. One with no conditions at all
        // holds once its exit time allows.
        if (!v) return false;
        bool ok = false;
        switch (c.mode) {
            case Mode::If:
                ok = v->value != 0.0f;
                break;
            case Mode::IfNot:
                ok = v->value == 0.0f;
                break;
            case Mode::Greater:
                ok = v->value > c.threshold;
                break;
            case Mode::Less:
                ok = v->value < c.threshold;
                break;
            case Mode::Equals:
                ok = v->value == c.threshold;
                break;
            case Mode::NotEqual:
                ok = v->value != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Update() {
    // Looked up by name each frame: the controller's lists may be edited as scene data.
    const AnimatorController::State* current = _controller ? _controller->FindState(_state) : nullptr;
    if (!current) return;
    const float dt = GetDevice().Time().DeltaTime();
    if (dt > 0.0f && current->length > 0.0f) {
        // Half a second at animator speed 1 and state speed 2, in a state four seconds long, adds
        // 0.25.
        _time += dt * _speed * current->speed / current->length;
    } else if (dt > 0.0f && _speed > 0.0f) {
        _time = 1.0f;  // a state without length ends at once
    }
    // A looping state is not cut back and runs on past 1, so 2.5 is the middle of its third pass.
    // Its end is still raised just once per entry.
    if (!current->loop && _time > 1.0f) _time = 1.0f;
    if (_time >= 1.0f && !_endRaised) {
        _endRaised = true;
        // A copy, because a listener may call Play, which overwrites _state.
        std::string ended = _state;
        _stateEnded.Raise(ended);
        if (!_controller || _state != ended) return;  // a listener played another state or dropped the controller
    }
    for (const auto& t : _controller->transitions) {
        // A transition from any state does not restart the state it leads to; one that names its
        // source may lead back to itself.
        bool fromHere = t.from == _state || (t.from == AnimatorController::kAnyState && t.to != _state);
        if (!fromHere || !Holds(t)) continue;
        if (!_controller->FindState(t.to)) {
            Warn("a transition leads to the missing state \"" + t.to + "\"");
            continue;
        }
        // Taking the transition uses up the triggers it tests. Other triggers stay set for later
        // frames.
        for (const auto& c : t.conditions) {
            for (Value& v : _values) {
                if (v.name == c.parameter && v.type == Type::Trigger) v.value = 0.0f;
            }
        }
        Enter(t.to, 0.0f);
        // List order is the priority: the first transition that holds wins, and the new state's
        // own transitions wait for the next Update.
        break;
    }
}

}  // namespace engine

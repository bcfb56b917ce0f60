#pragma once

#include <string>
#include <vector>

namespace engine {

// The states, parameters and transitions of an animator, as scene data. The first state is where
// an animator starts. A transition from kAnyState leaves whatever state is playing (but never
// re-enters the state it would leave).
struct AnimatorController {
    static constexpr const char* kAnyState = "*";

    enum class ParameterType { Bool, Float, Int, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        float defaultValue = 0.0f;  // bools and triggers: non-zero is set
    };

    struct State {
        std::string name;
        float length = 1.0f;  // seconds of one pass at speed 1
        bool loop = false;
        float speed = 1.0f;
    };

    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0f;
    };

    struct Transition {
        std::string from;  // a state's name, or kAnyState
        std::string to;
        std::vector<Condition> conditions;  // all must hold
        // With an exit time the transition waits until the state's normalised time reaches it.
        bool hasExitTime = false;
        float exitTime = 1.0f;
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;

    const State* FindState(const std::string& name) const {
        for (const State& s : states) {
            if (s.name == name) return &s;
        }
        return nullptr;
    }
};

}  // namespace engine

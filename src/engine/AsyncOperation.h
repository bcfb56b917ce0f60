#pragma once

#include <memory>

namespace engine {

// Progress of an asynchronous load. Copies share the same state. A Task can co_await it (it is done
// at the end of the frame it completes in, so the task resumes in the next frame).
class AsyncOperation {
public:
    struct State {
        bool done = false;
        bool failed = false;
    };

    AsyncOperation() : _state(std::make_shared<State>()) {}

    bool IsDone() const { return _state->done; }
    // True when the load was refused (unknown scene); such an operation is done at once.
    bool Failed() const { return _state->failed; }
    float Progress() const { return _state->done ? 1.0f : 0.0f; }
    bool Ready() const { return IsDone(); }

    State& Mutable() { return *_state; }

private:
    std::shared_ptr<State> _state;
};

}  // namespace engine

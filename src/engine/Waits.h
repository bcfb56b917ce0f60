#pragma once

// The built-in waits of a Task (see engine/Task.h for writing your own).

#include <cstdint>
#include <utility>

#include "engine/Time.h"
#include "engine/WaitPhase.h"

namespace engine {

class Device;

namespace detail {
const Time& TimeOf(Device& device);
}

// Resumes at step 5 of the next frame.
class NextFrame {
public:
    void Begin(Device& device) {
        _time = &detail::TimeOf(device);
        _frame = _time->FrameCount();
    }
    bool Ready() const { return _time->FrameCount() > _frame; }

private:
    const Time* _time = nullptr;
    std::int64_t _frame = 0;
};

// Resumes after LateUpdate and the tweens of this frame (of the next one when awaited from there).
struct EndOfFrame {
    static constexpr WaitPhase phase = WaitPhase::EndOfFrame;
    bool Ready() const { return true; }
};

// Resumes after the next FixedUpdate.
struct FixedStep {
    static constexpr WaitPhase phase = WaitPhase::FixedStep;
    bool Ready() const { return true; }
};

namespace detail {
// Waits until a clock of the device's Time has advanced by the given seconds since the wait began.
template <double (Time::*Now)() const>
class TimeWait {
public:
    explicit TimeWait(double seconds) : _seconds(seconds) {}
    void Begin(Device& device) {
        _time = &TimeOf(device);
        _start = (_time->*Now)();
    }
    // The epsilon absorbs the drift of summed frame deltas.
    bool Ready() const { return (_time->*Now)() - _start + 1e-9 >= _seconds; }

private:
    double _seconds;
    const Time* _time = nullptr;
    double _start = 0.0;
};
}  // namespace detail

// Resumes at the first frame at which at least the given game time has passed since the wait
// began; game time stands still at time scale 0, and so does this wait.
class Seconds : public detail::TimeWait<&Time::FrameGameTime> {
public:
    using TimeWait::TimeWait;
};

// As Seconds, in unscaled real time: the time scale does not matter.
class RealSeconds : public detail::TimeWait<&Time::UnscaledTime> {
public:
    using TimeWait::TimeWait;
};

// Resumes at the first step 5 at which pred() is true.
template <class Pred>
class Until {
public:
    explicit Until(Pred pred) : _pred(std::move(pred)) {}
    bool Ready() { return static_cast<bool>(_pred()); }

private:
    Pred _pred;
};

// Resumes at the first step 5 at which pred() is false.
template <class Pred>
class While {
public:
    explicit While(Pred pred) : _pred(std::move(pred)) {}
    bool Ready() { return !static_cast<bool>(_pred()); }

private:
    Pred _pred;
};

}  // namespace engine

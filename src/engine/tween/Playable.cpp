#include "engine/tween/Playable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Device.h"

namespace engine::tween::detail {

namespace {

// Beyond this many cycles the index stops growing: it must fit an int64, and yoyo parity no
// longer matters at that point.
constexpr double kMaxCycle = 1e15;

std::int64_t CycleIndex(double local, double cycle) {
    // A playhead a drift short of a cycle boundary is on it.
    double index = std::floor((local + kTimeEpsilon) / cycle);
    if (!(index >= 0.0)) index = 0.0;
    if (index > kMaxCycle) index = kMaxCycle;
    return static_cast<std::int64_t>(index);
}

class BusyScope {
public:
    explicit BusyScope(bool& busy) : _busy(busy) { _busy = true; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    ~BusyScope() { _busy = false; }

private:
    bool& _busy;
};

}  // namespace

void Warn(std::string_view text) {
    if (Device* device = Device::CurrentOrNull()) device->Log().Warning(std::string("Tween: ") + std::string(text));
}

double CheckedSeconds(float seconds, std::string_view what) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Warn(std::string(what) + " must be a finite, non-negative number of seconds; 0 is used");
        return 0.0;
    }
    // 0.1f is a little above 0.1 while the clock sums double steps: take the double of the float's
    // shortest decimal, so a 0.1 s tween ends in the frame that a 0.1 s wait does.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, seconds);
    double value = seconds;
    if (written.ec == std::errc()) std::from_chars(text, written.ptr, value);
    return value;
}

double Playable::TotalDuration() const {
    const double cycle = CycleDuration();
    if (cycle <= 0.0) return _delay;
    if (_loops < 0) return std::numeric_limits<double>::infinity();
    return _delay + cycle * _loops;
}

bool Playable::Start(Pass& pass) {
    if (_started) return true;
    _started = true;
    Begin();
    if (pass.callbacks && _onStart) {
        _onStart();
        return !pass.Stopped();
    }
    return true;
}

bool Playable::Goto(double time, Pass& pass) {
    _elapsed = std::max(0.0, time);
    double local = _elapsed - _delay;
    if (local < -kTimeEpsilon) {
        // Only a sequence seeking backwards gets here after the start: show the start state again.
        if (!_started) return true;
        _completed = false;
        return Render(0, 0.0, pass);
    }
    local = std::max(0.0, local);
    if (!Start(pass)) return false;
    const double cycle = CycleDuration();
    // A zero-length cycle cannot loop: it lands on its end at once.
    if (cycle <= 0.0) return Settle(_loops > 0 ? _loops - 1 : 0, 0.0, true, pass);
    if (_loops > 0 && local + kTimeEpsilon >= cycle * _loops) return Settle(_loops - 1, cycle, true, pass);
    const std::int64_t index = CycleIndex(local, cycle);
    const double position = std::clamp(local - static_cast<double>(index) * cycle, 0.0, cycle);
    return Settle(index, position, false, pass);
}

bool Playable::Settle(std::int64_t cycle, double position, bool atEnd, Pass& pass) {
    if (!Render(cycle, position, pass) || pass.Stopped()) return false;
    if (pass.callbacks && _onUpdate) {
        _onUpdate();
        if (pass.Stopped()) return false;
    }
    if (!atEnd) {
        _completed = false;
        return true;
    }
    if (_completed) return true;
    // Marked before the callback, so a Complete from inside it cannot call it again.
    _completed = true;
    if (pass.callbacks && _onComplete) _onComplete();
    return !pass.Stopped();
}

void Playable::Rewind() {
    _completed = false;
    _elapsed = 0.0;
    if (_started) RewindContent();
}

void Playable::FinishTimeline(Pass& pass) {
    const double cycle = CycleDuration();
    if (_loops > 0 || cycle <= 0.0) {
        Goto(std::max(_elapsed, TotalDuration()), pass);
        return;
    }
    // Endless loops end with the cycle under way.
    if (!Start(pass)) return;
    const std::int64_t index = CycleIndex(std::max(0.0, _elapsed - _delay), cycle);
    _elapsed = _delay + static_cast<double>(index + 1) * cycle;
    Settle(index, cycle, true, pass);
}

void Playable::RootDrive(bool finish, bool callbacks, double time) {
    {
        BusyScope busy(_busy);
        Pass pass{this, callbacks};
        try {
            if (finish) {
                FinishTimeline(pass);
            } else {
                Goto(time, pass);
            }
        } catch (...) {
            // Its state is unknown after a failed callback: it plays no further.
            _killed = true;
            throw;
        }
    }
    if (_pendingFinish) {
        _pendingFinish = false;
        Finish(_pendingFinishCallbacks);
    }
}

void Playable::Advance(double delta) {
    if (!IsAlive() || _paused || _nested || !(delta > 0.0)) return;
    if (TargetDead()) {
        _killed = true;
        return;
    }
    RootDrive(false, true, _elapsed + delta);
}

void Playable::Finish(bool callbacks) {
    if (!IsAlive() || _nested) return;
    if (_busy) {
        // Asked from one of its own callbacks: done once the running drive returns.
        _pendingFinish = true;
        _pendingFinishCallbacks = callbacks;
        return;
    }
    if (TargetDead()) {
        _killed = true;
        return;
    }
    RootDrive(true, callbacks, 0.0);
}

}  // namespace engine::tween::detail

#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/tween/Ease.h"

namespace engine::tween {

class Sequence;
class Tween;
class TweenManager;

// How a looping tween or sequence begins its next cycle.
enum class LoopType {
    Restart,  // jumps back to the start
    Yoyo,     // plays back and forth
};

namespace detail {

// Writes a warning to the current device's log (bad arguments are refused, never fatal).
void Warn(std::string_view text);
// Seconds given by a caller: NaN, infinite or negative ones are refused with a warning naming
// what they were for, and 0 is used.
double CheckedSeconds(float seconds, std::string_view what);

// The timeline shared by tweens and sequences: delay, cycles, loops and callbacks. A playable is
// either a root, driven by its device's TweenManager, or nested in a sequence, which drives it.
// Moving the playhead is absolute (Goto), so a sequence can seek its children in either
// direction.
class Playable {
public:
    // One drive of a root: who may stop it, and whether callbacks run.
    struct Pass {
        Playable* root;
        bool callbacks;
        bool Stopped() const { return root->_killed; }
    };

    Playable() = default;
    Playable(const Playable&) = delete;
    Playable& operator=(const Playable&) = delete;
    virtual ~Playable() = default;

    // Length of one cycle, without delay.
    virtual double CycleDuration() const = 0;
    // Delay plus every cycle; infinity for endless loops.
    double TotalDuration() const;
    virtual bool IsSequence() const { return false; }
    // True when this or a nested playable was given a target that has since been destroyed.
    virtual bool TargetDead() const { return _hasTarget && !_target; }
    // True when this or a nested playable targets the object.
    virtual bool Targets(const Object* target) const { return _hasTarget && target && _target.Get() == target; }
    // True when other is this or nested in it.
    virtual bool Contains(const Playable* other) const { return other == this; }

    // Moves the playhead to time (delay included). False when the drive must stop.
    bool Goto(double time, Pass& pass);
    // Back to the state before the start, without callbacks (a restarting sequence rewinds its parts).
    void Rewind();

    // Root drive: advance by delta seconds of the root's clock; jump to the end.
    void Advance(double delta);
    void Finish(bool callbacks);

    bool IsAlive() const { return !_killed && !_completed; }
    bool Started() const { return _started; }
    bool Completed() const { return _completed; }
    bool Killed() const { return _killed; }
    void Kill() { _killed = true; }
    bool Busy() const { return _busy; }
    bool Nested() const { return _nested; }
    void SetNested() { _nested = true; }
    bool Paused() const { return _paused; }
    void SetPaused(bool paused) { _paused = paused; }

    int Id() const { return _id; }
    void SetId(int id) { _id = id; }
    double Elapsed() const { return _elapsed; }
    double Delay() const { return _delay; }
    void SetDelay(double delay) { _delay = delay; }
    int Loops() const { return _loops; }
    LoopType GetLoopType() const { return _loopType; }
    void SetLoops(int loops, LoopType type) {
        _loops = loops;
        _loopType = type;
    }
    Ease GetEase() const { return _ease; }
    void SetEase(Ease ease) { _ease = ease; }
    bool RealTime() const { return _realTime; }
    void SetRealTime(bool realTime) { _realTime = realTime; }
    void SetRelative(bool relative) { _relative = relative; }
    void SetFrom(bool from) { _from = from; }
    void SetTarget(Object* target) {
        _target.Reset(target);
        _hasTarget = target != nullptr;
    }
    void SetOnStart(std::function<void()> callback) { _onStart = std::move(callback); }
    void SetOnUpdate(std::function<void()> callback) { _onUpdate = std::move(callback); }
    void SetOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }

protected:
    // First start: capture start values.
    virtual void Begin() {}
    // Shows the state at position (0..cycle) of the given cycle.
    virtual bool Render(std::int64_t cycle, double position, Pass& pass) = 0;
    virtual void RewindContent() {}

    bool ReversedCycle(std::int64_t cycle) const { return _loopType == LoopType::Yoyo && cycle % 2 == 1; }

    bool _relative = false;
    bool _from = false;
    Ease _ease = Ease::Linear;

private:
    friend class engine::tween::TweenManager;

    bool Start(Pass& pass);
    bool Settle(std::int64_t cycle, double position, bool atEnd, Pass& pass);
    void FinishTimeline(Pass& pass);
    void RootDrive(bool finish, bool callbacks, double time);

    int _id = 0;
    double _delay = 0.0;
    int _loops = 1;  // negative: endless
    LoopType _loopType = LoopType::Restart;
    bool _realTime = false;
    Ref<Object> _target;
    bool _hasTarget = false;
    std::function<void()> _onStart;
    std::function<void()> _onUpdate;
    std::function<void()> _onComplete;

    double _elapsed = 0.0;
    bool _started = false;
    bool _completed = false;
    bool _killed = false;
    bool _paused = false;
    bool _nested = false;
    bool _busy = false;
    bool _pendingFinish = false;
    bool _pendingFinishCallbacks = false;
    // The clock readings at the root's last advance (game and real time), kept by the manager.
    double _gameMark = 0.0;
    double _realMark = 0.0;
};

// Timers due "at" a time must fire in that frame although summed frame deltas drift by a few ulps;
// the same tolerance as the device's waits, so a wait and a tween of equal length end together.
inline constexpr double kTimeEpsilon = 1e-9;

}  // namespace detail
}  // namespace engine::tween

#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Playable.h"

namespace engine::tween {

// A handle to a tween or a sequence. It plays from the moment it is made (on game time, in the
// device's frame after LateUpdate) until it completes or is killed; the handle stays safe to use
// afterwards (every operation then does nothing). Options return the handle for chaining:
//
//   tween::MoveLocal(transform, {0, 100, 0}, 1.0f).SetEase(Ease::InOutCubic).OnComplete([] { ... });
//
// Set options in the frame the tween is made, before it first advances; a tween given to a
// sequence belongs to it from then on and is controlled through the sequence.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::Playable> playable) : _playable(std::move(playable)) {}

    // False for a default-made handle (or one from a refused call).
    bool IsValid() const { return _playable != nullptr; }
    // Neither completed nor killed, and its target (if it has one) still exists.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Unique on its device; kill by id with tween::Kill(id).
    int Id() const;
    // One cycle, without delay and loops.
    float Duration() const;
    // Delay plus every loop; infinity for endless loops.
    float TotalDuration() const;
    // Seconds played, delay included.
    float Elapsed() const;

    // Negative or non-finite seconds are refused (0 is used).
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // By the curve's name ("InOutCubic"); an unknown name keeps the current curve and logs a warning.
    Tween& SetEase(std::string_view name);
    // count -1 (any negative) loops endlessly; 0 counts as 1. Yoyo plays back and forth.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Plays from the given end value to the current one.
    Tween& From(bool from = true);
    // Unscaled real time: ignores the time scale.
    Tween& SetRealTime(bool realTime = true);
    // For kill, complete and is-tweening by target; a tween whose target is destroyed is killed
    // without its callbacks. Tweens of a transform target it already; null clears the target.
    Tween& SetTarget(Object* target);
    // When the delay has passed (once).
    Tween& OnStart(std::function<void()> callback);
    // After each step of the value.
    Tween& OnUpdate(std::function<void()> callback);
    // At the end of the last loop (once); never for a killed tween.
    Tween& OnComplete(std::function<void()> callback);

    // Stops it where it is, without callbacks; with complete, jumps to the end first (callbacks run).
    void Kill(bool complete = false);
    // Jumps to the end values and calls the completion once (with callbacks); endless loops end
    // with the cycle under way. Asked from the tween's own callback, it happens when that returns.
    void Complete(bool withCallbacks = true);
    void Pause();
    void Play();

    detail::Playable* Get() const { return _playable.get(); }
    const std::shared_ptr<detail::Playable>& Shared() const { return _playable; }

protected:
    // The playable when it may still be controlled on its own (not inside a sequence).
    detail::Playable* Controllable(const char* operation) const;

    std::shared_ptr<detail::Playable> _playable;
};

}  // namespace engine::tween

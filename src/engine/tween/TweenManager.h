#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Subscription.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Playable.h"
#include "engine/tween/Tween.h"

namespace engine {
class Device;
class Object;
}  // namespace engine

namespace engine::tween {

// The tweens and sequences of one device. Made on first use (one per device, dropped with it), it
// advances them once per frame after LateUpdate, before end-of-frame waits: game-time tweens by the
// game time that passed (nothing at time scale 0), real-time ones by unscaled time. A tween starts
// counting in the frame after the one it was made in, so it lasts its duration of game time from
// the moment it was made. A callback that throws ends its tween; the rest play on, and the device
// logs the failure as one of its frame hook's.
class TweenManager {
public:
    explicit TweenManager(Device& device);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current device's manager, or that of the given device.
    static TweenManager& Get();
    static TweenManager& Of(Device& device);

    // Starts playing a new tween or sequence on this device.
    Tween Add(std::shared_ptr<detail::Playable> playable);

    // Each returns how many tweens or sequences it stopped or completed. A sequence counts as
    // targeting every target of its parts.
    std::size_t KillAll(bool complete = false);
    std::size_t Kill(const Object* target, bool complete = false);
    bool Kill(int id, bool complete = false);
    // Jumps the target's tweens to their end; without callbacks none of theirs runs.
    std::size_t Complete(const Object* target, bool withCallbacks = true);
    // True while an active tween or sequence (paused or waiting out its delay included) targets it.
    bool IsTweening(const Object* target) const;
    // Active tweens and sequences (not counting the parts of sequences).
    std::size_t ActiveCount() const;

    // The curve of tweens made from now on that set none (Linear unless changed).
    Ease DefaultEase() const { return _defaultEase; }
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }

    // The frame step (the device calls it through its frame hook).
    void Update();

private:
    template <class Action>
    std::size_t ForEachActive(const Object* target, Action action);
    void Compact();

    Device& _device;
    Subscription _hook;
    std::vector<std::shared_ptr<detail::Playable>> _playing;
    int _nextId = 0;
    Ease _defaultEase = Ease::Linear;
    bool _updating = false;
};

}  // namespace engine::tween

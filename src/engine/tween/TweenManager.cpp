#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <string>

#include "engine/Device.h"
#include "engine/DeviceLocal.h"

namespace engine::tween {

TweenManager::TweenManager(Device& device) : _device(device) {
    _hook = device.AddFrameHook(FramePhase::AfterLateUpdate, [this] { Update(); });
}

TweenManager& TweenManager::Get() { return DeviceLocal<TweenManager>::Get(); }

TweenManager& TweenManager::Of(Device& device) { return DeviceLocal<TweenManager>::Get(device); }

Tween TweenManager::Add(std::shared_ptr<detail::Playable> playable) {
    if (!playable) return {};
    _nextId = _nextId == INT_MAX ? 1 : _nextId + 1;
    playable->SetId(_nextId);
    playable->SetEase(_defaultEase);
    // Counting starts from now: the time of the frame under way passed before the tween existed.
    playable->_gameMark = _device.Time().FrameGameTime();
    playable->_realMark = _device.Time().UnscaledTime();
    _playing.push_back(playable);
    return Tween(std::move(playable));
}

void TweenManager::Update() {
    const double game = _device.Time().FrameGameTime();
    const double real = _device.Time().UnscaledTime();
    std::exception_ptr firstFailure;
    std::size_t failures = 0;
    _updating = true;
    // Tweens made by callbacks during this step join the list behind the end and start next frame.
    // Nothing leaves the list until Compact below, so a plain pointer stays valid even when the
    // list grows.
    const std::size_t count = _playing.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::Playable* p = _playing[i].get();
        if (!p->IsAlive() || p->Nested()) continue;
        const double delta = p->RealTime() ? real - p->_realMark : game - p->_gameMark;
        p->_gameMark = game;
        p->_realMark = real;
        try {
            p->Advance(delta);
        } catch (...) {
            // That tween has ended; the others still get their frame.
            if (!firstFailure) firstFailure = std::current_exception();
            ++failures;
        }
    }
    _updating = false;
    Compact();
    if (!firstFailure) return;
    if (failures > 1) _device.Log().Error(std::to_string(failures - 1) + " more tween callbacks failed in this frame");
    // The device's frame hook logs it with its message.
    std::rethrow_exception(firstFailure);
}

void TweenManager::Compact() {
    if (_updating) return;
    std::erase_if(_playing, [](const std::shared_ptr<detail::Playable>& p) { return !p->IsAlive() || p->Nested(); });
}

template <class Action>
std::size_t TweenManager::ForEachActive(const Object* target, Action action) {
    // A snapshot: completions may start, kill or complete other tweens.
    const std::vector<std::shared_ptr<detail::Playable>> snapshot = _playing;
    std::size_t done = 0;
    for (const auto& p : snapshot) {
        if (!p->IsAlive() || p->Nested()) continue;
        if (target && !p->Targets(target)) continue;
        action(p);
        ++done;
    }
    Compact();
    return done;
}

std::size_t TweenManager::KillAll(bool complete) {
    return ForEachActive(nullptr, [complete](const std::shared_ptr<detail::Playable>& p) { Tween(p).Kill(complete); });
}

std::size_t TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return ForEachActive(target, [complete](const std::shared_ptr<detail::Playable>& p) { Tween(p).Kill(complete); });
}

bool TweenManager::Kill(int id, bool complete) {
    auto found = std::find_if(_playing.begin(), _playing.end(), [id](const std::shared_ptr<detail::Playable>& p) {
        return p->Id() == id && p->IsAlive() && !p->Nested();
    });
    if (found == _playing.end()) return false;
    // A copy: a completion may add tweens and move the list.
    Tween tween(*found);
    tween.Kill(complete);
    Compact();
    return true;
}

std::size_t TweenManager::Complete(const Object* target, bool withCallbacks) {
    if (!target) return 0;
    return ForEachActive(target,
                         [withCallbacks](const std::shared_ptr<detail::Playable>& p) { p->Finish(withCallbacks); });
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    return std::any_of(_playing.begin(), _playing.end(), [target](const std::shared_ptr<detail::Playable>& p) {
        return p->IsAlive() && !p->Nested() && !p->TargetDead() && p->Targets(target);
    });
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        _playing.begin(), _playing.end(),
        [](const std::shared_ptr<detail::Playable>& p) { return p->IsAlive() && !p->Nested() && !p->TargetDead(); }));
}

}  // namespace engine::tween

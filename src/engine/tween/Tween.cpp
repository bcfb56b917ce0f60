/*
 * Forwards calls on a handle to the playable behind it. The playable holds all the state and is
 * shared, so copies of a handle read and change the same tween. An empty handle answers queries
 * with false or 0 and ignores the rest. Kill, Complete, Pause and Play go through Controllable
 * first, which refuses parts of a sequence.
 */
#include "engine/tween/Tween.h"

#include <string>

namespace engine::tween {

// A destroyed target makes the tween inactive at once, even before the killed flag is set. For a
// sequence, one lost target among its parts is enough.
bool Tween::IsActive() const { return _playable && _playable->IsAlive() && !_playable->TargetDead(); }

bool Tween::IsPlaying() const { return IsActive() && !_playable->Paused(); }

bool Tween::IsComplete() const { return _playable && _playable->Completed(); }

int Tween::Id() const { return _playable ? _playable->Id() : 0; }

float Tween::Duration() const { return _playable ? static_cast<float>(_playable->CycleDuration()) : 0.0f; }

// The infinity of endless loops survives the cast to float, so callers must be ready for it.
float Tween::TotalDuration() const { return _playable ? static_cast<float>(_playable->TotalDuration()) : 0.0f; }

float Tween::Elapsed() const { return _playable ? static_cast<float>(_playable->Elapsed()) : 0.0f; }

Tween& Tween::SetDelay(float seconds) {
    if (_playable) _playable->SetDelay(detail::CheckedSeconds(seconds, "a delay"));
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (_playable) _playable->SetEase(ease);
    return *this;
}

Tween& Tween::SetEase(std::string_view name) {
    if (!_playable) return *this;
    // ParseEase gives an empty result for an unknown name, and the curve is then left untouched.
    if (auto ease = ParseEase(name)) {
        _playable->SetEase(*ease);
    } else {
        detail::Warn("unknown ease \"" + std::string(name) + "\"; the tween keeps its curve");
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    // Stored counts are either -1 or at least 1: -5 becomes -1, 0 becomes 1 and 3 stays 3.
    if (_playable) _playable->SetLoops(count < 0 ? -1 : (count == 0 ? 1 : count), type);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (_playable) _playable->SetRelative(relative);
    return *this;
}

Tween& Tween::From(bool from) {
    if (_playable) _playable->SetFrom(from);
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (_playable) _playable->SetRealTime(realTime);
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (_playable) _playable->SetTarget(target);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (_playable) _playable->SetOnStart(std::move(callback));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (_playable) _playable->SetOnUpdate(std::move(callback));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_playable) _playable->SetOnComplete(std::move(callback));
    return *this;
}

// Null means there is nothing to do, either for an empty handle (silently) or for a part of a
// sequence (with a warning naming the operation). The sequence sets its parts' playheads itself,
// so they can't be run separately.
detail::Playable* Tween::Controllable(const char* operation) const {
    if (!_playable) return nullptr;
    if (_playable->Nested()) {
        detail::Warn(std::string(operation) + " of a tween inside a sequence is refused: control the sequence");
        return nullptr;
    }
    return _playable.get();
}

void Tween::Kill(bool complete) {
    detail::Playable* p = Controllable("Kill");
    // A tween that has already completed or been killed is left alone, so its completion isn't
    // asked for again.
    if (!p || !p->IsAlive()) return;
    if (complete) {
        p->Finish(true);
        // From its own callback the finish is still pending; it ends the tween when it runs.
        if (p->Busy()) return;
    }
    // Reached right away without complete, or once the finish has run. Killing while a finish is
    // still pending would cut off the completion.
    p->Kill();
}

void Tween::Complete(bool withCallbacks) {
    if (detail::Playable* p = Controllable("Complete")) p->Finish(withCallbacks);
}

void Tween::Pause() {
    // Only sets a flag; the playhead stays where it is, and the tween remains active and keeps its
    // place in the manager's list.
    if (detail::Playable* p = Controllable("Pause")) p->SetPaused(true);
}

void Tween::Play() {
    if (detail::Playable* p = Controllable("Play")) p->SetPaused(false);
}

}  // namespace engine::tween

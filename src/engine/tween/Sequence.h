#pragma once

#include <functional>
#include <memory>

#include "engine/tween/SequenceTimeline.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// A handle to a sequence: tweens, waits and callbacks on one timeline, made by tween::NewSequence().
// Build it in the frame it is made; once it has started to play it refuses changes (a warning is
// logged). A tween given to it must be new (not yet advanced, not in another sequence); endless
// loops inside a sequence play once. Ease, relative and from have no effect on a sequence itself.
//
//   tween::NewSequence()
//       .Append(tween::MoveLocalX(box, 0.0f, 0.75f).SetEase(Ease::InOutCubic))
//       .AppendInterval(1.5f)
//       .AppendCallback([] { PlayWoosh(); })
//       .Append(tween::MoveLocalX(box, 1500.0f, 0.75f))
//       .OnComplete(onComplete);
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceTimeline> timeline) : Tween(std::move(timeline)) {}

    // At the end of the timeline.
    Sequence& Append(const Tween& item);
    // With the last appended, joined or prepended part: both start together.
    Sequence& Join(const Tween& item);
    // At seconds from the start; the end moves if it reaches past it.
    Sequence& Insert(float at, const Tween& item);
    // At the start; everything else moves later by its length.
    Sequence& Prepend(const Tween& item);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    // The options of Tween that apply to a sequence, returning the sequence for chaining.
    Sequence& SetDelay(float seconds) { return Chain(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart) { return Chain(Tween::SetLoops(count, type)); }
    Sequence& SetRealTime(bool realTime = true) { return Chain(Tween::SetRealTime(realTime)); }
    Sequence& SetTarget(Object* target) { return Chain(Tween::SetTarget(target)); }
    Sequence& OnStart(std::function<void()> callback) { return Chain(Tween::OnStart(std::move(callback))); }
    Sequence& OnUpdate(std::function<void()> callback) { return Chain(Tween::OnUpdate(std::move(callback))); }
    Sequence& OnComplete(std::function<void()> callback) { return Chain(Tween::OnComplete(std::move(callback))); }

private:
    Sequence& Chain(Tween&) { return *this; }
    // The timeline when it may still change, else null (with a warning).
    detail::SequenceTimeline* Editable() const;
    // Takes the item into this sequence when it may be; false (with a warning) otherwise.
    bool Adopt(const Tween& item) const;
};

}  // namespace engine::tween

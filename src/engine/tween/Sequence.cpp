/*
 * Builds a sequence's timeline through a chainable handle. Each call first asks Editable for the
 * timeline; a tween must then pass Adopt, which claims it, before it is placed. A refusal leaves
 * the timeline as it was and still returns the handle, so the chain goes on. Append and Prepend
 * set the last start, which Join reads.
 */
#include "engine/tween/Sequence.h"

namespace engine::tween {

// An empty handle gives null without a warning. Elapsed is tested besides Started, so a sequence
// that has advanced without starting is refused too.
detail::SequenceTimeline* Sequence::Editable() const {
    auto* timeline = static_cast<detail::SequenceTimeline*>(_playable.get());
    if (!timeline) return nullptr;
    if (!timeline->IsAlive() || timeline->Started() || timeline->Elapsed() > 0.0 || timeline->Nested()) {
        detail::Warn("a sequence cannot change once it has started, ended or been put in another sequence");
        return nullptr;
    }
    return timeline;
}

bool Sequence::Adopt(const Tween& item) const {
    detail::Playable* p = item.Get();
    if (!p) {
        detail::Warn("an empty tween handle cannot join a sequence");
        return false;
    }
    if (p->Contains(_playable.get())) {
        detail::Warn("a sequence cannot contain itself");
        return false;
    }
    if (p->Nested() || !p->IsAlive() || p->Started() || p->Elapsed() > 0.0) {
        detail::Warn("only a new tween can join a sequence (this one has played, ended or is in a sequence)");
        return false;
    }
    // An endless part would have an infinite total duration and push the end of the timeline to
    // infinity, leaving no place to append after it.
    if (p->Loops() < 0) {
        detail::Warn("endless loops inside a sequence play once");
        p->SetLoops(1, p->GetLoopType());
    }
    // Claimed only after every check has passed: from here on the manager skips the item and drops
    // it from its list.
    p->SetNested();
    return true;
}

Sequence& Sequence::Append(const Tween& item) {
    if (auto* timeline = Editable(); timeline && Adopt(item)) {
        // Read before Add, which moves the end: with the end at 2, a 1 s item starts at 2 and the
        // end becomes 3.
        const double at = timeline->End();
        timeline->Add(at, item.Shared());
        timeline->SetLastStart(at);
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& item) {
    // The last start stays put, so several joins in a row all begin together.
    if (auto* timeline = Editable(); timeline && Adopt(item)) timeline->Add(timeline->LastStart(), item.Shared());
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& item) {
    if (auto* timeline = Editable(); timeline && Adopt(item))
        timeline->Add(detail::CheckedSeconds(at, "an insert time"), item.Shared());
    return *this;
}

Sequence& Sequence::Prepend(const Tween& item) {
    if (auto* timeline = Editable(); timeline && Adopt(item)) {
        // Shift comes before Add, or the new item would be moved as well. Parts at 0 and 1 with a
        // 0.5 s item prepended end up at 0.5 and 1.5.
        timeline->Shift(item.Get()->TotalDuration());
        timeline->Add(0.0, item.Shared());
        timeline->SetLastStart(0.0);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* timeline = Editable())
        timeline->ExtendTo(timeline->End() + detail::CheckedSeconds(seconds, "an interval"));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* timeline = Editable()) timeline->Shift(detail::CheckedSeconds(seconds, "an interval"));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // A callback has no length, so a part appended next gets the same time and, playing forward,
    // runs after it.
    if (auto* timeline = Editable()) timeline->AddCallback(timeline->End(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (auto* timeline = Editable())
        timeline->AddCallback(detail::CheckedSeconds(at, "a callback time"), std::move(callback));
    return *this;
}

}  // namespace engine::tween

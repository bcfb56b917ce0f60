/*
 * Plays a list of parts and callbacks, sorted by start time, by moving one playhead over it.
 * Render turns a cycle and position into a place on the timeline and remembers it in _cycle and
 * _local for the next call. Sweep covers the stretch between two places and runs the callbacks in
 * it, while Jump seeks without them. Both hand parts their own local time through Drive. A false
 * result means the drive must stop, and every caller returns it at once.
 */
#include "engine/tween/SequenceTimeline.h"

#include <algorithm>
#include <utility>

namespace engine::tween::detail {

namespace {
// A single advance that spans more cycles than this seeks to the last one instead of playing each:
// a tiny endless sequence given a huge delta must not stall the frame.
constexpr std::int64_t kMaxCatchUpCycles = 64;
}  // namespace

// One destroyed target anywhere in the tree is enough, since the search goes down through nested
// sequences.
bool SequenceTimeline::TargetDead() const {
    if (Playable::TargetDead()) return true;
    for (const Entry& e : _entries) {
        if (e.item && e.item->TargetDead()) return true;
    }
    return false;
}

bool SequenceTimeline::Targets(const Object* target) const {
    if (Playable::Targets(target)) return true;
    for (const Entry& e : _entries) {
        if (e.item && e.item->Targets(target)) return true;
    }
    return false;
}

bool SequenceTimeline::Contains(const Playable* other) const {
    if (other == this) return true;
    for (const Entry& e : _entries) {
        if (e.item && e.item->Contains(other)) return true;
    }
    return false;
}

void SequenceTimeline::Insert(Entry entry) {
    // upper_bound lands behind entries with an equal time, which keeps insertion order among them.
    // Sweep and Jump break off at the first entry that is too late, so the list must stay sorted.
    auto at = std::upper_bound(_entries.begin(), _entries.end(), entry.at,
                               [](double time, const Entry& e) { return time < e.at; });
    _entries.insert(at, std::move(entry));
}

void SequenceTimeline::Add(double at, std::shared_ptr<Playable> item) {
    // The length is read here, before the item is moved into its entry.
    ExtendTo(at + item->TotalDuration());
    Insert({at, std::move(item), {}});
}

void SequenceTimeline::AddCallback(double at, std::function<void()> callback) {
    ExtendTo(at);
    Insert({at, nullptr, std::move(callback)});
}

void SequenceTimeline::Shift(double seconds) {
    // Adding the same amount to every entry keeps the order, so no new sort is needed. The last
    // start moves along, so a later Join still meets its part.
    for (Entry& e : _entries) e.at += seconds;
    _end += seconds;
    _lastStart += seconds;
}

bool SequenceTimeline::Drive(Entry& entry, double to, Pass& pass) {
    // A part whose target is gone ends the whole sequence quietly: later parts and callbacks
    // usually assume the earlier ones ran.
    if (entry.item->TargetDead()) {
        pass.root->Kill();
        return false;
    }
    // The part's own time includes its delay. When the playhead moves back to 1, a part starting
    // at 3 gets 0 rather than -2.
    return entry.item->Goto(std::max(0.0, to - entry.at), pass);
}

// Going forward, callbacks in (from, to] run; going backward, those in [to, from). One lying
// exactly where two sweeps meet therefore runs once: at 0.5 it fires in 0 to 0.5 and not again in
// 0.5 to 1. A fresh sweep also includes its starting point, or callbacks at 0 would never run
// going forward.
bool SequenceTimeline::Sweep(double from, double to, Pass& pass) {
    const bool inclusive = _fresh;
    _fresh = false;
    if (to == from && !inclusive) return true;
    if (to >= from) {
        for (Entry& e : _entries) {
            if (e.at > to + kTimeEpsilon) break;
            if (e.item) {
                // Parts that ended before this stretch already show their end state and are left
                // alone, so they don't overwrite later parts on the same property.
                if (e.at + e.item->TotalDuration() < from - kTimeEpsilon) continue;
                if (!Drive(e, to, pass)) return false;
            } else {
                const bool after = inclusive ? e.at >= from - kTimeEpsilon : e.at > from + kTimeEpsilon;
                if (!after || !pass.callbacks || !e.callback) continue;
                e.callback();
                // The callback may have killed the root, in which case nothing after it may run.
                if (pass.Stopped()) return false;
            }
        }
        return true;
    }
    // Backward, the latest entries come first, so that the earliest part has the last word on a
    // shared property.
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        Entry& e = *it;
        if (e.at > from + kTimeEpsilon) continue;
        if (e.item) {
            if (e.at + e.item->TotalDuration() < to - kTimeEpsilon) continue;
            if (!Drive(e, to, pass)) return false;
        } else {
            const bool passed = e.at >= to - kTimeEpsilon && e.at < from - kTimeEpsilon;
            if (!passed || !pass.callbacks || !e.callback) continue;
            e.callback();
            if (pass.Stopped()) return false;
        }
    }
    return true;
}

// Rewinds the parts that start after the target, latest first, then drives the others in forward
// order. The quiet pass keeps the same root, so a lost target still stops the whole drive, but no
// callbacks run.
bool SequenceTimeline::Jump(double to, Pass& pass) {
    Pass quiet{pass.root, false};
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (it->item && it->at > to + kTimeEpsilon) it->item->Rewind();
    }
    for (Entry& e : _entries) {
        if (e.at > to + kTimeEpsilon) break;
        if (e.item && !Drive(e, to, quiet)) return false;
    }
    return !pass.Stopped();
}

bool SequenceTimeline::RewindParts(Pass& pass) {
    // Latest first, so the earliest part's start state is what remains for a shared property.
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (!it->item) continue;
        if (it->item->TargetDead()) {
            pass.root->Kill();
            return false;
        }
        it->item->Rewind();
    }
    return true;
}

// Unlike RewindParts, this has no pass whose root it could kill, so parts with a lost target are
// skipped. The cycle of -1 makes the next Render start afresh.
void SequenceTimeline::RewindContent() {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (it->item && !it->item->TargetDead()) it->item->Rewind();
    }
    _cycle = -1;
    _local = 0.0;
    _fresh = true;
}

bool SequenceTimeline::Render(std::int64_t cycle, double position, Pass& pass) {
    // In a reversed cycle the position is mirrored: with an end of 2, position 0.5 shows 1.5.
    const double target = ReversedCycle(cycle) ? _end - position : position;
    if (_cycle < 0) {
        _cycle = 0;
        _local = 0.0;
        _fresh = true;
    }
    // Earlier cycles are sought as well, since the loop below only counts up. From cycle 0, cycle
    // 64 is still played through and 65 is jumped to.
    if (cycle < _cycle || cycle - _cycle > kMaxCatchUpCycles) {
        if (!Jump(target, pass)) return false;
        _cycle = cycle;
        _local = target;
        // The target has been shown, so the next sweep must not run callbacks lying exactly on it.
        _fresh = false;
        return true;
    }
    // Finishes each cycle on the way. With an end of 2, going from 1.5 in cycle 0 to position 0.3
    // of cycle 1 sweeps 1.5 to 2, then 0 to 0.3 for Restart or 2 to 1.7 for Yoyo.
    while (_cycle < cycle) {
        const double cycleEnd = ReversedCycle(_cycle) ? 0.0 : _end;
        if (!Sweep(_local, cycleEnd, pass)) return false;
        ++_cycle;
        if (GetLoopType() == LoopType::Restart) {
            if (!RewindParts(pass)) return false;
            _local = 0.0;
            _fresh = true;
        } else {
            // Yoyo turns round where it stands. _fresh stays false, so a callback at the turning
            // point doesn't run twice.
            _local = cycleEnd;
        }
    }
    if (!Sweep(_local, target, pass)) return false;
    _local = target;
    return true;
}

}  // namespace engine::tween::detail

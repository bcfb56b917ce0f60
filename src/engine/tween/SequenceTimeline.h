#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Playable.h"

namespace engine::tween::detail {

// A timeline of tweens, nested sequences and callbacks, each at a start time. Parts run in order of
// their start times (insertion order among equal ones); a callback runs when the playhead passes
// its time, in either direction.
class SequenceTimeline final : public Playable {
public:
    double CycleDuration() const override { return _end; }
    bool IsSequence() const override { return true; }
    bool TargetDead() const override;
    bool Targets(const Object* target) const override;
    bool Contains(const Playable* other) const override;

    // Building, before the first advance.
    void Add(double at, std::shared_ptr<Playable> item);
    void AddCallback(double at, std::function<void()> callback);
    // Moves every part later by seconds (prepending).
    void Shift(double seconds);
    void ExtendTo(double end) {
        if (end > _end) _end = end;
    }
    double End() const { return _end; }
    // Where the last appended (or joined, or prepended) part starts: the start of a Join.
    double LastStart() const { return _lastStart; }
    void SetLastStart(double at) { _lastStart = at; }

protected:
    bool Render(std::int64_t cycle, double position, Pass& pass) override;
    void RewindContent() override;

private:
    struct Entry {
        double at;
        std::shared_ptr<Playable> item;  // null for a callback
        std::function<void()> callback;
    };

    void Insert(Entry entry);
    bool Sweep(double from, double to, Pass& pass);
    bool Jump(double to, Pass& pass);
    bool RewindParts(Pass& pass);
    bool Drive(Entry& entry, double to, Pass& pass);

    std::vector<Entry> _entries;  // by start time
    double _end = 0.0;
    double _lastStart = 0.0;
    // Playhead: the cycle and the timeline position last shown.
    std::int64_t _cycle = -1;
    double _local = 0.0;
    // The first sweep of a cycle also runs the parts at its very start.
    bool _fresh = true;
};

}  // namespace engine::tween::detail

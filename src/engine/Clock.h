#pragma once

namespace engine {

// Where a device's frame deltas come from.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the previous frame.
    virtual double NextDelta() = 0;
};

}  // namespace engine

#pragma once

#include <chrono>

#include "engine/Clock.h"

namespace engine {

// Wall time: each delta is the time since the previous one (the first since construction).
class RealClock final : public Clock {
public:
    RealClock() : _last(std::chrono::steady_clock::now()) {}

    double NextDelta() override {
        auto now = std::chrono::steady_clock::now();
        double delta = std::chrono::duration<double>(now - _last).count();
        _last = now;
        return delta;
    }

private:
    std::chrono::steady_clock::time_point _last;
};

}  // namespace engine

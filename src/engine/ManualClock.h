#pragma once

#include "engine/Clock.h"

namespace engine {

// Every frame lasts exactly the step: tests and the demo run as fast as the CPU allows and every
// timer is exact.
class ManualClock final : public Clock {
public:
    static constexpr double kDefaultStep = 0.02;

    explicit ManualClock(double step = kDefaultStep) { SetStep(step); }

    double NextDelta() override { return _step; }
    double Step() const { return _step; }
    // Non-positive or non-finite steps are refused (the step is kept).
    void SetStep(double step) {
        if (step > 0.0 && step < 1e9) _step = step;
    }

private:
    double _step = kDefaultStep;
};

}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"

// A check of number formatting at start, and the time scale on the keys S (stop) and D (run).
class TimeScaleTester : public engine::Behaviour {
public:
    // The start's log lines, in order.
    static std::vector<std::string> FormattingLines();

protected:
    void Start() override;
    void Update() override;
};

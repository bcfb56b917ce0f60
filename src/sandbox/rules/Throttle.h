#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sandbox/rules/RulesContext.h"

namespace sandbox {

// Counts tries per key ("login:<user id>") in the database, on the rules' clock, so that tries
// made at the same time from many connections count one after another.
class Throttle {
public:
    Throttle(const RulesContext& context, ThrottleRule rule) : _context(context), _rule(rule) {}

    // 0 when a try may go ahead now, and it is counted; otherwise the seconds still to wait,
    // and nothing is counted.
    std::int64_t Try(std::string_view key) const;
    void Forget(std::string_view key) const;

    const ThrottleRule& Rule() const { return _rule; }

private:
    const RulesContext& _context;
    ThrottleRule _rule;
};

}  // namespace sandbox

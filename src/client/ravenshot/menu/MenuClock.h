#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

// The wall clock of the menu's timers, in UTC so that a change of time zone or summer time
// neither shortens nor lengthens a wait. Moments are stored as decimal 100-nanosecond ticks
// since 0001-01-01 00:00 UTC.
class MenuClock {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    // Ticks between 0001-01-01 and 1970-01-01.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    static std::int64_t NowTicks();
    static std::int64_t NowUnixSeconds() { return (NowTicks() - UnixEpochTicks) / TicksPerSecond; }
    // Replaces the system clock on the current device (tests, the demo); empty restores it.
    static void SetNow(std::function<std::int64_t()> nowTicks);

    // The stored moment of a preference: missing, "0" or unreadable text read as 0 (no wait).
    static std::int64_t StoredTicks(std::string_view key);
    static void StoreTicks(std::string_view key, std::int64_t ticks);
    // Whole seconds from now to the stored moment, 0 when it has passed.
    static std::int64_t SecondsUntilStored(std::string_view key);
};

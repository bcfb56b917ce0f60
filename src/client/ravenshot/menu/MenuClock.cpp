/*
 * Tells the time in ticks of 100 nanoseconds and keeps moments in the preferences as decimal text.
 * Time comes from the function given to SetNow, or from the system clock if there is none, and
 * SecondsUntilStored measures a stored moment against it.
 */
#include "client/ravenshot/menu/MenuClock.h"

#include <charconv>
#include <chrono>
#include <string>

#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/Prefs.h"

namespace {

struct Shared {
    std::function<std::int64_t()> now;
};

Shared& State() { return engine::DeviceLocal<Shared>::Get(); }

}  // namespace

std::int64_t MenuClock::NowTicks() {
    if (State().now) return State().now();
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // Nanoseconds divided by 100 are ticks; the constant moves the count from the Unix epoch to
    // the clock's own start.
    return UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

void MenuClock::SetNow(std::function<std::int64_t()> nowTicks) { State().now = std::move(nowTicks); }

std::int64_t MenuClock::StoredTicks(std::string_view key) {
    engine::Device& device = engine::Device::Current();
    // A missing key reads as "0", so it gives 0 without a warning.
    const std::string text = device.Prefs().GetString(key, "0");
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text must be a number: "12x" is refused.
    if (error != std::errc() || end != text.data() + text.size() || ticks < 0) {
        device.Log().Warning("menu: stored moment " + std::string(key) + " is not a tick count; taken as none");
        return 0;
    }
    return ticks;
}

void MenuClock::StoreTicks(std::string_view key, std::int64_t ticks) {
    engine::Device& device = engine::Device::Current();
    device.Prefs().SetString(key, std::to_string(ticks));
    device.Prefs().Save();
}

std::int64_t MenuClock::SecondsUntilStored(std::string_view key) {
    const std::int64_t left = StoredTicks(key) - NowTicks();
    // Rounds down, so 1.9 seconds left gives 1.
    return left > 0 ? left / TicksPerSecond : 0;
}

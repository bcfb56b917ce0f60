#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace sandbox {

// Where the peer takes "now" from: the system clock, or a test's own so that time limits pass
// without waiting.
using PeerClock = std::function<std::chrono::system_clock::time_point()>;

std::int64_t EpochSeconds(std::chrono::system_clock::time_point time);
// "2024-05-01 12:00:00" in UTC: texts of this form sort as the times they name.
std::string DateText(std::int64_t epochSeconds);

}  // namespace sandbox

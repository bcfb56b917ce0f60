#pragma once

#include <functional>
#include <string_view>

namespace realtime {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

const char* ToString(LogLevel level);
// Writes "[room] level: text" to stderr.
void LogToStderr(LogLevel level, std::string_view text);

}  // namespace realtime

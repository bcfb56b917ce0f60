#pragma once

#include "engine/Log.h"

#include <functional>
#include <string_view>

namespace realtime {

using engine::LogLevel;

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Writes "[room] level: text" to stderr.
void LogToStderr(LogLevel level, std::string_view text);

}  // namespace realtime

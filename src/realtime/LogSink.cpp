#include "realtime/LogSink.h"

#include <cstdio>

namespace realtime {

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void LogToStderr(LogLevel level, std::string_view text) {
    std::fprintf(stderr, "[room] %s: %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
}

}  // namespace realtime
